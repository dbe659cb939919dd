#include "core/strings/PWRomanNumerals.h"

#include "core/strings/PWStringUtils.h"

#include <array>

namespace PWRomanNumerals {
namespace {

/// The spellings of the digits 0 to 9 in one decimal place, the empty text for 0.
using Place = std::array<std::string, 10>;

/// Spells each digit from the place's letters for one, five and ten: 1-3 repeat one, 4 and 9 put one before five
/// or ten, 6-8 follow five with ones.
Place SpellPlace(char one, char five, char ten) {
    Place place;
    for (int digit = 1; digit <= 9; ++digit) {
        std::string& spelling = place[digit];
        if (digit == 4 || digit == 9)
            spelling = {one, digit == 4 ? five : ten};
        else if (digit >= 5)
            spelling = five + std::string(digit - 5, one);
        else
            spelling = std::string(digit, one);
    }
    return place;
}

/// Hundreds, tens and ones, in the order in which a numeral spells them.
const std::array<Place, 3>& Places() {
    static const std::array<Place, 3> places{SpellPlace('C', 'D', 'M'), SpellPlace('X', 'L', 'C'),
                                             SpellPlace('I', 'V', 'X')};
    return places;
}

/// The digit of the longest spelling that begins the text, or 0 when none does.
int TakeLongestDigit(const Place& place, std::string_view& text) {
    int found = 0;
    for (int digit = 1; digit <= 9; ++digit) {
        if (text.starts_with(place[digit]) && place[digit].size() > place[found].size())
            found = digit;
    }
    text.remove_prefix(place[found].size());
    return found;
}

} // namespace

int Parse(std::string_view text) {
    // Numerals are ASCII letters, whose case no language may change: Turkish would make i a dotted capital.
    std::string upper(text);
    PWStringUtils::ChangeCase(PWStringUtils::CaseChange::Upper, std::span(upper));
    std::string_view rest = upper;

    int value = 0;
    bool matched = false;
    while (rest.starts_with('M')) {
        value += 1000;
        matched = true;
        rest.remove_prefix(1);
    }
    int scale = 100;
    for (const Place& place : Places()) {
        if (const int digit = TakeLongestDigit(place, rest)) {
            value += digit * scale;
            matched = true;
        }
        scale /= 10;
    }
    return matched && rest.empty() ? value : -1;
}

std::string Format(unsigned number) {
    std::string numeral(number / 1000, 'M');
    const std::array<Place, 3>& places = Places();
    numeral += places[0][number / 100 % 10];
    numeral += places[1][number / 10 % 10];
    numeral += places[2][number % 10];
    return numeral;
}

std::string FormatLower(int number) {
    if (number < 0)
        return {};
    std::string numeral = Format(static_cast<unsigned>(number));
    PWStringUtils::ChangeCase(PWStringUtils::CaseChange::Lower, std::span(numeral));
    return numeral;
}

bool IsRomanNumeral(std::string text) {
    if (const std::size_t stop = text.find('.'); stop != std::string::npos)
        text.erase(stop, 1);
    return Parse(text) != -1;
}

} // namespace PWRomanNumerals
