#pragma once

#include "core/PWNoncopyable.h"

#include <functional>

/// Shows the wait cursor for the length of a scope. Scopes nest. UI thread only.
class [[nodiscard]] PWWaitCursor : pw::noncopyable {
public:
    PWWaitCursor();
    ~PWWaitCursor();

    /// Says how the cursor is shown (true) and taken away. Without this nothing shows.
    static void SetPresenter(std::function<void(bool)> presenter);
};
