#include "text/pages/PWMultiPageText.h"

#include "text/display/ViewScale.h"
#include "core/PWCoreUtils.h"
#include "core/messaging/PWNotificationCenter.h"
#include "core/messaging/messages/PWTextMessages.h"
#include "core/ranges/RangeSpecs.h"
#include "core/streams/PWIStream.h"
#include "core/streams/PWOStream.h"
#include "platform/prefs/PWPreference.h"
#include "platform/print/PWPrintAreaInfo.h"
#include "text/PWTextUpdateBlocker.h"
#include "textengine/Text.h"
#include "textengine/layout/Layout.h"

#include <algorithm>
#include <atomic>
#include <charconv>

using textengine::DocFlag;

namespace {

constexpr std::string_view kEndOfPageLineKey = "DrawEndOfPageLine";
constexpr std::string_view kScreenReaderKey = "Accessibility:Is Running";
constexpr std::string_view kOtherViewsKey = "Accessibility:Other Script Views";

constexpr textengine::DocFlags kPaginated = DocFlag::PagesStacked | DocFlag::FixedBottom;
constexpr int kNoLabel = -1;
constexpr int kUnzoomed = 100;

int ParseDecimalLabel(const std::string& label) {
    const std::size_t start = std::min(label.find_first_not_of(" \t"), label.size());
    int number = kNoLabel;
    std::from_chars(label.data() + start, label.data() + label.size(), number);
    return number;
}

/// Every text's label functions get a revision that no other text's ever had.
std::uint64_t NextLabelRevision() {
    constinit static std::atomic<std::uint64_t> last = 0;
    return ++last;
}

bool NeedsSpeedView() {
    const PWPreference preferences;
    return preferences.Get(kScreenReaderKey, false) && !preferences.Get(kOtherViewsKey, false);
}

} // namespace

PWMultiPageText::PWMultiPageText(PWUndoMgr* undoMgr, PWTextListener* listener,
                                 const std::optional<PWPageSize>& pageSize)
    : PWStyledText(undoMgr, listener), mPageSize(pageSize ? *pageSize : PWPageSize::GetDefault()),
      mPageData(GetPaperRect()), mFormatLabel([](int number) { return std::to_string(number); }),
      mParseLabel(&ParseDecimalLabel), mLabelRevision(NextLabelRevision()),
      mDrawsEndOfPageLine(PWPreference().Get(kEndOfPageLineKey, false)) {
    mPageData.headers.SetLayoutListener([this] { textengine::InvalidateLayout(EngineRef()); });
    PWMultiPageText::SetPaginated(true);
    SetViewRect(GetPaperRect());
}

void PWMultiPageText::Read(PWIStream& stream) {
    DetachLinkedText();
    PWStyledText::Read(stream);
    stream >> mPageData;
    if (IsSpeedMode())
        mPageData.viewMode = PageViewMode::Normal;
    // A text that was written in speed view has neither the pages nor, perhaps, their width.
    SetPaginated(true);
    SetViewRect(GetPaperRect());
}

void PWMultiPageText::Write(PWOStream& stream) const {
    PWStyledText::Write(stream);
    stream << mPageData;
}

// The paper and the margins

void PWMultiPageText::SetPageSize(double width, double height) {
    UsePageSize(PWPageSize::Find(width, height));
}

void PWMultiPageText::SetPageSizeByName(const std::string& name) {
    UsePageSize(PWPageSize::Find(name));
}

void PWMultiPageText::UsePageSize(const PWPageSize& size) {
    mPageSize = size;
    if (PWMultiPageText* mirror = GetMirror())
        mirror->UsePageSize(size);
    // Indents count from the edges of the page, so even speed view wraps at the paper's width.
    ApplyPageRect(GetPaperRect());
}

PWRect PWMultiPageText::GetPaperRect() const {
    return PWRect::FromSize(mPageOrigin.x, mPageOrigin.y, PWCoreUtils::InchesToPoints(mPageSize.width),
                            PWCoreUtils::InchesToPoints(mPageSize.height));
}

PWRect PWMultiPageText::GetPageRect() const {
    return IsSpeedMode() ? GetPageAreaRect() : GetPaperRect();
}

void PWMultiPageText::ApplyPageRect(const PWRect& rect) {
    const PWRect paper = IsSpeedMode() ? GetPaperRect() : rect;
    PWPrintAreaInfo().SetPaperRect(paper - paper.GetTopLeft());
    SetPaginated(true);
    SetViewRect(rect);
    FitViewToSurface();
    OnPaginated();
}

void PWMultiPageText::CacheViewRect() {
    mPageOrigin = GetPageAreaRect().GetTopLeft();
}

void PWMultiPageText::SetMargin(int PWPageMargins::*margin, int points) {
    if (PWMultiPageText* mirror = GetMirror())
        mirror->SetMargin(margin, points);
    mPageData.margins.*margin = points;
    textengine::InvalidateLayout(EngineRef());
}

int PWMultiPageText::GetTopInset() const {
    return std::max(GetTopMargin(), GetHeaderMargin() + GetHeaderFooterHeights().header);
}

int PWMultiPageText::GetBottomInset() const {
    return std::max(GetBottomMargin(), GetFooterMargin() + GetHeaderFooterHeights().footer);
}

int PWMultiPageText::GetPageTextHeight() const {
    return PWCoreUtils::InchesToPoints(GetPaperHeight()) - GetTopInset() - GetBottomInset();
}

// The views

void PWMultiPageText::SetPageView() {
    ShowPages(PageViewMode::Page);
}

void PWMultiPageText::SetNormalView() {
    ShowPages(PageViewMode::Normal);
}

void PWMultiPageText::ShowPages(PageViewMode mode) {
    if (NeedsSpeedView() && !mNeedsPages) {
        SetSpeedView();
        return;
    }
    DetachLinkedText();
    mPageData.viewMode = mode;
    ApplyPageRect(GetPaperRect());
}

void PWMultiPageText::SetSpeedView() {
    if (!GetLinkedText()) {
        CreateLinkedText();
        UpdateLinkedText();
    }
    mPageData.viewMode = PageViewMode::Speed;
    // The mirror keeps its pages, which is what it is for.
    SetPaginated(true);
}

PWScopedHandler PWMultiPageText::LeaveSpeedView() {
    if (!IsSpeedMode())
        return {};
    PWScopedHandler comeBack([this] {
        mNeedsPages = false;
        SetSpeedView();
        InvalidateAll();
    });
    mNeedsPages = true;
    SetPageView();
    return comeBack;
}

bool PWMultiPageText::IsPaginated() const {
    return textengine::GetDocInfo(GetEngineRef()).flags.HasAll(kPaginated);
}

void PWMultiPageText::SetPaginated(bool paginated) {
    PWMultiPageText* mirror = GetMirror();
    if (mirror) {
        mirror->SetPaginated(paginated);
        mirror->SetViewRect(mirror->GetPaperRect());
    }
    textengine::DocInfo info = textengine::GetDocInfo(EngineRef());
    info.flags.Set(kPaginated, paginated && !mirror);
    info.flags.Clear(DocFlag::LayOutBelowArea);
    info.verticalPageGap = kPageGap;
    textengine::SetDocInfo(EngineRef(), info, true, GetEffectiveDrawMode());
    Post(notifications::kCheckMaxScroll);
}

void PWMultiPageText::CreateLinkedText() {
    AdoptMirror(std::make_shared<PWStyledTextPaginated>());
}

void PWMultiPageText::AdoptMirror(std::shared_ptr<PWMultiPageText> mirror) {
    mirror->mPageSize = mPageSize;
    mirror->mPageData.margins = mPageData.margins;
    mirror->SetViewRect(mirror->GetPaperRect());
    GetHeaderMgr().LinkManager(&mirror->GetHeaderMgr());
    SetLinkedText(std::move(mirror));
}

void PWMultiPageText::DetachLinkedText() {
    GetHeaderMgr().LinkManager(nullptr);
    PWStyledText::DetachLinkedText();
}

PWMultiPageText* PWMultiPageText::GetMirror() const {
    return dynamic_cast<PWMultiPageText*>(GetLinkedText());
}

PWRect PWMultiPageText::GetPageAreaRectOfLinked() const {
    const PWStyledText* linked = GetLinkedText();
    return (linked ? linked : this)->GetPageAreaRect();
}

void PWMultiPageText::SetViewRectOfLinked(const PWRect& rect) {
    PWStyledText* linked = GetLinkedText();
    (linked ? linked : this)->SetViewRect(rect);
}

PWRange PWMultiPageText::GetPageRangeOfLinked(int page) const {
    const PWStyledText* linked = GetLinkedText();
    return (linked ? linked : this)->GetPageRange(page);
}

bool PWMultiPageText::HasEndOfPageLineAt(int offset) const {
    return mDrawsEndOfPageLine && IsSpeedMode() && offset > 0 &&
           GetPageRangeOfLinked(GetPageNumberAt(PWTextPosition(offset))).start == offset;
}

void PWMultiPageText::OnTextEdited(int offset, int delta, int extra) {
    PWStyledText::OnTextEdited(offset, delta, extra);
    // A page may now end at a line that has not changed, and that nothing else would repaint.
    if (mDrawsEndOfPageLine && IsSpeedMode())
        Redraw();
}

void PWMultiPageText::OnScrolled(const PWPoint& previous) {
    // Going on by half a view spares the writer a scroll at every line.
    const int halfView = GetViewRect().height * kUnzoomed / GetViewScale(*this) / 2;
    if (const int current = GetScrollPosition().y; current != previous.y) {
        const PWTextUpdateBlocker blocker(*this);
        ScrollBy(0, current > previous.y ? -halfView : halfView);
    }
}

// Page labels

std::string PWMultiPageText::FormatNumberLabel(int page) const {
    return mFormatLabel(GetHeaderMgr().GetStartingPage() + page + 1);
}

int PWMultiPageText::ParseNumberLabel(const std::string& label) const {
    return mParseLabel(label) - GetHeaderMgr().GetStartingPage() - 1;
}

std::string PWMultiPageText::GetLineLabel(const PWTextPosition& position) const {
    return PWMultiPageText::FormatNumberLabel(PWStyledText::GetPageNumberAt(position));
}

void PWMultiPageText::SetPageLabelFunctions(LabelFormatter formatter, LabelParser parser) {
    mFormatLabel = std::move(formatter);
    mParseLabel = std::move(parser);
    mLabelRevision = NextLabelRevision();
}

// The watermark

std::string PWMultiPageText::GetWatermarkText() const {
    return mWatermark.GetWords();
}

void PWMultiPageText::SetWatermarkText(const std::string& text, bool notify) {
    mWatermark.GetText().SetText(text, PWDocumentRangeSpec());
    if (notify)
        pw::Notifications().PostNotification(PWWatermarkChangedMessage(text));
}
