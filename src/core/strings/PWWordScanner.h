#pragma once

#include <string>

class PWRangeSpecAccessor;

/// Cuts a text into words for spelling, statistics and macros.
/// Sentence punctuation, hyphens and apostrophes stay in a word, and a paragraph mark is the last character of one.
class PWWordScanner {
public:
    /// A longer run of letters goes on as the next word.
    static constexpr int kMaxWordLength = 255;

    struct Word {
        /// With its quotes made straight.
        std::string text;
        int start = 0;
        int end = 0;
        bool found = false;
    };

    /// The text must outlive the scanner.
    explicit PWWordScanner(const PWRangeSpecAccessor& text) : mText(text) {}

    /// The first word at or after the offset.
    [[nodiscard]] Word NextWord(int offset) const;
    [[nodiscard]] static bool IsSeparator(char16_t character, bool withSentencePunctuation = false);

private:
    const PWRangeSpecAccessor& mText;
};
