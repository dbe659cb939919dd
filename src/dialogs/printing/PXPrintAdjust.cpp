#include "dialogs/printing/PXPrintAdjust.h"

#include "dialogs/controls/PXForm.h"
#include "dialogs/controls/PXMeasurementCtrl.h"

namespace {

/// A hundredth of an inch, a millimetre twice over, and a point.
constexpr PXMeasurementCtrl::Steps kSteps = {0.01, 0.1, 1, 1};

} // namespace

PXPrintAdjust::PXPrintAdjust(double horizontal, double vertical)
    : PXDialog("Printing Adjustments"), mHorizontal(horizontal), mVertical(vertical) {
    for (const auto& [label, value] : {std::pair("&Horizontal:", &mHorizontal), std::pair("&Vertical:", &mVertical)})
        GetForm().Add(label, new PXMeasurementCtrl(*value, PWMeasurement(-1), PWMeasurement(1), kSteps));
}
