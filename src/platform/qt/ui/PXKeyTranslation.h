#pragma once

#include "core/input/PWKeyEvent.h"

class QKeyEvent;

/// The keystroke of a key press: a special key; with Control or Alt, the key by its capital or its native code, as
/// shortcuts name it; otherwise the text that it types. A modifier alone, or any other key, is KeyCode::None.
[[nodiscard]] PWKeyEvent MakeKeyEvent(const QKeyEvent& event);
/// The digit of the key that types the symbol with Shift ('1' for '!'), as keys are named whatever Shift does; 0 for
/// another symbol.
[[nodiscard]] char GetShiftedDigitKey(char32_t symbol);
