#pragma once

#include <optional>
#include <string>
#include <vector>

/// A line as a view shows it, with what its pixels are made of: its characters, its formats and where each of its
/// stretches lies across it. Two of these tell a view whether an edit has only moved a line.
struct PWShownLine {
    int begin = 0;
    int end = 0;
    /// The page area that holds it.
    int area = 0;
    /// In the text's own units.
    int top = 0;
    int bottom = 0;
    /// In the view's pixels.
    int viewTop = 0;
    int viewBottom = 0;
    int viewLeft = 0;
    int viewRight = 0;
    std::u16string characters;
    /// Everything else that its drawing follows, with offsets counted from the line's begin and heights from its top:
    /// `kLineFields` values of the line's own, then `kStretchFields` for each of its stretches in one format and one
    /// direction, which `StretchField` names.
    std::vector<double> shape;

    static constexpr std::size_t kLineFields = 6;
    static constexpr std::size_t kStretchFields = 9;
    /// The line's own values that are not its right end, which moves as its last stretch grows.
    static constexpr std::size_t kLineRight = 1;
    enum StretchField : std::size_t { Begin, End, Left, Right, BlankExtra, Flags, Leader, EvenAdvance, Format };
};

/// How many characters at the start of a line draw after an edit just as they did before it, when `before` stood in
/// the same rows: none unless the line begins where it began, at the same place, in the same paragraph format. It
/// counts the stretches that stayed as they were, then the characters of the next one that kept its place, format
/// and spacing, back to a blank (so the count ends with one, or is 0): the characters that follow may shape a word,
/// and a word's mark reaches to its end. A stretch that runs from right to left keeps none of its characters.
[[nodiscard]] int PWCountSameLeadingCharacters(const PWShownLine& before, const PWShownLine& after);

/// The lines that a view shows, and how its pixels relate to the text's units.
struct PWShownLines {
    std::vector<PWShownLine> lines;
    /// The view's pixels to one of the text's units.
    double scale = 1;
    int length = 0;
};

/// A band of lines that an edit moved up or down the view and left as they were, in the view's pixels before it.
struct PWMovedLines {
    int top = 0;
    int bottom = 0;
    int distance = 0;
    /// The page area that holds all of the lines, when one does.
    std::optional<int> area;
    /// What the lines hold after the edit.
    int begin = 0;
    int end = 0;
};

/// The tallest band of lines beyond the offset `from`, in the text before an edit, that the edit moved by the same
/// whole number of pixels and changed in nothing else, leaving out the line that holds the caret after it; no other
/// line reaches into the band, before or after.
[[nodiscard]] std::optional<PWMovedLines> PWFindMovedLines(const PWShownLines& before, const PWShownLines& after,
                                                           int from, int caret);

/// The band of lines before the offset `from`, in the text before an edit, that the edit left as they were and where
/// they were: the run of them that ends at the line before `from`, all in the page area of the line at `from`, which
/// stays in that area. Its distance is 0, and it holds the same text before and after; no other line reaches into the
/// band, before or after.
[[nodiscard]] std::optional<PWMovedLines> PWFindStillLines(const PWShownLines& before, const PWShownLines& after,
                                                           int from);

/// Whether every line that begins before the offset `from` is the same line at the same place after an edit, and no
/// other line begins before it.
[[nodiscard]] bool PWSameLinesBefore(const PWShownLines& before, const PWShownLines& after, int from);

/// Whether the lines that reach into the view's rows from `top` to `bottom`, but for those that lie within the band,
/// are the same lines at the same places after an edit as before it: then whatever ink of theirs reaches into the
/// band is as it was.
[[nodiscard]] bool PWSameLinesBeside(const PWShownLines& before, const PWShownLines& after, const PWMovedLines& band,
                                     int top, int bottom);
