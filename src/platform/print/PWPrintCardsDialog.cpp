#include "platform/print/PWPrintCardsDialog.h"

namespace {

constexpr int kDefaultAcross = 3;
constexpr int kDefaultDown = 5;

} // namespace

void PWPrintCardsDialog::OnInit() {
    OnIndexCards();
    ChooseAcross(kDefaultAcross);
    ChooseDown(kDefaultDown);
}

void PWPrintCardsDialog::OnIndexCards() {
    EnableCardSizeList(true);
    EnableAcrossList(false);
    EnableDownList(false);
    EnableFrameCards(false);
    EnableGrayBackground(false);
    SetLayout(CardLayout::IndexCards);
    SetAcrossIndex(0);
}

void PWPrintCardsDialog::OnIndexCardPaper() {
    EnableCardSizeList(false);
    EnableAcrossList(false);
    EnableDownList(false);
    EnableFrameCards(false);
    EnableGrayBackground(false);
    SetLayout(CardLayout::IndexCardPaper);
}

void PWPrintCardsDialog::OnCustom() {
    EnableCardSizeList(false);
    EnableAcrossList(true);
    EnableDownList(true);
    EnableFrameCards(true);
    EnableGrayBackground(true);
    SetLayout(CardLayout::Custom);
}
