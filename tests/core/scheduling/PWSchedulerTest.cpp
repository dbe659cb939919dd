#include "core/scheduling/PWScheduler.h"

#include "core/errors/PWException.h"
#include "core/scheduling/PWDelayedEventQueueMgr.h"
#include "core/scheduling/PWIdleHandler.h"
#include "core/scheduling/PWTimeHandler.h"
#include "tests/core/support/DrivenScheduler.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::Pair;

namespace {

/// Every kind of scheduled work in one: it notes when it ran, counted from its making.
struct Work : PWPeriodicAction, PWTimeHandler {
    void PerformAction() override {
        runs.push_back(PWClock::Now() - start);
        if (reaction)
            std::exchange(reaction, nullptr)();
    }
    void HandleTime() override { PerformAction(); }
    bool WantsIdleTime() const override {
        ++asked;
        return wantsIdleTime;
    }

    PWTicks start = PWClock::Now();
    std::vector<PWTicks> runs;
    std::function<void()> reaction;
    bool wantsIdleTime = true;
    mutable int asked = 0;
};

struct PWSchedulerTest : testing::Test {
    DrivenScheduler scheduler;
    PWPeriodicActionFactory& factory = *PWPeriodicActionFactory::GetInstance();
    Work work, other;
};

} // namespace

TEST_F(PWSchedulerTest, TimersIgnoreInputAndStopWithTheirInvoker) {
    auto repeating = factory.CreateTimerInvoker(&work, 3);
    auto once = factory.CreateOneShotTimerInvoker(&other, 700);
    other.reaction = [&] { once.reset(), repeating.reset(); };
    scheduler.Advance(400);
    scheduler.NoteInput();
    scheduler.Advance(5000);
    EXPECT_THAT(work.runs, ElementsAre(333, 666));
    EXPECT_THAT(other.runs, ElementsAre(700));
}

TEST_F(PWSchedulerTest, ARepeatingIdleActionSkipsMissedRunsAndSleepsWhenItWantsNothing) {
    const auto invoker = factory.CreatePeriodicIdleInvoker(&work, 5);
    for (const PWTicks step : {150, 60, 240, 550}) {
        PWClock::Advance(step);
        PWScheduler::Get().RunIdleInvokers();
    }
    scheduler.Advance(250);
    scheduler.NoteInput();
    scheduler.Advance(200);
    EXPECT_THAT(work.runs, ElementsAre(210, 450, 1000, 1200, 1450));
    work.wantsIdleTime = false;
    EXPECT_TRUE(scheduler.IsAsleep());
}

// An action may take some work to say whether it wants time, as spelling does to find what is in view, and every
// turn of the loop runs the idle invokers.
TEST_F(PWSchedulerTest, AnIdleActionIsAskedWhetherItWantsTimeOnlyWhenItIsDueOrTheWakeUpIsSought) {
    const auto invoker = factory.CreatePeriodicIdleInvoker(&work, 5);
    PWClock::Advance(100);
    PWScheduler::Get().RunIdleInvokers();
    EXPECT_EQ(work.asked, 0);
    EXPECT_EQ(PWScheduler::Get().GetIdleDeadline(), PWDeadline(work.start + 200));
    EXPECT_EQ(work.asked, 1);
    work.wantsIdleTime = false;
    EXPECT_EQ(PWScheduler::Get().GetIdleDeadline(), std::nullopt);
    PWClock::Advance(150);
    PWScheduler::Get().RunIdleInvokers();
    EXPECT_EQ(work.asked, 3);
    EXPECT_TRUE(work.runs.empty());
    // The run at 200 that it did not want is gone: wanting time again at 250 waits for the one at 400.
    work.wantsIdleTime = true;
    EXPECT_EQ(PWScheduler::Get().GetIdleDeadline(), PWDeadline(work.start + 400));
}

TEST_F(PWSchedulerTest, AOneShotIdleActionRunsOnceInEachIdlePeriod) {
    const auto invoker = factory.CreateOneShotIdleInvoker(&work, 500);
    scheduler.Advance(2000);
    EXPECT_TRUE(scheduler.IsAsleep());
    scheduler.NoteInput();
    scheduler.Advance(2000);
    EXPECT_THAT(work.runs, ElementsAre(500, 2500));

    // Made 300 ms into an idle period, it counts the idleness from the period's start, not from its making.
    scheduler.NoteInput();
    scheduler.Advance(300);
    const auto late = factory.CreateOneShotIdleInvoker(&other, 500);
    scheduler.Advance(1000);
    EXPECT_THAT(other.runs, ElementsAre(4500));
}

// The window that is about to be painted holds the idle work: none of it falls due, timers run on, and what fell due
// meanwhile runs at once when the hold ends, the idle period having gone on.
TEST_F(PWSchedulerTest, HeldIdleWorkWaitsForTheLastHoldAndTimersDoNot) {
    const auto idle = factory.CreatePeriodicIdleInvoker(&work, 5);
    const auto timer = factory.CreateTimerInvoker(&other, 10);
    PWScopedHandler first = PWScheduler::Get().HoldIdleWork();
    PWScopedHandler second = PWScheduler::Get().HoldIdleWork();
    scheduler.Advance(150);
    first.Reset();
    scheduler.Advance(150);
    EXPECT_TRUE(work.runs.empty());
    EXPECT_EQ(other.runs.size(), 3U);
    second.Reset();
    scheduler.Advance(0);
    EXPECT_THAT(work.runs, ElementsAre(300));
}

TEST_F(PWSchedulerTest, ALoopInsideAnActionDoesNotEnterItAgain) {
    const auto invoker = factory.CreateTimerInvoker(&work, 10);
    work.reaction = [&] { scheduler.Advance(1000); };
    scheduler.Advance(100);
    EXPECT_THAT(work.runs, ElementsAre(100));
}

TEST_F(PWSchedulerTest, ATimeHandlerMayRescheduleItselfAndUnscheduleOthers) {
    PWTimeHandler::Schedule(&work, work.start + 100);
    PWTimeHandler::Schedule(&work, work.start + 250);
    PWTimeHandler::Schedule(&other, work.start + 250);
    work.reaction = [&] {
        PWTimeHandler::Schedule(&work, PWClock::Now() + 250);
        PWTimeHandler::Unschedule(&other);
    };
    scheduler.Advance(2000);
    EXPECT_THAT(work.runs, ElementsAre(250, 500));
    EXPECT_TRUE(other.runs.empty());
    EXPECT_FALSE(PWTimeHandler::RunDueHandlers());
}

TEST_F(PWSchedulerTest, ARepeatingTimeHandlerWaitsForAPauseInTheInput) {
    PWTimeHandler::SetEntry(&work, work.start + 5000, 1000, 2000);
    scheduler.Advance(4300);
    scheduler.NoteInput();
    scheduler.Advance(3000);
    PWTimeHandler::RestartPeriods();
    scheduler.Advance(1000);
    EXPECT_THAT(work.runs, ElementsAre(6300, 7000, 8300));
}

TEST_F(PWSchedulerTest, FailingHandlersAreLabelledAndDoNotStopTheOthersForGood) {
    const auto failure = [&]() -> std::pair<int, std::string> {
        try {
            scheduler.Advance();
        } catch (const PWException& exception) {
            return {exception.GetCode(), exception.GetMessage()};
        }
        return {};
    };
    struct Failing : PWIdleHandler {
        void DoIdle() override { throw 1; }
    } failing;
    work.reaction = [] { throw std::runtime_error("x"); };
    PWTimeHandler::Schedule(&work, work.start);
    PWTimeHandler::Schedule(&other, work.start);
    EXPECT_THAT(failure(), Pair(5001, "Time handler exception: x"));
    EXPECT_THAT(failure(), Pair(5002, "Idle handler unknown exception"));
    EXPECT_EQ(other.runs.size(), 1U);
    EXPECT_TRUE(scheduler.IsAsleep());
}

namespace {

template <typename Queue>
struct Event : PWDelayedEvent {
    Event(std::string queue, double delay, Work& toRun) : PWDelayedEvent(std::move(queue), delay), work(toRun) {}
    void Fire() override { work.PerformAction(); }
    std::unique_ptr<PWDelayedEventQueue> CreateQueue() const override { return std::make_unique<Queue>(); }
    Work& work;
};

/// When the events of one queue fire.
template <typename Queue>
std::vector<PWTicks> FiringTimes(std::initializer_list<double> delays) {
    DrivenScheduler scheduler;
    Work work;
    PWDelayedEventQueueMgr manager;
    std::unique_ptr<PWDelayedEvent> event = std::make_unique<Event<Queue>>("Removed", 0.05, work);
    manager.AddEvent(event);
    for (const double delay : delays)
        manager.AddEvent(event = std::make_unique<Event<Queue>>("Kept", delay, work));
    manager.RemoveQueue("Removed");
    scheduler.Advance(1000);
    return work.runs;
}

} // namespace

TEST(PWDelayedEventQueueMgr, EachKindOfQueueKeepsItsOwnEvents) {
    EXPECT_THAT(FiringTimes<PWDelayedEventQueue>({0.5, 0.1, 0}), ElementsAre(0, 500, 500));
    EXPECT_THAT(FiringTimes<PWDelayedOneEventQueue>({0.5, 0.1}), ElementsAre(500));
    EXPECT_THAT(FiringTimes<PWDelayedOneAndReplaceEventQueue>({0.1, 0.5}), ElementsAre(500));
}
