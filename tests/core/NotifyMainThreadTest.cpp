#include "core/async/PWNotifyMainThread.h"
#include "tests/core/support/DrivenScheduler.h"
#include "tests/core/support/NotificationLog.h"

#include <gtest/gtest.h>
#include <thread>

TEST(NotifyMainThread, CallsArriveLaterUnlessTheNotifierHasGone) {
    DrivenScheduler scheduler;
    NotificationLog log({});
    {
        const PWNotifyMainThread notifier(log);
        notifier.Notify();
        std::thread([&] { notifier.Notify(); }).join();
        EXPECT_EQ(log.names.size(), 0U);
        scheduler.Advance();
        notifier.Notify();
    }
    scheduler.Advance();
    EXPECT_EQ(log.names.size(), 2U);
}
