#include "dialogs/production/PWSceneNumbersDialog.h"
#include "core/messaging/PWNotificationNames.h"
#include "document/PWSPDocument.h"
#include "platform/prefs/PWAppPrefs.h"
#include "script/PWScript.h"
#include "script/pagination/PWSceneNumberMgr.h"
#include "script/text/PWSPText.h"
#include "tests/core/support/NotificationLog.h"
#include "tests/script/support/ScriptFixture.h"

namespace {

class SceneNumbersDialogTest : public testing::Test {
protected:
    SceneNumbersDialogTest() {
        document->InitializeNew();
        FillScript(*document->GetScript(), {{"Scene Heading", "INT. HALL - DAY"},
                                            {"Action", "Rain."},
                                            {"Transition", "CUT TO:"},
                                            {"Scene Heading", "EXT. YARD - DAY"}});
    }

    PWSceneNumberMgr& Numbers() { return document->GetScriptText()->GetSceneNumberMgr(); }
    std::vector<std::string> SceneNumbers() {
        std::vector<std::string> numbers;
        for (const PWParDataInfo& number : Numbers().CollectParData(ParDataKind::SceneNumber))
            numbers.push_back(number.value);
        return numbers;
    }
    /// Numbers the scenes from the number given, and leaves the document unmodified.
    void NumberFrom(const std::string& start) {
        PWSceneNumbersDialog dialog(*document);
        dialog.startingNumber = start;
        dialog.Apply();
        document->SetModified(false);
    }

    FakePlatform platform;
    ScopedPreferences preferences;
    DrivenScheduler scheduler;
    std::shared_ptr<PWSPDocument> document = std::make_shared<PWSPDocument>();
};

TEST_F(SceneNumbersDialogTest, StartsWithTheSceneHeadingAndOffersTheOtherElementsForRestarts) {
    Numbers().SetNumberingScheme(SceneNumberScheme::LettersBefore);
    PWSceneNumbersDialog dialog(*document);
    const std::vector<std::string> names = dialog.GetElementNames();
    EXPECT_EQ(names.at(dialog.elementIndex), "Scene Heading");
    EXPECT_FALSE(dialog.removes);
    EXPECT_EQ(dialog.startingNumber, "1");
    EXPECT_TRUE(dialog.keepExisting);
    EXPECT_FALSE(dialog.fromCurrentScene);
    EXPECT_FALSE(dialog.restart);
    EXPECT_EQ(dialog.scheme, SceneNumberScheme::LettersBefore);
    EXPECT_TRUE(dialog.GetRestartElementNames().empty());

    dialog.restart = true;
    dialog.elementIndex = 0;
    std::vector<std::string> others(names.begin() + 1, names.end());
    EXPECT_EQ(dialog.GetRestartElementNames(), others);
}

TEST_F(SceneNumbersDialogTest, DecliningToRenumberKeepsTheNumbersButNotTheScheme) {
    NumberFrom("7");
    ASSERT_EQ(SceneNumbers(), (std::vector<std::string>{"7", "8"}));

    platform.dialogs->answers = {DialogResponse::No, DialogResponse::No, DialogResponse::Yes};
    PWSceneNumbersDialog dialog(*document);
    dialog.keepExisting = false;
    dialog.Apply();
    EXPECT_EQ(SceneNumbers(), (std::vector<std::string>{"7", "8"}));
    EXPECT_FALSE(document->IsModified());

    dialog.scheme = SceneNumberScheme::LettersBefore;
    dialog.Apply();
    EXPECT_EQ(SceneNumbers(), (std::vector<std::string>{"7", "8"}));
    EXPECT_EQ(Numbers().GetNumberingScheme(), SceneNumberScheme::LettersBefore);
    EXPECT_TRUE(document->IsModified());

    dialog.Apply();
    EXPECT_EQ(SceneNumbers(), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(platform.dialogs->messages.size(), 3u);
}

TEST_F(SceneNumbersDialogTest, RemovingAsksAboutTheElementByName) {
    NumberFrom("1");
    platform.dialogs->answers = {DialogResponse::No, DialogResponse::Yes};
    PWSceneNumbersDialog dialog(*document);
    dialog.removes = true;
    dialog.Apply();
    EXPECT_EQ(SceneNumbers().size(), 2u);
    EXPECT_FALSE(document->IsModified());
    EXPECT_THAT(platform.dialogs->GetMessageTexts().at(0), testing::HasSubstr(" Scene Heading "));

    dialog.Apply();
    EXPECT_TRUE(SceneNumbers().empty());
    EXPECT_TRUE(document->IsModified());
}

TEST_F(SceneNumbersDialogTest, TellsOfTheCurrentSceneOnlyWhileTheRibbonShows) {
    NotificationLog log({notifications::kSelectedSceneChanged});
    PWAppPrefs::GetAppPrefs().SetRibbonShown(false);
    NumberFrom("1");
    EXPECT_EQ(log.Count(notifications::kSelectedSceneChanged), 0);
    PWAppPrefs::GetAppPrefs().SetRibbonShown(true);
    NumberFrom("1");
    EXPECT_EQ(log.Count(notifications::kSelectedSceneChanged), 1);
}

} // namespace
