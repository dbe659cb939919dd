// How the selection shows. The caret and the hilite are state: they are painted with the text, and a change only
// tells the window where to paint again.

#include "textengine/TextRecord.h"
#include "textengine/drawing/Drawing.h"
#include "textengine/edit/Insert.h"
#include "textengine/geometry/Geometry.h"
#include "textengine/layout/Layout.h"
#include "textengine/layout/Pages.h"
#include "textengine/model/Runs.h"
#include "textengine/selection/Selection.h"
#include "textengine/view/Coordinates.h"

#include <algorithm>

namespace textengine {
namespace {

/// A tick that comes sooner than this after the caret was lit leaves it so: the caret is steady while one types.
constexpr PWTicks kShortestCaretPhase = 400;
constexpr PWTicks kBlinkingStylePhase = 5 * PWClock::kTicksPerSecond;

constexpr TextAttributes kInactive = TextAttribute::HiliteInactive | TextAttribute::CaretInactive;

bool IsActive(const TextRecord& text) {
    return !text.attributes.Has(kInactive);
}

/// The edges that the hilite of whole lines reaches.
Rect HiliteEdges(TextRecord& text, int area) {
    return text.docInfo.flags.Has(DocFlag::FullWidthHilite) ? GetVisibleTextRect(text)
                                                            : GetPageRectWithMargins(text, area);
}

/// The space before a paragraph is selected only together with what precedes it.
int HiliteTop(const Line& line, OffsetRange range) {
    return line.rect.top + (range.begin < line.begin ? 0 : line.spaceBefore);
}

/// Where a line runs in two directions, the selected part of each record is a rectangle of its own.
void AddRecordHilites(TextRecord& text, const Line& line, OffsetRange range, std::vector<Rect>& rects) {
    for (const LineRecord& record : line.records) {
        const std::vector<double> positions = MeasureRunPositions(text, record);
        const auto place = [&](Offset offset) {
            return RoundCoordinate(positions[std::clamp(offset, record.begin, record.end) - record.begin]);
        };
        const auto [left, right] = std::minmax({place(range.begin), place(range.end)});
        rects.push_back({HiliteTop(line, range), left, line.rect.bottom, right});
    }
}

void AddLineHilite(TextRecord& text, const Line& line, OffsetRange range, std::vector<Rect>& rects) {
    if (line.flags.Has(LineFlag::RightToLeft)) {
        AddRecordHilites(text, line, range, rects);
        return;
    }
    const bool fromEdge = range.begin < line.begin;
    const bool toEdge = range.end > line.end || (range.end == line.end && line.EndsWithBreak());
    const Rect edges = fromEdge || toEdge ? HiliteEdges(text, line.area) : Rect{};
    const Rect rect{HiliteTop(line, range), fromEdge ? edges.left : RoundCoordinate(GetLinePosition(text, line, range.begin)),
                    line.rect.bottom,
                    toEdge ? std::max(edges.right, line.rect.right)
                           : RoundCoordinate(GetLinePosition(text, line, range.end))};
    const bool continuesLast = !rects.empty() && rects.back().bottom == rect.top && rects.back().left == rect.left &&
                               rects.back().right == rect.right;
    if (continuesLast) {
        rects.back().bottom = rect.bottom;
    } else {
        rects.push_back(rect);
    }
}

/// Some styles are hilited whole as soon as the selection touches them.
OffsetRange WidenToExtraHilite(const TextRecord& text, OffsetRange range) {
    const auto isWhole = [&](const StyleRun& run) {
        return GetStyleRecord(text, run.record).flags.Has(StyleFlag::ExtraHilite);
    };
    const StyleRun first = LocateStyleRun(text, range.begin);
    const StyleRun last = LocateStyleRun(text, range.end - 1);
    return {isWhole(first) ? first.range.begin : range.begin, isWhole(last) ? last.range.end : range.end};
}

void AddLineRects(TextRecord& text, OffsetRange range, std::vector<Rect>& rects) {
    if (range.IsEmpty()) {
        return;
    }
    range = WidenToExtraHilite(text, range);
    ForEachLine(text, range.begin, [&](const Line& line) {
        AddLineHilite(text, line, range, rects);
        return line.end < range.end;
    });
}

/// Repaints the caret where it was and where it is.
void RepaintCaret(TextRecord& text) {
    const auto window = text.device.window;
    if (!window || text.device.canvas) {
        return;
    }
    SelectionState& selection = text.selection;
    const Rect caret = selection.pairCount == 0 ? ShownCaretPosition(text, selection.points.front()) : Rect{};
    if (const Rect before = std::exchange(selection.shownCaret, caret); before != caret) {
        InvalidateArea(text, before);
    }
    InvalidateArea(text, caret);
}

void LightCaret(TextRecord& text, bool lit) {
    text.selection.TurnCaret(lit);
    RepaintCaret(text);
}

void ReportCaret(TextRecord& text) {
    if (const auto window = text.device.window; window && !text.device.canvas && text.selection.pairCount == 0) {
        window->CaretMoved(TextToDeviceRect(text, PointCaretPosition(text, text.selection.points.front())));
    }
}

void CallActivateProcs(TextRecord& text) {
    for (const StyleRun& run : GetRunsInRange(text, RunKind::Style, {0, text.size})) {
        const StyleRecord& style = GetStyleRecord(text, run.record);
        if (style.flags.Has(StyleFlag::HasActivate) && style.procs.activate) {
            style.procs.activate(text, style, run.range, IsActive(text));
        }
    }
}

bool FlipBlinkPhase(SelectionState& selection) {
    if (PWClock::Now() - selection.lastStylesTurn < kBlinkingStylePhase) {
        return false;
    }
    selection.lastStylesTurn = PWClock::Now();
    selection.blinkingStylesLit = !selection.blinkingStylesLit;
    return true;
}

Shape Unscrolled(const TextRecord& text, Shape shape) {
    OffsetShape(shape, -text.scroll.offset);
    return shape;
}

} // namespace

Shape DefaultHiliteRegionHook(TextRecord& text, std::span<const SelectionPoint> points) {
    std::vector<Rect> rects;
    for (; points.size() >= 2; points = points.subspan(2)) {
        if (points[0].flags.Has(PointFlag::Box)) {
            const auto [top, bottom] = std::minmax(points[0].located.v, points[1].located.v);
            const auto [left, right] = std::minmax(points[0].located.h, points[1].located.h);
            rects.push_back({top, left, bottom, right});
        } else {
            const auto [begin, end] = std::minmax(points[0].offset, points[1].offset);
            AddLineRects(text, {begin, end}, rects);
        }
    }
    std::erase_if(rects, IsEmptyRect);
    return Shape(std::move(rects));
}

Shape BuildHiliteRegion(TextRecord& text) {
    const std::vector<SelectionPoint> points = text.selection.points;
    return text.hooks.hiliteRegion(text, std::span(points).first(2 * static_cast<std::size_t>(text.selection.pairCount)));
}

Shape SetRangeShapes(TextRecord& text, std::span<const OffsetRange> ranges) {
    std::vector<SelectionPoint> points;
    for (const OffsetRange range : ranges) {
        points.insert(points.end(), {{NormalizeOffset(text, range.begin)}, {NormalizeOffset(text, range.end)}});
    }
    return Unscrolled(text, text.hooks.hiliteRegion(text, points));
}

Shape SetRangeShapes(TextRecord& text) {
    return Unscrolled(text, BuildHiliteRegion(text));
}

void DrawHiliteHook(TextRecord& text, const Shape& shape) {
    if (Canvas* canvas = text.device.canvas; canvas && !IsShapeEmpty(shape)) {
        for (const Rect& rect : shape.Rects()) {
            canvas->Hilite(ToFineRect(rect), !text.attributes.Has(TextAttribute::HiliteInactive));
        }
    }
}

void CaretHookEntry(TextRecord& text, CaretVerb verb) {
    const bool wanted = text.selection.pairCount == 0 && !text.attributes.Has(TextAttribute::NoCaret);
    switch (wanted ? verb : CaretVerb::Destroy) {
    case CaretVerb::Keep:
        break;
    case CaretVerb::Locate:
        ReportCaret(text);
        break;
    case CaretVerb::Blink:
        if (!text.selection.caretLit || PWClock::Now() - text.selection.lastCaretTurn >= kShortestCaretPhase) {
            LightCaret(text, !text.selection.caretLit);
        }
        break;
    case CaretVerb::Hide:
    case CaretVerb::Destroy:
        text.attributes.Clear(TextAttribute::CaretShown);
        text.selection.caretLit = false;
        InvalidateArea(text, text.selection.shownCaret);
        break;
    default:
        text.attributes.Set(TextAttribute::CaretShown, text.device.window != nullptr);
        LightCaret(text, true);
        ReportCaret(text);
    }
}

void DrawHilite(TextRecord& text, CaretVerb verb) {
    if (IsActive(text) && text.selection.pairCount == 0) {
        text.hooks.caret(text, verb);
    }
}

void EraseSelection(TextRecord& text) {
    InvalidateArea(text, std::exchange(text.selection.shownCaret, {}));
    InvalidateArea(text, std::exchange(text.selection.shownHilite, {}));
}

void ShowSelection(TextRecord& text) {
    EraseSelection(text);
    if (text.selection.pairCount != 0) {
        // Finding out just where the hilite lies would lay out the whole selection.
        InvalidateArea(text);
        text.selection.shownHilite = GetVisibleTextRect(text);
    }
    text.hooks.caret(text, IsActive(text) && text.selection.pairCount == 0 ? CaretVerb::Refresh : CaretVerb::Destroy);
}

bool HasSelectionOrFlag(const TextRecord& text) {
    return text.selection.pairCount != 0 || text.attributes.Has(TextAttribute::CaretShown);
}

ActivateState GetActivateState(const TextRecord& text) {
    const auto stateOf = [&](TextAttribute inactive) {
        return text.attributes.Has(inactive) ? Activation::Inactive : Activation::Active;
    };
    return {stateOf(TextAttribute::HiliteInactive), stateOf(TextAttribute::CaretInactive)};
}

void SetActivateState(TextRecord& text, Activation hilite, Activation caret, bool redraw) {
    const bool wasActive = IsActive(text);
    for (const auto& [state, inactive] :
         {std::pair(hilite, TextAttribute::HiliteInactive), std::pair(caret, TextAttribute::CaretInactive)}) {
        if (state == Activation::Active || state == Activation::Inactive) {
            text.attributes.Set(inactive, state == Activation::Inactive);
        }
    }
    if (IsActive(text) != wasActive) {
        text.selection.caretLit = IsActive(text);
        CallActivateProcs(text);
    }
    if (redraw) {
        ShowSelection(text);
    }
}

void BlinkStylesHook(TextRecord& text, bool flipped) {
    if (!flipped || !(IsActive(text) || text.attributes2.Has(TextAttribute2::BlinkWhileInactive))) {
        return;
    }
    const auto blinks = [&](RecordIndex index) { return GetStyleRecord(text, index).Has(StyleAttribute::Blink); };
    if (std::ranges::any_of(text.records->styles.Indexes(), blinks)) {
        InvalidateArea(text);
    }
}

bool BlinkCaret(TextRecord& text) {
    const bool flipped = FlipBlinkPhase(text.selection);
    if (text.hooks.blink) {
        text.hooks.blink(text, flipped);
    }
    if (text.attributes.Has(kInactive | TextAttribute::NoCaret)) {
        return false;
    }
    const bool flushed = FlushTyping(text);
    DrawHilite(text, CaretVerb::Blink);
    return flushed;
}

} // namespace textengine
