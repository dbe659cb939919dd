#pragma once

#include "core/color/PWColor.h"
#include "core/geometry/PWGenericRange.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class PWXML;

// How values are spelt in documents. None of it depends on the user's locale.

/// "#" and four hexadecimal digits to a channel.
[[nodiscard]] std::string FormatColor(const PWColor& color);
[[nodiscard]] bool IsColorText(std::string_view text);
/// The fallback for a text that has not the shape of a colour.
[[nodiscard]] PWColor ParseColor(std::string_view text, const PWColor& fallback = PWColor::kBlack);

/// The bits of `PWStyleBits`, as "Bold+Underline". Unknown names and bits are passed over.
[[nodiscard]] std::string FormatStyleList(std::int64_t bits);
[[nodiscard]] std::int64_t ParseStyleList(std::string_view text);

[[nodiscard]] std::string_view FormatYesNo(bool flag);
[[nodiscard]] bool IsYesNo(std::string_view text);
[[nodiscard]] bool ParseYesNo(std::string_view text, bool fallback = false);

/// "12,40". Anything but two whole numbers without signs reads as 0 and 0.
[[nodiscard]] std::string FormatPair(int first, int second);
[[nodiscard]] PWGenericRange<int> ParsePair(std::string_view text);

[[nodiscard]] std::string FormatDecimal(double value, int digits);
/// The finite number that the text starts with.
[[nodiscard]] std::optional<double> ParseDecimal(std::string_view text);

/// Points from inches, or from another unit that the text names, as PWStringUtils reads them; nothing for a text
/// that is no length or an absurd one. PWStringUtils::GetInchesStringFromPoints writes them.
[[nodiscard]] std::optional<int> ParseInches(std::string_view text);

/// The items of "a;b;".
void ForEachListItem(std::string_view text, const std::function<void(const std::string&)>& visit);

/// The root's version: -1 when it has none, and the current one without a root.
[[nodiscard]] int GetFormatVersion(const PWXML& xml);
[[nodiscard]] bool IsLegacyFormat(const PWXML& xml);

/// The texts of the current element's children of that name, without the empty ones; and the reverse.
[[nodiscard]] std::vector<std::string> ReadTextItems(PWXML& xml, std::string_view itemName);
void WriteTextItems(PWXML& xml, std::string_view itemName, const std::vector<std::string>& items);

/// One row of a table of the words that stand for a set of values.
template <typename Value>
struct XMLWord {
    std::string_view word;
    Value value;
};

/// Empty for a value that the table lacks.
template <typename Value, std::size_t Count>
[[nodiscard]] std::string_view FormatWord(const XMLWord<Value> (&words)[Count], std::type_identity_t<Value> value) {
    for (const auto& row : words) {
        if (row.value == value)
            return row.word;
    }
    return {};
}

template <typename Value, std::size_t Count>
[[nodiscard]] std::optional<Value> ParseWord(const XMLWord<Value> (&words)[Count], std::string_view text) {
    for (const auto& row : words) {
        if (row.word == text)
            return row.value;
    }
    return std::nullopt;
}
