#pragma once

#include "textengine/Types.h"
#include "textengine/device/Canvas.h"
#include "textengine/geometry/Shape.h"

#include <optional>

/// Painting, printing, and asking for a repaint.
namespace textengine {

/// After a change: lays out what the window shows and has it repaint what is no longer right, the selection included.
/// Does nothing for DrawMode::None, and lays nothing out for a text without a window.
void Redraw(TextRecord& text, DrawMode mode);
/// With a canvas bound, paints the lines of the range (-1 is the end). Otherwise like Redraw, with those lines
/// repainted whether they changed or not.
void DrawRangeLines(TextRecord& text, Offset from, Offset to, DrawMode mode);
/// Has the window repaint a rectangle given in text coordinates, or all that it shows.
void InvalidateArea(TextRecord& text, const Rect& rect);
void InvalidateArea(TextRecord& text);

struct DrawOptions {
    /// What to paint, in the units of the visible area; by default that area.
    std::optional<Shape> clip;
    /// The lines to paint; by default all.
    std::optional<OffsetRange> range;
    /// Added to the origin.
    Point offset{};
    /// Whether the pages are first filled with their colour.
    bool erase = true;
    /// Whether the hilite and the caret are painted.
    bool selection = true;
};

/// Paints the text as it is scrolled and scaled: the pages' backgrounds, the lines, the pages' extras, the selection.
void DrawToDevice(TextRecord& text, Canvas& canvas, const DrawOptions& options = {});

/// Draws the text unscrolled, at the canvas's own scale and without its selection, with the top left of its page area
/// at that of `target`. A `pageArea` takes the place of the text's own for the call.
void DrawPageToDevice(TextRecord& text, Canvas& canvas, const Rect& target, std::optional<Rect> pageArea = {},
                      DrawMode mode = DrawMode::DirectOver);

/// Prints, at the canvas's own scale, from the line that holds `start` until `target` is full; a paginated text prints
/// that line's page. Returns where the next page starts, or 0 at the end. Without a canvas it only measures.
Offset DrawIntoDevice(TextRecord& text, Canvas* canvas, Offset start, const Rect& target);
/// Prints one page of a paginated text, counted from 0. Unlike an offset, this can name an empty last page.
void DrawPageIntoDevice(TextRecord& text, Canvas& canvas, int page, const Rect& target);
/// Where the page starts, counted from 1, and how many there are, when printing into the rectangle.
[[nodiscard]] Offset SkipPages(TextRecord& text, int page, const Rect& target);
[[nodiscard]] int CountPages(TextRecord& text, const Rect& target);

/// Fills a rectangle of the bound canvas with the text's page colour.
void DrawWithTextOrigin(TextRecord& text, const Rect& rect);

} // namespace textengine
