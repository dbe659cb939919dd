#include "platform/qt/PXEventLoop.h"

#include "core/errors/PWErrors.h"
#include "core/scheduling/PWPeriodicAction.h"
#include "core/scheduling/PWScheduler.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QTest>
#include <gmock/gmock.h>

namespace {

struct PXEventLoopTest : testing::Test {
    /// An action that notes its letter and ends a loop.
    PWPeriodicFunction Ending(QEventLoop& ended, char letter) {
        return PWPeriodicFunction([this, &ended, letter] {
            order += letter;
            ended.quit();
            return false;
        });
    }

    PXEventLoop eventLoop;
    PWPeriodicActionFactory& factory = *PWPeriodicActionFactory::GetInstance();
    QEventLoop loop;
    std::string order;
};

} // namespace

TEST_F(PXEventLoopTest, RunsWhatIsDueReportsFailuresAndThenSleeps) {
    const auto previous = pw::SetUnhandledExceptionHandler([&](const std::exception_ptr&) { order += '!'; });
    PWPeriodicFunction failing([]() -> bool { throw std::runtime_error("x"); });
    PWPeriodicFunction last = Ending(loop, 'i');
    const auto timer = factory.CreateOneShotTimerInvoker(&failing, 0);
    const auto failingIdle = factory.CreateOneShotIdleInvoker(&failing, 5);
    const auto idle = factory.CreateOneShotIdleInvoker(&last, 20);
    pw::async::RunOnMainThreadAsync([] { throw 1; });
    loop.exec();
    pw::SetUnhandledExceptionHandler(previous);
    EXPECT_EQ(order, "!!!i");

    int wakings = 0;
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, &loop,
                     [&] { ++wakings; });
    QTimer::singleShot(100, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_LT(wakings, 10);
}

TEST_F(PXEventLoopTest, UnderADialogTimersRunAndIdleWorkWaits) {
    QEventLoop dialog;
    PWPeriodicFunction idleWork = Ending(loop, 'i');
    PWPeriodicFunction closing = Ending(dialog, 't');
    PWPeriodicActionFactory::Invoker idle, timer;
    pw::async::RunOnMainThreadAsync([&] {
        idle = factory.CreateOneShotIdleInvoker(&idleWork, 0);
        timer = factory.CreateOneShotTimerInvoker(&closing, 20);
        dialog.exec();
    });
    loop.exec();
    EXPECT_EQ(order, "ti");
}

TEST_F(PXEventLoopTest, TimersRunInALoopThatOnlyPolls) {
    PWPeriodicFunction action = Ending(loop, 't');
    const auto timer = factory.CreateOneShotTimerInvoker(&action, 5);
    EXPECT_TRUE(QTest::qWaitFor([&] { return order == "t"; }));
}

TEST_F(PXEventLoopTest, InputStartsANewIdlePeriod) {
    PWClock::SetDriven(true);
    PWClock::Advance(1000);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
    QCoreApplication::sendEvent(&loop, &key);
    EXPECT_EQ(PWScheduler::Get().GetIdleStart(), PWClock::Now());
    PWClock::SetDriven(false);
}

TEST_F(PXEventLoopTest, AWorkerIsServedWhileTheMainThreadWaitsForIt) {
    pw::async::RunMainLoopWhile([&](std::atomic<bool>&) {
        pw::async::RunOnMainThread([&] { order += pw::async::IsMainThread() ? 'm' : 'w'; });
    });
    EXPECT_EQ(order, "m");
}
