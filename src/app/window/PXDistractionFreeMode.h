#pragma once

#include "core/commands/PWCommandImp.h"
#include "panes/modes/PWDisplayModeMgr.h"

class PXMainFrame;

/// Focus mode: no Navigator, no ruler, no Story Map, a maximised window and a minimised ribbon. Leaving it undoes just
/// what it changed.
class PXDistractionFreeMode final : public PWDisplayMode {
public:
    static constexpr int kId = 1;

    /// The window outlives the mode.
    explicit PXDistractionFreeMode(PXMainFrame& window);

    [[nodiscard]] int GetId() const override { return kId; }
    void SaveState() override;

private:
    void HideNavigator();
    void HideRuler();
    void HideStoryMap();
};

/// Enters focus mode, or leaves it.
class PXFocusModeCommand final : public PWCommandImp {
public:
    explicit PXFocusModeCommand(PXMainFrame& window) : mWindow(window) {}

    bool Execute() override;
    bool Update(PWCommandUIObject& ui) override;

private:
    PXMainFrame& mWindow;
};

// The parts of the window that focus mode changes.

struct PXRulerToggle final : PWDisplayModeControlled {
    [[nodiscard]] std::string GetControlName() const override { return "Ruler"; }
};

struct PXFullscreenToggle final : PWDisplayModeControlled {
    [[nodiscard]] std::string GetControlName() const override { return "Fullscreen"; }
};

struct PXToolbarCommand final : PWDisplayModeControlled {
    [[nodiscard]] std::string GetControlName() const override { return "Toolbar"; }
};
