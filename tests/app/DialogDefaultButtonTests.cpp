#include "dialogs/app/PWPenwickDialogFactory.h"
#include "dialogs/app/PXOptedInDialog.h"
#include "dialogs/app/PXUpdater.h"
#include "dialogs/app/PXWhatsNewDialog.h"
#include "online/PWInternetCommandHandler.h"
#include "online/updates/PWUpdateChecker.h"
#include "platform/analytics/PWAnalytics.h"
#include "platform/prefs/PWPreference.h"
#include "platform/qt/net/PXHttpRequest.h"
#include "tests/app/support/AppTest.h"
#include "tests/app/support/ShownDialogs.h"
#include "tests/app/support/UpdateFeedServer.h"
#include "tests/online/support/FeedSigner.h"
#include "tests/online/support/RecordingLauncher.h"
#include "tests/platform/qt/net/LoopbackHttpsServer.h"
#include "tests/platform/qt/net/TestCertificate.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

/// Every way on from these dialogs is there: a web host for their links and a newer release to tell of.
class DialogDefaultButton : public AppTest, protected UpdateFeedServer {
protected:
    DialogDefaultButton() {
        PWPreference().Save(PWInternetCommandHandler::kMainHostKey, std::string("127.0.0.1:9"));
        SaveFeedSettings();
        Publish(MakeFeed({{"99.1", "https://dl.invalid/99.1", "Cards & maps."}}));
    }

    RecordingLauncher launcher;
};

// Each dialog set its default on a button that was not yet in it, so that it never learnt of it: Enter went to the
// first button that took the keys, which only the order of the buttons made the default, and in What's New was
// Learn More.
TEST_F(DialogDefaultButton, EnterInEachDialogDoesWhatItsDefaultDoes) {
    auto& factory = *PWPenwickDialogFactory::GetInstance();
    struct Case {
        const char* dialog;
        std::function<void()> open;
        std::string defaultButton;
        std::vector<std::string> opened;
        bool optedIn;
    };
    const Case cases[] = {
        {PXWhatsNewDialog::kWindowName, [&] { Run(CommandId::WhatsNew); }, "&Continue", {}, false},
        {PXUpdater::kWindowName,
         [&] { Run(CommandId::CheckForUpdates); },
         "&Open Download Page",
         {"https://dl.invalid/99.1"},
         false},
        {PXOptedInDialog::kWindowName, [&] { factory.ShowDialog(PWPenwickDialogKind::OptedIn); }, "&Accept", {}, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.dialog);
        const auto earlier = static_cast<std::ptrdiff_t>(launcher.Opened().size());
        bool closed = false;
        std::string defaultButton;
        const auto pressEnter = [&](QDialog& dialog) {
            for (const QPushButton* button : dialog.findChildren<QPushButton*>())
                if (button->isDefault())
                    defaultButton += button->text().toStdString();
            // The keys go where they would go as the dialog opens.
            dialog.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
            QTest::keyClick(dialog.focusWidget() ? dialog.focusWidget() : &dialog, Qt::Key_Return);
            closed = !dialog.isVisible();
        };
        EXPECT_TRUE(HandleDialog(
            test.open, [&] { return FindShownDialog(test.dialog); }, pressEnter, 5000));
        EXPECT_EQ(defaultButton, test.defaultButton) << "the one default button";
        EXPECT_TRUE(closed) << "Enter did not end the dialog";
        EXPECT_EQ(std::vector(launcher.Opened().begin() + earlier, launcher.Opened().end()), test.opened);
        EXPECT_EQ(PWAnalytics::IsEnabled(), test.optedIn);
    }
}

} // namespace
