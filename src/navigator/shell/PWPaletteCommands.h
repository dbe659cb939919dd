#pragma once

#include "core/commands/PWCommandImp.h"
#include "panes/modes/PWDisplayModeMgr.h"

#include <string>

class PWFloatingPalette;

/// The commands that show and hide floating palettes, and jump to a panel of the Navigator. Made per use; each
/// tells the display modes that the writer has set the palette himself.
class PWCommonPaletteCommand : public PWDisplayModeControlled, public PWCommandImp {
public:
    [[nodiscard]] std::string GetControlName() const override { return "Floating Palette"; }
    /// Keeps display modes from changing the palette back when they end.
    void DisplayModeStateChanged(int entry) const;
    [[nodiscard]] virtual PWFloatingPalette* GetPalette() const = 0;
    [[nodiscard]] virtual std::string GetHideText() const { return {}; }
    [[nodiscard]] virtual std::string GetShowText() const { return {}; }

    bool Execute() override;
};

/// Hides a shown palette and shows a hidden one.
class PWHideShowPaletteCommand : public PWCommonPaletteCommand {
public:
    bool Execute() override;
    bool Update(PWCommandUIObject& ui) override;
};

/// Shows the Navigator with one of its panels in front.
class PWShowPanelPaletteCommand : public PWCommonPaletteCommand {
public:
    explicit PWShowPanelPaletteCommand(std::string panelName) : mPanelName(std::move(panelName)) {}

    [[nodiscard]] PWFloatingPalette* GetPalette() const override;
    bool Execute() override;

private:
    std::string mPanelName;
};

/// Shows or hides the second-generation Navigator; enabled only while a script is active.
class PWShowCustomNavPaletteCommand : public PWCommonPaletteCommand {
public:
    bool Execute() override;
    bool Update(PWCommandUIObject& ui) override;
};

/// "Show Navigator" and "Hide Navigator", with mnemonics where the classic menus show.
class PWShowHideNavigatorCommand : public PWHideShowPaletteCommand {
public:
    [[nodiscard]] PWFloatingPalette* GetPalette() const override;
    [[nodiscard]] std::string GetHideText() const override;
    [[nodiscard]] std::string GetShowText() const override;
};

class PWShowSceneNavigatorCommand : public PWShowPanelPaletteCommand {
public:
    PWShowSceneNavigatorCommand() : PWShowPanelPaletteCommand("Scenes") {}
};

class PWShowNoteNavigatorCommand : public PWShowPanelPaletteCommand {
public:
    PWShowNoteNavigatorCommand() : PWShowPanelPaletteCommand("ScriptNotes") {}
};

class PWShowCharacterNavigatorCommand : public PWShowPanelPaletteCommand {
public:
    PWShowCharacterNavigatorCommand() : PWShowPanelPaletteCommand("Characters") {}
};

class PWShowTagsNavigatorCommand : public PWShowPanelPaletteCommand {
public:
    PWShowTagsNavigatorCommand() : PWShowPanelPaletteCommand("Tags") {}
};

class PWShowCustomNavigatorCommand : public PWShowCustomNavPaletteCommand {
public:
    [[nodiscard]] PWFloatingPalette* GetPalette() const override;
    [[nodiscard]] std::string GetHideText() const override;
    [[nodiscard]] std::string GetShowText() const override;
};
