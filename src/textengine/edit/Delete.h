#pragma once

#include "textengine/Types.h"

namespace textengine {

/// Deletes the range, or every range of the selection, and leaves a caret.
void DeleteSelection(TextRecord& text, RangeOrSelection range = kSelection, DrawMode draw = DrawMode::None);

/// The step behind every deletion, across any number of blocks: no drawing, and no change is counted.
/// What is typed next gets the style of the first deleted character.
void DeleteRange(TextRecord& text, OffsetRange range);

/// What Backspace (`direction` -1) or Delete (1) takes at the caret: the whole character beside it, never one that is
/// hidden. Empty when there is none.
[[nodiscard]] OffsetRange GetKeyDeletionRange(TextRecord& text, Offset caret, int direction);

/// Drops the offset marks of the characters from the offset on, `count` of them: those that went in a deletion.
void RemoveMarkers(TextRecord& text, Offset offset, Offset count);

/// Tells the styles of the range that have extras that their text is about to go, or has arrived.
void CallStyleProcs(TextRecord& text, RecordMessage message, OffsetRange range);

} // namespace textengine
