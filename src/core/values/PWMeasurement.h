#pragma once

#include <string>
#include <string_view>

enum class PWMeasurementUnit { Inches = 0, Centimeters = 1, Millimeters = 2, Points = 3 };

/// A length as the user types and reads it ("2.5 cm", "1in"). The decimal point is a full stop in every locale.
class PWMeasurement {
public:
    /// Reports inches as its units, whichever the number is given in.
    explicit PWMeasurement(double value = 0, PWMeasurementUnit units = PWMeasurementUnit::Inches);
    /// Not valid unless the text is a number, perhaps followed by a unit word.
    explicit PWMeasurement(std::string_view text, PWMeasurementUnit defaultUnits = PWMeasurementUnit::Inches);

    [[nodiscard]] bool IsValid() const { return mValid; }
    /// The unit in which the length was written.
    [[nodiscard]] PWMeasurementUnit GetUnits() const { return mUnits; }

    [[nodiscard]] double GetAs(PWMeasurementUnit units) const;
    [[nodiscard]] double GetAsInches() const { return mInches; }
    [[nodiscard]] double GetAsCentimeters() const { return GetAs(PWMeasurementUnit::Centimeters); }
    [[nodiscard]] double GetAsMillimeters() const { return GetAs(PWMeasurementUnit::Millimeters); }
    [[nodiscard]] double GetAsPoints() const { return GetAs(PWMeasurementUnit::Points); }
    /// A text that reads back in the same unit.
    [[nodiscard]] std::string GetAsString(PWMeasurementUnit units) const;

    void SetAs(PWMeasurementUnit units, double value);
    void SetAsInches(double value) { mInches = value; }
    void SetAsCentimeters(double value) { SetAs(PWMeasurementUnit::Centimeters, value); }
    void SetAsMillimeters(double value) { SetAs(PWMeasurementUnit::Millimeters, value); }
    void SetAsPoints(double value) { SetAs(PWMeasurementUnit::Points, value); }

    [[nodiscard]] static PWMeasurementUnit GetDefaultUnits() { return PWMeasurementUnit::Inches; }
    [[nodiscard]] static bool IsValidUnitString(std::string_view word);
    [[nodiscard]] static PWMeasurementUnit GetUnitsFromString(std::string_view word, PWMeasurementUnit defaultUnits);

private:
    double mInches = 0;
    PWMeasurementUnit mUnits = PWMeasurementUnit::Inches;
    bool mValid = true;
};
