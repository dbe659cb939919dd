#include "textengine/view/Scrolling.h"

#include "textengine/TextRecord.h"
#include "textengine/geometry/Geometry.h"
#include "textengine/layout/Layout.h"
#include "textengine/layout/LayoutCache.h"
#include "textengine/layout/Pages.h"
#include "textengine/selection/Selection.h"
#include "textengine/view/Coordinates.h"

#include <algorithm>

namespace textengine {
namespace {

/// The vertical step where there is no line to step to, and how far to look for one.
constexpr int kStepWithoutLine = 16;
constexpr int kLineSearchDistance = 64;
constexpr int kStepsAcross = 8;
/// How often the caret that keeps its place in the view is sought again further in from the side.
constexpr int kCaretPlaceTries = 3;

/// The part of the text that shows at the scroll position, also where the owner scrolls by moving the origin.
Rect ViewRect(const TextRecord& text) {
    const Rect visible = GetVisibleTextRect(text);
    return text.attributes.Has(TextAttribute::ExternalScroll)
               ? OffsetRect(visible, GetDrawingOffset(text) + text.scroll.position)
               : visible;
}

/// From a height to the nearest top of a line above it (-1) or below it (1); 0 when there is none near.
int LineBoundaryDistance(TextRecord& text, int edge, int direction) {
    int least = 0;
    ForEachLineInBand(text, edge - kLineSearchDistance, edge + kLineSearchDistance, [&](const Line& line) {
        const int distance = (line.rect.top - edge) * direction;
        if (distance > 0 && distance <= kLineSearchDistance && (least == 0 || distance < least)) {
            least = distance;
        }
    });
    return least;
}

/// How much shows of the line that the view's top (-1) or bottom (1) cuts through.
int CutLinePart(TextRecord& text, const Rect& view, int side) {
    const int edge = side < 0 ? view.top : view.bottom;
    int part = 0;
    ForEachLineInBand(text, edge, edge + 1, [&](const Line& line) {
        if (line.rect.top < edge && line.rect.Height() < view.Height()) {
            part = side < 0 ? line.rect.bottom - edge : edge - line.rect.top;
        }
    });
    return part;
}

int HorizontalUnitToPixels(TextRecord& text, int unit) {
    const int sign = unit < 0 ? -1 : 1;
    const int step = text.scroll.params.horizontalUnit;
    switch (std::abs(unit)) {
    case scrollunit::kLine:
        return sign * (step != 0 ? step : std::max(ViewRect(text).Width() / kStepsAcross, 1));
    case scrollunit::kPage:
        return sign * ViewRect(text).Width();
    case scrollunit::kToStart:
        return sign * text.scroll.position.h;
    case scrollunit::kWholeWay:
        return sign * GetMaxScroll(text).h;
    default:
        return 0;
    }
}

int VerticalUnitToPixels(TextRecord& text, int unit) {
    const int sign = unit < 0 ? -1 : 1;
    const Rect view = ViewRect(text);
    switch (std::abs(unit)) {
    case scrollunit::kLine: {
        const int set = text.scroll.params.verticalUnit;
        const int step = set != 0 ? set : LineBoundaryDistance(text, view.top, -sign);
        return sign * (step != 0 ? step : kStepWithoutLine);
    }
    case scrollunit::kPage:
        return sign * (view.Height() - CutLinePart(text, view, -sign));
    case scrollunit::kToStart:
        return sign * text.scroll.position.v;
    case scrollunit::kWholeWay:
        UpdateDocBounds(text, true);
        return -sign * GetMaxScroll(text).v;
    default:
        return 0;
    }
}

/// Rounds away from zero.
int AlignToGranularity(int distance, int mask) {
    const int aligned = (std::abs(distance) + ~mask) & mask;
    return distance < 0 ? -aligned : aligned;
}

/// Where a scroll by the distance would end.
Point PositionAfter(TextRecord& text, Point distance) {
    const ScrollState& scroll = text.scroll;
    const Point wanted{scroll.position.v - AlignToGranularity(distance.v, scroll.granularity.v),
                       scroll.position.h - AlignToGranularity(distance.h, scroll.granularity.h)};
    // The start is within any bounds, and finding them can mean laying out all of the text.
    if (wanted.v <= 0 && wanted.h <= 0) {
        return {};
    }
    const Point most = GetMaxScroll(text);
    return {std::clamp(wanted.v, 0, most.v), std::clamp(wanted.h, 0, most.h)};
}

void ScrollDisplay(TextRecord& text, Point from) {
    if (const auto window = text.device.window) {
        const int inset = text.docInfo.scrollInset;
        const Point distance = ApplyScaleToPoint(text.device.scaling, from) -
                               ApplyScaleToPoint(text.device.scaling, text.scroll.position);
        window->Scrolled(InsetRect(GetVisibleDeviceRect(text), inset, inset), distance);
    }
}

/// Puts the caret back at the place of the window where it was before the content moved, moving that place in
/// from the side while the caret found there would lie beyond the view's width.
void RestoreCaretAfterScroll(TextRecord& text, Point moved, bool redraw) {
    const Rect caret = PointCaretPosition(text, text.selection.points.front());
    Point place = Point{(caret.top + caret.bottom) / 2, caret.left} - moved;
    const Rect view = ViewRect(text);
    Offset offset = 0;
    for (int attempt = 0; attempt < kCaretPlaceTries; ++attempt) {
        offset = text.hooks.pointToOffset(text, place, false, true).offset;
        const Rect found = PointCaretPosition(text, SelectionPoint{offset});
        if (found.left < view.left) {
            place.h += view.left - found.left + 1;
        } else if (found.right > view.right) {
            place.h -= found.right - view.right + 1;
        } else {
            break;
        }
    }
    SetSelectionRange(text, offset, offset, {}, redraw);
}

Point ScrollCore(TextRecord& text, Point distance, DrawMode mode) {
    ScrollState& scroll = text.scroll;
    const Point from = scroll.position;
    scroll.position = PositionAfter(text, distance);
    const Point moved = from - scroll.position;
    if (moved == Point{}) {
        return moved;
    }
    if (!text.attributes.Has(TextAttribute::ExternalScroll)) {
        scroll.offset = scroll.position;
    }
    if (mode != DrawMode::None) {
        ScrollDisplay(text, from);
    }
    if (text.docInfo.flags.Has(DocFlag::CaretStaysInView) && text.selection.pairCount == 0) {
        RestoreCaretAfterScroll(text, moved, mode != DrawMode::None);
    }
    if (text.hooks.scrolled) {
        text.hooks.scrolled(text, moved);
    }
    return moved;
}

/// Goes on, in the direction in which the content has moved, until a line starts at the top of the view.
void FinishAtLineBoundary(TextRecord& text, int moved, DrawMode mode) {
    const int top = ViewRect(text).top;
    if (moved != 0 && LineBoundaryDistance(text, top - 1, 1) != 1) {
        const int sign = moved < 0 ? -1 : 1;
        ScrollCore(text, {sign * LineBoundaryDistance(text, top, -sign), 0}, mode);
    }
}

/// How far the content has to move for one stretch to lie within the other.
int DistanceIntoView(int low, int high, int viewLow, int viewHigh, int margin) {
    if (high > viewHigh) {
        return viewHigh - margin - high;
    }
    return low < viewLow ? viewLow + margin - low : 0;
}

ScrollValues CurrentValues(TextRecord& text) {
    return {text.scroll.position, GetMaxScroll(text)};
}

} // namespace

ScrollParams GetScrollParams(const TextRecord& text) {
    return text.scroll.params;
}

void SetScrollParams(TextRecord& text, const ScrollParams& params) {
    text.scroll.params = params;
}

Point GetScrollPosition(const TextRecord& text) {
    return text.scroll.position;
}

Rect GetScrollBounds(TextRecord& text) {
    UpdateDocBounds(text, false);
    // The end of a text of pages that is not laid out to it is estimated, however long the writer types and however
    // long a new text is: no key waits for the rest, which follows at idle.
    const bool estimated = EstimateDocBounds(text);
    if (!estimated && !text.layout.Cache().HasFairEstimate()) {
        UpdateDocBounds(text, true);
    }
    if (!text.docInfo.flags.Has(DocFlag::ScrollPageBounds)) {
        return text.docBounds;
    }
    // Counting the pages again would set the estimate of the end aside.
    const int last = estimated ? GetDocumentExtent(text, {kUnbounded, kUnbounded}) : CountPages(text) - 1;
    return UnionRect(text.pageArea.Bounds(), GetPageRect(text, last));
}

Point GetMaxScroll(TextRecord& text) {
    const Rect bounds = GetScrollBounds(text);
    const ScrollState& scroll = text.scroll;
    const Rect view = OffsetRect(ViewRect(text), -scroll.position);
    return {std::max(scroll.params.verticalExtra + bounds.bottom - view.bottom, 0) & scroll.granularity.v,
            std::max(scroll.params.horizontalExtra + bounds.right - view.right, 0) & scroll.granularity.h};
}

ScrollValues GetScrollValues(TextRecord& text) {
    return text.scroll.lastValues = CurrentValues(text);
}

bool ScrollValuesChanged(TextRecord& text) {
    return CurrentValues(text) != text.scroll.lastValues;
}

void SetScrollValues(TextRecord& text, int horizontal, int vertical, bool alignToLine, DrawMode mode) {
    // The maximum may rest on an estimate; whoever asks for it wants the very end. The top needs no maximum.
    if (const int most = vertical > 0 ? GetMaxScroll(text).v : 0; vertical >= most && most > 0) {
        UpdateDocBounds(text, true);
        vertical = GetMaxScroll(text).v;
        alignToLine = false;
    }
    const Point moved = ScrollCore(text, text.scroll.position - Point{vertical, horizontal}, mode);
    if (alignToLine) {
        FinishAtLineBoundary(text, moved.v, mode);
    }
}

Point ScrollInUnits(TextRecord& text, int horizontalUnit, int verticalUnit, DrawMode mode) {
    return ScrollCore(text, {VerticalUnitToPixels(text, verticalUnit), HorizontalUnitToPixels(text, horizontalUnit)},
                      mode);
}

Point ScrollByDeltas(TextRecord& text, int horizontal, int vertical, DrawMode mode) {
    return ScrollCore(text, {vertical, horizontal}, mode);
}

Point TryScrollInUnits(TextRecord& text, int horizontalUnit, int verticalUnit) {
    const Point distance{VerticalUnitToPixels(text, verticalUnit), HorizontalUnitToPixels(text, horizontalUnit)};
    return text.scroll.position - PositionAfter(text, distance);
}

bool ScrollToOffset(TextRecord& text, Offset offset, int horizontalMargin, int verticalMargin, bool alignToLine,
                    DrawMode mode) {
    const ScopedFlag caretKeepsItsOffset(text.docInfo.flags, DocFlag::CaretStaysInView, false);
    Rect caret = InsetRect(OffsetRect(GetCaretRect(text, offset), text.scroll.offset), 0, -1);
    const Rect view = ViewRect(text);
    const bool tall = caret.Height() > view.Height() / 4;
    if (caret.Height() > view.Height()) {
        caret.top = caret.bottom = caret.top + caret.Height() / 2;
    }
    if (tall || verticalMargin >= view.Height() / 3) {
        verticalMargin = 0;
    }

    Point distance;
    if (!text.attributes2.Has(TextAttribute2::NoVerticalScroll)) {
        distance.v = DistanceIntoView(caret.top, caret.bottom, view.top, view.bottom, verticalMargin);
    }
    if (!text.attributes2.Has(TextAttribute2::NoHorizontalScroll)) {
        distance.h = DistanceIntoView(caret.left, caret.right, view.left, view.right,
                                      std::min(horizontalMargin, view.Width() / 2));
    }
    const Point moved = distance == Point{} ? distance : ScrollCore(text, distance, mode);
    if (alignToLine && !tall) {
        FinishAtLineBoundary(text, moved.v, mode);
    }
    return moved != Point{};
}

bool ClampScrollPosition(TextRecord& text, DrawMode mode) {
    // The start is within any bounds, and finding them can mean laying out all of the text.
    return text.scroll.position != Point{} && ScrollCore(text, {}, mode) != Point{};
}

} // namespace textengine
