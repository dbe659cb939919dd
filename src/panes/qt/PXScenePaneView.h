#pragma once

#include "views/documents/PXView.h"

class PWScenePane;
class PWSPDocument;
class PXScenePane;

/// A panel of a script's frame that shows the script's scenes: as index cards (their summaries, mode 0, or the
/// start of their text, mode 1), or as the rows of the Scene View.
class PXScenePaneView final : public PXView {
public:
    PXScenePaneView(PWSPDocument& document, PanelType type, int mode);
    ~PXScenePaneView() override;

    /// Lets the script's frames show Index Cards and the Scene View in a panel.
    static void Register();

    [[nodiscard]] PXScenePane& GetPane() const { return *mPane; }
    [[nodiscard]] PXCommandRoute GetCommandRoute() const override;
    [[nodiscard]] PanelType GetPanelType() const override { return mType; }
    [[nodiscard]] PWDisplayPane* GetDisplayPane() const override;
    void Refresh() override;

private:
    PXScenePaneView(PXScenePane* pane, PanelType type, int mode);

    PXScenePane* mPane;
    PanelType mType;
};
