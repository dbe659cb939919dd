#pragma once

#include "panes/scenes/PWScenePane.h"

/// The scenes of a script as a grid of index cards, in scene order. A card shows the scene number, the heading and
/// the page on its top line and, in its body, the summary (mode 0) or the first lines of the scene's text (mode 1).
/// Headings and summaries are edited on the card; Tab goes from a heading to its summary and on to the next card.
/// The window supplies the grid.
class PWIndexCardPane : public PWScenePane {
public:
    enum Mode : int { Summaries = 0, ScriptText = 1 };
    static constexpr int kMostCardsAcross = 9;

    explicit PWIndexCardPane(PWScript* script);

    [[nodiscard]] PaneType GetPaneType() const override { return PaneType::IndexCard; }
    [[nodiscard]] bool ShowsTitle() const override { return false; }
    [[nodiscard]] bool ShowsSummary() const override { return GetMode() == Summaries; }
    [[nodiscard]] bool ShowsAction() const override { return false; }
    [[nodiscard]] PWContextMenuItems BuildContextMenu() override;
    [[nodiscard]] PWSceneItem GetSceneItem(int index) const override;
    [[nodiscard]] PWSceneItem CreateSceneItem(const PWGraphics& graphics, int index, const PWPoint& size,
                                              bool outlined) const override;
    /// The summary (in mode 0) or the heading under the point.
    [[nodiscard]] std::shared_ptr<PWScenePaneArea> HitTestArea(int index, const PWPoint& point) override;
    [[nodiscard]] bool IsAtLastField() const override;
    void MoveToNextField(SceneFieldKind kind, int index) override;
    void MoveToPreviousField(SceneFieldKind kind, int index) override;

    // ---- The grid, which the window keeps

    [[nodiscard]] virtual PWPoint GetCardSize() const = 0;
    virtual void SetCardsAcross(int count) = 0;
    [[nodiscard]] virtual int GetCardsAcross() const = 0;
    [[nodiscard]] virtual int GetCardHeight() const = 0;
    virtual void Relayout() = 0;
    /// Readies the editor for a summary: its colours, margins and hint.
    virtual void ConfigureSummaryEditor(PWScenePaneArea& area) = 0;
    /// Opens the summary's editor at once, the caret at the point.
    virtual void ActivateSummaryArea(int index, const PWPoint& point);
    /// From the document's coordinates to the editor's.
    virtual void AdjustForScroll(PWRect& rect) const = 0;

    /// "Cards Across" 1 to 9: kept with the document, and laid out.
    void SetCardsAcrossFromCommand(int count);
};
