#pragma once

#include "core/input/PWEvent.h"
#include "core/input/PWKey.h"

/// A keystroke.
class PWKeyEvent : public PWEvent {
public:
    /// No modifiers, now.
    explicit PWKeyEvent(PWKey key);
    PWKeyEvent(bool control, bool alt, bool shift, std::int64_t ticks, PWKey key, std::string name = {},
               bool command = false);
    /// A copy is a keystroke of its own: it counts as input, and has not been handled.
    PWKeyEvent(const PWKeyEvent& other);
    PWKeyEvent& operator=(const PWKeyEvent&) = default;

    [[nodiscard]] const PWKey& GetKey() const { return mKey; }
    void SetKey(const PWKey& key) { mKey = key; }

private:
    PWKey mKey;
};
