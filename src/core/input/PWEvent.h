#pragma once

#include <cstdint>
#include <string>

enum class PWLastInputKind { Plain = 0, Mouse = 1, Key = 2 };

/// An input event, with the modifiers that were held. Ticks are milliseconds of the program's monotonic clock.
/// Making one counts as user input for autosave and the time handlers, so do it on the main thread only.
class PWEvent {
public:
    /// No modifiers, now.
    PWEvent();
    PWEvent(bool control, bool alt, bool shift, std::int64_t ticks, std::string name = {}, bool command = false);
    virtual ~PWEvent() = default;

    [[nodiscard]] bool IsControlDown() const { return mControl; }
    [[nodiscard]] bool IsAltDown() const { return mAlt; }
    [[nodiscard]] bool IsShiftDown() const { return mShift; }
    [[nodiscard]] bool IsCommandDown() const { return mCommand; }
    [[nodiscard]] std::int64_t GetTicks() const { return mTicks; }
    /// Empty, unless the event replays a collaborator's keystroke.
    [[nodiscard]] const std::string& GetName() const { return mName; }
    [[nodiscard]] bool IsHandled() const { return mHandled; }
    void SetHandled() { mHandled = true; }

    [[nodiscard]] static std::int64_t GetCurrentTicks();
    [[nodiscard]] static std::int64_t GetLastInputTicks();
    /// Changes neither the kind of the last input nor the seconds since it.
    static void SetLastInputTicks(std::int64_t ticks);
    [[nodiscard]] static std::int64_t GetSecondsSinceLastInput();
    [[nodiscard]] static PWLastInputKind GetLastInputKind();

    /// While one lives, events are made on behalf of someone else, another writer whose keys are replayed, and are
    /// not this user's input: the time handlers that wait for a pause in the input do not wait for them.
    class [[nodiscard]] NotInputScope {
    public:
        NotInputScope();
        ~NotInputScope();
        NotInputScope(const NotInputScope&) = delete;
        NotInputScope& operator=(const NotInputScope&) = delete;
    };

protected:
    void RecordAsLastInput(PWLastInputKind kind) const;

private:
    bool mControl;
    bool mAlt;
    bool mShift;
    bool mCommand;
    bool mHandled = false;
    std::int64_t mTicks;
    std::string mName;
};
