#include "core/async/JoinOrDetach.h"

#include <future>
#include <gtest/gtest.h>

using pw::async::JoinOrDetach;

TEST(JoinOrDetach, WaitsForAnotherThreadAndLeavesOneThatIsNotRunning) {
    bool finished = false;
    std::thread other([&] { finished = true; });
    EXPECT_FALSE(JoinOrDetach(other));
    EXPECT_TRUE(finished);
    EXPECT_FALSE(other.joinable());
    EXPECT_FALSE(JoinOrDetach(other));
}

TEST(JoinOrDetach, AThreadThatEndsItsOwnHandleRunsOnDetached) {
    std::thread own;
    std::promise<void> handed;
    std::promise<bool> detached;
    own = std::thread([&, go = handed.get_future()] {
        go.wait();
        detached.set_value(JoinOrDetach(own));
    });
    handed.set_value();
    std::future<bool> answer = detached.get_future();
    EXPECT_TRUE(answer.get());
    EXPECT_FALSE(own.joinable());
}
