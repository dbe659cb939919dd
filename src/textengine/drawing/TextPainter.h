#pragma once

#include "textengine/device/Canvas.h"
#include "textengine/layout/Line.h"

#include <functional>
#include <vector>

namespace textengine {

struct PageDrawing;

/// Paints the parts of a text on the canvas that is bound to it, everything moved by one offset.
class TextPainter {
public:
    using PageHook = std::function<void(TextRecord&, const PageDrawing&)>;
    /// How far beyond its rectangle a line, or a record of it, may leave ink: accents, wavy marks, what its extras
    /// draw.
    static constexpr int kOverhang = 16;

    TextPainter(TextRecord& text, Canvas& canvas, Point offset) : mText(text), mCanvas(canvas), mOffset(offset) {}

    /// Does nothing for an empty hook.
    void PaintPage(int page, const PageHook& hook) const;
    /// The line's background, its records and its extras, each through the procedure of its format. A record whose
    /// ink cannot reach into the canvas's clip is left out.
    void DrawBlockLines(const Line& line) const;
    /// The caret, or the part of the hilite that lies in the range.
    void PaintSelection(OffsetRange shown) const;
    /// Hands the line to the text's `markLine` hook, if it has one.
    void PaintLineMarks(const Line& line) const;

private:
    void PaintRecord(const Line& line, const LineRecord& record, const ParRecord& paragraph) const;
    void PaintCaret() const;
    void PaintHilite(OffsetRange shown) const;

    TextRecord& mText;
    Canvas& mCanvas;
    Point mOffset;
    /// The places of the characters of the record being drawn; a drawing of a record does not paint with this
    /// painter again before it returns.
    mutable std::vector<double> mPositions;
};

} // namespace textengine
