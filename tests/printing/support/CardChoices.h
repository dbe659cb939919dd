#pragma once

#include "platform/print/PWPrintCardsDialog.h"

/// The card printing dialog's answers, as a test sets them; it enables and chooses nothing on its own.
struct CardChoices : PWPrintCardsDialog {
    CardLayout layout = CardLayout::IndexCards;
    bool large = false;
    bool framed = false;
    int across = 3;
    int down = 5;
    double horizontal = 0;

    CardLayout GetLayout() const override { return layout; }
    bool UsesLargeCards() const override { return large; }
    bool FramesCards() const override { return framed; }
    bool HasGrayBackground() const override { return false; }
    bool IsSelectedCardsOnly() const override { return false; }
    double GetHorizontalAdjustment() const override { return horizontal; }
    double GetVerticalAdjustment() const override { return 0; }
    int GetAcross() const override { return across; }
    int GetDown() const override { return down; }
    void SetLayout(CardLayout) override {}
    void SetAcrossIndex(int) override {}
    void ChooseAcross(int) override {}
    void ChooseDown(int) override {}
    void EnableCardSizeList(bool) override {}
    void EnableAcrossList(bool) override {}
    void EnableDownList(bool) override {}
    void EnableFrameCards(bool) override {}
    void EnableGrayBackground(bool) override {}
};
