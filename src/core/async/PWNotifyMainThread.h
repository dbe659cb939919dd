#pragma once

#include "core/PWNoncopyable.h"

#include <memory>

class PWObserver;

/// Lets any thread wake an observer on the UI thread, where the notifier is made and destroyed.
/// Calls that are still on their way are dropped with it.
class PWNotifyMainThread : pw::noncopyable {
public:
    explicit PWNotifyMainThread(PWObserver& observer) : mObserver(std::make_shared<PWObserver*>(&observer)) {}

    /// Returns at once. Each call gives the observer one empty notification.
    void Notify() const;

private:
    std::shared_ptr<PWObserver*> mObserver;
};
