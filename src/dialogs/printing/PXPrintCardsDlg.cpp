#include "dialogs/printing/PXPrintCardsDlg.h"

#include "dialogs/controls/PXForm.h"
#include "dialogs/printing/PXPrintAdjust.h"
#include "platform/print/PWPrintAreaInfo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>

#include <array>
#include <cmath>

PXPrintCardsDlg::PXPrintCardsDlg() : PXDialog("Print Cards") {
    const QStringList counts = {"1", "2", "3", "4", "5", "6"};
    PXForm& form = GetForm();
    mLayouts = form.AddRadios({"I&ndex Cards", "&Index card paper", "&Custom"}, mLayout);
    mSizeList = form.AddChoice("Card si&ze:", {"3x5", "4x6"}, mCardSize);
    mAcrossList = form.AddChoice("&Across:", counts, mAcrossIndex);
    mDownList = form.AddChoice("&Down:", counts, mDownIndex);
    mFramesBox = form.AddCheck("&Frame cards", mFrames);
    mGrayBox = form.AddCheck("Print &gray background", mGray);
    form.AddCheck("&Selected cards only", mSelectedOnly);
    AddButton("Ad&justments...", [this] { AskForAdjustments(); });

    // Each layout sets the controls that it uses, and Index Cards puts Across back to one card.
    const std::array<void (PWPrintCardsDialog::*)(), 3> choices{
        &PWPrintCardsDialog::OnIndexCards, &PWPrintCardsDialog::OnIndexCardPaper, &PWPrintCardsDialog::OnCustom};
    for (std::size_t layout = 0; layout < choices.size(); ++layout) {
        connect(mLayouts.at(layout), &QRadioButton::toggled, this, [this, choice = choices.at(layout)](bool checked) {
            if (checked)
                (this->*choice)();
        });
    }
    // A custom layout fills whatever paper the printer holds by now.
    connect(mLayouts.at(static_cast<int>(CardLayout::Custom)), &QRadioButton::toggled, [](bool checked) {
        if (checked)
            PWPrintAreaInfo::Invalidate();
    });
    OnInit();
    mSizeList->setCurrentIndex(static_cast<int>(CardSize::ThreeByFive));
}

void PXPrintCardsDlg::AskForAdjustments() {
    constexpr double kHundredths = 100;
    PXPrintAdjust adjust(mHorizontalAdjustment / kHundredths, mVerticalAdjustment / kHundredths);
    if (!adjust.Run())
        return;
    // Rounded, since 0.29 inch is 28.999... hundredths in binary.
    mHorizontalAdjustment = static_cast<int>(std::lround(adjust.GetHorizontal().GetAsInches() * kHundredths));
    mVerticalAdjustment = static_cast<int>(std::lround(adjust.GetVertical().GetAsInches() * kHundredths));
}

void PXPrintCardsDlg::SetLayout(CardLayout layout) { mLayouts.at(static_cast<int>(layout))->setChecked(true); }

void PXPrintCardsDlg::SetAcrossIndex(int index) { mAcrossList->setCurrentIndex(index); }

void PXPrintCardsDlg::ChooseDown(int number) { mDownList->setCurrentIndex(number - 1); }

void PXPrintCardsDlg::EnableCardSizeList(bool enable) { mSizeList->setEnabled(enable); }

void PXPrintCardsDlg::EnableAcrossList(bool enable) { mAcrossList->setEnabled(enable); }

void PXPrintCardsDlg::EnableDownList(bool enable) { mDownList->setEnabled(enable); }

void PXPrintCardsDlg::EnableFrameCards(bool enable) { mFramesBox->setEnabled(enable); }

void PXPrintCardsDlg::EnableGrayBackground(bool enable) { mGrayBox->setEnabled(enable); }
