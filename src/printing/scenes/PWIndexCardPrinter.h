#pragma once

#include "core/styles/PWFontSpec.h"
#include "platform/print/PWPrintCardsDialog.h"
#include "printing/scenes/PWScenePrinter.h"

/// Prints scenes as index cards: one card to a sheet of card stock, three to a page of index-card paper, or a grid
/// chosen in the Print Cards dialog.
class PWIndexCardPrinter : public PWScenePrinter {
public:
    /// One card to the page until it is configured.
    PWIndexCardPrinter(std::shared_ptr<PWPrintSpecImp> spec, std::string jobName, PWScript& script,
                       std::set<int> selectedScenes, bool showsScriptText);

    /// Takes the Print Cards dialog's choices. Card stock sets the printer's paper to the card's size.
    void Configure(const PWPrintCardsDialog& dialog);

    [[nodiscard]] CardLayout GetLayout() const { return mLayout; }
    [[nodiscard]] int GetColumns() const { return mColumns; }
    [[nodiscard]] int GetRows() const { return mRows; }
    /// Where the card at that place of the page goes, row by row.
    [[nodiscard]] PWRect GetCardRect(const PWRect& page, int position) const;
    [[nodiscard]] PWRect GetContentRect(const PWGraphics& graphics) const override;

protected:
    [[nodiscard]] std::string GetJobName() const override;
    [[nodiscard]] bool PrintsGrayBackground() const override { return mGrayBackground; }
    [[nodiscard]] int GetItemsPerPage() const override { return mColumns * mRows; }
    void DrawItem(PWGraphics& graphics, int sceneIndex, int position) const override;

private:
    static constexpr int kCardGap = 18;

    bool mShowsScriptText;
    bool mFramesCards = false;
    bool mGrayBackground = false;
    CardLayout mLayout = CardLayout::IndexCards;
    int mColumns = 1;
    int mRows = 1;
    /// In inches: how far index-card paper is shifted.
    double mOffsetX = 0;
    double mOffsetY = 0;
    bool mLargeCards = false;
};
