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
        PWDesktopNotifications::SetInstance(desktop.MakeNotifications());
        InstallProductivityWindows();
        PXApp::SetMainWnd(&main);
        main.show();
    }
    ~SprintToast() override { PXApp::SetMainWnd(nullptr); }

    [[nodiscard]] std::vector<std::string> Notices() const {
        std::vector<std::string> notices;
        for (const std::string& call : desktop.Calls())
            if (call.starts_with("Notify"))
                notices.push_back(call);
        return notices;
    }

    [[nodiscard]] static PXSprintDialog* ShownDialog() {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* dialog = dynamic_cast<PXSprintDialog*>(window); dialog && dialog->isVisible())
                return dialog;
        return nullptr;
    }

    FakeNotificationDesktop desktop;
    QMainWindow main;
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
    EXPECT_THAT(Notices(), ElementsAre(StartsWith("Notify('Penwick', 0, 'penwick', 'Great work!', 'You completed a ")));
    EXPECT_EQ(ShownDialog(), nullptr) << "the notice stands in for the window";

    desktop.Click(FakeNotificationDesktop::kToastId);
    ASSERT_TRUE(QTest::qWaitFor([] { return ShownDialog() != nullptr; }, 10'000)) << "the click showed nothing";
    EXPECT_EQ(ShownDialog()->GetState(), PXSprintDialog::kCompleted);
    EXPECT_EQ(Notices().size(), 1U);
    controller->CloseDialog();
}

TEST_F(SprintToast, ACountdownFinishingInTheMainWindowShowsTheSprintAndSendsNothing) {
    PWSprintMgr::GetInstance()->ShowSprintTimer();
    const auto controller = PWSprintMgr::GetInstance()->GetController();
    ASSERT_NE(controller, nullptr);
    controller->CloseDialog();
    QApplication::setActiveWindow(&main);
    main.setFocus();
    ASSERT_FALSE(controller->ShouldNotifyCompletion()) << "the writer is in the main window";
    controller->StartSprint(1);
    ASSERT_TRUE(QTest::qWaitFor([] { return ShownDialog() != nullptr; }, 10'000));
    EXPECT_EQ(ShownDialog()->GetState(), PXSprintDialog::kCompleted);
    EXPECT_TRUE(Notices().empty());
    controller->CloseDialog();
}

} // namespace
