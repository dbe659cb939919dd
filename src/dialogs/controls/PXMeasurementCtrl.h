#pragma once

#include "core/values/PWMeasurement.h"

#include <QAbstractSpinBox>
#include <array>
#include <functional>

/// A field for a length, with arrows that step it in the unit in which it is written.
class PXMeasurementCtrl : public QAbstractSpinBox {
public:
    /// The step for inches, centimetres, millimetres and points, each counted in its own unit.
    using Steps = std::array<double, 4>;
    static constexpr Steps kDefaultSteps = {0.125, 0.1, 1, 1};

    /// Writes every length that the user enters to `value`. A PXDialog validates its fields on OK.
    PXMeasurementCtrl(PWMeasurement& value, const PWMeasurement& minimum, const PWMeasurement& maximum,
                      const Steps& steps = kDefaultSteps);

    [[nodiscard]] const PWMeasurement& GetMin() const { return mMinimum; }
    [[nodiscard]] const PWMeasurement& GetMax() const { return mMaximum; }
    void SetMin(const PWMeasurement& minimum) { mMinimum = minimum; }
    void SetMax(const PWMeasurement& maximum) { mMaximum = maximum; }
    void SetValue(const PWMeasurement& value);
    /// Allows the arrows alone. Each step is first offered to the owner, who answers whether to take it.
    void SetStepsOnly(std::function<bool(const PWMeasurement&)> allowStep);

    /// Tells the user, and answers false, when the text is no length or lies outside the bounds.
    bool Validate();

    void stepBy(int steps) override;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    [[nodiscard]] StepEnabled stepEnabled() const override { return StepUpEnabled | StepDownEnabled; }

private:
    [[nodiscard]] PWMeasurement ParseText() const;

    PWMeasurement& mValue;
    PWMeasurement mMinimum;
    PWMeasurement mMaximum;
    Steps mSteps;
    std::function<bool(const PWMeasurement&)> mAllowStep;
};
