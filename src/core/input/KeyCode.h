#pragma once

#include <cstdint>

/// Names a key on any platform.
enum class KeyCode : std::int32_t {
    None = -1,
    /// Any key that types text.
    Character = 0x1FFFF,
    UpArrow = 0x20000,
    DownArrow,
    LeftArrow,
    RightArrow,
    Enter,
    Backspace,
    ForwardDelete,
    Tab,
    Escape,
    Home,
    End,
    PageUp,
    PageDown,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    F13,
    F14,
    F15,
    /// Reached only by name: a typed digit is a character.
    Num0,
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
};
