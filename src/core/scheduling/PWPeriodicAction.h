#pragma once

#include "core/PWAbstractSingleton.h"

#include <functional>
#include <memory>
#include <utility>

/// Recurring or deferred work on the UI thread. An invoker from PWPeriodicActionFactory decides when it runs.
class PWPeriodicAction {
public:
    virtual ~PWPeriodicAction() = default;

    virtual void PerformAction() = 0;
    /// Asked for repeating idle invokers, and often: keep it cheap. While it is true the program keeps waking up,
    /// so answer false when there is nothing to do.
    [[nodiscard]] virtual bool WantsIdleTime() const { return true; }
};

/// A function as an action. Once it has answered false it is not called again.
class PWPeriodicFunction final : public PWPeriodicAction {
public:
    explicit PWPeriodicFunction(std::function<bool()> function) : mFunction(std::move(function)) {}

    void PerformAction() override {
        if (mActive && mFunction)
            mActive = mFunction();
    }
    [[nodiscard]] bool WantsIdleTime() const override { return mActive; }

private:
    std::function<bool()> mFunction;
    bool mActive = true;
};

/// Keeps an action scheduled for as long as it lives. The action outlives it, and may destroy it while running.
class PWPeriodicActionInvoker {
public:
    virtual ~PWPeriodicActionInvoker() = default;
};

/// Makes invokers, which PWScheduler runs. Rates are calls per second, delays milliseconds.
class PWPeriodicActionFactory : public PWAbstractSingleton<PWPeriodicActionFactory> {
public:
    using Invoker = std::unique_ptr<PWPeriodicActionInvoker>;

    virtual ~PWPeriodicActionFactory() = default;

    [[nodiscard]] virtual Invoker CreateTimerInvoker(PWPeriodicAction* action, double rate);
    [[nodiscard]] virtual Invoker CreateOneShotTimerInvoker(PWPeriodicAction* action, int delay);
    /// Runs at that rate while the user is idle and the action wants idle time.
    [[nodiscard]] virtual Invoker CreatePeriodicIdleInvoker(PWPeriodicAction* action, double rate);
    /// Runs once in every idle period that lasts for the delay, counted from its creation at the earliest.
    [[nodiscard]] virtual Invoker CreateOneShotIdleInvoker(PWPeriodicAction* action, int delay);
};
