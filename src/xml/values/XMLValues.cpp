#include "xml/values/XMLValues.h"

#include "core/color/PWColorUtils.h"
#include "core/strings/PWStringUtils.h"
#include "core/styles/PWFontSpec.h"
#include "document/PWDocumentCodec.h"
#include "xml/tree/PWXMLNodeAccess.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr std::string_view kUnsetColorText = "#RRRRGGGGBBBB";
constexpr std::size_t kMaxMeasurementLength = 15;
/// No paper is as large, and sums of such lengths still fit an integer.
constexpr int kMaxPoints = 100'000;

constexpr XMLWord<std::int64_t> kStyles[] = {
    {"Bold", PWStyleBits::Bold},
    {"Italic", PWStyleBits::Italic},
    {"Underline", PWStyleBits::Underline},
    {"AllCaps", PWStyleBits::AllCaps},
    {"Strikeout", PWStyleBits::Strikeout},
    {"DottedUnderline", PWStyleBits::DottedUnderline},
    {"DoubleUnderline", PWStyleBits::DoubleUnderline},
    {"WordUnderline", PWStyleBits::WordUnderline},
    {"SuperScript", PWStyleBits::SuperScript},
    {"SubScript", PWStyleBits::SubScript},
    {"AllLower", PWStyleBits::AllLower},
    {"SmallCaps", PWStyleBits::SmallCaps},
    {"HiddenText", PWStyleBits::HiddenText},
};

} // namespace

std::string FormatColor(const PWColor& color) {
    return PWColorUtils::GetHEXStringFromColor(color);
}

bool IsColorText(std::string_view text) {
    return text == kUnsetColorText || (text.size() == kUnsetColorText.size() &&
                                       text.find_first_not_of("#0123456789ABCDEFabcdef") == std::string_view::npos);
}

PWColor ParseColor(std::string_view text, const PWColor& fallback) {
    return IsColorText(text) ? PWColorUtils::GetColorFromHEXString(text) : fallback;
}

std::string FormatStyleList(std::int64_t bits) {
    std::string list;
    for (const auto& [name, bit] : kStyles) {
        if (bits & bit)
            list.append(list.empty() ? "" : "+").append(name);
    }
    return list;
}

std::int64_t ParseStyleList(std::string_view text) {
    std::int64_t bits = PWStyleBits::Plain;
    for (const std::string& name : PWStringUtils::Split(text, {"+"}))
        bits |= ParseWord(kStyles, name).value_or(PWStyleBits::Plain);
    return bits;
}

std::string_view FormatYesNo(bool flag) {
    return flag ? "Yes" : "No";
}

bool IsYesNo(std::string_view text) {
    return text == FormatYesNo(true) || text == FormatYesNo(false);
}

bool ParseYesNo(std::string_view text, bool fallback) {
    return IsYesNo(text) ? text == FormatYesNo(true) : fallback;
}

std::string FormatPair(int first, int second) {
    return fmt::format("{},{}", first, second);
}

PWGenericRange<int> ParsePair(std::string_view text) {
    std::string compact(text);
    std::erase(compact, ' ');
    std::vector<std::string> numbers = PWStringUtils::Split(compact, {","});
    std::erase(numbers, "");
    if (numbers.size() != 2 || compact.find_first_not_of("0123456789,") != std::string::npos)
        return {0, 0};
    return {PWStringUtils::GetIntFromString(numbers[0]), PWStringUtils::GetIntFromString(numbers[1])};
}

std::string FormatDecimal(double value, int digits) {
    return fmt::format("{:.{}f}", value, digits);
}

std::optional<double> ParseDecimal(std::string_view text) {
    const std::optional<double> value = PWStringUtils::ScanDouble(text);
    return value && std::isfinite(*value) ? value : std::nullopt;
}

std::optional<int> ParseInches(std::string_view text) {
    int points = 0;
    if (!PWStringUtils::GetPointsFromMeasurementString(text.substr(0, kMaxMeasurementLength), points))
        return std::nullopt;
    return points >= -kMaxPoints && points <= kMaxPoints ? std::optional(points) : std::nullopt;
}

void ForEachListItem(std::string_view text, const std::function<void(const std::string&)>& visit) {
    while (!text.empty()) {
        const std::string item(text.substr(0, text.find(';')));
        text.remove_prefix(std::min(item.size() + 1, text.size()));
        visit(item);
    }
}

int GetFormatVersion(const PWXML& xml) {
    const PWXMLNode* root = xml.GetDocumentElement();
    if (!root)
        return PWDocumentReader::kCurrentVersion;
    const auto found = std::ranges::find(root->attributes, "Version", &PWXMLNode::Attribute::first);
    return found == root->attributes.end() ? PWXML::kNoNumber : PWStringUtils::GetIntFromString(found->second);
}

bool IsLegacyFormat(const PWXML& xml) {
    return GetFormatVersion(xml) < PWDocumentReader::kCurrentVersion;
}

std::vector<std::string> ReadTextItems(PWXML& xml, std::string_view itemName) {
    std::vector<std::string> items;
    xml.ForEachChild(itemName, [&] {
        if (std::string text = xml.GetText(); !text.empty())
            items.push_back(std::move(text));
    });
    return items;
}

void WriteTextItems(PWXML& xml, std::string_view itemName, const std::vector<std::string>& items) {
    for (const std::string& item : items) {
        const PWXMLNewNode node(xml, itemName);
        xml.AddText(item);
    }
}
