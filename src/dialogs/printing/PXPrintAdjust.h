#pragma once

#include "core/values/PWMeasurement.h"
#include "dialogs/controls/PXDialog.h"

/// Asks how far printed cards are to be moved on the paper, across and down, each within an inch either way.
class PXPrintAdjust : public PXDialog {
public:
    /// In inches.
    PXPrintAdjust(double horizontal, double vertical);

    [[nodiscard]] const PWMeasurement& GetHorizontal() const { return mHorizontal; }
    [[nodiscard]] const PWMeasurement& GetVertical() const { return mVertical; }

private:
    PWMeasurement mHorizontal;
    PWMeasurement mVertical;
};
