#pragma once

#include "boards/beatboard/PWBeatBoardPane.h"

class PXBoardView;

/// The Beat Board's pane object, answering for the board view that shows it: its focus and its zoom.
class PXBeatBoardPane final : public PWBeatBoardPane {
public:
    static constexpr int kDefaultZoom = 100;

    explicit PXBeatBoardPane(PXBoardView& view) : mView(view) {}

    [[nodiscard]] PXBoardView& GetView() const { return mView; }

    [[nodiscard]] int GetLayoutMode() const override { return 0; }
    void SetFocus() override;
    [[nodiscard]] bool HasFocus() const override;
    /// The board's zoom, to a whole percent.
    [[nodiscard]] int GetZoomPercent() const override;
    void SetZoomPercent(int percent) override;

private:
    PXBoardView& mView;
};
