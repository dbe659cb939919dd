#include "textengine/view/Coordinates.h"

#include "textengine/TextRecord.h"
#include "textengine/characters/Boundaries.h"
#include "textengine/drawing/Drawing.h"
#include "textengine/geometry/Geometry.h"
#include "textengine/layout/Layout.h"
#include "textengine/layout/Pages.h"
#include "textengine/model/Runs.h"
#include "textengine/selection/Selection.h"

#include <algorithm>

namespace textengine {
namespace {

Rect InView(const TextRecord& text, Rect rect, bool unscroll, bool scale) {
    if (unscroll) {
        rect = OffsetRect(rect, -text.scroll.offset);
    }
    return scale ? ApplyScaleToRect(text.device.scaling, rect) : rect;
}

/// The style whose height the caret takes: that of the text before it on its line, or else after it.
const StyleRecord& CaretStyle(TextRecord& text, const Line& line, Offset offset) {
    const LineRecord* nearest = nullptr;
    for (const LineRecord& record : line.records) {
        if (!record.flags.Has(LineFlag::Hidden) && (record.begin < offset || !nearest)) {
            nearest = &record;
        }
    }
    return GetStyleRecordAt(text, nearest ? nearest->begin : offset);
}

Rect CharacterRect(TextRecord& text, Offset offset) {
    const auto [line, position] = LocateOffsetInLine(text, {offset});
    const Offset next = std::min(offset + GetStyleRecordAt(text, offset).UnitsPerCharacter(), line.end);
    const auto [left, right] = std::minmax({position, GetLinePosition(text, line, next)});
    return {line.rect.top, RoundCoordinate(left), line.rect.bottom, RoundCoordinate(right)};
}

} // namespace

ScaleRecord GetScaling(const TextRecord& text) {
    return text.device.scaling;
}

void SetScaling(TextRecord& text, const ScaleRecord& scaling, DrawMode mode) {
    text.device.scaling = scaling;
    Redraw(text, mode);
}

Point GetDrawingOffset(const TextRecord& text) {
    return text.device.origin - text.scroll.offset;
}

Point DeviceToTextPoint(const TextRecord& text, Point point) {
    return ApplyScaleToPoint(InverseScaling(text.device.scaling), point) - GetDrawingOffset(text);
}

Rect TextToDeviceRect(const TextRecord& text, const Rect& rect) {
    return TransformRect(text.device.scaling, rect, GetDrawingOffset(text));
}

Rect GetVisibleDeviceRect(const TextRecord& text) {
    const Rect& bounds = text.visibleArea.Bounds();
    return text.attributes.Has(TextAttribute::ScaleDevicePoints) ? ApplyScaleToRect(text.device.scaling, bounds)
                                                                 : bounds;
}

Rect GetVisibleTextRect(const TextRecord& text) {
    const Rect unscaled = ApplyScaleToRect(InverseScaling(text.device.scaling), GetVisibleDeviceRect(text));
    return OffsetRect(unscaled, -GetDrawingOffset(text));
}

void AlignVisibleArea(TextRecord& text, Point from, Point to) {
    OffsetShape(text.visibleArea, text.visibleOrigin + to - from - text.visibleArea.Bounds().TopLeft());
}

double GetLinePosition(TextRecord& text, const Line& line, Offset offset) {
    const auto endsBefore = [&](const LineRecord& record) { return record.end <= offset; };
    const LineRecord& record = *std::find_if_not(line.records.begin(), line.records.end() - 1, endsBefore);
    return MeasureRunPositions(text, record)[std::clamp(offset, record.begin, record.end) - record.begin];
}

double CaretLinePosition(TextRecord& text, const Line& line, Offset offset) {
    const auto startsHere = std::ranges::find(line.records, offset, &LineRecord::begin);
    if (startsHere != line.records.begin() && startsHere != line.records.end()) {
        const LineRecord& before = *std::prev(startsHere);
        const bool beforeRightToLeft = before.flags.Has(LineFlag::RightToLeft);
        const ParRecord& paragraph = GetParRecordAt(text, line.begin);
        const bool paragraphRightToLeft = (paragraph.direction != 0 ? paragraph.direction : text.defaultDirection) < 0;
        if (beforeRightToLeft != startsHere->flags.Has(LineFlag::RightToLeft) &&
            beforeRightToLeft == paragraphRightToLeft) {
            return MeasureRunPositions(text, before).back();
        }
    }
    return GetLinePosition(text, line, offset);
}

PointLocation LocateOffsetInLine(TextRecord& text, const SelectionPoint& point) {
    Line line = GetPointLine(text, point);
    const double position = CaretLinePosition(text, line, NormalizeOffset(text, point.offset));
    return {std::move(line), position};
}

Line GetPointLine(TextRecord& text, const SelectionPoint& point) {
    const Offset offset = NormalizeOffset(text, point.offset);
    const bool beforeObject = offset < text.size && GetStyleRecordAt(text, offset).embed;
    return GetLine(text, offset, point.flags.Has(PointFlag::Trailing) || beforeObject);
}

Rect PointCaretPosition(TextRecord& text, const SelectionPoint& point) {
    const auto [line, position] = LocateOffsetInLine(text, point);
    const StyleRecord& style = CaretStyle(text, line, point.offset);
    const int left = RoundCoordinate(position);
    const int baseline = line.flags.Has(LineFlag::Hidden) ? line.rect.top + style.ascent : line.Baseline();
    Rect caret{baseline - style.ascent, left, baseline + style.descent, left + 1 + text.docInfo.caretExtraWidth};
    if (PagesRepeat(text)) {
        const Rect page = GetAreaRect(text, line.area);
        caret.top = std::max(caret.top, page.top);
        caret.bottom = std::min(caret.bottom, page.bottom);
    }
    return caret;
}

Rect ShownCaretPosition(TextRecord& text, const SelectionPoint& point) {
    const Rect caret = PointCaretPosition(text, point);
    if (IsShapeEmpty(text.visibleArea)) {
        return caret;
    }
    return SectRect(caret, GetVisibleTextRect(text)).value_or(Rect{});
}

Rect GetCaretRect(TextRecord& text, Offset offset) {
    const auto [line, position] =
        LocateOffsetInLine(text, offset == kAtSelection ? text.selection.points.front() : SelectionPoint{offset});
    const int left = RoundCoordinate(position);
    return InView(text, {line.rect.top, left, line.rect.bottom, left + 1}, true, false);
}

Rect OffsetToRect(TextRecord& text, Offset offset, bool unscroll, bool scale) {
    return InView(text, CharacterRect(text, NormalizeOffset(text, offset)), unscroll, scale);
}

Rect GetRangeBounds(TextRecord& text, std::optional<OffsetRange> range, bool unscroll, bool scale) {
    Rect bounds{};
    for (const OffsetRange part : GetRangeListOrCaret(text, range)) {
        ForEachLine(text, part.begin, [&](const Line& line) {
            const auto [left, right] = std::minmax({GetLinePosition(text, line, std::max(part.begin, line.begin)),
                                                    GetLinePosition(text, line, std::min(part.end, line.end))});
            bounds = UnionRectPoints(bounds,
                                     {line.rect.top, RoundCoordinate(left), line.rect.bottom, RoundCoordinate(right)});
            return line.end < part.end;
        });
    }
    return InView(text, bounds, unscroll, scale);
}

Rect GetLinePageRect(TextRecord& text, Offset offset) {
    return GetAreaRect(text, GetLine(text, offset).area);
}

} // namespace textengine
