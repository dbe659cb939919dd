#include "app/PXPenwickApp.h"
#include "app/window/CommandLayout.h"
#include "dialogs/app/PWPenwickDialogFactory.h"
#include "dialogs/app/PXWhatsNewDialog.h"
#include "online/PWHelpVideos.h"
#include "online/depot/PWDepotActionCtrler.h"
#include "platform/prefs/PWPreference.h"
#include "tests/app/support/AppTest.h"
#include "tests/app/support/ShownDialogs.h"
#include "tests/online/support/RecordingLauncher.h"

#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QPushButton>
#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

bool FileMenuOffers(const QString& text) {
    std::unique_ptr<QMenu> menu(CreateMenu(GetMenuLayout().front(), nullptr));
    return std::ranges::any_of(menu->actions(), [&](const QAction* action) { return action->text() == text; });
}

class DepotAndVideos : public AppTest {
protected:
    // The test's controller is the only one: a controller that an earlier test made on its first use, as any command
    // of the program's does, would hear every link too and answer it a second time. None is left behind either.
    DepotAndVideos() { PWDepotActionCtrler::SetInstance(std::make_unique<PWDepotActionCtrler>()); }
    ~DepotAndVideos() override { PWDepotActionCtrler::SetInstance(nullptr); }

    RecordingLauncher launcher;
};

class DepotWithoutAnAddress : public AppTest {
protected:
    RecordingLauncher launcher;
};

} // namespace

// Its controller, made on the command's first use, stays for the rest of the process, as in the program: the tests
// after this one must hear their links from their own alone.
TEST_F(DepotWithoutAnAddress, TheCommandOpensNothing) {
    Run(CommandId::Depot);
    EXPECT_THAT(launcher.Opened(), IsEmpty());
}

TEST_F(DepotAndVideos, TheDepotPageOpensInTheBrowserAndThenItsLinksComeBack) {
    EXPECT_FALSE(FileMenuOffers("&Depot..."));
    App().OpenRequests({"penwick://depot/open/ABC"});
    EXPECT_THAT(dialogs->GetMessageTexts(), ElementsAre("Penwick could not follow this link."));

    PWPreference().Save(PWDepotActionCtrler::kAddressKey, std::string("https://127.0.0.1:9"));
    EXPECT_TRUE(FileMenuOffers("&Depot..."));
    EXPECT_TRUE(Run(CommandId::Depot));
    EXPECT_THAT(launcher.Opened(), ElementsAre("https://127.0.0.1:9/embed/depot"));

    dialogs->messages.clear();
    App().OpenRequests(
        {"penwick://depot/open/ABC", "penwick://depot/Open/ABC", "penwick://depotx/open/1", "penwick://depot"});
    EXPECT_THAT(dialogs->GetMessageTexts(), ElementsAre("HandleOpen"));
}

TEST_F(DepotAndVideos, TheStartDialogsVideosAreNamedUntilTheirHostIsSetAndThenAreButtons) {
    for (const bool hostSet : {false, true}) {
        if (hostSet)
            PWPreference().Save(pw::help_videos::kHostKey, std::string("127.0.0.1:9"));
        EXPECT_TRUE(HandleDialog(
            [&] { Run(CommandId::Welcome); }, [] { return FindShownDialogTitled("Welcome to Penwick"); },
            [&](QDialog& dialog) {
                QStringList named;
                for (QWidget* widget : dialog.findChildren<QWidget*>()) {
                    if (!widget->property("video").isValid())
                        continue;
                    auto* button = qobject_cast<QPushButton*>(widget);
                    EXPECT_EQ(button != nullptr, hostSet) << widget->accessibleName().toStdString();
                    named << (button ? button->text().remove('&') : widget->accessibleName());
                    if (button)
                        button->click();
                }
                EXPECT_THAT(named, ElementsAre("Getting Started", "From Idea to Script", "What's New in Penwick 13"));
                for (QPushButton* button : dialog.findChildren<QPushButton*>())
                    EXPECT_TRUE(button->isEnabled()) << button->text().toStdString();
                dialog.reject();
            }));
    }
    EXPECT_THAT(launcher.Opened(),
                ElementsAre("https://127.0.0.1:9/qs13", "https://127.0.0.1:9/sf13", "https://127.0.0.1:9/wn13"));
}

TEST_F(DepotAndVideos, WhatsNewNamesItsFeaturesWithoutButtonsUntilTheirVideosHaveAHost) {
    EXPECT_TRUE(HandleDialog([&] { Run(CommandId::WhatsNew); }, [] { return FindShownDialogTitled("What's New"); },
                             [&](QDialog& dialog) {
                                 QStringList named;
                                 for (QWidget* widget : dialog.findChildren<QWidget*>()) {
                                     if (!widget->property("feature").isValid())
                                         continue;
                                     EXPECT_EQ(qobject_cast<QPushButton*>(widget), nullptr)
                                         << widget->accessibleName().toStdString();
                                     named << widget->accessibleName();
                                 }
                                 ASSERT_EQ(named.size(), 9);
                                 EXPECT_TRUE(named.contains("the enhanced Outline Editor"))
                                     << named.join(", ").toStdString();
                                 for (QPushButton* button : dialog.findChildren<QPushButton*>())
                                     EXPECT_TRUE(button->isEnabled()) << button->text().toStdString();
                                 dialog.reject();
                             }));
}

TEST_F(DepotAndVideos, WhatsNewHasAButtonForEachOfItsVideos) {
    PWPreference().Save(pw::help_videos::kHostKey, std::string("127.0.0.1:9"));
    EXPECT_TRUE(HandleDialog([&] { Run(CommandId::WhatsNew); }, [] { return FindShownDialogTitled("What's New"); },
                             [&](QDialog& dialog) {
                                 std::vector<QPushButton*> videos;
                                 for (QPushButton* button : dialog.findChildren<QPushButton*>())
                                     if (button->property("feature").isValid())
                                         videos.push_back(button);
                                 ASSERT_EQ(videos.size(), 9U);
                                 EXPECT_EQ(videos[4]->toolTip(), "Watch a video about the enhanced Outline Editor");
                                 videos[4]->click();
                                 dialog.reject();
                             }));
    EXPECT_THAT(launcher.Opened(), ElementsAre("https://127.0.0.1:9/eoe13"));
}
