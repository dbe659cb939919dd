#include "core/values/PWMeasurement.h"

#include "core/strings/Ascii.h"
#include "core/strings/PWStringUtils.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>

namespace {

using enum PWMeasurementUnit;

/// Whatever follows this much of a text is ignored.
constexpr std::size_t kLongestText = 15;

struct UnitForm {
    double perInch;
    int decimals;
    std::string_view suffix;
};

UnitForm FormOf(PWMeasurementUnit units) {
    switch (units) {
    case Centimeters:
        return {2.54, 1, " cm"};
    case Millimeters:
        return {25.4, 0, " mm"};
    case Points:
        return {72, 0, " pt"};
    default:
        return {1, 3, "\""};
    }
}

std::optional<PWMeasurementUnit> FindUnit(std::string_view word) {
    static constexpr std::pair<std::string_view, PWMeasurementUnit> kWords[] = {
        {"IN", Inches},      {"INCH", Inches}, {"INCHES", Inches}, {"\"", Inches}, {"CM", Centimeters},
        {"MM", Millimeters}, {"PT", Points},   {"PT.", Points},    {"PTS", Points}};
    for (const auto& [name, units] : kWords) {
        if (std::ranges::equal(word, name, {}, ascii::ToUpper))
            return units;
    }
    return std::nullopt;
}

std::string_view FirstWord(std::string_view text) {
    const auto start = std::ranges::find_if_not(text, ascii::IsSpace);
    return {start, std::find_if(start, text.end(), ascii::IsSpace)};
}

} // namespace

PWMeasurement::PWMeasurement(double value, PWMeasurementUnit units) {
    SetAs(units, value);
}

PWMeasurement::PWMeasurement(std::string_view text, PWMeasurementUnit defaultUnits) {
    text = text.substr(0, kLongestText);
    const auto number = PWStringUtils::ScanDouble(text);
    const std::string_view word = FirstWord(text);
    mValid = number && (word.empty() || IsValidUnitString(word));
    if (mValid)
        mUnits = GetUnitsFromString(word, defaultUnits);
    SetAs(mUnits, number.value_or(0));
}

double PWMeasurement::GetAs(PWMeasurementUnit units) const {
    return mInches * FormOf(units).perInch;
}

void PWMeasurement::SetAs(PWMeasurementUnit units, double value) {
    mInches = value / FormOf(units).perInch;
}

std::string PWMeasurement::GetAsString(PWMeasurementUnit units) const {
    const UnitForm form = FormOf(units);
    return fmt::format("{:.{}f}{}", GetAs(units), form.decimals, form.suffix);
}

bool PWMeasurement::IsValidUnitString(std::string_view word) {
    return FindUnit(word).has_value();
}

PWMeasurementUnit PWMeasurement::GetUnitsFromString(std::string_view word, PWMeasurementUnit defaultUnits) {
    return FindUnit(word).value_or(defaultUnits);
}
