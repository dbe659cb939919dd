#pragma once

#include "textengine/Types.h"
#include "textengine/hooks/Procedures.h"

#include <string_view>

/// Typed characters, among which Backspace, Delete and the four arrows act as keys.
namespace textengine {

[[nodiscard]] bool IsControlKey(char16_t character);
[[nodiscard]] bool ContainsControlKey(std::u16string_view characters);

/// Types at the selection. With Modifier::Extend the arrows extend it.
void InsertKeys(TextRecord& text, std::u16string_view characters, Modifiers modifiers, DrawMode mode);
/// Moves or extends by one character or one line; the direction is -1 or 1.
void MoveCaretHorizontally(TextRecord& text, int direction, Modifiers modifiers, bool redraw);
void MoveCaretVertically(TextRecord& text, int direction, Modifiers modifiers, bool redraw);

/// Curls a straight quote: opening at the start and after a blank, otherwise closing.
[[nodiscard]] char16_t SmartQuoteHook(TextRecord& text, Offset offset, char16_t typed, CharInfo info);

} // namespace textengine
