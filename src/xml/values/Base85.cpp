#include "xml/values/Base85.h"

#include <algorithm>
#include <array>
#include <climits>
#include <utility>

namespace {

constexpr std::uint32_t kBase = 85;
constexpr std::array<std::uint32_t, 5> kWeights{52'200'625, 614'125, 7'225, kBase, 1};
constexpr char kFirstDigit = '!';
constexpr char kZeroGroup = '~';
constexpr std::string_view kWhiteSpace = " \t\r\n";
// The digits that XML would escape, and what stands in for each.
constexpr std::string_view kMarkup = "&<>";
constexpr std::string_view kStandIns = "vwx";

char Translate(char character, std::string_view from, std::string_view to) {
    const std::size_t index = from.find(character);
    return index == std::string_view::npos ? character : to[index];
}

void AppendGroup(std::string& text, std::uint32_t value) {
    if (value == 0) {
        text += kZeroGroup;
        return;
    }
    for (const std::uint32_t weight : kWeights)
        text += Translate(static_cast<char>(kFirstDigit + value / weight % kBase), kMarkup, kStandIns);
}

void AppendGroup(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
    for (std::size_t index = 0; index < base85::kGroupBytes; ++index)
        bytes.push_back(static_cast<std::uint8_t>(value >> (CHAR_BIT * index)));
}

} // namespace

std::string base85::Encode(std::span<const std::uint8_t> bytes) {
    std::string text;
    for (std::size_t start = 0; start < bytes.size(); start += kGroupBytes) {
        std::uint32_t value = 0;
        for (std::size_t index = 0; index < std::min(kGroupBytes, bytes.size() - start); ++index)
            value |= std::uint32_t{bytes[start + index]} << (CHAR_BIT * index);
        AppendGroup(text, value);
    }
    return text;
}

std::vector<std::uint8_t> base85::Decode(std::string_view text) {
    std::vector<std::uint8_t> bytes;
    std::uint32_t value = 0;
    std::size_t digits = 0;
    for (const char character : text) {
        if (kWhiteSpace.find(character) != std::string_view::npos)
            continue;
        if (character != kZeroGroup)
            value +=
                static_cast<std::uint32_t>(Translate(character, kStandIns, kMarkup) - kFirstDigit) * kWeights[digits++];
        if (character == kZeroGroup || digits == kWeights.size()) {
            AppendGroup(bytes, std::exchange(value, 0));
            digits = 0;
        }
    }
    if (digits > 0)
        AppendGroup(bytes, value);
    return bytes;
}
