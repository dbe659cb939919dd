#include "panes/find/PWFinder.h"

#include "editing/find/RevisionSearch.h"
#include "panes/find/PWDocFindReplace.h"
#include "panes/text/PWTextDisplay.h"
#include "platform/dialogs/PWDialogFactory.h"
#include "platform/dialogs/PWUserLiason.h"
#include "script/elements/PWElementList.h"
#include "script/pagination/PWSceneNumberMgr.h"
#include "script/revisions/PWRevisionMgr.h"
#include "script/text/PWSPText.h"
#include "tables/keys/PageStrings.h"

using namespace pw::textinterface::range;

namespace {

PWMultiPageText* GetPagedText(const PWTextDisplay& display) {
    return dynamic_cast<PWMultiPageText*>(display.GetStyledText());
}

PWSPText* GetScriptText(const PWTextDisplay& display) {
    auto* text = dynamic_cast<PWSPText*>(display.GetStyledText());
    return text && text->GetElementList() ? text : nullptr;
}

void Show(PWTextDisplay& display, const PWRange& range, RevealMode mode = RevealMode::WithMargin) {
    display.Activate();
    display.SelectRange(range, true);
    display.SetSelectionAndReveal(mode, SELECTION);
    display.UpdateScrollBars();
    display.RefreshAll();
}

void ShowPage(PWTextDisplay& display, const PWMultiPageText& text, int page) {
    if (page < 0 || !text.LayOutUntilPage(page)) {
        PWDialogFactory::Message(strings::kPageDoesNotExist.GetString());
    } else if (page != text.GetPageNumberAt(SELECTION_START)) {
        const int start = text.GetPageRangeOfLinked(page).start;
        Show(display, {start, start}, RevealMode::Top);
    }
}

void ShowAdjacentParagraph(WalkDirection direction, PWTextDisplay& display, const PWElement& element) {
    const PWStyledText& text = *display.GetStyledText();
    const int found = direction == WalkDirection::Forward
                          ? text.FindParagraphWithStyleSheet(element.GetStyleSheetID(), SELECTION_START, true)
                          : text.FindPreviousParagraphWithStyleSheet(element.GetStyleSheetID(), SELECTION_START);
    if (found == PWStyledText::kNotFound)
        PWUserLiason::Get().Beep();
    else
        Show(display, text.GetParagraphRange(found));
}

} // namespace

void PWPageFinder::GoTo(const std::string& label, PWTextDisplay& display) {
    if (const PWMultiPageText* text = GetPagedText(display))
        ShowPage(display, *text, text->ParseNumberLabel(label));
}

void PWPageFinder::GoToAdjacent(WalkDirection direction, PWTextDisplay& display, const std::string& /*key*/) {
    const PWMultiPageText* text = GetPagedText(display);
    if (!text)
        return;
    const int page = text->GetPageNumberAt(SELECTION_START);
    if (direction == WalkDirection::Backward && page == 0) {
        // The number before the first page's names the first page, as every number below it does: Previous takes the
        // caret to the first page's top.
        const int start = text->GetPageRangeOfLinked(0).start;
        Show(display, {start, start}, RevealMode::Top);
        return;
    }
    ShowPage(display, *text, direction == WalkDirection::Forward ? page + 1 : page - 1);
}

void PWSceneFinder::GoTo(const std::string& number, PWTextDisplay& display) {
    const PWSPText* text = GetScriptText(display);
    if (!text)
        return;
    const int found = text->GetSceneNumberMgr().FindParagraphByValue(ParDataKind::SceneNumber, number);
    if (found != PWSceneNumberMgr::kNotFound)
        Show(display, text->GetParagraphRange(found));
}

void PWSceneFinder::GoToAdjacent(WalkDirection direction, PWTextDisplay& display, const std::string& /*key*/) {
    const PWSPText* text = GetScriptText(display);
    if (const PWElement* heading = text ? text->GetElementList()->GetSceneHeadingElement() : nullptr)
        ShowAdjacentParagraph(direction, display, *heading);
}

const PWElement* PWParagraphFinder::RevealElementParagraphs(PWTextDisplay& display, const std::string& elementName) {
    PWSPText* text = GetScriptText(display);
    const PWElement* element = text ? text->GetElementList()->FindElementByDisplayName(elementName) : nullptr;
    if (element && element->GetParagraphSpec().GetCanHide() && !text->ShowsHiddenText())
        text->SetShowHiddenText(true);
    return element;
}

void PWParagraphFinder::GoToAdjacent(WalkDirection direction, PWTextDisplay& display, const std::string& elementName) {
    if (const PWElement* element = RevealElementParagraphs(display, elementName))
        ShowAdjacentParagraph(direction, display, *element);
}

void PWParagraphFinder::GoToText(WalkDirection direction, PWTextDisplay& display, const std::string& elementName,
                                 const std::string& words) {
    RevealElementParagraphs(display, elementName);
    PWDocFindReplace engine;
    engine.Reset();
    engine.FindNext({.text = words, .matchCase = true}, direction);
}

void PWRevisionFinder::GoToAdjacent(WalkDirection direction, PWTextDisplay& display, const std::string& setName) {
    const PWSPText* text = GetScriptText(display);
    if (!text)
        return;
    PWRevisionMgr& revisions = text->GetRevisionMgr();
    const PWRevisionObject* set =
        setName.empty() ? &revisions.GetActiveRevision() : revisions.FindRevisionByName(setName);
    if (!set)
        return;
    const PWRange selection = display.GetSelection();
    const PWRange found = direction == WalkDirection::Forward
                              ? FindNextRevisionRange(*text, selection.end + 1, set->GetId())
                              : FindPreviousRevisionRange(*text, selection.start - 1, set->GetId());
    if (!found.IsNull())
        Show(display, found);
}
