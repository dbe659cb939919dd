#include "core/strings/PWStringUtils.h"

#include "core/strings/Ascii.h"
#include "core/values/PWMeasurement.h"

#include <fmt/args.h>
#include <fmt/printf.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace PWStringUtils {
namespace {

constexpr std::int64_t kTicksPerSecond = 10'000'000;
constexpr int kDigitsInGroup = 3;

/// Steps over what scanf takes before a number and from_chars does not.
std::string_view SkipToNumber(std::string_view text) {
    text = {std::ranges::find_if_not(text, ascii::IsSpace), text.end()};
    if (text.starts_with('+') && !text.starts_with("+-"))
        text.remove_prefix(1);
    return text;
}

template <typename Number>
std::int32_t ClampToInt(Number value) {
    return static_cast<std::int32_t>(std::clamp<Number>(value, INT32_MIN, INT32_MAX));
}

} // namespace

std::optional<std::int64_t> ScanInteger(std::string_view& text) {
    const std::string_view number = SkipToNumber(text);
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error == std::errc::invalid_argument)
        return std::nullopt;
    if (error == std::errc::result_out_of_range)
        value = number.starts_with('-') ? INT64_MIN : INT64_MAX;
    text = number.substr(end - number.data());
    return value;
}

std::optional<double> ScanDouble(std::string_view& text) {
    const std::string_view number = SkipToNumber(text);
    double value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error != std::errc() || !std::isfinite(value))
        return std::nullopt;
    text = number.substr(end - number.data());
    return value;
}

int GetIntFromString(std::string_view text) {
    return ClampToInt(ScanInteger(text).value_or(-1));
}

std::int32_t ParseLong(std::string_view text) {
    return ClampToInt(ParseLongLong(text));
}

std::int64_t ParseLongLong(std::string_view text) {
    return ScanInteger(text).value_or(0);
}

float ParseFloat(std::string_view text) {
    constexpr double kLargest = std::numeric_limits<float>::max();
    return static_cast<float>(std::clamp(ScanDouble(text).value_or(0), -kLargest, kLargest));
}

float GetFloatFromString(std::string_view text, int decimals) {
    const double scale = std::pow(10, decimals);
    return static_cast<float>(ClampToInt(ParseFloat(text) * scale + 0.5) / scale);
}

std::uint16_t GetUInt16FromString(std::string_view text, std::uint16_t defaultValue) {
    // A sign may lead, but a minus never gives a number that has none.
    if (text.starts_with('+'))
        text.remove_prefix(1);
    std::uint16_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : defaultValue;
}

std::int64_t GetTicksFromSecondsString(std::string_view text) {
    constexpr std::int64_t kMostSeconds = INT64_MAX / kTicksPerSecond;
    const std::int64_t seconds = ParseLongLong(text);
    return seconds < -kMostSeconds || seconds > kMostSeconds ? 0 : seconds * kTicksPerSecond;
}

std::string GetSecondsStringFromTicks(std::int64_t ticks) {
    return std::to_string(ticks / kTicksPerSecond);
}

std::string FormatList(std::string_view format, std::initializer_list<FormatArgument> arguments) {
    fmt::dynamic_format_arg_store<fmt::printf_context> store;
    for (const FormatArgument& argument : arguments)
        std::visit([&store](auto value) { store.push_back(value); }, argument);
    try {
        return fmt::vsprintf(format, store);
    } catch (const fmt::format_error&) {
        return std::string(format);
    }
}

std::string GetStringFromInt(int value) {
    return std::to_string(value);
}

std::string GetStringFromInt64(std::int64_t value) {
    return std::to_string(value);
}

std::string GetStringFromLong(std::int32_t value) {
    return std::to_string(value);
}

std::string GetStringFromFloat(float value, std::string_view format) {
    return Format(format.empty() ? "%f" : format, value);
}

std::string GetStringWithCommasFromFloat(float value, int decimals) {
    const double scale = std::pow(10, decimals);
    std::string text = fmt::format("{:.{}f}", std::round(value * scale) / scale, std::max(decimals, 1));
    const auto point = static_cast<int>(text.find('.'));
    TrimRight(text, "0");
    TrimRight(text, ".");
    for (int comma = point - kDigitsInGroup; comma > 0 && ascii::IsDigit(text[comma - 1]); comma -= kDigitsInGroup)
        text.insert(text.begin() + comma, ',');
    return text;
}

std::string GetInchesStringFromPoints(int points) {
    return fmt::format("{:.2f}", PWMeasurement(points, PWMeasurementUnit::Points).GetAsInches());
}

bool GetPointsFromMeasurementString(std::string_view text, int& points) {
    const PWMeasurement length(text, PWMeasurementUnit::Inches);
    if (length.IsValid())
        points = ClampToInt(std::floor(length.GetAsPoints() + 0.5));
    return length.IsValid();
}

std::string GetArticleForNumber(int number) {
    // Spoken, a number starts with its leading group of digits: "eleven thousand", "eight hundred".
    const std::string digits = std::to_string(number);
    const bool leadsWithTwoDigits = digits.size() % kDigitsInGroup == 2;
    const bool vowel =
        digits.starts_with('8') || (leadsWithTwoDigits && (digits.starts_with("11") || digits.starts_with("18")));
    return vowel ? "an" : "a";
}

} // namespace PWStringUtils
