#pragma once

class PWNotification;

/// Receives the notifications that it has registered for with PWNotificationCenter.
/// Its registrations with the default centre end with it. One whose own destruction can post notifications that it
/// observes removes them itself, first thing in its destructor.
class PWObserver {
public:
    virtual ~PWObserver();

    virtual void Notify(const PWNotification& notification) = 0;

protected:
    PWObserver() = default;
    PWObserver(const PWObserver&) = default;
    PWObserver& operator=(const PWObserver&) = default;
};
