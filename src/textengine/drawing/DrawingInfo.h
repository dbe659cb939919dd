#pragma once

#include "textengine/Types.h"
#include "textengine/device/Canvas.h"
#include "textengine/layout/Line.h"
#include "textengine/model/FontRecord.h"
#include "textengine/model/ParRecord.h"
#include "textengine/model/StyleRecord.h"

#include <span>
#include <string_view>

/// What drawing hooks are given. Canvas coordinates are text coordinates plus `offset`, in points.
namespace textengine {

struct PageDrawing {
    Canvas& canvas;
    /// Counted from 0.
    int page;
    /// The whole page, in canvas coordinates.
    Rect rect;
    Point offset;
    bool isLast;
};

struct LineDrawing {
    Canvas& canvas;
    /// In text coordinates.
    const Line& line;
    const ParRecord& paragraph;
    /// The style of the line's last text that takes room.
    const StyleRecord& style;
    /// The line across the whole width of its page area, in canvas coordinates.
    Rect rect;
    Point offset;
};

/// One record of a line.
struct RunDrawing {
    Canvas& canvas;
    const Line& line;
    const LineRecord& record;
    const ParRecord& paragraph;
    const FontRecord& font;
    /// A copy, with any applied sheet and link style merged in: a hook changes it and hands the drawing on.
    StyleRecord style;
    std::u16string_view characters;
    /// The boundaries of the characters in canvas coordinates, one more than there are characters.
    std::span<const double> positions;
    /// In canvas coordinates.
    int baseline;
    Point offset;
};

/// Draws a run in its style: the background unless it is the page's colour, the glyphs, and the lines through them.
void DrawTextRun(TextRecord& text, RunDrawing& run);
void DrawInvisibleSymbols(TextRecord& text, RunDrawing& run);
void TabLeaderProc(TextRecord& text, RunDrawing& run);
void DefaultPageHook(TextRecord& text, const PageDrawing& page);

} // namespace textengine
