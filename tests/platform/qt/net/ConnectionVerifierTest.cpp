#include "platform/qt/net/PXInternetConnectionVerifier.h"
#include "tests/core/support/DrivenScheduler.h"
#include "tests/core/support/NotificationLog.h"

#include <gtest/gtest.h>

namespace {

struct SwitchedVerifier : PXInternetConnectionVerifier {
    [[nodiscard]] bool CheckConnection() const override { return online; }
    bool online = true;
};

TEST(ConnectionVerifier, ALostConnectionIsAnnouncedOncePerStart) {
    constexpr PWTicks kSeveralChecks = 100'000;
    DrivenScheduler scheduler;
    const NotificationLog log{notifications::kNoNetworkConnection};
    SwitchedVerifier verifier;
    scheduler.Advance(kSeveralChecks);
    EXPECT_EQ(log.names.size(), 0U);

    verifier.online = false;
    scheduler.Advance(kSeveralChecks);
    EXPECT_EQ(log.names.size(), 1U);

    verifier.StartCheck();
    scheduler.Advance(kSeveralChecks);
    EXPECT_EQ(log.names.size(), 2U);
}

} // namespace
