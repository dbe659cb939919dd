#include "dialogs/controls/PXMeasurementCtrl.h"

#include "core/PWCoreUtils.h"
#include "platform/dialogs/PWDialogFactory.h"

#include <QLineEdit>
#include <algorithm>
#include <fmt/format.h>

namespace {

constexpr int kMaxLength = 15;

/// Bounds hold as they are shown, to a thousandth of an inch.
double ShownInches(const PWMeasurement& bound) {
    constexpr double kThousandths = 1000;
    return PWCoreUtils::Round(bound.GetAsInches() * kThousandths) / kThousandths;
}

bool Refuse(const std::string& reason) {
    PWDialogFactory::Message(reason, {}, DialogChoices::OK, kWarningDialogType);
    return false;
}

} // namespace

PXMeasurementCtrl::PXMeasurementCtrl(PWMeasurement& value, const PWMeasurement& minimum, const PWMeasurement& maximum,
                                     const Steps& steps)
    : mValue(value), mMinimum(minimum), mMaximum(maximum), mSteps(steps) {
    lineEdit()->setMaxLength(kMaxLength);
    SetValue(value);
    connect(lineEdit(), &QLineEdit::textChanged, this, [this] {
        if (const PWMeasurement entered = ParseText(); entered.IsValid())
            mValue = entered;
    });
}

void PXMeasurementCtrl::SetValue(const PWMeasurement& value) {
    lineEdit()->setText(QString::fromStdString(value.GetAsString(value.GetUnits())));
}

void PXMeasurementCtrl::SetStepsOnly(std::function<bool(const PWMeasurement&)> allowStep) {
    mAllowStep = std::move(allowStep);
    lineEdit()->setReadOnly(true);
}

bool PXMeasurementCtrl::Validate() {
    const PWMeasurement entered = ParseText();
    if (!entered.IsValid())
        return Refuse("Please enter a valid measurement.");
    if (mAllowStep ||
        (entered.GetAsInches() >= ShownInches(mMinimum) && entered.GetAsInches() <= ShownInches(mMaximum)))
        return true;
    return Refuse(fmt::format("Please limit your measurement between {} and {}.",
                              mMinimum.GetAsString(entered.GetUnits()), mMaximum.GetAsString(entered.GetUnits())));
}

void PXMeasurementCtrl::stepBy(int steps) {
    // A text that is no length steps on from the last one that was.
    PWMeasurement length = mValue;
    const PWMeasurementUnit unit = length.GetUnits();
    const double step = mSteps.at(static_cast<std::size_t>(unit));
    length.SetAs(unit, PWCoreUtils::Round(length.GetAs(unit) / step + steps) * step);
    length.SetAsInches(std::max(mMinimum.GetAsInches(), std::min(length.GetAsInches(), mMaximum.GetAsInches())));
    if (!mAllowStep || mAllowStep(length))
        SetValue(length);
}

QSize PXMeasurementCtrl::sizeHint() const {
    return QAbstractSpinBox::sizeHint() + QSize(fontMetrics().horizontalAdvance("000.00 mm"), 0);
}

PWMeasurement PXMeasurementCtrl::ParseText() const {
    return PWMeasurement(text().toStdString());
}
