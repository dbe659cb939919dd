#include "text/pages/PWHeaderMgr.h"

#include "core/messaging/PWNotificationCenter.h"
#include "core/ranges/RangeSpecs.h"
#include "core/streams/PWIStream.h"
#include "core/streams/PWOStream.h"
#include "platform/print/PWPrintAreaInfo.h"
#include "text/PWStyledText.h"
#include "text/pages/PWHeaderFields.h"

namespace {

constexpr int kDefaultLeftIndent = 90;
constexpr int kDefaultRightIndent = 522;

std::shared_ptr<PWStyledText> CopyInto(const PWRect& rect, const PWStyledText& text) {
    const PWNotificationCenter::ScopedIgnore silence;
    auto copy = std::make_shared<PWStyledText>(text, true);
    copy->SetViewRect(rect);
    return copy;
}

} // namespace

template <typename Change>
void PWHeaderMgr::ChangeAll(Change change) {
    if (mLinked)
        mLinked->ChangeAll(change);
    const PWNotificationCenter::ScopedIgnore silence;
    change(*this);
    Changed();
}

void PWHeaderMgr::Changed() {
    mHeader.measure.reset();
    mFooter.measure.reset();
    ++mChangeCount;
    if (mLayoutListener)
        mLayoutListener();
}

PWHeaderMgr::PWHeaderMgr() : PWHeaderMgr(PWPrintAreaInfo().GetPrintableRect()) {}

PWHeaderMgr::PWHeaderMgr(const PWRect& paper)
    : mPaper(paper), mHeader{MakeDefaultText(".", true), true, false, {}}, mFooter{MakeDefaultText(" ", false),
                                                                                   false,
                                                                                   true,
                                                                                   {}} {}

std::shared_ptr<PWStyledText> PWHeaderMgr::MakeDefaultText(std::string_view words, bool withPageNumber) const {
    const PWNotificationCenter::ScopedIgnore silence;
    const PWDocumentRangeSpec all;
    auto text = std::make_shared<PWStyledText>();
    text->SetViewRect(mPaper);
    if (withPageNumber)
        text->InsertEmbeddedRef(PWEmbeddedHeaderObject(HeaderField::PageNumber));
    text->SetText(words, PWSelectionRangeSpec());
    text->SetFontSpec(PWFontSpec(PWFontSpec::GetDefaultFontName()), all, false);

    PWParagraphDesc format = PWParagraphDesc::Indents(0, kDefaultLeftIndent, kDefaultRightIndent);
    format.SetAlignment(PWAlignment::Right);
    text->SetParagraphSpec(format, all);
    text->SetSelection(PWRangeSpec(0), false);
    return text;
}

void PWHeaderMgr::ResetHeader() {
    SetHeaderText(*MakeDefaultText(".", true));
}

void PWHeaderMgr::ResetFooter() {
    SetFooterText(*MakeDefaultText(" ", false));
}

void PWHeaderMgr::SetHeaderVisible(bool visible) {
    ChangeAll([&](PWHeaderMgr& manager) { manager.mHeader.visible = visible; });
}

void PWHeaderMgr::SetFooterVisible(bool visible) {
    ChangeAll([&](PWHeaderMgr& manager) { manager.mFooter.visible = visible; });
}

void PWHeaderMgr::SetHeaderFirstPage(bool shown) {
    ChangeAll([&](PWHeaderMgr& manager) { manager.mHeader.onFirstPage = shown; });
}

void PWHeaderMgr::SetFooterFirstPage(bool shown) {
    ChangeAll([&](PWHeaderMgr& manager) { manager.mFooter.onFirstPage = shown; });
}

void PWHeaderMgr::SetStartingPage(int page) {
    ChangeAll([&](PWHeaderMgr& manager) { manager.mStartingPage = page; });
}

void PWHeaderMgr::SetHeaderText(const PWStyledText& text) {
    ChangeAll([&](PWHeaderMgr& manager) { manager.mHeader.text->CopyFrom(text); });
}

void PWHeaderMgr::SetFooterText(const PWStyledText& text) {
    ChangeAll([&](PWHeaderMgr& manager) { manager.mFooter.text->CopyFrom(text); });
}

std::shared_ptr<PWStyledText> PWHeaderMgr::CreateHeaderText(const PWRect& rect) const {
    return CopyInto(rect, *mHeader.text);
}

std::shared_ptr<PWStyledText> PWHeaderMgr::CreateFooterText(const PWRect& rect) const {
    return CopyInto(rect, *mFooter.text);
}

PWStyledText& PWHeaderMgr::GetHeaderWorkCopy() {
    return GetWorkCopy(mHeader);
}

PWStyledText& PWHeaderMgr::GetFooterWorkCopy() {
    return GetWorkCopy(mFooter);
}

PWStyledText& PWHeaderMgr::GetWorkCopy(const Band& band) {
    if (!mWorkText)
        mWorkText = std::make_shared<PWStyledText>();
    mWorkText->CopyFrom(*band.text);
    return *mWorkText;
}

int PWHeaderMgr::GetHeight(const Band& band, const PWRect& rect) {
    if (!band.measure || band.measure->width != rect.width) {
        const auto copy = CopyInto(rect, *band.text);
        std::vector<std::string> labels;
        for (const PWPlacedHeaderField& field : GetHeaderFields(*copy))
            labels.push_back(field.object.GetLabel());
        ReplaceHeaderFields(*copy, labels);
        band.measure = Measure{rect.width, copy->GetTextHeight()};
    }
    return band.measure->height;
}

void PWHeaderMgr::SetPageColor(const PWColor& color) {
    mHeader.text->SetPageColor(color);
    mFooter.text->SetPageColor(color);
}

void PWHeaderMgr::SetTextColor(const PWColor& color) {
    mHeader.text->SetTextColor(color);
    mFooter.text->SetTextColor(color);
}

void PWHeaderMgr::SetZoomPercent(int percent) {
    mHeader.text->SetZoomPercent(percent);
    mFooter.text->SetZoomPercent(percent);
}

void PWHeaderMgr::LinkManager(PWHeaderMgr* other) {
    mLinked = other;
    if (!other)
        return;
    const auto copyBand = [](Band& to, const Band& from) {
        to.text->CopyFrom(*from.text);
        to.visible = from.visible;
        to.onFirstPage = from.onFirstPage;
    };
    other->ChangeAll([&](PWHeaderMgr& manager) {
        copyBand(manager.mHeader, mHeader);
        copyBand(manager.mFooter, mFooter);
        manager.mStartingPage = mStartingPage;
    });
}

void PWHeaderMgr::RefreshFields() {
    ChangeAll([](PWHeaderMgr& manager) {
        for (const Band* band : {&manager.mHeader, &manager.mFooter}) {
            for (const PWPlacedHeaderField& field : GetHeaderFields(*band->text))
                field.object.StoreInTextEngine();
        }
    });
}

void PWHeaderMgr::Read(PWIStream& stream) {
    stream >> *mHeader.text >> *mFooter.text >> mHeader.visible >> mFooter.visible >> mHeader.onFirstPage >>
        mFooter.onFirstPage >> mStartingPage;
    Changed();
    LinkManager(mLinked);
}

void PWHeaderMgr::Write(PWOStream& stream) const {
    stream << *mHeader.text << *mFooter.text << mHeader.visible << mFooter.visible << mHeader.onFirstPage
           << mFooter.onFirstPage << mStartingPage;
}
