#include "panes/windows/SplitViewCommands.h"

#include "core/messaging/PWNotificationCenter.h"
#include "document/PWSPDocument.h"
#include "panes/PaneNotifications.h"
#include "panes/text/PWTextDisplay.h"
#include "panes/windows/PWChangePanelUndoObject.h"
#include "panes/windows/PWDisplayMgr.h"
#include "platform/prefs/DeveloperSettings.h"
#include "script/PWScript.h"
#include "script/text/ScriptTokens.h"
#include "text/undo/PWUndoMgr.h"
#include "text/undo/PWUndoRecorder.h"

#include <optional>

namespace {

PWScript* GetActiveScript() {
    const PWDisplayMgr* displays = PWDisplayMgr::GetInstance();
    return displays ? displays->GetActiveScript() : nullptr;
}

/// A change of layout alone is no step, nor is a change in a shared script, whose writers share one history of
/// the text and each keep their own windows.
bool RecordsStep(const PWSPText& text, PWSplitViewState::Panel former, PWSplitViewState::Panel panel) {
    constexpr std::string_view kSharedUndoSetting = "collab.beatBoard.undo";
    constexpr std::string_view kSharedUndoDefault = "1066070398973814626";
    constexpr std::string_view kSharedUndoOn = "14862540134877178448";
    if (former.type == PanelType::Script && panel.type == PanelType::Script)
        return false;
    return !text.IsShared() ||
           PWExperimentalSettings::GetDefaultString(kSharedUndoSetting, kSharedUndoDefault) == kSharedUndoOn;
}

/// The document that a session shares, when the window shows it: its panels are the local writer's.
const PWDocument* FindSharedDocument(const PWSplitView& view, const PWSPText& text) {
    const PWDisplayMgr* displays = PWDisplayMgr::GetInstance();
    if (!displays || !text.IsShared())
        return nullptr;
    for (const PWDocument* document : PWDocument::GetDocuments()) {
        const auto* script = dynamic_cast<const PWSPDocument*>(document);
        if (script && script->GetScript() && script->GetScript()->GetText() == &text &&
            displays->GetSplitViewOf(*document) == &view)
            return document;
    }
    return nullptr;
}

void PostChanged(const PWSplitView& view) {
    pw::Notifications().PostGenericNotification(notifications::kSplitViewChanged, &view);
}

} // namespace

bool PWPanelCommand::Update(PWCommandUIObject& ui) {
    ui.Enable(Enabled());
    ui.SetCheck(IsChecked());
    return true;
}

bool PWChangePanelTypeCommand::IsChecked() const {
    return mView.GetActivePane() && mView.GetActivePane()->GetPanel() == mPanel;
}

bool PWChangePanelTypeCommand::ChangePanelType(PWSplitView& view, PWSplitViewState::Panel panel) {
    const PWScript* script = GetActiveScript();
    return script && ChangePanelType(view, panel, *script->GetText());
}

bool PWChangePanelTypeCommand::ChangePanelType(PWSplitView& view, PWSplitViewState::Panel panel, PWSPText& text) {
    const PWView* active = view.GetActivePane();
    if (!active || active->GetPanel() == panel)
        return false;

    const PWSplitViewState::Panel former = active->GetPanel();
    const int index = view.GetActivePaneIndex();
    const auto type = static_cast<std::int16_t>(panel.type);
    const PWScriptToken token(text, tokens::kChangePanelType, type, panel.displayMode);
    if (!token.IsAccepted()) {
        PostChanged(view);
        return true;
    }
    // The step closes after the window has said that it changed, and before the token ends.
    std::optional<PWUndoRecorder> step;
    if (PWScript* script = text.GetScript(); script && RecordsStep(text, former, panel)) {
        step.emplace(*script, std::make_unique<PWChangePanelUndoObject>(*script));
        script->PrepareUndo(preparekinds::kPanelChange);
        script->PrepareUndo(preparekinds::kPanelSplitView, &view);
        script->PrepareUndo(preparekinds::kPanelType, static_cast<int>(former.type));
        script->PrepareUndo(preparekinds::kPanelMode, former.displayMode);
        script->PrepareUndo(preparekinds::kPanelIndex, index);
    }
    view.SetPanelType(index, panel.type, panel.displayMode);
    PWDisplayMgr& displays = *PWDisplayMgr::GetInstance();
    const PWDocument* shared = FindSharedDocument(view, text);
    if (panel.type == PanelType::Script) {
        PWTextDisplay* display = shared ? displays.GetTextDisplayOf(*shared) : displays.GetActiveTextDisplay();
        if (shared)
            displays.SetSharedTextDisplay(display);
        if (display)
            display->SetSelectionAndReveal(RevealMode::NearTop, pw::textinterface::range::SELECTION);
    } else if (panel.type == PanelType::BeatBoard && shared) {
        displays.SetSharedTextDisplay(nullptr);
    }
    PostChanged(view);
    return true;
}

bool PWSplitViewCommand::Execute() {
    if (IsChecked())
        return true;
    mView.SetSplitMode(mMode);
    if (PWScript* script = GetActiveScript(); script && script->GetUndoMgr())
        script->GetUndoMgr()->Clear();
    PostChanged(mView);
    return true;
}

bool PWSwapPanelsCommand::Execute() {
    mView.SwapPanes();
    PostChanged(mView);
    return true;
}
