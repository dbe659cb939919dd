#include "core/PWCoreUtils.h"

#include "core/scheduling/PWClock.h"
#include "core/styles/PWFontSpec.h"
#include "tables/keys/CoreStrings.h"

#include <algorithm>
#include <array>
#include <climits>
#include <clocale>
#include <cmath>
#include <ctime>
#include <fmt/chrono.h>
#include <unicode/datefmt.h>

namespace {

constexpr double kDefaultDPI = PWScreenResolution::kDefaultDPI;

double ScreenDPI(bool scaled) {
    const PWScreenResolution* screen = PWScreenResolution::GetInstance();
    return screen ? screen->GetDPI(scaled) : kDefaultDPI;
}

struct StyleName {
    std::int64_t bit;
    PWStringID name;
};

constexpr auto kStyleNames = std::to_array<StyleName>({
    {PWStyleBits::Bold, strings::kStyleBold},
    {PWStyleBits::Italic, strings::kStyleItalic},
    {PWStyleBits::Underline, strings::kStyleUnderline},
    {PWStyleBits::AllCaps, strings::kStyleAllCaps},
    {PWStyleBits::Strikeout, strings::kStyleStrikeout},
    {PWStyleBits::DoubleUnderline, strings::kStyleDoubleUnderline},
    {PWStyleBits::WordUnderline, strings::kStyleWordUnderline},
    {PWStyleBits::DottedUnderline, strings::kStyleDottedUnderline},
    {PWStyleBits::SuperScript, strings::kStyleSuperscript},
    {PWStyleBits::SubScript, strings::kStyleSubscript},
    {PWStyleBits::AllLower, strings::kStyleAllLower},
    {PWStyleBits::SmallCaps, strings::kStyleSmallCaps},
});

} // namespace

double PWCoreUtils::AdjustToDeviceDPI(double value, bool scaled) {
    return value * ScreenDPI(scaled) / kDefaultDPI;
}

double PWCoreUtils::AdjustToDefaultDPI(double value, bool scaled) {
    return value * kDefaultDPI / ScreenDPI(scaled);
}

float PWCoreUtils::GetDPI(int minimumDPI) {
    return static_cast<float>(std::max<double>(ScreenDPI(false), minimumDPI));
}

float PWCoreUtils::PixelsToPoints(int pixels, int minimumDPI) {
    return static_cast<float>(pixels) * kPointsPerInch / GetDPI(minimumDPI);
}

float PWCoreUtils::PointsToPixels(int points, int minimumDPI) {
    return GetDPI(minimumDPI) * static_cast<float>(points) / kPointsPerInch;
}

float PWCoreUtils::PixelsToDIPs(int pixels, int minimumDPI) {
    return static_cast<float>(pixels * kDefaultDPI) / GetDPI(minimumDPI);
}

int PWCoreUtils::Round(double value) {
    return std::isnan(value) ? 0 : static_cast<int>(std::clamp<double>(std::floor(value + 0.5), INT_MIN, INT_MAX));
}

double PWCoreUtils::RoundToHalf(double value) {
    return std::round(value * 2) / 2;
}

std::string PWCoreUtils::GetExtension(std::string_view name) {
    const std::size_t dot = name.rfind('.');
    return dot == std::string_view::npos ? std::string() : std::string(name.substr(dot + 1));
}

std::string PWCoreUtils::GetCurrentDateString() {
    // The skeleton asks for the locale's order and separators with the year in full.
    UErrorCode status = U_ZERO_ERROR;
    thread_local const std::unique_ptr<icu::DateFormat> format(
        icu::DateFormat::createInstanceForSkeleton(u"yMd", status));
    std::string text;
    if (icu::UnicodeString date; format)
        format->format(static_cast<UDate>(PWClock::WallSeconds()) * U_MILLIS_PER_SECOND, date).toUTF8String(text);
    return text;
}

std::string PWCoreUtils::FormatWithThousands(int value) {
    return FormatWithThousands(value, std::localeconv()->thousands_sep);
}

std::string PWCoreUtils::FormatWithThousands(int value, std::string_view separator) {
    constexpr int kGroupSize = 3;
    std::string text = std::to_string(value);
    const int firstDigit = value < 0 ? 1 : 0;
    for (auto place = std::ssize(text) - kGroupSize; place > firstDigit; place -= kGroupSize)
        text.insert(place, separator);
    return text;
}

std::string PWCoreUtils::GetFontDescription(const PWFontSpec& font) {
    std::string description = fmt::format("{} {}", font.GetName(), font.GetSize());
    for (const auto& [bit, name] : kStyleNames) {
        if (font.HasStyle(bit))
            description += ", " + name.GetString();
    }
    return description;
}

PWCoreUtils::TimePoint PWCoreUtils::ParseCompactTimestamp(const std::string& text) {
    using namespace std::chrono;
    // The clock counts nanoseconds, and so cannot hold every year that four digits can name.
    constexpr auto kLastSecond = duration_cast<seconds>(TimePoint::duration::max()).count();
    std::tm calendar = {};
    if (::strptime(text.c_str(), "%Y%m%dT%H%M%S", &calendar)) {
        if (const std::time_t time = ::timegm(&calendar); std::abs(time) < kLastSecond)
            return system_clock::from_time_t(time);
    }
    return system_clock::now();
}

std::string PWCoreUtils::FormatCompactTimestamp(TimePoint time) {
    return fmt::format("{:%Y%m%dT%H%M%S}", fmt::gmtime(std::chrono::system_clock::to_time_t(time)));
}
