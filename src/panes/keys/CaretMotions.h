#pragma once

// Where the navigation keys lead from an offset of a text. Each stops at the text's ends.

class PWStyledText;

using CaretMotion = int (*)(const PWStyledText& text, int offset);

namespace motions {

[[nodiscard]] int DocumentStart(const PWStyledText& text, int offset);
[[nodiscard]] int DocumentEnd(const PWStyledText& text, int offset);

/// The end of a wrapped line lies before its last character, so that the caret stays on the line.
[[nodiscard]] int LineStart(const PWStyledText& text, int offset);
[[nodiscard]] int LineEnd(const PWStyledText& text, int offset);
/// Before the line's trailing blanks.
[[nodiscard]] int TrimmedLineEnd(const PWStyledText& text, int offset);

/// A stretch of punctuation counts as a word, and the end of a paragraph as a stop of its own.
[[nodiscard]] int NextWordStart(const PWStyledText& text, int offset);
[[nodiscard]] int PreviousWordStart(const PWStyledText& text, int offset);
[[nodiscard]] int NextWordEnd(const PWStyledText& text, int offset);

[[nodiscard]] int NextParagraphStart(const PWStyledText& text, int offset);
/// That of the offset's own paragraph, unless the offset is there already. The next one is alike.
[[nodiscard]] int PreviousParagraphStart(const PWStyledText& text, int offset);
[[nodiscard]] int NextParagraphEnd(const PWStyledText& text, int offset);

} // namespace motions
