#include "navigator/shell/PWPaletteCommands.h"

#include "navigator/shell/PWNavigatorPalette.h"
#include "navigator/shell/PWNavigatorWindow.h"
#include "navigator/tables/PWDynamic.h"
#include "navigator/tables/PWDynamicTableDelegatePrefs.h"
#include "panes/windows/PWDisplayMgr.h"
#include "platform/prefs/PWAppPrefs.h"
#include "tables/keys/NumberedStrings.h"

namespace {

bool IsCurrentNavigator() {
    return PWExperimentalSettings::GetDefaultString(PWExperimentalSettings::kNavigatorVersionKey,
                                                    PWExperimentalSettings::kNavigatorVersion) ==
           PWExperimentalSettings::kNavigatorVersion;
}

std::string NavigatorText(bool hide) {
    // The ribbon shows no mnemonics.
    if (PWAppPrefs::GetAppPrefs().GetRibbonShown())
        return (hide ? strings::kHideNavigator : strings::kShowNavigator).GetString();
    return (hide ? strings::kHideNavigatorMenu : strings::kShowNavigatorMenu).GetString();
}

bool Toggle(PWFloatingPalette* palette) {
    if (!palette)
        return false;
    if (palette->IsVisible())
        palette->Hide();
    else
        palette->Show();
    return true;
}

void SetToggleText(PWCommandUIObject& ui, const PWCommonPaletteCommand& command, const PWFloatingPalette& palette) {
    ui.SetText(palette.IsVisible() ? command.GetHideText() : command.GetShowText());
}

} // namespace

void PWCommonPaletteCommand::DisplayModeStateChanged(int entry) const {
    DropRestoreActions(entry);
}

bool PWCommonPaletteCommand::Execute() {
    DisplayModeStateChanged(PWDisplayModeMgr::kAllModes);
    return true;
}

bool PWHideShowPaletteCommand::Execute() {
    Toggle(GetPalette());
    DisplayModeStateChanged(PWDisplayModeMgr::kAllModes);
    return true;
}

bool PWHideShowPaletteCommand::Update(PWCommandUIObject& ui) {
    ui.Enable(true);
    if (const PWFloatingPalette* palette = GetPalette())
        SetToggleText(ui, *this, *palette);
    else
        ui.SetText(GetShowText());
    return true;
}

PWFloatingPalette* PWShowPanelPaletteCommand::GetPalette() const {
    return PWNavigatorPalette::GetInstance();
}

bool PWShowPanelPaletteCommand::Execute() {
    auto* window = dynamic_cast<PWNavigatorWindow*>(PWNavigatorPalette::GetInstance());
    if (!window)
        return false;
    if (!window->IsVisible())
        window->Show();
    window->SelectPanel(mPanelName);
    if (PWDynamic* dynamic = window->GetDynamic())
        dynamic->Update();
    DisplayModeStateChanged(PWDisplayModeMgr::kAllModes);
    return true;
}

bool PWShowCustomNavPaletteCommand::Execute() {
    if (!IsCurrentNavigator())
        return false;
    Toggle(GetPalette());
    // The writer has set the Navigator himself: leaving focus mode must not toggle it back.
    DisplayModeStateChanged(PWDisplayModeMgr::kAllModes);
    return true;
}

bool PWShowCustomNavPaletteCommand::Update(PWCommandUIObject& ui) {
    const PWDisplayMgr* displays = PWDisplayMgr::GetInstance();
    ui.Enable(displays && displays->GetActiveScript());
    const PWFloatingPalette* palette = GetPalette();
    if (!palette)
        return false;
    SetToggleText(ui, *this, *palette);
    return true;
}

PWFloatingPalette* PWShowHideNavigatorCommand::GetPalette() const {
    return PWNavigatorPalette::GetInstance();
}
std::string PWShowHideNavigatorCommand::GetHideText() const {
    return NavigatorText(true);
}
std::string PWShowHideNavigatorCommand::GetShowText() const {
    return NavigatorText(false);
}

PWFloatingPalette* PWShowCustomNavigatorCommand::GetPalette() const {
    return PWNavigatorPalette::GetInstance();
}
std::string PWShowCustomNavigatorCommand::GetHideText() const {
    return NavigatorText(true);
}
std::string PWShowCustomNavigatorCommand::GetShowText() const {
    return NavigatorText(false);
}
