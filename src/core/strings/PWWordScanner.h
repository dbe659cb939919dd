#pragma once

#include <string>

class PWRangeSpecAccessor;

/// Cuts a text into words for spelling, statistics and macros.
///
/// A word runs from the first character after a stretch of separators (blanks, most symbols, dashes and double
/// quotes) to the next separator. Full stops, commas, apostrophes, hyphens and digits belong to it, so "don't",
/// "well-known" and "3.5" are one word each. A paragraph mark ends the word it follows and stays in it. A word
/// holds at most `kMaxWordLength` units, never splits a surrogate pair, and a longer run goes on as the next word.
class PWWordScanner {
public:
    static constexpr int kMaxWordLength = 255;

    struct Word {
        /// UTF-8, with curly quotation marks straightened.
        std::string text;
        /// In UTF-16 units of the text; the word's characters are [start, end).
        int start = 0;
        int end = 0;
        /// False when no word starts at or after the offset asked for.
        bool found = false;
    };

    /// The text must outlive the scanner.
    explicit PWWordScanner(const PWRangeSpecAccessor& text) : mText(text) {}

    /// The first word that starts at the offset or after it. An offset outside the text finds none.
    [[nodiscard]] Word NextWord(int offset) const;
    /// With sentence punctuation, a paragraph mark, "!", ",", ".", ";" and "?" separate too.
    [[nodiscard]] static bool IsSeparator(char16_t character, bool withSentencePunctuation = false);

private:
    const PWRangeSpecAccessor& mText;
};
