#pragma once

#include "textengine/Types.h"

/// A record is prepared just before its action. Performing it reverses the action and gives the record that
/// reverses that again. A record holds the characters and formats themselves, so it fits any text with the same
/// content, and it restores the formats of every paragraph that the action touched.
namespace textengine {

enum class UndoVerb : std::int16_t {
    None = 0,
    Typing = 1,
    Backspace = 2,
    Delete = 3,
    ForwardDelete = 4,
    Paste = 5,
    Format = 6,
    Insert = 7,
    PageArea = 8,
    VisibleArea = 9,
    ExclusionArea = 10,
    DocInfo = 11,
    InsertObject = 12,
    InsertAt = 13,
};

/// What `PrepareUndo` needs to know beyond the verb.
struct UndoArgument {
    /// Delete: the range, or else the selection. InsertAt: the range that the new text will fill.
    /// InsertObject: its begin is where the object goes. Format: the range, whose paragraphs are saved at once;
    /// without one, whatever changes format before the next edit or format record.
    RangeOrSelection range{};
    Offset length = 0;                  ///< Insert: the units that will replace the selection
    const TextRecord* pasted = nullptr; ///< Paste: the text that will replace the selection
    UndoRef previous{};                 ///< Typing, Backspace, ForwardDelete: the record to continue
};

/// Null when the action will change nothing. A keystroke that goes on where `previous` left off is added to it;
/// any other keystroke gets a new record, and `previous` stays as it is.
[[nodiscard]] UndoRef PrepareUndo(TextRecord& text, UndoVerb verb, const UndoArgument& argument = {});

/// Returns the opposite record if `makeRedo`. Fails with `OutOfRange`, leaving the text as it was, when the record
/// does not fit the text.
UndoRef PerformUndo(TextRecord& text, UndoRecord& record, bool makeRedo, DrawMode draw = DrawMode::None);

/// The verb that the record was prepared with, also in its opposites; `None` for null.
[[nodiscard]] UndoVerb GetUndoVerb(const UndoRef& record);
[[nodiscard]] bool IsRedo(const UndoRecord& record);

/// The range that performing the record removes.
[[nodiscard]] OffsetRange GetUndoRange(const UndoRecord& record);
/// Announces that more units are about to be inserted at the end of that range.
void ExtendUndo(UndoRecord& record, Offset count);

[[nodiscard]] std::int32_t GetUndoUserValue(const UndoRecord& record);
void SetUndoUserValue(UndoRecord& record, std::int32_t value);

} // namespace textengine
