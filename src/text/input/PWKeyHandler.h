#pragma once

/// What one keystroke is to do in a pane.
class PWKeyHandler {
public:
    virtual ~PWKeyHandler() = default;

    /// True when the key was used.
    virtual bool HandleKey() = 0;
};
