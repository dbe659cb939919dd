#include "platform/dialogs/PWCommonDialogFactory.h"
#include "platform/dialogs/PWFileFilter.h"
#include "platform/dialogs/PWFolderChooserHandle.h"
#include "platform/prefs/PWPreference.h"
#include "platform/print/PWPrintDialog.h"
#include "tests/platform/support/FakePlatform.h"
#include "tests/platform/support/ScopedPreferences.h"

#include <gmock/gmock.h>

using testing::Each;
using testing::ElementsAre;

namespace {

class DialogsTest : public testing::Test {
protected:
    ScopedPreferences preferences;
    FakePlatform platform;
};

TEST_F(DialogsTest, OnlyTheDefaultButtonSuppressesAMessage) {
    const PWMessageRequest question{.text = "Go on?", .choices = DialogChoices::YesNo, .suppressionKey = "Dont Ask"};
    platform.dialogs->tickDoNotShowAgain = true;
    platform.dialogs->answers = {DialogResponse::No, DialogResponse::Yes};
    const auto stored = [] {
        std::string text;
        PWPreference().Load("Dont Ask", text);
        return text;
    };
    EXPECT_EQ(PWDialogFactory::Message(question), DialogResponse::No);
    EXPECT_EQ(stored(), "false");
    EXPECT_EQ(PWDialogFactory::Message(question), DialogResponse::Yes);
    EXPECT_EQ(stored(), "true");
    EXPECT_EQ(PWDialogFactory::Message(question), DialogResponse::OK);
    EXPECT_EQ(platform.dialogs->messages.size(), 2U);
}

TEST_F(DialogsTest, AQuestionThatCannotBeShownIsCancelled) {
    const PWScopedInstance<PWDialogFactory> none(nullptr);
    testing::internal::CaptureStderr();
    EXPECT_EQ(PWDialogFactory::Message("Delete it?", "For good.", DialogChoices::OKCancel), DialogResponse::Cancel);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Penwick: Delete it? For good.\n");
}

TEST_F(DialogsTest, AFolderAskedForWhenNoDialogsCanShowIsNotChosen) {
    const PWScopedInstance<PWDialogFactory> none(nullptr);
    EXPECT_FALSE(PWFolderChooserHandle(PWDirectorySpec("/home/writer/Backups"), "Backups").Run());
}

TEST_F(DialogsTest, AThreeButtonMessageWithoutATitleTakesItsTextForOne) {
    (void)PWDialogFactory::ShowThreeButtonMessage({.text = "Heading", .detail = "Body"});
    const PWThreeButtonRequest& shown = platform.dialogs->threeButtonMessages.at(0);
    EXPECT_THAT((std::array{shown.title, shown.text, shown.detail}), ElementsAre("Heading", "Body", ""));
}

TEST_F(DialogsTest, FiltersRefuseWithAReason) {
    platform.dialogs->inputs = {"31", "4294967297", "30"};
    EXPECT_EQ(PWDialogFactory::Input("", "", "", "", NumberRangeFilter(0, 30)).GetTextAsInt(), 30);
    EXPECT_THAT(platform.dialogs->GetMessageTexts(), Each("Please enter a value between 0 and 30."));

    platform.dialogs->messages.clear();
    platform.dialogs->inputs = {"", "a/b", "a\"b", "Act 1"};
    EXPECT_EQ(PWDialogFactory::Input("", "", "", "", PWFileNameFilter()).text, "Act 1");
    EXPECT_EQ(platform.dialogs->messages.size(), 3U);
}

TEST(FileFilterTest, NamesKeepInStepWithTheirType) {
    const PWFileFilter filter("Script (*.pwx)|*.pwx|Text|*.txt;*.text|All|*.*||");
    ASSERT_EQ(filter.GetEntries().size(), 3U);
    EXPECT_EQ(filter.ProposeName("Pilot.txt", "pwx"), "Pilot.pwx");
    EXPECT_EQ(filter.ProposeName("Pilot.rev", "pwx"), "Pilot.rev.pwx");
    EXPECT_EQ(filter.ProposeName("/scripts/Pilot.PWX", "pwx"), "/scripts/Pilot.PWX");
    EXPECT_EQ(filter.ProposeName("Pilot.TXT", "pwx"), "Pilot.pwx");
    EXPECT_EQ(filter.CompleteName("Pilot.PWX", 0), "Pilot.PWX");
    EXPECT_EQ(filter.CompleteName("Pilot.pwxt.old", 0), "Pilot.pwxt.old.pwx");
    EXPECT_EQ(filter.CompleteName("Pilot", 1), "Pilot.txt");
    EXPECT_EQ(filter.CompleteName("Notes.TEXT", 1), "Notes.TEXT");
    EXPECT_EQ(filter.CompleteName("Pilot", 2), "Pilot");
    EXPECT_EQ(PWFileFilter::MakeText({"txt", "rtf"}), "*.txt, *.rtf|*.txt;*.rtf|");
}

TEST(FileFilterTest, EachFormatOfASaveDialogIsOneChoice) {
    // The chosen entry's place picks the format that writes the file, so the list must count as the formats do,
    // whether a format's description is a whole entry of the list or only its name.
    struct Recording final : PWCommonDialogFactory {
        std::unique_ptr<PWPrintDialog> CreatePrintDialog(PWDocument*) override { return nullptr; }
        bool ChooseFont(PWFontDesc&, bool) override { return false; }
        std::unique_ptr<PWChooseDialog> NewChooseDialog(const std::string&, const std::string&,
                                                        const std::string&) override {
            return nullptr;
        }
        std::unique_ptr<PWGenericSaveAsDialog> NewSaveAsDialog(const std::string&, const std::string& name,
                                                               const std::string&, const std::string& text) override {
            proposed = name;
            filter = text;
            return nullptr;
        }
        std::string proposed;
        std::string filter;
    } dialogs;
    (void)dialogs.CreateDocumentSaveAsDialog("Pilot", {{"Penwick Template (*.pwxt)|*.pwxt|", "pwxt"},
                                                        {"Rich Text Format (*.rtf)|*.rtf|", "rtf"},
                                                        {"HTML Document (*.html)|*.html;*.htm|", "html"},
                                                        {"Notes", "txt"}},
                                             "Export", "");
    const PWFileFilter filter(dialogs.filter);
    std::vector<std::string> shown;
    for (const PWFileFilterEntry& entry : filter.GetEntries())
        shown.push_back(entry.description + " " + entry.GetExtension());
    EXPECT_THAT(shown, ElementsAre("Penwick Template (*.pwxt) .pwxt", "Rich Text Format (*.rtf) .rtf",
                                   "HTML Document (*.html) .html", "Notes .txt"));

    // A document's title has no extension, so a dot in it stays; a name given wins over the title.
    (void)dialogs.CreateDocumentSaveAsDialog("Dr. No", {{"Notes", "txt"}}, "Export", "");
    EXPECT_EQ(dialogs.proposed, "Dr. No");
    (void)dialogs.CreateDocumentSaveAsDialog("Dr. No", {{"Notes", "txt"}}, "Export", "/scripts/Draft 2");
    EXPECT_EQ(dialogs.proposed, "/scripts/Draft 2");
}

} // namespace
