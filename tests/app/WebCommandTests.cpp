#include "app/window/CommandLayout.h"
#include "dialogs/app/PWPenwickDialogFactory.h"
#include "dialogs/app/PXOptedInDialog.h"
#include "dialogs/app/PXWhatsNewDialog.h"
#include "dialogs/options/PWAppOptions.h"
#include "dialogs/options/PXAppOptionsPage.h"
#include "online/PWInternetCommandHandler.h"
#include "platform/analytics/PWAnalytics.h"
#include "platform/prefs/PWPreference.h"
#include "tests/app/support/AppTest.h"
#include "tests/app/support/ShownDialogs.h"
#include "tests/online/support/RecordingLauncher.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <gmock/gmock.h>
#include <memory>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

const std::vector<QString> kWebItems = {"Penwick User &Guide", "&Learn", "Get Su&pport", "&Submit Feedback",
                                        "G&et Notes"};

/// The texts of every item of the menu bar, submenus included.
std::vector<QString> MenuTexts() {
    std::vector<QString> texts;
    for (const MenuEntry& layout : GetMenuLayout()) {
        std::unique_ptr<QMenu> menu(CreateMenu(layout, nullptr));
        for (const QAction* action : menu->actions())
            texts.push_back(action->text().section(QLatin1Char('\t'), 0, 0));
    }
    return texts;
}

class WebCommands : public AppTest {
protected:
    static void SetHosts(const std::string& host) {
        PWPreference preferences;
        for (const char* key : {PWInternetCommandHandler::kMainHostKey, PWInternetCommandHandler::kUserGuideHostKey,
                                PWInternetCommandHandler::kPartnerNotesHostKey})
            preferences.Save(key, host);
        preferences.Save(PWInternetCommandHandler::kPartnerReferralCodeKey, std::string(28, 'a'));
    }

    RecordingLauncher launcher;
};

} // namespace

TEST_F(WebCommands, WithoutHostsTheMenusShowNoWebItemAndF1OpensNothing) {
    const std::vector<QString> texts = MenuTexts();
    for (const QString& item : kWebItems)
        EXPECT_EQ(std::ranges::count(texts, item), 0) << item.toStdString();
    EXPECT_EQ(std::ranges::count(texts, "&About Penwick"), 1);

    Press(QKeySequence(Qt::Key_F1));
    Run(CommandId::Learn);
    EXPECT_THAT(launcher.Opened(), IsEmpty());
}

TEST_F(WebCommands, WithHostsEachItemIsShownAndOpensItsPage) {
    SetHosts("127.0.0.1:9");
    const std::vector<QString> texts = MenuTexts();
    for (const QString& item : kWebItems)
        EXPECT_EQ(std::ranges::count(texts, item), 1) << item.toStdString();

    for (CommandId id : {CommandId::UserGuide, CommandId::Learn, CommandId::GetSupport, CommandId::SubmitFeedback,
                         CommandId::GetNotes})
        EXPECT_TRUE(Run(id));
    EXPECT_THAT(
        launcher.Opened(),
        ElementsAre("http://127.0.0.1:9", "https://127.0.0.1:9/learn/penwick-13-quick-start/",
                    "https://127.0.0.1:9/support", "https://127.0.0.1:9/penwick-feedback/",
                    "https://127.0.0.1:9/" + std::string(28, 'a') + "/?utm_source=penwick_13&utm_medium=desktop-app"));
}

namespace {

QPushButton* FindButton(QDialog& dialog, const QString& text) {
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
        if (button->text() == text)
            return button;
    return nullptr;
}

} // namespace

TEST_F(WebCommands, WhatsNewLeadsToTheGuideAndShowsEachTimeItIsAsked) {
    auto& factory = *PWPenwickDialogFactory::GetInstance();
    EXPECT_FALSE(factory.GetDialogState(PWPenwickDialogKind::WhatsNew));
    const auto whatsNew = [] { return FindShownDialog(PXWhatsNewDialog::kWindowName); };

    bool learnMoreShown = true;
    EXPECT_TRUE(HandleDialog([&] { Run(CommandId::WhatsNew); }, whatsNew,
                             [&](QDialog& dialog) {
                                 EXPECT_TRUE(factory.GetDialogState(PWPenwickDialogKind::WhatsNew));
                                 learnMoreShown = FindButton(dialog, "&Learn More") != nullptr;
                                 FindButton(dialog, "&Continue")->click();
                             }));
    EXPECT_FALSE(learnMoreShown) << "no host, no button that could never be pressed";
    EXPECT_FALSE(factory.GetDialogState(PWPenwickDialogKind::WhatsNew));

    SetHosts("127.0.0.1:9");
    bool startDialogShown = false;
    EXPECT_TRUE(HandleDialog([&] { Run(CommandId::WhatsNew); }, whatsNew,
                             [&](QDialog& dialog) {
                                 FindButton(dialog, "&Learn More")->click();
                                 // The start dialog waits while What's New is open.
                                 factory.ShowDialog(PWPenwickDialogKind::OnLaunch);
                                 startDialogShown = factory.GetDialogState(PWPenwickDialogKind::OnLaunch);
                                 EXPECT_TRUE(dialog.isVisible());
                                 FindButton(dialog, "&Continue")->click();
                             }));
    EXPECT_FALSE(startDialogShown);
    EXPECT_THAT(launcher.Opened(), ElementsAre("https://127.0.0.1:9/learn/penwick-13-quick-start/"));
}

TEST_F(WebCommands, TheStartDialogsResourcesButtonShowsOnlyWithItsHost) {
    const auto startDialog = [] { return FindShownDialogTitled("Welcome to Penwick"); };
    for (bool hostSet : {false, true}) {
        if (hostSet)
            SetHosts("127.0.0.1:9");
        EXPECT_TRUE(HandleDialog([&] { Run(CommandId::Welcome); }, startDialog,
                                 [&](QDialog& dialog) {
                                     QPushButton* resources = FindButton(dialog, "Re&sources");
                                     EXPECT_EQ(resources != nullptr, hostSet)
                                         << "no host, no button that could never be pressed";
                                     if (resources)
                                         resources->click();
                                     dialog.reject();
                                 }));
    }
    EXPECT_THAT(launcher.Opened(), ElementsAre("https://127.0.0.1:9/learn"));
}

TEST_F(WebCommands, TheOptInWindowStoresTheAnswerAndItsLinksLeaveItOpen) {
    SetHosts("127.0.0.1:9");
    auto& factory = *PWPenwickDialogFactory::GetInstance();
    const auto optIn = [] { return FindShownDialog(PXOptedInDialog::kWindowName); };

    EXPECT_TRUE(HandleDialog([&] { factory.ShowDialog(PWPenwickDialogKind::OptedIn); }, optIn,
                             [&](QDialog& dialog) {
                                 FindButton(dialog, "&Terms of Service")->click();
                                 FindButton(dialog, "&Privacy Policy")->click();
                                 EXPECT_TRUE(dialog.isVisible());
                                 FindButton(dialog, "&Accept")->click();
                             }));
    EXPECT_TRUE(PWAnalytics::IsEnabled());
    EXPECT_THAT(launcher.Opened(), ElementsAre("https://127.0.0.1:9/company/legal/terms-of-service/",
                                               "https://127.0.0.1:9/company/legal/privacy-statement/"));

    EXPECT_TRUE(HandleDialog([&] { factory.ShowDialog(PWPenwickDialogKind::OptedIn); }, optIn,
                             [&](QDialog& dialog) { FindButton(dialog, "&Decline")->click(); }));
    EXPECT_FALSE(PWAnalytics::IsEnabled());
}

TEST_F(WebCommands, EnterAsTheOptInWindowOpensAccepts) {
    SetHosts("127.0.0.1:9");
    auto& factory = *PWPenwickDialogFactory::GetInstance();
    const auto optIn = [] { return FindShownDialog(PXOptedInDialog::kWindowName); };
    QString focused;
    EXPECT_TRUE(HandleDialog([&] { factory.ShowDialog(PWPenwickDialogKind::OptedIn); }, optIn,
                             [&](QDialog& dialog) {
                                 dialog.activateWindow();
                                 QApplication::processEvents();
                                 if (auto* button = qobject_cast<QPushButton*>(QApplication::focusWidget()))
                                     focused = button->text();
                                 QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                                 EXPECT_FALSE(dialog.isVisible()) << "Enter did not end the window";
                             }));
    EXPECT_TRUE(PWAnalytics::IsEnabled()) << focused.toStdString();
    EXPECT_THAT(launcher.Opened(), IsEmpty()) << "Enter opened a page";
}

TEST_F(WebCommands, TheGeneralOptionsLinkToTheTermsAndPrivacyPagesOnceTheirHostIsSet) {
    const auto buttonsOf = [](QWidget& page) {
        std::vector<QPushButton*> found;
        for (const char* text : {"Terms of Service", "Privacy Policy"})
            for (QPushButton* button : page.findChildren<QPushButton*>())
                if (button->text() == text)
                    found.push_back(button);
        return found;
    };
    {
        PXAppOptionsPage page;
        const auto buttons = buttonsOf(page);
        ASSERT_EQ(buttons.size(), 2U);
        for (QPushButton* button : buttons)
            EXPECT_FALSE(button->isEnabled());
    }
    SetHosts("127.0.0.1:9");
    PXAppOptionsPage page;
    for (QPushButton* button : buttonsOf(page))
        button->click();
    EXPECT_THAT(launcher.Opened(), ElementsAre("https://127.0.0.1:9/company/legal/terms-of-service/",
                                               "https://127.0.0.1:9/company/legal/privacy-statement/"));
}

TEST_F(WebCommands, F1OpensTheGuideOnlyWhileTheGeneralOptionsAllowIt) {
    SetHosts("127.0.0.1:9");
    Press(QKeySequence(Qt::Key_F1));
    EXPECT_THAT(launcher.Opened(), ElementsAre("http://127.0.0.1:9"));

    PWAppOptions options = PWAppOptions::Load();
    EXPECT_TRUE(options.useF1ForHelp);
    EXPECT_FALSE(options.checkForUpdatesAutomatically);
    options.useF1ForHelp = false;
    options.checkForUpdatesAutomatically = true;
    options.Apply();
    EXPECT_TRUE(PWAppOptions::Load().checkForUpdatesAutomatically);

    Press(QKeySequence(Qt::Key_F1));
    EXPECT_EQ(launcher.Opened().size(), 1U) << "F1 is off";
    EXPECT_TRUE(Run(CommandId::UserGuide)) << "the menu item still opens the guide";
    EXPECT_EQ(launcher.Opened().size(), 2U);
}
