#pragma once

#include <functional>

/// Runs an action, at most once, when its scope ends. A standard exception from the action is
/// written to standard error and goes no further.
class [[nodiscard]] PWScopedHandler {
public:
    using Action = std::function<void()>;

    PWScopedHandler() = default;
    explicit PWScopedHandler(Action onExit);
    /// Runs `onEntry` at once; if that throws, `onExit` never runs.
    PWScopedHandler(const Action& onEntry, Action onExit);
    PWScopedHandler(PWScopedHandler&& other) noexcept;
    /// The action held so far is dropped without being run.
    PWScopedHandler& operator=(PWScopedHandler&& other) noexcept;
    ~PWScopedHandler();

    /// Runs the action now rather than at the end of the scope.
    void Reset();
    /// Drops the action without running it.
    void Clear() { mHandler = nullptr; }
    [[nodiscard]] bool IsClear() const { return !mHandler; }

private:
    Action mHandler;
};
