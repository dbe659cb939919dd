#include "script/typewise/ElementsMenu.h"

#include "core/strings/Ascii.h"
#include "script/elements/PWElementList.h"

#include <algorithm>
#include <regex>

namespace {

/// "Alt+1" gives "1"; the shortcut must be a key name, a plus and digits, and nothing more.
std::string GetShortcutDigit(const PWElement& element) {
    static const std::regex kKeyAndDigits(R"(\w+\+(\d+))");
    const ElementType elementClass = element.GetElementClass();
    std::smatch digits;
    if ((elementClass != ElementType::Outline && elementClass != ElementType::OutlineBody) ||
        !std::regex_match(element.GetWinShortcut(), digits, kKeyAndDigits))
        return {};
    return digits.str(1).substr(0, 1);
}

/// In capitals, the best first.
std::string GetCandidateLetters(const PWElement& element) {
    constexpr std::string_view kVowels = "AEIOU";
    std::string initials;
    std::string consonants;
    std::string all;
    char previous = ' ';
    for (const char character : element.GetDisplayName()) {
        if (const char letter = ascii::ToUpper(character); ascii::IsAlnum(letter) || ascii::IsPunct(letter)) {
            if (ascii::IsSpace(previous))
                initials += letter;
            if (kVowels.find(letter) == std::string_view::npos)
                consonants += letter;
            all += letter;
        }
        previous = character;
    }
    return GetShortcutDigit(element) + initials + consonants + all;
}

} // namespace

std::vector<PWTypewiseListItem> BuildElementsMenu(const PWElementList& elements) {
    std::vector<PWTypewiseListItem> rows;
    std::string taken;
    for (const PWElement& element : elements) {
        const std::string candidates = GetCandidateLetters(element);
        const std::size_t free = candidates.find_first_not_of(taken);
        const char letter = free == std::string::npos ? '\0' : candidates[free];
        taken += letter;
        rows.emplace_back(element.GetDisplayName(), letter);
    }
    return rows;
}
