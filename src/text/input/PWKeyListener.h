#pragma once

class PWKeyEvent;

/// Anything that takes keys.
class PWKeyListener {
public:
    virtual ~PWKeyListener() = default;

    /// Marks the event handled if it used the key.
    virtual void HandleKeyEvent(PWKeyEvent& event) = 0;
};
