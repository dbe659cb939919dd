#pragma once

#include "textengine/Types.h"
#include "textengine/geometry/Shape.h"
#include "textengine/hooks/HookSet.h"
#include "textengine/selection/SelectionState.h"

#include <optional>
#include <span>
#include <vector>

/// Reading, setting and showing the selection. With `redraw`, the window is told what has to be painted again.
namespace textengine {

struct SelectionInfo {
    OffsetRange range;
    /// The end was asked for beyond the text.
    bool clamped = false;
    bool pendingCaret = false;
};

/// -1 stands for the caret; anything else is limited to the text.
[[nodiscard]] Offset NormalizeOffset(const TextRecord& text, Offset offset);

/// From the lowest to the highest offset of all pairs.
[[nodiscard]] OffsetRange GetSelection(const TextRecord& text);
[[nodiscard]] SelectionInfo GetSelectionEx(const TextRecord& text);
[[nodiscard]] int GetSelectionPairCount(const TextRecord& text);
/// The selected ranges in order, a box as one for each of its lines. A caret gives none unless it is to be kept.
[[nodiscard]] std::vector<OffsetRange> GetSelectionRanges(TextRecord& text, bool keepCaret = false);

void SetSelectionRange(TextRecord& text, Offset begin, Offset end, Modifiers modifiers = {}, bool redraw = false);
/// Moves one end of the selection by a number of characters.
void SetSelection(TextRecord& text, Offset delta, Modifiers modifiers = {}, bool redraw = false);
/// Makes each range, moved by the base, a pair.
void SetSelectionList(TextRecord& text, std::span<const OffsetRange> ranges, Offset base = 0, bool redraw = false);
/// Only places the caret: nothing is drawn or told, and the insertion style stays.
void SetCaretOffset(TextRecord& text, Offset offset);
/// Moves a point off hidden text and out of the middle of a character; true when it moved.
bool SkipHiddenAndClusters(TextRecord& text, SelectionPoint& point);

enum class CaretMotion { TextStart = 0, TextEnd = 1, LineStart = 2, LineEnd = 3, NextWord = 4, PreviousWord = 5 };
void MoveCaret(TextRecord& text, CaretMotion motion, bool extend, bool redraw);

/// One step of clicking and dragging, at a point of the device. Returns what a clicked object answered, the
/// complement of the begin of a clicked hot range, or 0.
int TrackMouseSelection(TextRecord& text, Point point, MousePhase phase, Modifiers modifiers = {},
                        bool autoscroll = false);

enum class Activation { Unchanged = 0, Active = 1, Inactive = 2 };
struct ActivateState {
    Activation hilite;
    Activation caret;
};
[[nodiscard]] ActivateState GetActivateState(const TextRecord& text);
void SetActivateState(TextRecord& text, Activation hilite, Activation caret, bool redraw);

/// Passes a verb to the caret hook, when the text is active and its selection is a caret.
void DrawHilite(TextRecord& text, CaretVerb verb);
/// Has the window repaint where the selection last showed and where it is now, and lights the caret.
void ShowSelection(TextRecord& text);
/// Has the window repaint where the selection last showed.
void EraseSelection(TextRecord& text);
[[nodiscard]] bool HasSelectionOrFlag(const TextRecord& text);
/// Turns the caret on or off; call it at the blinking rate. True when waiting characters were inserted.
bool BlinkCaret(TextRecord& text);

/// The hilite area of the ranges or of the selection, less the scroll position.
[[nodiscard]] Shape SetRangeShapes(TextRecord& text, std::span<const OffsetRange> ranges);
[[nodiscard]] Shape SetRangeShapes(TextRecord& text);
/// The hilite area of the selection, in text coordinates.
[[nodiscard]] Shape BuildHiliteRegion(TextRecord& text);

[[nodiscard]] Shape DefaultHiliteRegionHook(TextRecord& text, std::span<const SelectionPoint> points);
void DrawHiliteHook(TextRecord& text, const Shape& shape);
void CaretHookEntry(TextRecord& text, CaretVerb verb);
void BlinkStylesHook(TextRecord& text, bool flipped);

} // namespace textengine
