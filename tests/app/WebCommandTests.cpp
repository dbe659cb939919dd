#include "app/window/CommandLayout.h"
#include "online/PWInternetCommandHandler.h"
#include "platform/prefs/PWPreference.h"
#include "tests/app/support/AppTest.h"
#include "tests/online/support/RecordingLauncher.h"

#include <QAction>
#include <QMenu>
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
    EXPECT_THAT(launcher.Opened(),
                ElementsAre("http://127.0.0.1:9", "https://127.0.0.1:9/learn/penwick-13-quick-start/",
                            "https://127.0.0.1:9/support", "https://127.0.0.1:9/penwick-feedback/",
                            "https://127.0.0.1:9/" + std::string(28, 'a') +
                                "/?utm_source=penwick_13&utm_medium=desktop-app"));
}
