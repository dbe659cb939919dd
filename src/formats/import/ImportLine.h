#pragma once

#include "script/elements/ElementType.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// Layout mode is for text taken from finished pages, with scene numbers in the margins and dual dialogue in columns.
enum class ImportMode { Plain, Layout };

/// A line of a text that is being imported. It points into that text.
struct SourceLine {
    std::string_view text;
    /// The carriage returns and line feeds in front of it, less the first.
    int breaksBefore = 0;
    bool followsEmptyLine = false;
};

/// Empty lines are left out.
[[nodiscard]] std::vector<SourceLine> SplitIntoLines(std::string_view text);

/// The columns that text takes on a page: a wide character, such as an ideograph, takes two, and any other one.
[[nodiscard]] int CountColumns(std::u16string_view text);

/// What can be told about a line by itself, and what has been decided about it. By default it is no line.
struct ImportLine {
    enum class Column { Left, Right };

    ImportLine() = default;
    /// A line that runs on from the paragraph above it keeps whatever it holds, a lone number among it.
    ImportLine(const SourceLine& source, ImportMode mode, bool continuesAbove = false);

    [[nodiscard]] static bool IsDelimiter(char16_t unit);

    /// How long it is on a page, in columns: a Cyrillic or Arabic letter takes one, however many bytes it takes, and an
    /// ideograph two.
    [[nodiscard]] int GetColumns() const { return columns; }
    /// It opens a parenthesis, and has nothing after the one that closes it.
    [[nodiscard]] bool IsParenthetical() const { return startsWithParen && (!hasCloseParen || endsWithParen); }
    [[nodiscard]] bool EndsWithDash() const { return text.ends_with(u'-'); }
    /// A page number, or one of the words that stand at a page break.
    [[nodiscard]] bool IsPageFurniture() const;
    [[nodiscard]] bool IsDual() const { return column.has_value(); }

    /// Trimmed and without scene numbers: as it is to be inserted, and with straight quotes for comparing.
    std::string_view words;
    std::u16string text;
    int indent = 0;
    int columns = 0;
    int wordCount = 0;
    int breaksBefore = 0;
    bool followsEmptyLine = false;
    /// Extensions in parentheses do not count.
    bool allCaps = false;
    bool hasOpenParen = false;
    bool startsWithParen = false;
    bool hasCloseParen = false;
    bool endsWithParen = false;
    bool endsSentence = false;
    bool firstWordCaps = false;
    bool endsUpper = false;
    bool firstLetterCapital = false;
    /// A lone number that stands right under the line before, with no blank line between, at that line's indent.
    bool continuesAbove = false;
    std::string sceneNumber;

    ElementType element = ElementType::Invalid;
    /// It goes on with the paragraph of the line before.
    bool continuation = false;
    /// Its side, in dual dialogue.
    std::optional<Column> column;
    /// It opens a block of dual dialogue that directly follows another.
    bool dualBlockStart = false;
    /// It is the first line after the two cues.
    bool dualFirstLine = false;

private:
    void TakeSceneNumber(ImportMode mode);
    void NotePunctuation();
    void NoteCapitals();
};
