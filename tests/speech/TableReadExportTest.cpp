#include "core/ranges/RangeSpecs.h"
#include "document/PWSPDocument.h"
#include "script/cast/PWVoicePrefs.h"
#include "script/text/PWSPText.h"
#include "tests/core/support/TemporaryFolder.h"
#include "tests/speech/support/PlayerTest.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <regex>

namespace {

const Paragraphs kScene = {
    {kSceneHeadingElementName, "INT. DOCK - DAY"},
    {kActionElementName, "Gulls wheel \u201cover\u201d the grey water as the ferry docks."},
    {kCharacterElementName, "MARA"},
    {kDialogueElementName, "Late again."},
};

TEST_F(PlayerTest, TheDefaultExportIsNamedAfterTheFirstWordsReadAndTheTime) {
    OpenScript(kScene);
    PutCaret(OffsetOf("Gulls"));
    const std::string path = Player().GetDefaultExportFile().GetFullPath();
    const std::filesystem::path file(path);
    EXPECT_EQ(file.parent_path().filename(), "Table Read");
    EXPECT_TRUE(std::filesystem::is_directory(file.parent_path()));
    EXPECT_TRUE(std::regex_match(file.filename().string(), std::regex("Gulls wheel over the grey-[0-9]{14}")))
        << file.filename();

    // Unread elements give no name; a scene heading is read as it is said.
    Script().GetVoicePrefs().SetNarratorElements({"ACTION"});
    PutCaret(0);
    EXPECT_TRUE(
        std::regex_match(std::filesystem::path(Player().GetDefaultExportFile().GetFullPath()).filename().string(),
                         std::regex("Interior DOCK - DAY-[0-9]{14}")));
}

TEST_F(PlayerTest, ADefaultNameOfLongWordsStillFitsAFileNameWithItsTimeAndExtension) {
    // Written without spaces, a paragraph is one word; each of these characters takes three bytes.
    std::string paragraph;
    for (int i = 0; i < 200; ++i)
        paragraph += "\u6D77";
    OpenScript({{kSceneHeadingElementName, "INT. DOCK - DAY"}, {kActionElementName, paragraph}});
    PutCaret(OffsetOf(paragraph));
    const std::string name = std::filesystem::path(Player().GetDefaultExportFile().GetFullPath()).filename();
    const std::string chosen = PWTextToSpeechPlayer::WithMP3Extension(name);
    EXPECT_LE(chosen.size(), 255u);
    EXPECT_TRUE(std::regex_match(name, std::regex("(\xE6\xB5\xB7)+-[0-9]{14}"))) << name;
    EXPECT_GT(name.size(), 200u);

    // And the file can be written where the dialog would offer it.
    const TemporaryFolder folder;
    Player().ExportTableRead(folder.Path(chosen));
    FinishExports();
    EXPECT_TRUE(std::filesystem::exists(folder.Path(chosen)));
}

TEST_F(PlayerTest, AScriptsExportsGoToAFolderOfItsTitleWithoutDots) {
    OpenScript(kScene);
    auto document = std::make_shared<PWSPDocument>();
    document->InitializeNew();
    document->SetTitle("Dock.v2.pwx");
    SetActiveDocument(document.get());
    const std::filesystem::path file(Player().GetDefaultExportFile().GetFullPath());
    SetActiveDocument(nullptr);
    EXPECT_EQ(file.parent_path().filename(), "Dock_v2_pwx");
    EXPECT_EQ(file.parent_path().parent_path().filename(), "Table Read");
}

TEST_F(PlayerTest, AChosenNameEndsInMP3) {
    EXPECT_EQ(PWTextToSpeechPlayer::WithMP3Extension("/tmp/read"), "/tmp/read.mp3");
    EXPECT_EQ(PWTextToSpeechPlayer::WithMP3Extension("/tmp/READ.MP3"), "/tmp/READ.MP3");
    EXPECT_EQ(PWTextToSpeechPlayer::WithMP3Extension("/tmp/read.mp3.txt"), "/tmp/read.mp3.txt.mp3");
}

TEST_F(PlayerTest, AStretchOfSystemVoicesExportsAnEmptyFileThatItSaysIsEmptyAndTakesTheQueue) {
    OpenScript(kScene);
    const TemporaryFolder folder;
    Select({0, Text().GetLength()});
    Player().ExportTableRead(folder.Path("read.mp3"));
    EXPECT_TRUE(Player().GetQueue().empty());
    FinishExports();
    EXPECT_EQ(std::filesystem::file_size(folder.Path("read.mp3")), 0u);
    RunUntil([&] { return !platform.dialogs->messages.empty(); });
    ASSERT_EQ(platform.dialogs->messages.size(), 1u);
    EXPECT_EQ(platform.dialogs->messages[0].text, "The exported table read is empty.");
}

TEST_F(PlayerTest, AnExportDuringAReadLeavesTheReadToGoOnToItsEnd) {
    OpenScript(kScene);
    const TemporaryFolder folder;
    for (const bool paused : {false, true}) {
        SCOPED_TRACE(paused ? "paused" : "playing");
        const std::size_t heard = Heard().size();
        Player().Play(PWRangeSpec(0));
        RunUntil([&] { return Heard().size() == heard + 1; });
        if (paused)
            Player().Pause();
        const std::vector<std::string> queue = DescribeQueue();
        Select({0, Text().GetLength()});
        Player().ExportTableRead(folder.Path("read.mp3"));
        EXPECT_EQ(DescribeQueue(), queue);
        if (paused)
            Player().Resume();
        EXPECT_EQ(PlayToEnd().size(), 3u);
        EXPECT_EQ(Heard().size(), heard + 4);
        FinishExports();
        EXPECT_EQ(std::filesystem::file_size(folder.Path("read.mp3")), 0u);
    }
}

TEST_F(PlayerTest, AnExportThatCannotBeWrittenIsReportedAndLeavesWhatWasThere) {
    OpenScript(kScene);
    const TemporaryFolder folder;
    // A folder of that name cannot be replaced by a file, not even by root.
    folder.Write("read.mp3/keep", "kept");
    Player().ExportTableRead(folder.Path("read.mp3"));
    FinishExports();
    RunUntil([&] { return !platform.dialogs->messages.empty(); });
    ASSERT_EQ(platform.dialogs->messages.size(), 1u);
    EXPECT_EQ(platform.dialogs->messages[0].text, "The table read could not be exported.");
    EXPECT_EQ(folder.Read("read.mp3/keep"), "kept");

    Player().ExportTableRead(folder.Path("no such folder/read.mp3"));
    FinishExports();
    RunUntil([&] { return platform.dialogs->messages.size() == 2; });
    EXPECT_EQ(platform.dialogs->messages.size(), 2u);
}

} // namespace
