#include "dialogs/find/PWFindReplaceDialog.h"

#include "boards/beatboard/PWBeatBoardPane.h"

#include "core/messaging/PWNotificationCenter.h"
#include "core/strings/PWStringUtils.h"
#include "document/PWDocument.h"
#include "panes/cards/PWIndexCardPane.h"
#include "panes/windows/PWDisplayMgr.h"
#include "platform/dialogs/PWWaitCursor.h"
#include "script/ScriptNotifications.h"
#include "script/elements/PWElementList.h"
#include "script/text/PWSPText.h"
#include "script/text/PWSPTextData.h"
#include "script/text/ScriptTextNotifications.h"

#include <algorithm>
#include <fmt/format.h>

using namespace notifications;

namespace {

constexpr char kNotFound[] = "Not found";

void Remember(std::vector<std::string>& history, const std::string& text) {
    if (std::ranges::find(history, text) == history.end())
        history.push_back(text);
}

} // namespace

PWFindReplaceDialog::PWFindReplaceDialog() {
    for (const auto name :
         {kActiveDocumentChanged, kPaneActivated, kSwitchPanelType, kElementsChanged, kShowHideOutline})
        pw::Notifications().AddObserver(this, name);
}

void PWFindReplaceDialog::Notify(const PWNotification& notification) {
    const std::string_view name = notification.GetMessageName();
    // What the line said was of a search in another script, or in another kind of panel.
    const bool toCards = (name == kPaneActivated || name == kSwitchPanelType) &&
                         dynamic_cast<const PWIndexCardPane*>(notification.GetSender());
    if (name == kActiveDocumentChanged || toCards)
        SetStatusText({});
    if (name != kPaneActivated && name != kSwitchPanelType) {
        SyncSearchInFlags();
        RefreshElementList();
    }
    EnableForActivePane();
}

// ---- The buttons

bool PWFindReplaceDialog::IsBeatBoardInFront() {
    const PWDisplayMgr* displays = PWDisplayMgr::GetInstance();
    return displays && !displays->GetActiveTextDisplay() &&
           dynamic_cast<const PWBeatBoardPane*>(displays->GetActiveDisplayPane());
}

bool PWFindReplaceDialog::SearchesBeatBoard() const {
    return IsBeatBoardInFront() && mBoardEngine.GetBoard();
}

PWFindReplace& PWFindReplaceDialog::ChooseEngine() {
    if (SearchesBeatBoard())
        return mBoardEngine;
    return mEngine;
}

bool PWFindReplaceDialog::CanFind() const {
    return SearchesBeatBoard() || mEngine.GetEngineText() != nullptr;
}

bool PWFindReplaceDialog::CanReplace() const {
    if (!CanFind() || (!SearchesBeatBoard() && mEngine.GetEngineText()->IsSuspended()))
        return false;
    const PWDocument* document = PWDisplayMgr::GetInstance()->GetActiveDocument();
    return !document || !document->IsSecure();
}

void PWFindReplaceDialog::FindNext() {
    PWFindReplace& engine = ChooseEngine();
    engine.Reset();
    if (&engine == &mEngine)
        mEngine.UpdateElementFilter();
    SetStatusText(engine.FindNext(mFields.query, mFields.direction) ? "" : kNotFound);
    RememberFindText();
}

void PWFindReplaceDialog::Replace() {
    if (!CanReplace())
        return;
    ChooseEngine().Replace(mFields.query, mFields.replacement, mFields.direction);
    FindNext();
    RememberReplaceText();
}

void PWFindReplaceDialog::ReplaceAll() {
    if (!CanReplace())
        return;
    const PWWaitCursor busy;
    PWFindReplace& engine = ChooseEngine();
    if (&engine == &mEngine)
        mEngine.UpdateElementFilter();
    const int count = engine.ReplaceAll(mFields.query, mFields.replacement);
    SetStatusText(count > 0 ? fmt::format("{} replaced", count) : kNotFound);
    RememberFindText();
    RememberReplaceText();
}

void PWFindReplaceDialog::FindSelection() {
    if (const PWSPText* text = mEngine.GetScreenplayText()) {
        mFields.query.text = text->GetTextOfRange(text->GetSelectionOffsets());
        PWStringUtils::TrimRight(mFields.query.text);
    }
    FindNext();
}

void PWFindReplaceDialog::RememberFindText() {
    Remember(mFindHistory, mFields.query.text);
    ShowFields();
}

void PWFindReplaceDialog::RememberReplaceText() {
    Remember(mReplaceHistory, mFields.replacement);
    ShowFields();
}

// ---- The elements that are searched

std::vector<PWFindReplaceDialog::SearchedElement> PWFindReplaceDialog::GetSearchedElements() const {
    std::vector<SearchedElement> elements;
    if (const PWSPText* text = mEngine.GetScreenplayText()) {
        for (const PWElement& element : *text->GetElementList())
            elements.push_back(
                {element.GetDisplayName(), text->GetData().searchedElements.IsEnabledOrAdd(element.GetName())});
    }
    return elements;
}

void PWFindReplaceDialog::SetElementSearched(int index, bool searched) {
    const PWSPText* text = mEngine.GetScreenplayText();
    if (text && index < text->GetElementList()->GetCount())
        text->GetData().searchedElements.SetEnabled(text->GetElementList()->GetElementAt(index).GetName(), searched);
}

void PWFindReplaceDialog::SyncSearchInFlags() {
    if (const PWSPText* text = mEngine.GetScreenplayText()) {
        for (const PWElement& element : *text->GetElementList()) {
            if (element.GetParagraphSpec().GetCanHide())
                text->GetData().searchedElements.SetEnabled(element.GetName(), text->ShowsHiddenText());
        }
    }
}
