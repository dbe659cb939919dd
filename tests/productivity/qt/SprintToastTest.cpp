#include "core/messaging/PWMessage.h"
#include "core/messaging/PWNotification.h"
#include "core/messaging/PWNotificationCenter.h"
#include "core/messaging/PWNotificationNames.h"
#include "core/messaging/messages/PWSprintMessages.h"
#include "core/scheduling/PWClock.h"
#include "platform/qt/ui/PXApp.h"
#include "productivity/qt/PXProductivityServices.h"
#include "productivity/qt/PXSprintDialog.h"
#include "productivity/sprints/PWSprintMgr.h"
#include "tests/platform/support/FakeNotificationDesktop.h"
#include "tests/productivity/support/ProductivityTest.h"

#include <QApplication>
#include <QMainWindow>
#include <QScopeGuard>
#include <QTest>
#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

namespace {

class SprintToast : public ProductivityTest {
protected:
    SprintToast() {
        // The sprint window finds the desktop once in a run, as the program does: every test shares it.
        static const bool installed = [] {
            PWDesktopNotifications::SetInstance(Desktop().MakeNotifications());
            return true;
        }();
        (void)installed;
        mEarlier = Desktop().Calls().size();
        PWSprintMgr::SetInstance(std::make_unique<PWSprintMgr>());
        InstallProductivityWindows();
        PXApp::SetMainWnd(&main);
        main.show();
    }
    ~SprintToast() override { PXApp::SetMainWnd(nullptr); }

    static FakeNotificationDesktop& Desktop() {
        static FakeNotificationDesktop desktop;
        return desktop;
    }

    /// The notices of this test.
    [[nodiscard]] std::vector<std::string> Notices() const {
        std::vector<std::string> notices;
        const std::vector<std::string> calls = Desktop().Calls();
        for (std::size_t index = mEarlier; index < calls.size(); ++index)
            if (calls[index].starts_with("Notify"))
                notices.push_back(calls[index]);
        return notices;
    }

    [[nodiscard]] static PXSprintDialog* ShownDialog() {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* dialog = dynamic_cast<PXSprintDialog*>(window); dialog && dialog->isVisible())
                return dialog;
        return nullptr;
    }

    QMainWindow main;

private:
    std::size_t mEarlier = 0;
};

TEST_F(SprintToast, ACountdownFinishingWhileAnotherWindowIsInFrontSendsOneNoticeThatShowsTheSprint) {
    PWSprintMgr::GetInstance()->ShowSprintTimer();
    const auto controller = PWSprintMgr::GetInstance()->GetController();
    ASSERT_NE(controller, nullptr);
    controller->CloseDialog();
    QWidget elsewhere;
    elsewhere.show();
    QApplication::setActiveWindow(&elsewhere);
    elsewhere.setFocus();
    ASSERT_TRUE(controller->ShouldNotifyCompletion()) << "the writer is in another window";

    controller->StartSprint(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Notices().empty(); }, 10'000)) << "no notice came";
    QTest::qWait(600);
    EXPECT_THAT(Notices(), ElementsAre(testing::ContainsRegex(
                               "^Notify\\('Penwick', [0-9]+, 'penwick', 'Great work!', 'You completed a ")));
    EXPECT_EQ(ShownDialog(), nullptr) << "the notice stands in for the window";

    Desktop().Click(FakeNotificationDesktop::kToastId);
    ASSERT_TRUE(QTest::qWaitFor([] { return ShownDialog() != nullptr; }, 10'000)) << "the click showed nothing";
    EXPECT_EQ(ShownDialog()->GetState(), PXSprintDialog::kCompleted);
    EXPECT_EQ(Notices().size(), 1U);
    controller->CloseDialog();
}

TEST_F(SprintToast, TheSprintWindowItselfCountsAsTheMainWindows) {
    PWSprintMgr::GetInstance()->ShowSprintTimer();
    const auto controller = PWSprintMgr::GetInstance()->GetController();
    ASSERT_NE(controller, nullptr);
    PXSprintDialog* sprint = ShownDialog();
    ASSERT_NE(sprint, nullptr);
    QApplication::setActiveWindow(sprint);
    sprint->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() != nullptr; }, 5'000));
    EXPECT_FALSE(controller->ShouldNotifyCompletion()) << "the writer is in the sprint's own window";
    controller->CloseDialog();
}

TEST_F(SprintToast, ACountdownFinishingInTheMainWindowShowsTheSprintAndSendsNothing) {
    PWSprintMgr::GetInstance()->ShowSprintTimer();
    const auto controller = PWSprintMgr::GetInstance()->GetController();
    ASSERT_NE(controller, nullptr);
    // The window system's word on the sprint window, which would otherwise take the focus from the main window as
    // the countdown runs, comes before the main window is activated through it.
    ASSERT_NE(ShownDialog(), nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(ShownDialog()));
    controller->CloseDialog();
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    main.setFocus();
    ASSERT_FALSE(controller->ShouldNotifyCompletion()) << "the writer is in the main window";
    controller->StartSprint(1);
    ASSERT_TRUE(QTest::qWaitFor([] { return ShownDialog() != nullptr; }, 10'000));
    EXPECT_EQ(ShownDialog()->GetState(), PXSprintDialog::kCompleted);
    EXPECT_TRUE(Notices().empty());
    controller->CloseDialog();
}

/// The seconds of every "Writing Sprint Ended" heard while it lives.
class SprintEndsHeard final : public PWObserver {
public:
    SprintEndsHeard() { pw::Notifications().AddObserver(this, notifications::kWritingSprintEnded); }
    ~SprintEndsHeard() override { pw::Notifications().RemoveObserver(this); }
    SprintEndsHeard(const SprintEndsHeard&) = delete;
    SprintEndsHeard& operator=(const SprintEndsHeard&) = delete;

    void Notify(const PWNotification& notification) override {
        if (const auto* ended = notification.GetMessageAs<PWWritingSprintEndedMessage>())
            seconds.push_back(ended->GetValue());
    }

    std::vector<int> seconds;
};

/// Runs a sprint on the driven clock for that long, lets the clock tick once, and ends it as the writer does.
std::vector<int> EndsOfASprint(PWSprintTimerController& controller, int duration, PWTicks ran) {
    PWClock::SetDriven(true);
    const auto undrive = qScopeGuard([] { PWClock::SetDriven(false); });
    SprintEndsHeard heard;
    controller.StartSprint(duration);
    PWClock::Advance(ran);
    QTest::qWait(400);
    controller.EndSprint();
    // Nothing more ends it: neither the program's end (told to the controller alone, so that the record stays open
    // for the other tests) nor a second stop.
    const PWGenericMessage quitting(notifications::kAppSessionWillEnd, {});
    controller.Notify(PWNotification(&quitting));
    controller.EndSprint();
    return heard.seconds;
}

TEST_F(SprintToast, ACountdownStoppedEarlyEndsOnceWithTheWholeSecondsThatRan) {
    PWSprintMgr::GetInstance()->ShowSprintTimer();
    const auto controller = PWSprintMgr::GetInstance()->GetController();
    ASSERT_NE(controller, nullptr);
    constexpr PWTicks kSecond = PWClock::kTicksPerSecond;
    struct Case {
        PWTicks ran;
        int seconds;
    };
    for (const Case& stopped : {Case{1200 * kSecond, 1200}, Case{1200 * kSecond + 300, 1200},
                                Case{1201 * kSecond - 1, 1200}, Case{kSecond / 2, 0}})
        EXPECT_THAT(EndsOfASprint(*controller, 1800, stopped.ran), ElementsAre(stopped.seconds))
            << "stopped after " << stopped.ran << " ms";
    controller->CloseDialog();
}

TEST_F(SprintToast, AStopwatchStoppedByTheWriterEndsOnceWithItsTime) {
    PWSprintMgr::GetInstance()->ShowSprintTimer();
    const auto controller = PWSprintMgr::GetInstance()->GetController();
    ASSERT_NE(controller, nullptr);
    EXPECT_THAT(EndsOfASprint(*controller, PWSprintController::kStopwatch, 65 * PWClock::kTicksPerSecond),
                ElementsAre(65));
    controller->CloseDialog();
}

} // namespace
