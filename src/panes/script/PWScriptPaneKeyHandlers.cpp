#include "panes/script/PWScriptPaneKeyHandlers.h"

#include "script/text/PWSPParagraphDataMgr.h"
#include "script/text/PWSPText.h"
#include "script/typewise/PWTypewiseMgr.h"

using namespace pw::textinterface::range;

bool PWScriptPaneKeyHandler::OfferToTypewise() const {
    // Completion follows the settings of the writer at the keyboard, not those of a writer whose key is replayed.
    PWTypewiseMgr* typewise = mText.AreTypingAidsSuspended() ? nullptr : PWTypewiseMgr::GetInstance();
    return typewise && typewise->PreCharTyped(mEvent);
}

bool PWScriptPaneTabKeyHandler::HandleKey() {
    if (!OfferToTypewise() && !mEvent.IsControlDown() && (mText.IsParagraphBlank() || IsCaretAtParagraphEnd(mText)))
        mText.ApplyTabElement(mEvent.IsShiftDown());
    return true;
}

bool PWScriptPaneTabKeyHandler::IsCaretAtParagraphEnd(const PWSPText& text) {
    const int caret = text.GetSelectionOffsets().start;
    const int end = text.ResolveRange(PARAGRAPH_TEXT).end;
    return caret == end || (caret == end - 1 && text.GetCharAt(caret) == u')' &&
                            text.GetElementType(caret) == ElementType::Parenthetical);
}

bool PWScriptPaneSpaceKeyHandler::HandleKey() {
    return mText.IsParagraphBlank() ? OfferToTypewise() : mInner->HandleKey();
}

bool PWScriptPaneNavKeyHandler::HandleKey() {
    PWTypewiseMgr* typewise = PWTypewiseMgr::GetInstance();
    if (!typewise)
        return mInner->HandleKey();
    if (typewise->GetState() != TypewiseState::Idle) {
        HandleInList(*typewise);
        return true;
    }
    typewise->SelectSession(mText, mText.GetElementType(SELECTION_START));
    return typewise->HandleIdleKey(mEvent) || mInner->HandleKey();
}

void PWScriptPaneNavKeyHandler::HandleInList(PWTypewiseMgr& typewise) {
    typewise.GetWindow().HandleNavigationKey(mEvent);
    // The completion after the caret shows the selected row.
    mText.Redraw();
}

void PWScriptPaneRightArrowKeyHandler::HandleInList(PWTypewiseMgr& typewise) {
    typewise.EndSession(true);
}

bool PWScriptPaneNavAltsHandler::HandleKey() {
    PWSPParagraphRun* run = mText.GetParagraphRuns().FindRun(SELECTION_START);
    if (!run || !run->HasAlts())
        return false;
    if (mEvent.GetKey().GetCharacter() == u'<')
        run->PreviousAlt(mText);
    else
        run->NextAlt(mText);
    return true;
}
