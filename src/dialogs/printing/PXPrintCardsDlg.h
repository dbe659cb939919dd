#pragma once

#include "dialogs/controls/PXDialog.h"
#include "platform/print/PWPrintCardsDialog.h"

#include <vector>

class QCheckBox;
class QComboBox;
class QRadioButton;

/// Asks how index cards are to be laid out on paper.
class PXPrintCardsDlg : public PXDialog, public PWPrintCardsDialog {
public:
    enum class CardSize { ThreeByFive, FourBySix };

    PXPrintCardsDlg();

    [[nodiscard]] CardLayout GetLayout() const override { return static_cast<CardLayout>(mLayout); }
    [[nodiscard]] CardSize GetCardSize() const { return static_cast<CardSize>(mCardSize); }
    [[nodiscard]] bool UsesLargeCards() const override { return GetCardSize() == CardSize::FourBySix; }
    /// Asks how far the cards are to be moved on the paper.
    void AskForAdjustments();

    [[nodiscard]] bool FramesCards() const override { return mFrames; }
    [[nodiscard]] bool HasGrayBackground() const override { return mGray; }
    [[nodiscard]] bool IsSelectedCardsOnly() const override { return mSelectedOnly; }
    [[nodiscard]] double GetHorizontalAdjustment() const override { return mHorizontalAdjustment; }
    [[nodiscard]] double GetVerticalAdjustment() const override { return mVerticalAdjustment; }
    [[nodiscard]] int GetAcross() const override { return mAcrossIndex + 1; }
    [[nodiscard]] int GetDown() const override { return mDownIndex + 1; }

    void SetLayout(CardLayout layout) override;
    void SetAcrossIndex(int index) override;
    void ChooseAcross(int number) override { SetAcrossIndex(number - 1); }
    void ChooseDown(int number) override;
    void EnableCardSizeList(bool enable) override;
    void EnableAcrossList(bool enable) override;
    void EnableDownList(bool enable) override;
    void EnableFrameCards(bool enable) override;
    void EnableGrayBackground(bool enable) override;

private:
    int mLayout = 0;
    int mCardSize = 0;
    int mAcrossIndex = 2;
    int mDownIndex = 4;
    int mHorizontalAdjustment = 0;
    int mVerticalAdjustment = 0;
    bool mFrames = false;
    bool mGray = false;
    bool mSelectedOnly = false;
    std::vector<QRadioButton*> mLayouts;
    QComboBox* mSizeList;
    QComboBox* mAcrossList;
    QComboBox* mDownList;
    QCheckBox* mFramesBox;
    QCheckBox* mGrayBox;
};
