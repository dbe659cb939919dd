#include "core/strings/PWStringUtils.h"

#include "core/strings/Ascii.h"

#include <fmt/format.h>

#include <algorithm>
#include <ctime>
#include <iomanip>
#include <sstream>

namespace PWStringUtils {
namespace {

using namespace std::chrono;

constexpr int kNoon = 12;
constexpr char kIsoSeparator = 'T';
constexpr char kPlainSeparator = ' ';

constexpr std::string_view kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                        "July",    "August",   "September", "October", "November", "December"};

/// Reads the fields of a date one by one, and remembers whether any was amiss.
class FieldReader {
public:
    explicit FieldReader(std::string_view text) : mRest(text) {}

    [[nodiscard]] bool ReadAll() const { return mGood && mRest.empty(); }

    /// A number up to the limit, and the character that must follow it, if any.
    int Read(int limit, std::optional<char> separator) {
        mGood = mGood && !mRest.empty() && ascii::IsDigit(mRest.front());
        const std::int64_t value = ScanInteger(mRest).value_or(0);
        mGood = mGood && value <= limit && (!separator || Skip(*separator));
        return mGood ? static_cast<int>(value) : 0;
    }

    microseconds ReadFraction() {
        microseconds fraction{};
        if (!Skip('.') && !Skip(','))
            return fraction;
        for (microseconds unit = 100ms; !mRest.empty() && ascii::IsDigit(mRest.front()); unit /= 10) {
            fraction += unit * (mRest.front() - '0');
            mRest.remove_prefix(1);
        }
        return fraction;
    }

    bool Skip(char character) {
        const bool present = mRest.starts_with(character);
        mRest.remove_prefix(present ? 1 : 0);
        return present;
    }

private:
    std::string_view mRest;
    bool mGood = true;
};

std::optional<PWDateTime> ParseDateTime(std::string_view text, char separator) {
    constexpr int kLastYear = 9999, kLastMonth = 12, kLastDay = 31, kLastHour = 23, kLastMinute = 59, kLeapSecond = 60;
    FieldReader fields(text);
    const year_month_day date{year(fields.Read(kLastYear, '-')), month(fields.Read(kLastMonth, '-')),
                              day(fields.Read(kLastDay, separator))};
    PWDateTime time = sys_days(date) + hours(fields.Read(kLastHour, ':'));
    time += minutes(fields.Read(kLastMinute, ':'));
    time += seconds(fields.Read(kLeapSecond, std::nullopt));
    time += fields.ReadFraction();
    fields.Skip('Z');
    return fields.ReadAll() && date.ok() ? std::optional(time) : std::nullopt;
}

std::time_t SecondsOf(PWDateTime time) {
    return floor<seconds>(time).time_since_epoch().count();
}

/// Empty for a time that has no place in the calendar.
std::string FormatTime(const char* pattern, std::time_t time, bool local) {
    std::tm calendar{};
    if (!(local ? localtime_r(&time, &calendar) : gmtime_r(&time, &calendar)))
        return {};
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << std::put_time(&calendar, pattern);
    return out.str();
}

/// What the clock on the wall shows.
PWDateTime GetCurrentLocalTime() {
    const PWDateTime now = GetCurrentDateTime();
    const std::time_t time = SecondsOf(now);
    std::tm calendar{};
    localtime_r(&time, &calendar);
    return now + seconds(calendar.tm_gmtoff);
}

} // namespace

std::string GetDurationPhrase(int count) {
    const auto phrase = [](auto whole, std::string_view fraction, std::string_view unit) {
        return fmt::format("{} {}{}-{}", GetArticleForNumber(static_cast<int>(whole)), whole, fraction, unit);
    };
    const seconds length(count);
    if (length < 1h)
        return phrase(ceil<minutes>(length).count(), "", "minute");
    static constexpr std::string_view kFractions[] = {"", ".25", ".5", ".75"};
    using QuarterHours = duration<int, std::ratio<15 * 60>>;
    const int quarters = ceil<QuarterHours>(floor<minutes>(length)).count();
    return phrase(quarters / std::ssize(kFractions), kFractions[quarters % std::ssize(kFractions)], "hour");
}

std::string GetClockString(int count) {
    const hh_mm_ss clock(seconds(std::max(count, 0)));
    return fmt::format("{:02}:{:02}:{:02}", clock.hours().count(), clock.minutes().count(), clock.seconds().count());
}

std::string GetHourString(int hour) {
    return fmt::format("{} {}", make12(hours(hour)).count(), hour < kNoon ? "AM" : "PM");
}

std::string GetMonthName(int month) {
    return std::string(month >= 1 && month <= std::ssize(kMonths) ? kMonths[month - 1] : "");
}

std::string GetMonthInitial(int month) {
    return GetMonthName(month).substr(0, 1);
}

std::string FormatLocalTime(const char* pattern, std::int64_t time) {
    return FormatTime(pattern, time, true);
}

std::string GetDayOfMonthString(std::int64_t time) {
    return FormatTime("%e", time, false);
}

std::string GetWeekdayAbbreviation(std::int64_t time) {
    return FormatTime("%a", time, false);
}

PWDateTime GetDateTimeFromString(std::string_view text) {
    return ParseDateTime(text, kIsoSeparator).value_or(GetCurrentDateTime());
}

bool IsDateTimeString(std::string_view text) {
    return ParseDateTime(text, kIsoSeparator).has_value();
}

std::string GetStringFromDateTime(PWDateTime time) {
    if (time == kNotADateTime)
        return "not-a-date-time";
    const std::string whole = FormatTime("%Y-%m-%dT%H:%M:%S", SecondsOf(time), false);
    const microseconds fraction = time - floor<seconds>(time);
    return fraction == 0us ? whole : fmt::format("{}.{:06}", whole, fraction.count());
}

std::string GetDisplayDateTime(PWDateTime time, bool toLocalTime) {
    if (time == kNotADateTime || (toLocalTime && SecondsOf(time) < 0))
        return {};
    return ReplaceOccurrences(FormatTime("%m/%d/%y, %I:%M %p", SecondsOf(time), toLocalTime), ", 0", ", ");
}

std::string GetDisplayDateTimeFromString(std::string_view text, bool toLocalTime) {
    return GetDisplayDateTime(ParseDateTime(text, kPlainSeparator).value_or(kNotADateTime), toLocalTime);
}

int GetDaysUntil(std::string_view text, PastDays pastMode) {
    const PWDateTime time = ParseDateTime(text, kPlainSeparator).value_or(GetDateTimeFromString(text));
    const auto count = static_cast<int>(duration_cast<days>(time - GetCurrentLocalTime()).count());
    if (pastMode == PastDays::Zero)
        return std::max(count, 0);
    return pastMode == PastDays::Positive ? std::abs(count) : count;
}

} // namespace PWStringUtils
