#pragma once

#include "core/input/PWEvent.h"

/// Tells a text's listener what has changed. The text gives the flags their meaning.
class PWTextEvent : public PWEvent {
public:
    explicit PWTextEvent(int flags) : mFlags(flags) {}

    [[nodiscard]] int GetFlags() const { return mFlags; }

private:
    int mFlags;
};
