#pragma once

#include "platform/desktop/PWDesktopNotifications.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

using GDBusConnection = struct _GDBusConnection;
using GDBusMessage = struct _GDBusMessage;

/// Plays the desktop's notification service at the far end of a private connection. `bus` is the program's end;
/// the desktop answers every call, keeps each as its name and printed arguments, and numbers each toast `kToastId`.
class FakeNotificationDesktop {
public:
    static constexpr std::uint32_t kToastId = 7;

    FakeNotificationDesktop();
    ~FakeNotificationDesktop();
    FakeNotificationDesktop(const FakeNotificationDesktop&) = delete;
    FakeNotificationDesktop& operator=(const FakeNotificationDesktop&) = delete;

    /// The program's notifications, over the connection to this desktop.
    [[nodiscard]] std::unique_ptr<PWDesktopNotifications> MakeNotifications() const;
    /// The writer clicks the toast of that number.
    void Click(std::uint32_t id);
    /// The calls so far; they arrive on the connection's own thread.
    [[nodiscard]] std::vector<std::string> Calls() const;

    GDBusConnection* bus;

private:
    static GDBusMessage* Answer(GDBusConnection* connection, GDBusMessage* message, int incoming, void* self);

    GDBusConnection* mDesktop;
    mutable std::mutex mLock;
    std::vector<std::string> mCalls;
};
