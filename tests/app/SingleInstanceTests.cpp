#include "app/startup/PXSingleInstance.h"

#include <QCoreApplication>
#include <gmock/gmock.h>

#include <atomic>
#include <thread>

namespace {

using Requests = PXSingleInstance::Requests;

/// A later start hands its requests over from a thread of its own, as from a process of its own, while this one's
/// events run.
bool HandOver(PXSingleInstance& later, const Requests& requests) {
    std::atomic<bool> done = false;
    bool taken = false;
    std::thread start([&] {
        taken = later.HandOver(requests);
        done = true;
    });
    while (!done)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    start.join();
    QCoreApplication::processEvents();
    return taken;
}

// The program whose main window had closed took a later start's file and showed nothing: the start opens it itself.
TEST(SingleInstance, AProgramWithNoWindowToShowLetsTheNextStartBeFirst) {
    PXSingleInstance first;
    ASSERT_FALSE(first.HandOver({}));
    ASSERT_TRUE(first.IsFirst());
    std::vector<Requests> heard;
    bool shows = true;
    first.Listen([&](const Requests& requests) { heard.push_back(requests); }, [&] { return shows; });

    {
        PXSingleInstance second;
        EXPECT_TRUE(HandOver(second, {"Draft.pwx"}));
        EXPECT_FALSE(second.IsFirst());
    }
    EXPECT_THAT(heard, testing::ElementsAre(Requests{"Draft.pwx"}));

    shows = false;
    PXSingleInstance third;
    EXPECT_FALSE(HandOver(third, {"Draft2.pwx"}));
    EXPECT_TRUE(third.IsFirst());
    EXPECT_FALSE(first.IsFirst());
    EXPECT_THAT(heard, testing::SizeIs(1));

    // And the next start hands its file to that one.
    std::vector<Requests> heardByThird;
    third.Listen([&](const Requests& requests) { heardByThird.push_back(requests); }, [] { return true; });
    PXSingleInstance fourth;
    EXPECT_TRUE(HandOver(fourth, {"Draft3.pwx"}));
    EXPECT_THAT(heardByThird, testing::ElementsAre(Requests{"Draft3.pwx"}));
}

} // namespace
