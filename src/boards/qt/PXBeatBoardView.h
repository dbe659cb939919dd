#pragma once

#include "views/documents/PXView.h"

class PWSPDocument;
class PXBoardView;

/// A panel of a script's frame that shows the script's Beat Board.
class PXBeatBoardView final : public PXView {
public:
    explicit PXBeatBoardView(PWSPDocument& document);
    ~PXBeatBoardView() override;

    /// Lets the script's frames show the Beat Board in a panel.
    static void Register();

    [[nodiscard]] PXBoardView& GetBoardView() const { return *mBoardView; }
    [[nodiscard]] PXCommandRoute GetCommandRoute() const override;
    [[nodiscard]] PanelType GetPanelType() const override { return PanelType::BeatBoard; }
    [[nodiscard]] PWDisplayPane* GetDisplayPane() const override;
    void Refresh() override;

private:
    /// The view is the panel's child.
    explicit PXBeatBoardView(PXBoardView* view);

    PXBoardView* mBoardView;
};
