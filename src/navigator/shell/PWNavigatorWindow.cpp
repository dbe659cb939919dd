#include "navigator/shell/PWNavigatorWindow.h"

#include "core/messaging/PWNotificationCenter.h"
#include "core/messaging/messages/PWTextMessages.h"
#include "navigator/NavigatorNotifications.h"
#include "navigator/controllers/PWNavBottomPaneController.h"
#include "navigator/shell/PWNavigator.h"
#include "navigator/tables/PWDynamic.h"
#include "navigator/tables/PWDynamicTable.h"
#include "panes/script/PWScriptPaneInterface.h"
#include "panes/text/PWTextDisplay.h"
#include "panes/windows/PWDisplayMgr.h"
#include "platform/prefs/PWPreference.h"
#include "script/PWScript.h"
#include "script/ScriptNotifications.h"
#include "script/notes/PWScriptNote.h"
#include "script/notes/ScriptNoteTypes.h"
#include "script/tags/TagTypes.h"
#include "script/text/PWSPText.h"
#include "tables/WordTable.h"

using namespace notifications;

namespace {

constexpr std::string_view kTagsPanel = "Tags";

/// What the window follows while it is shown.
constexpr auto kObservedNames = MakeWordTable(
    kScenePropertiesChanged, kSelectScriptNote, kPaneDeactivated, kPaneActivated, kActiveDocumentChanged,
    kDocumentWindowActivated, kDocumentIsBeingSaved, kUndoOccurred, kScriptNoteDataUpdated, kAllScriptNoteDataUpdated,
    kBufferedScriptChanged, kBufferedSelectionChanged, kBufferedSelectedSceneChanged, kBufferedTextChanged,
    kBufferedRefreshNavigator, kTextBeginEditing, kTextFinishedEditing, kEditSaveDisabled, kEditSaveEnabled,
    kTagModeChanged, kBoardItemSelectionChanged);

constexpr auto kScriptChanges = MakeWordTable(kBufferedScriptChanged, kBufferedTextChanged, kScenePropertiesChanged,
                                              kTagModeChanged, kSceneColorChanged);
constexpr auto kSelectionChanges =
    MakeWordTable(kBufferedSelectionChanged, kBufferedSelectedSceneChanged, kSelectScriptNote);
constexpr auto kRefreshes = MakeWordTable(kUndoOccurred, kBufferedRefreshNavigator, kScriptNoteDataUpdated,
                                          kAllScriptNoteDataUpdated, kBoardItemSelectionChanged);

PWDisplayMgr* Displays() {
    return PWDisplayMgr::GetInstance();
}

PWScript* ActiveScript() {
    return Displays() ? Displays()->GetActiveScript() : nullptr;
}

template <typename Kind>
Kind* SenderAs(const PWNotification& notification) {
    return dynamic_cast<Kind*>(const_cast<PWSubject*>(notification.GetSender()));
}

} // namespace

PWNavigatorWindow::PWNavMessageHandler::PWNavMessageHandler(PWNavigatorWindow& window)
    : PWMessageHandler({kEditLoseFocus, kEditEscapeKeyPressed, kTabKeyReceived}), mWindow(window) {}

void PWNavigatorWindow::PWNavMessageHandler::HandleMessage(const PWMessage& message) {
    const std::string_view name = message.GetMessageName();
    if (name == kEditLoseFocus) {
        if (PWNavBottomPaneController* controller = mWindow.GetCurrentController())
            controller->EditLostFocus();
    } else if (name == kEditEscapeKeyPressed) {
        mWindow.Hide();
    } else if (const auto* tab = dynamic_cast<const PWTabKeyMessage*>(&message)) {
        mWindow.HandleTabKey(tab->IsShiftDown());
    }
}

PWNavigatorWindow::PWNavigatorWindow() {
    pw::Notifications().AddObserverEntry(this, kDocumentOpened, nullptr,
                                         [this](const PWNotification&) { WhenDocumentOpened(); });
}

PWNavigatorWindow::~PWNavigatorWindow() {
    pw::Notifications().RemoveObserver(this);
}

void PWNavigatorWindow::WhenDocumentOpened() {
    const PWDisplayMgr* displays = Displays();
    if (!displays)
        return;
    const bool scriptPane = displays->GetActiveTextDisplay() && displays->IsScriptPaneActive();
    if (!scriptPane && (displays->GetActiveTextDisplay() || !displays->GetActiveDocument()))
        return;
    if (WasVisible())
        Show();
    else
        Hide();
}

void PWNavigatorWindow::StartObserving(PWNavBottomPaneController* controller) {
    auto& center = pw::Notifications();
    center.RemoveObserver(this);
    if (!IsEnabled())
        return;
    mMessageHandler = std::make_shared<PWNavMessageHandler>(*this);
    if (mObservedNames.empty())
        mObservedNames.assign(kObservedNames.begin(), kObservedNames.end());
    for (const std::string& name : mObservedNames)
        center.AddObserver(this, name);
    center.AddObserver(this, kDocumentClosed);
    if (controller)
        controller->SetMessageHandler(*mMessageHandler);
}

void PWNavigatorWindow::Refresh() {
    if (PWNavBottomPaneController* controller = GetCurrentController()) {
        if (mEditing)
            controller->SaveChanges();
        controller->Refresh();
    }
    RefreshView();
}

void PWNavigatorWindow::Notify(const PWNotification& notification) {
    if (!IsEnabled() || !IsVisible())
        return;
    const std::string_view name = notification.GetMessageName();
    const auto* senderScript = SenderAs<const PWScript>(notification);
    const auto* senderText = SenderAs<const PWSPText>(notification);
    PWScriptPaneInterface* senderPane = SenderAs<PWScriptPaneInterface>(notification);
    PWScript* activeScript = ActiveScript();
    PWNavBottomPaneController* controller = GetCurrentController();

    if (IsOneOf(name, kScriptChanges)) {
        if (activeScript && (senderScript == activeScript || senderText)) {
            if (controller && (name == kBufferedScriptChanged || name == kBufferedTextChanged))
                controller->SelectionChanged();
            Refresh();
        } else {
            RefreshView();
        }
    } else if (IsOneOf(name, kSelectionChanges)) {
        if (!senderPane || GetActiveScriptPane() != senderPane)
            return;
        if (controller) {
            if (mEditing)
                controller->SaveChanges();
            controller->SelectionChanged();
            controller->Refresh();
        }
        if (PWDynamic* dynamic = GetDynamic())
            dynamic->SyncSelectionWithPane(senderPane, notification);
    } else if (name == kPaneDeactivated) {
        if (!HasFocus())
            return;
        if (controller)
            controller->SaveChangesToScript(senderPane);
        mEditing = false;
        Refresh();
    } else if (name == kDocumentWindowActivated) {
        if (controller) {
            controller->SaveChanges();
            controller->SetScriptPane(senderPane);
        }
        Refresh();
    } else if (name == kPaneActivated || name == kActiveDocumentChanged) {
        if (controller)
            controller->SetScriptPane(senderPane);
        mEditing = false;
        Refresh();
    } else if (IsOneOf(name, kRefreshes)) {
        Refresh();
    } else if (name == kDocumentIsBeingSaved) {
        if (controller && HasFocus())
            controller->SaveChanges();
    } else if (name == kDocumentClosed) {
        if (controller)
            controller->SetScriptPane(nullptr);
        mEditing = false;
    } else if (name == kTextBeginEditing || name == kTextFinishedEditing) {
        mEditing = name == kTextBeginEditing;
    } else if (name == kEditSaveDisabled || name == kEditSaveEnabled) {
        if (activeScript && activeScript == senderScript)
            mSaveEnabled = name == kEditSaveEnabled;
    }
}

void PWNavigatorWindow::Show() {
    if (!IsEnabled() || !GetActiveScriptPane())
        return;
    const bool restart = !(IsVisible() && GetDynamic());
    if (restart)
        Prepare();
    mEditing = false;
    PWNavigatorPalette::Show();
    ReloadPanel();
    if (restart)
        StartObserving();
    ShowPanelChooser(mCurrentPanelName);
}

void PWNavigatorWindow::Hide() {
    PWNavigatorPalette::Hide();
    for (const std::string& name : mObservedNames)
        pw::Notifications().RemoveObserver(this, name);
}

void PWNavigatorWindow::SaveVisibility() {
    PWNavigatorPalette::SaveVisibility();
    SaveSplitterPosition();
    PWPreference().Save(kOpenTabKey, mCurrentPanelName);
}

void PWNavigatorWindow::SaveSplitterPosition() {
    PWPreference().Save(kSplitterKey, static_cast<std::int32_t>(GetSplitterPosition()));
}

void PWNavigatorWindow::SetSplitterPositionAndSave(int position) {
    SetSplitterPosition(position);
    SaveSplitterPosition();
}

int PWNavigatorWindow::LoadSplitterPosition() {
    return PWPreference().Get<std::int32_t>(kSplitterKey, -1);
}

std::string PWNavigatorWindow::LoadOpenTab() {
    return PWPreference().Get(kOpenTabKey, std::string(kDefaultOpenTab));
}

void PWNavigatorWindow::ReloadPanel() {
    WillReplacePanel();
    if (PWDynamic* dynamic = GetDynamic()) {
        PWScriptPaneInterface* pane = GetActiveScriptPane();
        dynamic->Reset();
        if (PWNavBottomPaneController* controller = GetCurrentController()) {
            controller->SelectionChanged();
            controller->Refresh();
        }
        dynamic->SyncSelectionWithPane(pane, PWNotification());
    }
    DidReplacePanel();
}

void PWNavigatorWindow::WillReplacePanel() {
    if (mCurrentPanelName == kTagsPanel)
        RedrawTags();
    pw::Notifications().PostGenericNotification(kNavigatorWillReplacePanel);
}

void PWNavigatorWindow::DidReplacePanel() {
    pw::Notifications().PostGenericNotification(kNavigatorDidReplacePanel);
    if (mCurrentPanelName == kTagsPanel)
        RedrawTags();
}

void PWNavigatorWindow::RedrawTags() {
    if (!ActiveScript())
        return;
    if (PWTextDisplay* display = Displays()->GetActiveTextDisplay())
        display->Invalidate();
}

void PWNavigatorWindow::NotifyScriptChanged(PWScript* script) {
    if (!IsEnabled() || !script)
        return;
    pw::Notifications().PostGenericNotification(kScriptChanged, script->GetText());
    pw::Notifications().PostGenericNotification(kScenePropertiesChanged, script);
}

void PWNavigatorWindow::SetSearchText(const std::string& text) {
    // Through the Navigator, the panel's own filter stays, and the text is taken literally.
    if (pw::navigator::v2::PWNavigator* navigator = GetNavigator()) {
        navigator->SetFilter(text);
        return;
    }
    PWDynamic* dynamic = GetDynamic();
    if (PWDynamicTable* table = dynamic ? dynamic->GetTable() : nullptr)
        table->SetFilters({pw::navigator::v2::PWNavigator::EscapeRegexText(text)});
}

PWScriptPaneInterface* PWNavigatorWindow::GetActiveScriptPane() {
    return PWDisplayMgr::ActiveScriptPane();
}

int PWNavigatorWindow::GetSelectedScriptNoteId() {
    const PWScriptPaneInterface* pane = GetActiveScriptPane();
    const auto& note = pane ? pane->GetNavigatorContext().first : nullptr;
    return note ? note->GetId() : -1;
}

void PWCustomNavWindowInterface::OnTagsCleared(PWScript& script) {
    if (&script == ActiveScript())
        return;
    if (PWTextDisplay* display = Displays() ? Displays()->GetActiveTextDisplay() : nullptr)
        display->Invalidate();
    if (PWSPText* text = script.GetText())
        text->InvalidateArea(text->GetViewRect());
}

void PWCustomNavWindowInterface::AddPanel(const std::string& type, const std::string& label, std::uint8_t auxView) {
    if (mNavigator)
        mNavigator->AddPanel(
            {PWUUIDTools::CreateUUID(), type, label, true, static_cast<pw::navigator::v2::AuxView>(auxView), {}, {}});
}
