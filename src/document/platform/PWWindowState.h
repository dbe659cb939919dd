#pragma once

#include "core/streams/PWStreamObject.h"
#include "platform/graphics/GraphicsTypes.h"

/// The values are stored.
enum class WindowMode : std::int32_t { Normal = 1, Minimized = 2, Maximized = 3 };

/// Where a window stood, and how it was shown.
struct PWWindowState : PWStreamObject {
    PWWindowState() = default;
    PWWindowState(const PWRect& place, WindowMode shown) : rect(place), mode(shown), valid(true) {}

    void Read(PWIStream& stream) override;
    void Write(PWOStream& stream) const override;

    PWRect rect;
    WindowMode mode = WindowMode::Maximized;
    bool valid = false;
};

/// What a document stores about its window.
class PWWindow : public PWStreamObject {
public:
    [[nodiscard]] const PWWindowState& GetState() const { return mState; }
    void SetState(const PWWindowState& state) { mState = state; }

    void Read(PWIStream& stream) override { mState.Read(stream); }
    void Write(PWOStream& stream) const override { mState.Write(stream); }

private:
    PWWindowState mState;
};

/// The window of a document that has none.
class PWNullWindow : public PWWindow {};
