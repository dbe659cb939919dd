#include "textengine/selection/Selection.h"

#include "textengine/TextRecord.h"
#include "textengine/characters/Boundaries.h"
#include "textengine/layout/Layout.h"
#include "textengine/model/Records.h"
#include "textengine/selection/SelectionChange.h"
#include "textengine/view/Coordinates.h"

#include <algorithm>

namespace textengine {
namespace {

/// The points that count: a caret's one, or two for each pair.
std::span<const SelectionPoint> UsedPoints(const TextRecord& text) {
    return std::span(text.selection.points).first(std::max(2 * text.selection.pairCount, 1));
}

void StorePair(TextRecord& text, const SelectionPoint& begin, const SelectionPoint& end, bool add) {
    SelectionState& selection = text.selection;
    if (add) {
        selection.points.resize(2 * static_cast<std::size_t>(selection.pairCount++));
        selection.points.insert(selection.points.end(), {begin, end});
    } else {
        selection.points = {begin, end};
        selection.pairCount = begin.offset != end.offset ? 1 : 0;
    }
    selection.rememberedPosition.reset();
    selection.TurnCaret(true);
}

void SetAnchor(SelectionState& selection, Offset offset) {
    selection.anchor = offset;
    selection.anchorUnit = {offset, offset};
}

Offset NextWordOffset(TextRecord& text, Offset from) {
    const Offset next = MoveByCluster(text, from + 1, 1);
    if (GetCharInfo(text, from, charinfo::kControl) != 0) {
        return next;
    }
    Offset offset = std::max(FindWordBounds(text, from, false, true).end, next);
    while (GetCharInfo(text, offset, charinfo::kBlank | charinfo::kControl) == charinfo::kBlank) {
        ++offset;
    }
    return MoveByCluster(text, offset, 1);
}

Offset PreviousWordOffset(TextRecord& text, Offset from) {
    Offset offset = MoveByCluster(text, from - 1, -1);
    const auto infoAt = [&](Offset at) { return GetCharInfo(text, at, charinfo::kBlank | charinfo::kControl); };
    while (offset > 0 && infoAt(offset) == charinfo::kBlank && (infoAt(offset - 1) & charinfo::kControl) == 0) {
        --offset;
    }
    return (infoAt(offset) & charinfo::kControl) != 0 ? offset : FindWordBounds(text, offset).begin;
}

/// Extending from a point that is at the edge of its line already goes on to the neighbouring line.
SelectionPoint LineEdgePoint(TextRecord& text, const SelectionPoint& from, bool toEnd, bool extend) {
    const Line line = GetPointLine(text, from);
    const auto edgeOf = toEnd ? LineEndPoint : LineStartPoint;
    if (!extend || edgeOf(line).offset != from.offset) {
        return edgeOf(line);
    }
    return edgeOf(GetLine(text, toEnd ? MoveByCluster(text, line.end, 1) : MoveByCluster(text, line.begin - 1, -1)));
}

SelectionPoint MotionTarget(TextRecord& text, CaretMotion motion, const SelectionPoint& from, bool extend) {
    switch (motion) {
    case CaretMotion::TextStart:
        return {0};
    case CaretMotion::TextEnd:
        return {text.size};
    case CaretMotion::NextWord:
        return {NextWordOffset(text, from.offset)};
    case CaretMotion::PreviousWord:
        return {PreviousWordOffset(text, from.offset)};
    default:
        return LineEdgePoint(text, from, motion == CaretMotion::LineEnd, extend);
    }
}

} // namespace

void SelectionState::TurnCaret(bool lit) {
    caretLit = lit;
    lastCaretTurn = PWClock::Now();
}

void SelectionState::ShiftOffsets(Offset offset, Offset delta) {
    const auto follow = [&](Offset& place) {
        if (place >= offset) {
            place = std::max(place + delta, offset);
        }
    };
    for (SelectionPoint& point : points) {
        follow(point.offset);
        point.flags.Clear(PointFlag::Trailing | PointFlag::Clamped);
    }
    for (Offset* place : {&anchor, &anchorUnit.begin, &anchorUnit.end, &movingUnit.begin, &movingUnit.end}) {
        follow(*place);
    }
    if (pendingCaret) {
        follow(*pendingCaret);
    }
    if (pairCount == 1 && points[0].offset == points[1].offset) {
        pairCount = 0;
    }
    if (pairCount == 0) {
        SetAnchor(*this, points.front().offset);
    }
    rememberedPosition.reset();
    TurnCaret(true);
}

Offset NormalizeOffset(const TextRecord& text, Offset offset) {
    return std::clamp(offset == kAtSelection ? text.selection.points.front().offset : offset, 0, text.size);
}

OffsetRange GetSelection(const TextRecord& text) {
    return GetSelectionEx(text).range;
}

SelectionInfo GetSelectionEx(const TextRecord& text) {
    const auto [lowest, highest] = std::ranges::minmax(UsedPoints(text), {}, &SelectionPoint::offset);
    return {{lowest.offset, highest.offset},
            highest.flags.Has(PointFlag::Clamped),
            text.selection.pendingCaret.has_value()};
}

int GetSelectionPairCount(const TextRecord& text) {
    return text.selection.pairCount;
}

std::vector<OffsetRange> GetSelectionRanges(TextRecord& text, bool keepCaret) {
    std::vector<OffsetRange> ranges;
    for (std::size_t pair = 0; std::cmp_less(pair, text.selection.pairCount); ++pair) {
        const auto ends = UsedPoints(text).subspan(2 * pair, 2);
        if (ends[0].flags.Has(PointFlag::Box)) {
            std::ranges::copy(RangesInShape(text, text.hooks.hiliteRegion(text, ends)), std::back_inserter(ranges));
        } else {
            ranges.push_back({ends[0].offset, ends[1].offset});
        }
    }
    SortRangeList(ranges);
    std::erase_if(ranges, [](OffsetRange range) { return range.IsEmpty(); });
    if (ranges.empty() && keepCaret) {
        const Offset caret = NormalizeOffset(text, kAtSelection);
        ranges.push_back({caret, caret});
    }
    return ranges;
}

OffsetRange SelectionUnitAt(TextRecord& text, Offset offset, Modifiers modifiers, bool isBegin) {
    if (modifiers.Has(Modifier::Words)) {
        const bool withBlanks = !isBegin && !text.attributes.Has(TextAttribute::WordsWithoutBlanks);
        return FindWordBounds(text, offset, isBegin, withBlanks);
    }
    if (modifiers.Has(Modifier::Paragraphs)) {
        return FindParagraphBounds(text, offset);
    }
    if (modifiers.Has(Modifier::Lines)) {
        return GetLineAtOffset(text, offset);
    }
    if (modifiers.Has(Modifier::Units)) {
        return GetUnitBounds(text, offset, isBegin);
    }
    return modifiers.Has(Modifier::StyleRuns) ? LocateStyleRun(text, offset).range : OffsetRange{offset, offset};
}

void FinishSelectionChange(TextRecord& text, Modifiers modifiers, OffsetRange asked, bool redraw) {
    RefreshInsertionStyle(text);
    if (redraw) {
        ShowSelection(text);
    }
    if (text.hooks.selectionChanged) {
        text.hooks.selectionChanged(text, modifiers, asked.begin, asked.end);
    }
}

void SetSelectionRange(TextRecord& text, Offset begin, Offset end, Modifiers modifiers, bool redraw) {
    const auto pointFor = [&](Offset given, bool isBegin) {
        SelectionPoint point{NormalizeOffset(text, given)};
        point.flags.Set(PointFlag::Clamped, end > text.size);
        if (modifiers.Has(kUnitModifiers) && !(given == kAtSelection && modifiers.Has(Modifier::Extend))) {
            const OffsetRange unit = SelectionUnitAt(text, point.offset, modifiers, isBegin);
            point.offset = isBegin ? unit.begin : unit.end;
            point.flags.Set(PointFlag::ByUnits, modifiers.Has(Modifier::Words));
        }
        return point;
    };
    const SelectionPoint first = pointFor(begin, true);
    const SelectionPoint second = pointFor(end, false);
    const bool forward = first.offset <= second.offset;
    StorePair(text, forward ? first : second, forward ? second : first, modifiers.Has(Modifier::AddPair));
    if (!modifiers.Has(Modifier::KeepAnchor) || text.selection.pairCount == 0) {
        SetAnchor(text.selection, first.offset);
    }
    FinishSelectionChange(text, modifiers, {begin, end}, redraw);
}

const SelectionPoint& MovingPoint(const TextRecord& text) {
    const auto points = UsedPoints(text).last(text.selection.pairCount == 0 ? 1 : 2);
    return points.front().offset >= text.selection.anchor ? points.back() : points.front();
}

void MoveSelectionTo(TextRecord& text, const SelectionPoint& point, bool extend, bool redraw) {
    const auto points = UsedPoints(text).last(text.selection.pairCount == 0 ? 1 : 2);
    SelectionPoint fixed = point;
    if (extend) {
        fixed = {(&MovingPoint(text) == &points.front() ? points.back() : points.front()).offset};
    }
    const bool forward = fixed.offset < point.offset;
    StorePair(text, forward ? fixed : point, forward ? point : fixed, false);
    SetAnchor(text.selection, fixed.offset);
    FinishSelectionChange(text, extend ? Modifier::Extend | Modifier::KeepAnchor : Modifiers{}, GetSelection(text),
                          redraw);
}

void SetSelection(TextRecord& text, Offset delta, Modifiers modifiers, bool redraw) {
    const OffsetRange present = GetSelection(text);
    if (text.selection.pairCount == 0) {
        SetAnchor(text.selection, present.begin);
    }
    const bool endMoves = modifiers.Has(Modifier::KeepAnchor) ? present.begin >= text.selection.anchor : delta > 0;
    const std::int64_t wanted = std::int64_t{endMoves ? present.end : present.begin} + delta;
    SelectionPoint moved{static_cast<Offset>(std::clamp<std::int64_t>(wanted, 0, text.size))};
    if (delta != 0) {
        moved.flags = delta < 0 ? PointFlag::MovedBackward : PointFlag::MovedForward;
        SkipHiddenAndClusters(text, moved);
    }
    const auto [begin, end] = std::minmax({moved.offset, endMoves ? present.begin : present.end});
    const ScopedFlag setting(text.attributes2, TextAttribute2::SettingSelection);
    SetSelectionRange(text, begin, wanted > text.size ? text.size + 1 : end, modifiers, redraw);
}

void SetSelectionList(TextRecord& text, std::span<const OffsetRange> ranges, Offset base, bool redraw) {
    SetCaretOffset(text, kAtSelection);
    for (const OffsetRange range : ranges) {
        StorePair(text, {NormalizeOffset(text, range.begin + base)}, {NormalizeOffset(text, range.end + base)},
                  ranges.size() > 1);
    }
    SetAnchor(text.selection, text.selection.points.front().offset);
    if (redraw) {
        ShowSelection(text);
    }
}

void SetCaretOffset(TextRecord& text, Offset offset) {
    SelectionState& selection = text.selection;
    offset = NormalizeOffset(text, offset);
    if (selection.pairCount != 0 || selection.points.front().offset != offset) {
        StorePair(text, {offset}, {offset}, false);
    }
    SetAnchor(selection, offset);
}

bool SkipHiddenAndClusters(TextRecord& text, SelectionPoint& point) {
    const Offset from = std::clamp(point.offset, 0, text.size);
    int direction = point.flags.Has(PointFlag::MovedBackward) ? -1 : 1;
    if (!point.flags.Has(PointFlag::MovedBackward | PointFlag::MovedForward)) {
        // Without a direction of travel, the nearer end of an object wins.
        const StyleRun run = LocateStyleRun(text, from);
        const int units = std::max(GetStyleRecord(text, run.record).UnitsPerCharacter(), 1);
        const int place = (from - run.range.begin) % units;
        direction = place > 0 && 2 * place < units ? -1 : 1;
    }
    // Hidden text that reaches back to the start leaves only the way forward.
    const Offset to = MoveByCluster(text, MoveByCluster(text, from, direction), 1);
    if (to != point.offset) {
        point.flags.Clear(PointFlag::Trailing);
    }
    return std::exchange(point.offset, to) != to;
}

void MoveCaret(TextRecord& text, CaretMotion motion, bool extend, bool redraw) {
    const SelectionPoint from = extend ? MovingPoint(text) : text.selection.points.front();
    MoveSelectionTo(text, MotionTarget(text, motion, from, extend), extend, redraw);
}

} // namespace textengine
