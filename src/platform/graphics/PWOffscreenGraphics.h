#pragma once

#include "core/PWNoncopyable.h"

#include <memory>

class PWGraphics;

/// Double buffering: a bitmap of the target's size and zoom, which is copied onto the target when the scope ends.
class PWOffscreenGraphics : pw::noncopyable {
public:
    /// Throws PWGraphicsAllocationException when the bitmap cannot be made.
    explicit PWOffscreenGraphics(PWGraphics& target);
    ~PWOffscreenGraphics();

    [[nodiscard]] PWGraphics& GetGraphics() const { return *mBuffer; }

private:
    PWGraphics& mTarget;
    std::unique_ptr<PWGraphics> mBuffer;
};
