#pragma once

#include "views/commands/PXCommandMap.h"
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

    /// The cards as the Print Cards dialog lays them out, or the rows as they show, of the chosen scenes only when
    /// asked for; false when the dialog was cancelled.
    bool Print();

private:
    PXScenePaneView(PWSPDocument& document, PXScenePane* pane, PanelType type, int mode);

    PWSPDocument& mDocument;
    PXScenePane* mPane;
    PanelType mType;
    PXCommandMap mCommands;
};
