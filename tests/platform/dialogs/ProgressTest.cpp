#include "platform/progress/PWIncrementalActionRunner.h"
#include "platform/progress/PWIncrementalActionTaker.h"
#include "platform/progress/PWProgressDialog.h"
#include "platform/progress/PWProgressUpdaterImp.h"
#include "tests/platform/support/FakePlatform.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

/// Tries to step itself from within each step, as a pumped event might.
struct CountingTaker : PWIncrementalActionTaker {
    explicit CountingTaker(int count) : count(count) {}

    int GetStepCount() override { return count; }
    void End() override { ended = true; }
    bool DoStep(int& progress) override {
        if (progress == count) {
            SetDone(true);
            return false;
        }
        EXPECT_TRUE(Step(progress));
        taken = ++progress;
        return true;
    }

    int count;
    int taken = 0;
    bool ended = false;
};

class ProgressTest : public testing::Test {
protected:
    FakePlatform platform;
    CountingTaker first{1};
    CountingTaker second{3};
};

TEST_F(ProgressTest, TheBarFollowsAllTakersToTheEnd) {
    EXPECT_EQ(PWIncrementalActionRunner("", "Working", {&first, &second}, true).Run(), PWRunResult::Completed);
    EXPECT_THAT(platform.dialogs->percents, ElementsAre(25, 25, 50, 75, 100, 100));
    EXPECT_TRUE(first.ended && second.ended);
}

TEST_F(ProgressTest, CancelStopsTheRunAndLeavesTheWorkUnfinished) {
    platform.dialogs->cancelAtPercent = 50;
    EXPECT_EQ(PWIncrementalActionRunner("", "Working", {&first, &second}, true).Run(), PWRunResult::Cancelled);
    EXPECT_EQ(second.taken, 1);
    EXPECT_FALSE(second.ended);
}

TEST_F(ProgressTest, AnEmptyRangeLeavesTheBarAlone) {
    const auto dialog = PWDialogFactory::Get().CreateProgressDialog("", false);
    dialog->SetRange(0, 0);
    dialog->Increment(1);
    dialog->SetRange(0, 50);
    dialog->SetPosition(25);
    dialog->Increment(5);
    EXPECT_THAT(platform.dialogs->percents, ElementsAre(50, 60));
}

TEST(ProgressUpdaterTest, MovesByMoreThanOnePercentAndNeverPastTheOutermostMaximum) {
    struct Display : PWProgressUpdaterImp {
        void DoStart(const std::string&, int, bool) override {}
        void DoSetPosition(int position) override { shown.push_back(position); }
        void DoStop() override {}
        std::vector<int> shown;
    } display;
    display.Stop();
    display.Start("outer", 1000, false);
    display.Start("inner", 10, false);
    for (const int value : {5, 10, 11, 21, 5000})
        display.Update(value);
    EXPECT_THAT(display.shown, ElementsAre(11, 1000));
}

} // namespace
