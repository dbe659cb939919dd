#include "core/attributes/PWAttributeKey.h"
#include "core/attributes/PWAttributeValue.h"
#include "core/color/PWColorUtils.h"
#include "core/messaging/PWNotificationCenter.h"
#include "core/ranges/RangeSpecs.h"
#include "platform/themes/PWThemes.h"
#include "script/PWScript.h"
#include "script/lists/PWListItem.h"
#include "script/text/PWSPParagraphDataMgr.h"
#include "script/text/PWSPParagraphRun.h"
#include "script/text/PWSPTextData.h"
#include "script/text/ScriptTextNotifications.h"
#include "script/text/ScriptTokens.h"
#include "text/PWTextUpdateBlocker.h"
#include "text/styled/PWStyleWalker.h"

using namespace pw::textinterface::range;

namespace {

constexpr double kStateBoxShade = 0.975;

} // namespace

PWColor PWSPText::GetPageColor() const {
    return PWThemes::GetInstance().GetColor(&mScriptData->dayTheme, themes::kPageColor);
}

PWColor PWSPText::GetPageColorValue() const {
    return mScriptData->dayTheme.GetColor(themes::kPageColor);
}

// Collaborators get the colour as it is kept, which their own theme then shows; a refused change keeps nothing.
void PWSPText::SetPageColor(const PWColor& color) {
    const PWScriptToken token(*this, tokens::kBackgroundColor, color);
    if (!token.IsAccepted())
        return;
    mScriptData->dayTheme.SetColor(themes::kPageColor, color);
    mScriptData->dayTheme.SetColor(themes::kStateBoxBgColor, PWColorUtils::ScaleColor(color, kStateBoxShade));
    PWMultiPageText::SetPageColor(GetPageColor());
}

PWColor PWSPText::GetTextColor() const {
    return PWThemes::GetInstance().GetColor(&mScriptData->dayTheme, themes::kTextColor);
}

PWColor PWSPText::GetTextColorValue() const {
    return mScriptData->dayTheme.GetColor(themes::kTextColor);
}

void PWSPText::SetTextColor(const PWColor& color) {
    const PWScriptToken token(*this, tokens::kForegroundColor, color);
    if (!token.IsAccepted())
        return;
    mScriptData->dayTheme.SetColor(themes::kTextColor, color);
    PWMultiPageText::SetTextColor(GetTextColor());
}

void PWSPText::SetInvisiblesColor(const PWColor& color) {
    if (const PWScriptToken token(*this, tokens::kInvisiblesColor, color); token.IsAccepted())
        PWMultiPageText::SetInvisiblesColor(color);
}

void PWSPText::SetShowInvisibles(bool show) {
    if (const PWScriptToken token(*this, tokens::kShowInvisibles, show); token.IsAccepted())
        PWMultiPageText::SetShowInvisibles(show);
}

void PWSPText::SetSmartQuotes(bool on) {
    if (const PWScriptToken token(*this, tokens::kSmartQuotes, on); token.IsAccepted())
        PWMultiPageText::SetSmartQuotes(on);
}

void PWSPText::SetShowHiddenText(bool show) {
    if (mCommandDelegate && !mCommandDelegate->AllowsViewChanges())
        show = ShowsHiddenText();
    PWScopedHandler uncounted;
    if (show != ShowsHiddenText()) {
        uncounted = PWScopedHandler([this] { Post(notifications::kPausePaginationTracking); },
                                    [this] { Post(notifications::kResumePaginationTracking); });
    }
    const PWScriptToken token(*this, tokens::kHideOutline, show);
    if (!token.IsAccepted())
        return;
    const PWTextUpdateBlocker blocker(*this);
    HideOutlineParagraphs();
    PWMultiPageText::SetShowHiddenText(show);
    Post(notifications::kShowHideOutline);
    PostTextChanged();
}

/// Whether the paragraph stands for a planning item that has no page goal.
bool PWSPText::IsLinkedPastTimeline(int offset) const {
    const PWSPParagraphRun* run = mScript ? GetParagraphRuns().FindRun(PWTextPosition(offset)) : nullptr;
    if (!run || run->GetLinks().empty())
        return false;
    const auto item = mScript->FindListItemById(run->GetLinks().front());
    const auto* goal = item ? item->FindValue(attributes::kPageGoal) : nullptr;
    return goal && goal->Get() >= kNoPageGoal;
}

/// Gives the hidden style to the paragraphs whose element can hide, and takes it from the others. From the first
/// outline paragraph whose item lies past the end of the timeline on, every paragraph hides with the outline.
void PWSPText::HideOutlineParagraphs() {
    const PWNotificationCenter::ScopedIgnore silence;
    bool hidesRest = false;
    VisitElements(WalkDirection::Forward, DOCUMENT, [&](const PWRange& paragraph, ElementType, const PWElement& element) {
        const bool canHide = element.GetParagraphSpec().GetCanHide();
        if (canHide && !hidesRest)
            hidesRest = IsLinkedPastTimeline(paragraph.start);
        const bool hides = canHide || hidesRest;
        for (PWStyleWalker run(*this, paragraph); run.Current();) {
            if (((run.GetStyleBits() & PWStyleBits::HiddenText) != 0) == hides)
                continue;
            SetFontSpec(hides ? PWFontDesc::StyleOn(PWStyleBits::HiddenText) : PWFontDesc::StyleOff(PWStyleBits::HiddenText),
                        run.GetClippedRange(), false);
        }
        return PWVisitorStatus::Continue;
    });
}

void PWSPText::SetActive(bool active) {
    PWMultiPageText::SetActive(active);
    if (!active)
        CancelMacroPreview();
    else if (mCommandDelegate)
        mCommandDelegate->TextDidActivate(*this);
}

bool PWSPText::GetBreakDialogueAndActionAtSentences() const {
    return mScriptData->breaksAtSentences;
}

void PWSPText::SetBreakDialogueAndActionAtSentences(bool atSentences) {
    if (std::exchange(mScriptData->breaksAtSentences, atSentences) != atSentences)
        RelayoutRange(DOCUMENT);
}

void PWSPText::RunKeepingView(const std::function<void()>& change) {
    const PWTextUpdateBlocker blocker(*this);
    const PageViewMode mode = GetViewMode();
    const int top = GetVisibleRange().start;
    change();
    if (GetViewMode() != mode && top > 0)
        ScrollRangeIntoView(RevealMode::Top, PWRangeSpec(top));
}

void PWSPText::SetPageView() {
    RunKeepingView([this] { PWMultiPageText::SetPageView(); });
}

void PWSPText::SetNormalView() {
    RunKeepingView([this] { PWMultiPageText::SetNormalView(); });
}

void PWSPText::SetSpeedView() {
    RunKeepingView([this] { PWMultiPageText::SetSpeedView(); });
}

void PWSPText::InvalidateArea(const PWRect& rect) {
    if (!IsUpdateSuspended())
        GetDisplay().GetImp()->Invalidate(rect);
}
