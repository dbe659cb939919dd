// Selecting with the mouse. While a drag lasts, the last pair's first point is its anchor and the second one moves.

#include "textengine/TextRecord.h"
#include "textengine/edit/Insert.h"
#include "textengine/geometry/Geometry.h"
#include "textengine/model/Runs.h"
#include "textengine/selection/Selection.h"
#include "textengine/selection/SelectionChange.h"
#include "textengine/view/Coordinates.h"

#include <algorithm>
#include <bit>

namespace textengine {
namespace {

int DirectionOutside(int value, int low, int high) {
    return value < low ? 1 : value >= high ? -1 : 0;
}

/// Scrolls towards a point outside the view. In a direction that may not scroll, the point is pulled inside instead.
Point Autoscroll(TextRecord& text, Point point) {
    const Rect view = GetVisibleDeviceRect(text);
    if (text.attributes2.Has(TextAttribute2::NoHorizontalScroll)) {
        point.h = std::max(std::min(point.h, view.right - 1), view.left);
    }
    if (text.attributes2.Has(TextAttribute2::NoVerticalScroll)) {
        point.v = std::max(std::min(point.v, view.bottom - 1), view.top);
    }
    if (!PointInRect(point, view) && text.hooks.autoscroll) {
        text.hooks.autoscroll(text, DirectionOutside(point.h, view.left, view.right),
                              DirectionOutside(point.v, view.top, view.bottom));
    }
    return point;
}

/// A drag that starts in a confining style stays within the neighbouring runs that confine too.
Offset ConfineDrag(const TextRecord& text, Offset offset) {
    const auto confines = [&](Offset at) { return GetStyleRecordAt(text, at).flags.Has(StyleFlag::ConfinesDrag); };
    if (!confines(text.selection.anchor)) {
        return offset;
    }
    OffsetRange range = LocateStyleRun(text, text.selection.anchor).range;
    while (range.begin > 0 && confines(range.begin - 1)) {
        range.begin = LocateStyleRun(text, range.begin - 1).range.begin;
    }
    while (range.end < text.size && confines(range.end)) {
        range.end = LocateStyleRun(text, range.end).range.end;
    }
    return std::clamp(offset, range.begin, range.end);
}

Offset CharacterUnder(TextRecord& text, Point point) {
    return text.hooks.pointToOffset(text, point, true, true).offset;
}

/// The one unit that the modifiers, or the style under the mouse, ask to select by; none when they name several.
Modifiers UnitToSelect(const TextRecord& text, Modifiers modifiers, Offset character) {
    Modifiers unit = modifiers & kUnitModifiers;
    if (character < text.size && GetStyleRecordAt(text, character).flags.Has(StyleFlag::KeepTogether)) {
        unit.Set(Modifier::StyleRuns);
    }
    if (unit != Modifiers(Modifier::StyleRuns)) {
        unit.Clear(Modifier::StyleRuns);
    }
    return std::has_single_bit(unit.ToBits()) ? unit : Modifiers{};
}

void BeginPair(SelectionState& selection, const SelectionPoint& point, OffsetRange unit, bool add) {
    selection.points.resize(add ? 2 * static_cast<std::size_t>(selection.pairCount) : 0);
    selection.points.insert(selection.points.end(), 2, point);
    selection.anchor = point.offset;
    selection.anchorUnit = unit;
}

/// Selects from the anchor's unit to the unit at the point, both whole.
void SelectAtPoint(TextRecord& text, SelectionPoint point, Modifiers modifiers, bool extend) {
    SelectionState& selection = text.selection;
    const Offset character = CharacterUnder(text, point.located);
    const Modifiers unit = UnitToSelect(text, modifiers, character);
    selection.movingUnit = SelectionUnitAt(text, unit.Any() ? character : point.offset, unit, false);
    point.flags.Clear(PointFlag::OnObject);
    point.flags.Set(PointFlag::ByUnits, unit.Any());
    point.flags.Set(PointFlag::Box, modifiers.Has(Modifier::Box));
    point.flags.Set(PointFlag::BoxByUnits, modifiers.HasAll(Modifier::Box | Modifier::Units));
    if (!extend) {
        BeginPair(selection, point, selection.movingUnit, modifiers.Has(Modifier::AddPair));
    }

    SelectionPoint& fixed = selection.points.end()[-2];
    const bool backward = selection.movingUnit.begin < selection.anchorUnit.begin;
    selection.anchor = backward ? selection.anchorUnit.end : selection.anchorUnit.begin;
    point.offset = backward ? selection.movingUnit.begin : std::max(selection.movingUnit.end, selection.anchorUnit.end);
    fixed = {selection.anchor, point.flags, fixed.located};
    selection.points.back() = point;
    const bool isCaret = selection.points.size() == 2 && fixed.offset == point.offset;
    selection.pairCount = isCaret ? 0 : static_cast<int>(selection.points.size() / 2);
}

/// Drops the pairs that select nothing and puts the lower end of each first.
void FinishDrag(SelectionState& selection) {
    std::vector<SelectionPoint> kept;
    for (std::size_t index = 0; std::cmp_less(index, 2 * selection.pairCount); index += 2) {
        const auto [low, high] = std::ranges::minmax(selection.points[index], selection.points[index + 1], {},
                                                     &SelectionPoint::offset);
        if (low.offset != high.offset) {
            kept.insert(kept.end(), {low, high});
        }
    }
    selection.pairCount = static_cast<int>(kept.size() / 2);
    selection.points = kept.empty() ? std::vector(2, selection.points.front()) : kept;
}

/// Offers a step of the mouse to the object that the button went down on.
int OfferToObject(TextRecord& text, MousePhase phase, Modifiers modifiers, Point point) {
    const Offset offset = std::min(*text.selection.trackedObject, text.size);
    // The procedure may change the text, and with it the pool that holds the style.
    const StyleRecord style = GetStyleRecordAt(text, offset);
    const int result = style.procs.click ? style.procs.click(text, style, {phase, modifiers, offset, point}) : 0;
    if (result == 0 || phase == MousePhase::Up) {
        text.selection.trackedObject.reset();
    }
    return result;
}

int OfferToHotRanges(TextRecord& text, MousePhase phase, Modifiers modifiers) {
    for (const HotRangeList* list : {&text.sourceRanges, &text.targetRanges}) {
        if (const HotRange* found = HotRangeAt(*list, GetSelection(text).begin)) {
            const HotRange hotRange = *found;
            const HotRangeVerb click = modifiers.Has(Modifier::Words) ? HotRangeVerb::DoubleClick : HotRangeVerb::Click;
            if (hotRange.procedure) {
                hotRange.procedure(text, hotRange, phase == MousePhase::Up ? HotRangeVerb::MouseUp : click);
            }
            return ~hotRange.range.begin;
        }
    }
    return 0;
}

SelectionPoint PointUnder(TextRecord& text, Point point, Modifiers modifiers) {
    return text.hooks.pointToOffset(text, point, modifiers.Has(Modifier::Units | Modifier::FloorHit), true);
}

int PressButton(TextRecord& text, Point place, Modifiers modifiers) {
    SelectionState& selection = text.selection;
    text.attributes2.Set(TextAttribute2::Dragging);
    selection.pendingCaret.reset();
    selection.trackedObject.reset();
    if (selection.pairCount == 0) {
        SetCaretOffset(text, kAtSelection);
    }
    const SelectionPoint point = PointUnder(text, place, modifiers);
    if (point.flags.Has(PointFlag::OnObject) && !modifiers.Has(Modifier::Extend)) {
        selection.trackedObject = CharacterUnder(text, place);
        SetCaretOffset(text, *selection.trackedObject);
        if (const int result = OfferToObject(text, MousePhase::Down, modifiers, place); result != 0) {
            return result;
        }
    }
    SelectAtPoint(text, point, modifiers, modifiers.Has(Modifier::Extend));
    return 0;
}

int Drag(TextRecord& text, Point place, Modifiers modifiers) {
    if (text.selection.trackedObject) {
        if (const int result = OfferToObject(text, MousePhase::Moved, modifiers, place); result != 0) {
            return result;
        }
    }
    if (const auto pending = std::exchange(text.selection.pendingCaret, std::nullopt)) {
        SetCaretOffset(text, *pending);
    }
    SelectionPoint point = PointUnder(text, place, modifiers);
    point.offset = ConfineDrag(text, point.offset);
    SelectAtPoint(text, point, modifiers, true);
    return 0;
}

int ReleaseButton(TextRecord& text, Point place, Modifiers modifiers) {
    text.attributes2.Clear(TextAttribute2::Dragging);
    const int result = text.selection.trackedObject ? OfferToObject(text, MousePhase::Up, modifiers, place) : 0;
    FinishDrag(text.selection);
    return result;
}

} // namespace

int TrackMouseSelection(TextRecord& text, Point point, MousePhase phase, Modifiers modifiers, bool autoscroll) {
    FlushTyping(text);
    if (phase == MousePhase::Moved && autoscroll && !text.selection.trackedObject) {
        point = Autoscroll(text, point);
    }
    const auto step = phase == MousePhase::Down ? PressButton : phase == MousePhase::Moved ? Drag : ReleaseButton;
    int result = step(text, DeviceToTextPoint(text, point), modifiers);
    text.selection.rememberedPosition.reset();

    if (text.hooks.selectionTracked) {
        text.hooks.selectionTracked(text, phase, modifiers, result);
    }
    if (result == 0 && phase != MousePhase::Moved) {
        result = OfferToHotRanges(text, phase, modifiers);
    }
    const Offset reached = MovingPoint(text).offset;
    FinishSelectionChange(text, modifiers, {reached, reached}, true);
    return result;
}

} // namespace textengine
