#include "core/input/PWKeyEvent.h"

PWKeyEvent::PWKeyEvent(PWKey key) : PWKeyEvent(false, false, false, GetCurrentTicks(), std::move(key)) {}

PWKeyEvent::PWKeyEvent(bool control, bool alt, bool shift, std::int64_t ticks, PWKey key, std::string name,
                       bool command)
    : PWEvent(control, alt, shift, ticks, std::move(name), command), mKey(std::move(key)) {
    RecordAsLastInput(PWLastInputKind::Key);
}

PWKeyEvent::PWKeyEvent(const PWKeyEvent& other)
    : PWKeyEvent(other.IsControlDown(), other.IsAltDown(), other.IsShiftDown(), other.GetTicks(), other.mKey,
                 other.GetName(), other.IsCommandDown()) {}
