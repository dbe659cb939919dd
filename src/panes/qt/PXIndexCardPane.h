#pragma once

#include "panes/cards/PWIndexCardPane.h"
#include "panes/qt/PXScenePane.h"

/// The window of the index cards: a grid of cards, each as tall as three fifths of its width, whose fields are
/// edited in place; View > Cards Across sets the columns, kept with the document.
class PXIndexCardPane final : public PXScenePaneWindow<PWIndexCardPane> {
public:
    explicit PXIndexCardPane(PWScript* script, QWidget* parent = nullptr);
    ~PXIndexCardPane() override;

    void SetColumnCount(int count) override;
    [[nodiscard]] PWPoint GetCardSize() const override;
    void SetCardsAcross(int count) override;
    [[nodiscard]] int GetCardsAcross() const override { return PXFlexiList::GetColumnCount(); }
    [[nodiscard]] int GetCardHeight() const override { return GetRowHeight(); }
    void Relayout() override;
    void ConfigureSummaryEditor(PWScenePaneArea& area) override;
    void AdjustForScroll(PWRect& rect) const override;
    void AdjustEditorBounds(PWRect& rect) const override;

protected:
    void RelayoutCells() override;

private:
    void AddCardCommands();
    /// The Font command: the cards' font, in the window and in the document, from the font dialog.
    void ChooseCardFont();
};
