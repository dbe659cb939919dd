#include "panes/script/PWScriptTextPaneNavigator.h"

#include "panes/text/PWTextDisplay.h"
#include "script/PWScript.h"
#include "script/notes/PWScriptNoteMgr.h"
#include "script/notes/PWScriptNoteRunsMgr.h"
#include "script/text/PWSPText.h"

using pw::textinterface::range::SELECTION;

namespace {

bool CanBeHidden(const PWSPText& text, const PWRange& range) {
    bool found = false;
    text.VisitElements(WalkDirection::Forward, range, [&](const PWRange&, ElementType, const PWElement& element) {
        found = element.GetParagraphSpec().GetCanHide();
        return found ? PWVisitorStatus::Stop : PWVisitorStatus::Continue;
    });
    return found;
}

} // namespace

PWSPText* PWScriptTextPaneNavigator::GetScriptText() const {
    return dynamic_cast<PWSPText*>(mDisplay.GetStyledText());
}

void PWScriptTextPaneNavigator::GoToScene(int index) {
    if (const PWSPText* text = GetScriptText(); text && text->GetScript()) {
        const int start = std::max(text->GetScript()->GetSceneStart(index), 0);
        GoToRange({start, start});
    }
}

void PWScriptTextPaneNavigator::GoToParagraph(int index) {
    if (const PWSPText* text = GetScriptText()) {
        const PWRange paragraph = index >= 0 ? text->GetParagraphRangeByNumber(index) : kNoRange;
        GoToRange(paragraph.IsNull() ? PWRange(0, 0) : paragraph);
    }
}

void PWScriptTextPaneNavigator::GoToScriptNote(int noteID, bool reveal) {
    const PWSPText* text = GetScriptText();
    const auto run = text ? text->GetScriptNoteRunsMgr()->GetRun(noteID) : nullptr;
    if (!run || !run->IsPlaced())
        return;
    const PWRange anchor = run->GetRange();
    if (reveal)
        mDisplay.SetSelectionAndReveal(RevealMode::UpperThird, text->GetParagraphRange(anchor.start));
    mDisplay.SelectRange(anchor, true);
}

void PWScriptTextPaneNavigator::GoToRange(const PWRange& range) {
    PWSPText* text = GetScriptText();
    if (!text)
        return;
    const PWDrawPrepScope drawing(&mDisplay);
    text->EndScriptNoteEditing();
    if (!text->ShowsHiddenText() && CanBeHidden(*text, range))
        text->SetShowHiddenText(true);
    mDisplay.SelectRange(range, false);
    mDisplay.SetSelectionAndReveal(RevealMode::Top, SELECTION);
    mDisplay.Invalidate();
}
