#pragma once

#include "textengine/Types.h"
#include "textengine/hooks/Procedures.h"

#include <functional>
#include <span>
#include <string_view>

namespace textengine {

class Canvas;
class Shape;
struct Line;
struct LineDrawing;
struct PageDrawing;
struct SelectionPoint;

/// A line that has been broken and has the height of its text, and is about to be spaced and aligned.
struct LineAdjustment {
    Line& line;
    const ParRecord& paragraph;
    /// The edges that the line is aligned between.
    double left;
    double right;
    /// How much of the line's width is blanks at which it wrapped.
    double hangingWidth;
};

/// The end of a page, as far as geometry decides it.
struct PageBreak {
    static constexpr std::size_t kLinesAfter = 6;

    int page;
    /// All the lines that fit on the page; at least one. Lines that take no room are in neither list.
    std::span<const Line* const> before;
    /// The next kLinesAfter lines, or as many as there are: none on the last page. They have no places yet.
    std::span<const Line* const> after;
    /// Where the page begins, and where the next one would.
    Offset begin;
    Offset offset;
    /// A page-break character or a paragraph that starts a new page put the break here.
    bool forced;
};

/// What a pass of layout has built anew.
struct LayoutChange {
    OffsetRange range;
    /// Whether any page now starts elsewhere, or pages came or went.
    bool pagesChanged = false;
};

enum class CaretVerb { Blink = 1, Keep = 2, Show = 3, Hide = 4, Destroy = 5, Renew = 6, Refresh = 8, Locate = 9 };

/// The points at which a text's owner takes part in its work. Those that DefaultHooks leaves empty may stay so.
/// Layout hooks must answer from the text alone; when anything else they use changes, call InvalidateTextRange.
struct HookSet {
    /// The most characters that the line at the offset may take; 0 for no limit.
    std::function<Offset(TextRecord&, Offset lineBegin)> lineLimit;
    /// The format that breaks, indents, spaces and aligns the lines of the paragraph that begins at the offset, in
    /// place of the paragraph's own, which stays as it is; null for its own. It stays put while the hook is set.
    std::function<const ParRecord*(TextRecord&, Offset paragraphBegin)> lineFormat;
    /// Adds the paragraph's spacing to a line and aligns it. Adding to its bottom makes room above the text.
    std::function<void(TextRecord&, const LineAdjustment&)> adjustLine;
    /// Where to break a line that starts at `begin` and has no room for the character at `overflow`.
    std::function<Offset(TextRecord&, Offset begin, Offset overflow)> wordBreak;
    /// The four margins of a page, counted from 0.
    std::function<Rect(TextRecord&, int page)> pageMargins;
    /// Room to keep free above the first line of a page that begins at the offset, for what the owner draws there; the
    /// page holds that much less. Asked for every page but the first, again whenever the page before it is laid out.
    std::function<int(TextRecord&, int page, Offset begin)> pageTop;
    /// Called once for every page that is laid out, the last included; returns where the next page is to begin.
    /// The break can only move back, to any offset after the page's begin, even inside a line; other answers leave it.
    std::function<Offset(TextRecord&, const PageBreak&)> pageBreak;
    /// After each pass of layout, when the text may be asked anything again.
    std::function<void(TextRecord&, const LayoutChange&)> laidOut;

    /// Brings back the characters of a block that are only on file.
    std::function<void(TextRecord&, int block)> loadBlock;
    /// Where to split a block that has grown too large; 0 for nowhere.
    std::function<Offset(TextRecord&, int block)> blockSplit;
    std::function<OffsetRange(TextRecord&, Offset)> paragraphBounds;
    /// Has the last word on how a character breaks lines and words.
    std::function<CharInfo(TextRecord&, const CharQuery&, CharInfo found)> breakInfo;
    std::function<void(TextRecord&, FontRecord&)> initFont;

    /// Paints a page's surroundings, before any text.
    std::function<void(TextRecord&, const PageDrawing&)> pageBackground;
    /// Paints what a page has besides its lines, after them: headers, footers, marks in the margins.
    std::function<void(TextRecord&, const PageDrawing&)> drawPage;
    /// Clears a page to its colour.
    std::function<void(TextRecord&, const PageDrawing&)> erasePage;
    /// Draws the symbols of a record's invisible characters, in the drawing's text colour.
    std::function<void(TextRecord&, RunDrawing&)> drawInvisibles;
    /// The area of the pairs of points, in text coordinates.
    std::function<Shape(TextRecord&, std::span<const SelectionPoint>)> hiliteRegion;
    std::function<void(TextRecord&, const Shape&)> drawHilite;
    std::function<void(TextRecord&, CaretVerb)> caret;
    /// Paints the caret in place of the engine's bar, lit or not, so that it stays put while the caret blinks.
    /// Answers what it covered in text coordinates, which is repainted when the caret moves or goes; `offset` moves
    /// text coordinates onto the canvas. Empty: the engine's one-unit bar in the page's ink, blinking.
    std::function<Rect(TextRecord&, Canvas&, Point offset)> paintCaret;
    /// Paints over one line once every line, page and the selection on show are painted, on a window's canvas only,
    /// never when printing or drawing a page elsewhere: marks such as where the other writers of a session are.
    /// Called for each line painted, in order; what it paints is gone when the line is painted again without it.
    std::function<void(TextRecord&, const LineDrawing&)> markLine;
    /// Every tick of the caret's blinking; `flipped` when the slower phase of blinking styles has turned.
    std::function<void(TextRecord&, bool flipped)> blink;

    /// The selection point under a point in text coordinates.
    std::function<SelectionPoint(TextRecord&, Point, bool floor, bool skipHidden)> pointToOffset;
    /// A drag has left the visible area; the directions are 1 towards the start, -1 towards the end, or 0.
    std::function<void(TextRecord&, int horizontal, int vertical)> autoscroll;
    /// The text has been scrolled; its content moved by the distance.
    std::function<void(TextRecord&, Point distance)> scrolled;
    std::function<void(TextRecord&, MousePhase, Modifiers, int result)> selectionTracked;
    std::function<void(TextRecord&, Modifiers, Offset begin, Offset end)> selectionChanged;

    /// What to insert at the offset for a typed quote.
    std::function<char16_t(TextRecord&, Offset, char16_t typed, CharInfo)> smartQuote;
    /// Whether typed characters should wait in the typing buffer.
    std::function<bool(TextRecord&, std::u16string_view)> typingBuffer;
    /// For the owner's key handling: whether the engine is to act on the key.
    std::function<bool(TextRecord&, char16_t key, int writer)> filterKey;
    /// After every insertion and deletion.
    std::function<void(TextRecord&, Offset, Offset delta)> offsetsChanged;
    /// After every change to the formats of a range.
    std::function<void(TextRecord&, OffsetRange)> formatsChanged;
    std::function<void(TextRecord&, const UndoRecord&, bool performed)> undo;
    std::function<void(TextRecord&, ProgressPhase, int done, int total)> progress;
};

[[nodiscard]] HookSet DefaultHooks();

void AdjustLine(TextRecord& text, const LineAdjustment& adjustment);
[[nodiscard]] Offset FindWordBreak(TextRecord& text, Offset begin, Offset overflow);
/// Keeps flagged paragraphs together, and honours the document's minimum lines before and after a break.
[[nodiscard]] Offset DefaultPageBreakHook(TextRecord& text, const PageBreak& pageBreak);

} // namespace textengine
