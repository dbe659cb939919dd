#pragma once

#include "textengine/hooks/Procedures.h"
#include "textengine/selection/SelectionState.h"

/// The steps that keys, the mouse and commands share in changing the selection.
namespace textengine {

/// The end of the last pair that moves when the selection is extended: the one away from the anchor.
[[nodiscard]] const SelectionPoint& MovingPoint(const TextRecord& text);
/// Puts the caret at the point or, extending, selects from the anchor to it; then finishes the change.
void MoveSelectionTo(TextRecord& text, const SelectionPoint& point, bool extend, bool redraw);
/// Renews the insertion style, shows the selection and tells the hook, with the range as it was asked for.
void FinishSelectionChange(TextRecord& text, Modifiers modifiers, OffsetRange asked, bool redraw);
/// The word, paragraph, line, unit or style run around the offset: the first that the modifiers name, if any.
[[nodiscard]] OffsetRange SelectionUnitAt(TextRecord& text, Offset offset, Modifiers modifiers, bool isBegin);

inline constexpr Modifiers kUnitModifiers =
    Modifier::Words | Modifier::Paragraphs | Modifier::Lines | Modifier::Units | Modifier::StyleRuns;

} // namespace textengine
