#include "platform/db/DateTime.h"

#include "core/scheduling/PWClock.h"
#include "core/strings/PWStringUtils.h"

#include <algorithm>
#include <cstdlib>
#include <iomanip>
#include <locale>
#include <sstream>

namespace PWSQLite::DateTime {
namespace {

constexpr std::time_t kSecondsPerDay = 86400;
/// How far the two clocks may part, in seconds, before the local one counts as changed: each counts whole seconds
/// from its own start within a second.
constexpr int kClockAgreement = 2;
constexpr int kFirstYear = 1900;
constexpr int kJanuary = 0;
constexpr int kDecember = 11;

/// Without the blank that pads a day of one digit.
std::string Format(const std::tm& fields, const std::string& pattern) {
    std::ostringstream stream;
    stream.imbue(std::locale::classic());
    stream << std::put_time(&fields, pattern.c_str());
    std::string text = stream.str();
    text.erase(std::unique(text.begin(), text.end(), [](char a, char b) { return a == ' ' && b == ' '; }), text.end());
    return text.starts_with(' ') ? text.substr(1) : text;
}

int CurrentYear() {
    return ToLocalTime(GetCurrentUnixTime()).tm_year;
}

std::string FormatWithinMonth(const std::tm& first, const std::tm& last, std::time_t end) {
    if (first.tm_mday == 1 && ToLocalTime(end + kSecondsPerDay).tm_mon != last.tm_mon)
        return Format(first, "%b %Y");
    return Format(first, "%b %e") + " - " + Format(last, "%e, %Y");
}

std::string FormatBothEnds(const std::tm& first, const std::tm& last, RangeStyle style, bool showHours) {
    const auto formatEnd = [&](const std::tm& fields, bool showYear) {
        const bool showDay = style != RangeStyle::Months;
        const char* yearPattern = showDay ? ", %Y" : " %Y";
        const std::string date = Format(fields, std::string(showDay ? "%b %e" : "%b") + (showYear ? yearPattern : ""));
        return showHours ? date + ", " + PWStringUtils::GetHourString(fields.tm_hour) : date;
    };
    const bool isThisYear = first.tm_year == last.tm_year && first.tm_year == CurrentYear();
    return formatEnd(first, !isThisYear) + " - " + formatEnd(last, !isThisYear || style != RangeStyle::Days);
}

} // namespace

void GetCurrentUnixTime(int& localTime, int& gmtOffset) {
    const std::time_t now = PWClock::WallSeconds();
    std::tm fields{};
    localtime_r(&now, &fields);
    gmtOffset = static_cast<int>(fields.tm_gmtoff);
    localTime = static_cast<int>(now + gmtOffset);
}

int GetCurrentUnixTime() {
    int now = 0;
    int offset = 0;
    GetCurrentUnixTime(now, offset);
    return now;
}

int GetCurrentUnixTimeSince(int start, PWTicks startTicks) {
    const int local = GetCurrentUnixTime();
    const auto passed = static_cast<int>(std::max<PWTicks>(0, PWClock::Now() - startTicks) / PWClock::kTicksPerSecond);
    const int measured = start + passed;
    return std::max(start, std::abs(local - measured) <= kClockAgreement ? local : measured);
}

// The stored times are the local clock already: converting them by the zone again would shift them twice.
std::tm ToLocalTime(std::time_t time) {
    std::tm fields{};
    gmtime_r(&time, &fields);
    return fields;
}

std::time_t MakeTime(std::tm fields) {
    return timegm(&fields);
}

std::time_t SetHour(std::time_t time, int hour) {
    std::tm fields = ToLocalTime(time);
    fields.tm_hour = hour;
    return MakeTime(fields);
}

std::time_t GetFirstOfMonth(int month, int year) {
    return MakeTime({.tm_sec = 1,
                     .tm_hour = 1,
                     .tm_mday = 1,
                     .tm_mon = month - 1,
                     .tm_year = year - kFirstYear});
}

std::string FormatDateRange(int start, int end, RangeStyle style) {
    const std::tm first = ToLocalTime(start);
    const std::tm last = ToLocalTime(end);
    const bool sameYear = first.tm_year == last.tm_year;
    if (sameYear && first.tm_yday == last.tm_yday)
        return Format(first, "%A, %b %e, %Y");
    if (style == RangeStyle::Months && sameYear && first.tm_mon == kJanuary && last.tm_mon == kDecember)
        return Format(first, "%Y");

    const bool daysOfOneMonth = style != RangeStyle::Months && sameYear && first.tm_mon == last.tm_mon;
    if (daysOfOneMonth && std::time_t{end} - start > kSecondsPerDay)
        return FormatWithinMonth(first, last, end);
    return FormatBothEnds(first, last, style, daysOfOneMonth);
}

} // namespace PWSQLite::DateTime
