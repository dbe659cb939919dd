#pragma once

#include <string>
#include <string_view>

class PWRangeSpecAccessor;

/// Follows what is typed, to tell which letters begin sentences.
class PWAutoCapitalizer {
public:
    /// Takes the character that is about to be typed at the text's selection; true when it is to be a capital.
    [[nodiscard]] bool WantsCapital(char16_t character, const PWRangeSpecAccessor& text);

    /// Whether the text's last word, with its full stops, is an abbreviation that ends no sentence.
    [[nodiscard]] static bool IsAbbreviation(std::u16string_view text);

private:
    enum class State { InSentence, AfterPeriod, AfterTwoPeriods, AfterPeriodAndSpace, AfterExclamation, NewSentence };

    void Reset();
    bool Feed(char16_t character);

    State mState = State::InSentence;
    int mLastOffset = 0;
    /// What has been fed since the last reset.
    std::u16string mTyped;
};
