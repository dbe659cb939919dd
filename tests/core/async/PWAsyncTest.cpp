#include "core/async/DispatchPool.h"
#include "core/async/SerialWorker.h"
#include "core/errors/PWErrors.h"
#include "tests/core/support/DrivenScheduler.h"

#include <future>
#include <gmock/gmock.h>
#include <latch>

using namespace pw::async;

TEST(PWAsync, WorkComesBackToTheMainThreadInOrder) {
    DrivenScheduler scheduler;
    std::string order;
    const auto note = [&](char step) { return [&order, step] { order += IsMainThread() ? step : '!'; }; };
    RunOnMainThreadAsync(note('b'));
    RunOnMainThread(note('a'));
    RunMainLoopWhile([&](std::atomic<bool>& done) {
        RunOnMainThreadAsync(note('c'));
        RunOnMainThread(note('d'));
        done = true;
    });
    EXPECT_EQ(order, "abcd");
}

TEST(PWAsync, TheLoopEndsWhenItsWorkThrows) {
    DrivenScheduler scheduler;
    EXPECT_THROW(RunMainLoopWhile([](std::atomic<bool>&) { throw std::runtime_error("x"); }), std::runtime_error);
}

TEST(PWAsync, AWaitingWorkerIsReleasedWhenTheLoopCloses) {
    std::optional<DrivenScheduler> scheduler(std::in_place);
    const std::jthread worker([] {
        RunOnMainThread([] { FAIL(); });
        RunOnMainThread([] { FAIL(); });
    });
    scheduler.reset();
}

TEST(PWAsync, TheTaskQueueWaitsAndOtherKindsAreRefused) {
    bool ranElsewhere = false;
    DispatchAsync(TaskQueue, [&] { ranElsewhere = !IsMainThread(); });
    EXPECT_TRUE(ranElsewhere);
    EXPECT_THROW(DispatchSync(QueueKind(5), [] { FAIL(); }), std::runtime_error);
}

TEST(PWAsync, ASerialQueueKeepsItsOrderAndOutlivesAFailure) {
    std::string order;
    const auto previous = pw::SetUnhandledExceptionHandler([&](const std::exception_ptr&) { order += '!'; });
    std::promise<void> finished;
    {
        SerialDispatchQueue queue;
        queue.Dispatch([&] { order += 'a'; });
        queue.Dispatch([] { throw std::runtime_error("x"); });
        queue.Dispatch([&] { order += 'b'; });
        queue.Dispatch([&] { finished.set_value(); });
        finished.get_future().wait();
    }
    pw::SetUnhandledExceptionHandler(previous);
    EXPECT_EQ(order, "a!b");
}

TEST(PWAsync, APoolRunsThreeAtATimeAndCancelsOnlyTheRest) {
    std::latch started(DispatchPool::kUsualThreadCount);
    std::latch released(1);
    std::atomic<int> finished = 0;
    {
        DispatchPool pool;
        for (int i = 0; i < 5; ++i) {
            pool.Dispatch([&] {
                started.count_down();
                released.wait();
                ++finished;
            });
        }
        started.wait();
        pool.Cancel();
        released.count_down();
    }
    EXPECT_EQ(finished, 3);
}

TEST(PWAsync, QueuesAreFoundByTheirExactName) {
    EXPECT_EQ(GetSerialQueue("a"), GetSerialQueue("a"));
    EXPECT_NE(GetSerialQueue("a"), GetSerialQueue("A"));
}

TEST(SerialWorker, RunsItsItemsInOrderOnOneThreadAndDropsThoseNotStartedWhenDestroyed) {
    std::string order;
    std::latch running(1);
    std::latch release(1);
    std::thread::id first;
    bool sameThread = true;
    std::jthread releaser;
    {
        SerialWorker worker;
        worker.Dispatch([&] {
            first = std::this_thread::get_id();
            order += 'a';
        });
        worker.Dispatch([&] {
            sameThread = std::this_thread::get_id() == first && worker.IsWorkerThread();
            order += 'b';
            running.count_down();
            release.wait();
        });
        worker.Dispatch([&] { order += 'c'; });
        running.wait();
        EXPECT_FALSE(worker.IsWorkerThread());
        releaser = std::jthread([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            release.count_down();
        });
    }
    // The destructor waited for the running item and dropped the one after it.
    EXPECT_EQ(order, "ab");
    EXPECT_TRUE(sameThread);
}

TEST(SerialWorker, AnOwnerWhoseLastReferenceGoesWithItsOwnItemEndsWithoutWaitingForItself) {
    struct Owner {
        SerialWorker worker;
        std::promise<void>* gone = nullptr;
        ~Owner() { gone->set_value(); }
    };
    std::promise<void> gone;
    auto owner = std::make_shared<Owner>();
    owner->gone = &gone;
    std::latch holding(1);
    std::latch released(1);
    owner->worker.Dispatch([held = std::weak_ptr<Owner>(owner), &holding, &released]() {
        const auto self = held.lock();
        holding.count_down();
        released.wait();
        // The owner goes here, on its worker's thread, as this item lets go of it.
    });
    holding.wait();
    owner.reset();
    released.count_down();
    EXPECT_EQ(gone.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
}
