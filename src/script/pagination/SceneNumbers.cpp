#include "script/pagination/SceneNumbers.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

namespace scenenumbers {

namespace {

constexpr std::string_view kDigits = "0123456789";
constexpr int kAlphabetSize = 26;
/// No script has so many pages in a row; a damaged file must not make a label of any length.
constexpr int kMostLetters = 64;

bool HasNextLetter(char letter) {
    return (letter >= 'A' && letter < 'Z') || (letter >= 'a' && letter < 'z');
}

/// A becomes B, and Z becomes ZA.
std::string AdvanceLast(std::string letters) {
    if (HasNextLetter(letters.back()))
        ++letters.back();
    else
        letters += 'A';
    return letters;
}

/// AB becomes BB, Z becomes ZA, and ZA becomes ZB.
std::string AdvanceFirst(std::string letters) {
    if (const auto letter = std::ranges::find_if(letters, HasNextLetter); letter != letters.end())
        ++*letter;
    else
        letters += 'A';
    return letters;
}

/// What comes before the letters: "aA" before "A", and "aaA" before "aA".
std::string MakeLettersBefore(std::string_view letters) {
    return std::string(CountTrailingLetterA(letters) + 1, 'a') + 'A';
}

/// Both numbers have digits and a suffix.
std::string MakeBetweenSuffixes(const Parts& before, const Parts& after) {
    const std::string stem = before.prefix + before.digits;
    if (after.suffix.size() < before.suffix.size())
        return stem + AdvanceLast(before.suffix);
    if (after.suffix.size() == before.suffix.size())
        return stem + before.suffix + 'A';
    if (before.Value() != after.Value())
        return stem + AdvanceLast(before.suffix) + MakeLettersBefore(after.suffix);
    return stem + (before.prefix.empty() ? before.suffix : "") + MakeLettersBefore(after.suffix);
}

bool IsDotted(std::string_view number) {
    return number.find('.') != std::string_view::npos;
}

} // namespace

long long Parts::Value() const {
    std::uint32_t value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return value;
}

Parts SplitSceneNumber(std::string_view number) {
    const std::string text(number);
    if (const std::size_t dot = text.find('.'); dot != std::string::npos)
        return {text.substr(0, dot), text.substr(dot + 1), text.substr(0, dot + 1)};
    const std::size_t first = text.find_first_of(kDigits);
    if (first == std::string::npos)
        return {text, {}, {}};
    const std::size_t end = text.find_last_of(kDigits) + 1;
    return {text.substr(0, first), text.substr(first, end - first), text.substr(end)};
}

int CountTrailingLetterA(std::string_view text) {
    const auto last = std::find(text.rbegin(), text.rend(), 'a');
    return static_cast<int>(std::find_if(last, text.rend(), [](char letter) { return letter != 'a'; }) - last);
}

std::string MakeNextNumber(std::string_view previous) {
    const Parts parts = SplitSceneNumber(previous);
    const std::string value = std::to_string(parts.Value() + 1);
    return IsDotted(previous) ? parts.suffix + value : parts.prefix + value + parts.suffix;
}

std::string MakeSuffixedNumberBetween(std::string_view previous, std::string_view next) {
    const Parts before = SplitSceneNumber(previous);
    const Parts after = SplitSceneNumber(next);
    const std::string lettered = std::string(previous) + 'A';

    if (IsDotted(previous))
        return HasNextLetter(previous.back()) ? AdvanceLast(std::string(previous)) : lettered;
    if (before.digits.empty()) {
        if (before.prefix.size() != after.prefix.size())
            return before.prefix + MakeLettersBefore(after.suffix.empty() ? after.prefix : after.suffix);
        return after.suffix.empty() ? lettered : MakeNextNumber(previous) + 'A';
    }
    if (after.digits.empty())
        return MakeNextNumber(previous) + (before.suffix.empty() ? "A" : "");
    if (before.suffix.empty()) {
        const bool sameScene = !after.suffix.empty() && before.Value() == after.Value();
        return sameScene ? std::string(previous) + MakeLettersBefore(after.suffix) : lettered;
    }
    return MakeBetweenSuffixes(before, after);
}

std::string MakePrefixedNumberBetween(std::string_view previous, std::string_view next) {
    const Parts before = SplitSceneNumber(previous);
    const Parts after = SplitSceneNumber(next);
    if (after.digits.empty())
        return MakeNextNumber(previous);
    const bool goesOn = !IsDotted(previous) && !IsDotted(next) && before.prefix.size() > after.prefix.size() &&
                        before.prefix.find(after.prefix) != std::string::npos;
    return goesOn ? AdvanceFirst(before.prefix) + after.digits + after.suffix : 'A' + std::string(next);
}

std::string MakeLetters(int index) {
    index = std::clamp(index, 0, kAlphabetSize * kMostLetters);
    return std::string(index / kAlphabetSize, 'Z') + static_cast<char>('A' + index % kAlphabetSize);
}

} // namespace scenenumbers
