#pragma once

#include "core/PWNoncopyable.h"

/// Gives a test empty preferences, held in memory, that no other test sees.
class ScopedPreferences : pw::noncopyable {
public:
    ScopedPreferences();
    ~ScopedPreferences();
};
