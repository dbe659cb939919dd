#include "app/window/PXDistractionFreeMode.h"

#include "app/window/PXMainFrame.h"
#include "boards/commands/BoardCommands.h"
#include "navigator/shell/PWNavigatorPalette.h"
#include "navigator/shell/PWPaletteCommands.h"
#include "platform/prefs/PWAppPrefs.h"
#include "platform/prefs/PWPreference.h"
#include "views/commands/PXCommandRouter.h"
#include "views/controls/PXRibbon.h"
#include "views/text/TextViewSettings.h"

PXDistractionFreeMode::PXDistractionFreeMode(PXMainFrame& window) {
    HideNavigator();
    HideRuler();
    HideStoryMap();
    if (!window.isMaximized()) {
        window.showMaximized();
        SetRestoreAction(PXFullscreenToggle().GetControlName(), [&window] { window.showNormal(); });
    }
    if (PXRibbon& ribbon = window.GetRibbon(); !ribbon.IsMinimized()) {
        ribbon.SetMinimized(true);
        SetRestoreAction(PXToolbarCommand().GetControlName(), [&ribbon] { ribbon.SetMinimized(false); });
    }
}

void PXDistractionFreeMode::HideNavigator() {
    const PWNavigatorPalette* navigator = PWNavigatorPalette::GetInstance();
    if (!navigator || !navigator->IsVisible())
        return;
    PWShowHideNavigatorCommand hide;
    hide.Execute();
    SetRestoreAction(hide.GetControlName(), [] { PWShowHideNavigatorCommand().Execute(); });
}

void PXDistractionFreeMode::HideRuler() {
    if (!IsRulerShown() || !PXCommandRouter::Get().Execute(CommandId::Ruler))
        return;
    SetRestoreAction(PXRulerToggle().GetControlName(), [] {
        // With no document left to take the command, the next one finds the preference.
        if (!IsRulerShown() && !PXCommandRouter::Get().Execute(CommandId::Ruler))
            PWPreference().Save(kRulerShownKey, true);
    });
}

void PXDistractionFreeMode::HideStoryMap() {
    PWShowHideStoryMapCommand hide;
    if (!PWAppPrefs::GetAppPrefs().GetShowOutlineEditor() || !hide.Execute() ||
        PWAppPrefs::GetAppPrefs().GetShowOutlineEditor())
        return;
    SetRestoreAction(hide.GetControlName(), [] {
        // With no script left to take the command, the next window finds the preference.
        if (!PWAppPrefs::GetAppPrefs().GetShowOutlineEditor() && !PWShowHideStoryMapCommand().Execute())
            PWAppPrefs::GetAppPrefs().SetShowOutlineEditor(true);
    });
}

void PXDistractionFreeMode::SaveState() {
    PWPreference().Save(kDisplayModePreference, PWStringMap{{"Name", "Distraction Free"}});
}

bool PXFocusModeCommand::Execute() {
    PWDisplayModeMgr& modes = *PWDisplayModeMgr::GetInstance();
    if (modes.IsDisplayModeActive(PXDistractionFreeMode::kId))
        modes.RemoveDisplayMode(PXDistractionFreeMode::kId);
    else
        modes.AddDisplayMode(std::make_unique<PXDistractionFreeMode>(mWindow));
    return true;
}

bool PXFocusModeCommand::Update(PWCommandUIObject& ui) {
    ui.SetCheck(PWDisplayModeMgr::GetInstance()->IsDisplayModeActive(PXDistractionFreeMode::kId));
    return true;
}
