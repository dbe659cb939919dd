#include "core/attributes/PWAttributeValue.h"

#include "core/strings/PWStringUtils.h"

#include <fmt/format.h>

#include <cmath>

namespace attributes {

std::string ToText(bool value) {
    return value ? "1" : "0";
}

std::string ToText(int value) {
    return std::to_string(value);
}

std::string ToText(double value) {
    return fmt::format("{:g}", value);
}

std::string ToText(const std::string& value) {
    return value;
}

std::string ToText(const PWUUID& value) {
    return value.ToString();
}

void FromText(const std::string& text, bool& value) {
    value = PWStringUtils::ParseLong(text) != 0;
}

void FromText(const std::string& text, int& value) {
    value = PWStringUtils::ParseLong(text);
}

void FromText(const std::string& text, double& value) {
    std::string_view rest = text;
    value = PWStringUtils::ScanDouble(rest).value_or(0);
}

void FromText(const std::string& text, std::string& value) {
    value = text;
}

void FromText(const std::string& text, PWUUID& value) {
    PWUUIDTools::ParseUUID(text, value);
}

} // namespace attributes

namespace pw {

std::string FormatPagePosition(double pages) {
    static constexpr std::string_view kEighths[] = {"", "⅛", "¼", "⅜", "½", "⅝", "¾", "⅞"};
    double whole = 0;
    const double fraction = std::modf(pages, &whole);
    const auto eighths = fraction > 0 ? static_cast<std::size_t>(fraction * std::size(kEighths)) : 0;
    return fmt::format("{:.0f}{}", whole + 1, kEighths[eighths]);
}

std::string GetPagePositionString(const std::weak_ptr<PWAttributeValue<double>>& value) {
    constexpr double kPageLimit = 9999;
    const auto pages = value.lock();
    return pages && pages->Get() >= 0 && pages->Get() < kPageLimit ? FormatPagePosition(pages->Get()) : std::string();
}

} // namespace pw
