#include "platform/qt/ui/PXApp.h"
#include "productivity/qt/PXProductivityServices.h"
#include "productivity/qt/PXSprintDialog.h"
#include "productivity/sprints/PWSprintMgr.h"
#include "tests/platform/support/FakeNotificationDesktop.h"
#include "tests/productivity/support/ProductivityTest.h"

#include <QApplication>
#include <QMainWindow>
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

} // namespace
