#include "core/fonts/FontNames.h"
#include "core/ranges/RangeSpecs.h"
#include "core/strings/PWStringUtils.h"
#include "reports/PWStatisticsGetter.h"
#include "reports/ReportPreferences.h"
#include "script/PWScript.h"
#include "script/scenes/PWScene.h"
#include "script/text/PWSPText.h"
#include "script/undo/ScriptUndoKinds.h"
#include "tables/keys/ScriptStrings.h"
#include "tests/reports/support/ReportTest.h"
#include "text/undo/PWUndoRecorder.h"

#include <gmock/gmock.h>
#include <numeric>

using testing::Contains;
using testing::ElementsAre;
using testing::Not;

namespace {

class StatisticsTest : public ReportTest {
protected:
    void SetUp() override {
        Load({{kSceneHeadingElementName, "INT. HOUSE - DAY"},
              {kCharacterElementName, "JOHN"},
              {kDialogueElementName, "Well, damn!"},
              {kCharacterElementName, "mary"},
              {kDialogueElementName, "Don't swear."},
              {kCharacterElementName, "JOHN (V.O.)"},
              {kDialogueElementName, "Sorry."},
              {kSceneHeadingElementName, "EXT. HOUSE - NIGHT"},
              {kCharacterElementName, "MARY"},
              {kDialogueElementName, "Damned rain."},
              {kSceneHeadingElementName, "NOWHERE"},
              {kActionElementName, "Fog."},
              {kSceneHeadingElementName, "ELSEWHERE"},
              {kActionElementName, "Mist."}});
        Idle();
    }

    PWScriptStatistics Gather() {
        PWStatisticsGetter getter(Text());
        for (int position = 0; getter.Step(position);) {
        }
        return getter.GetStatistics();
    }
};

TEST_F(StatisticsTest, CountsWordsSpeakersPartnersAndProfanity) {
    const PWScriptStatistics statistics = Gather();
    EXPECT_EQ(statistics.paragraphs, 14);
    // Headings 4+4+1+1 (the dash is a word), cues 1+1+2+1, dialogue 2+2+1+2, action 1+1.
    EXPECT_EQ(statistics.words, 24);
    ASSERT_EQ(statistics.characters.size(), 2u);
    const PWCharacterStatistics& john = statistics.characters[0];
    EXPECT_EQ(john.name, "JOHN");
    EXPECT_EQ(john.speeches, 2);
    EXPECT_EQ(john.speechShare, 50);
    EXPECT_EQ(john.dialogueWords, 3);
    EXPECT_EQ(john.partner, "MARY");
    EXPECT_EQ(statistics.characters[1].partner, "JOHN");
    ASSERT_EQ(john.scenes.size(), 1u);
    EXPECT_EQ(john.scenes[0].count, 2);

    // "damn" counts under its listed spelling; "Damned" is another word.
    ASSERT_EQ(statistics.profanity.size(), 1u);
    EXPECT_EQ(statistics.profanity[0].word, "Damn");
    EXPECT_EQ(statistics.profanity[0].uses, 1);
    EXPECT_THAT(statistics.profanity[0].speakers, ElementsAre("JOHN"));
}

TEST_F(StatisticsTest, ScenesAtOnePlaceListEachOtherAndThoseWithoutAPlaceNone) {
    const PWScriptStatistics statistics = Gather();
    ASSERT_EQ(statistics.scenes.size(), 4u);
    EXPECT_THAT(statistics.scenes[0].sameLocation, ElementsAre("EXT. HOUSE - NIGHT on page 1"));
    EXPECT_THAT(statistics.scenes[1].sameLocation, ElementsAre("INT. HOUSE - DAY on page 1"));
    EXPECT_TRUE(statistics.scenes[2].sameLocation.empty());
    EXPECT_TRUE(statistics.scenes[3].sameLocation.empty());
    EXPECT_THAT(statistics.scenes[0].characters, ElementsAre("JOHN", "MARY"));
}

TEST_F(StatisticsTest, TheReportWritesTheChosenSections) {
    PWStatisticsReportPrefs prefs;
    prefs.SetCharacterStatistics(false);
    prefs.SetSceneStatistics(false);
    prefs.SetProfanityStatistics(true);
    const auto lines = RunReport(CommandId::StatisticsReport, prefs);
    EXPECT_EQ(lines[0], "Story -- Statistics Report");
    EXPECT_THAT(lines, Contains("Words: 24"));
    EXPECT_THAT(lines, Contains("Dialogue\t4\t29%"));
    EXPECT_THAT(lines, Contains("\"Damn\" (uses: 1)"));
    EXPECT_THAT(lines, Not(Contains("Characters")));

    prefs.SetCharacterStatistics(true);
    prefs.SetProfanityStatistics(false);
    const auto withCharacters = RunReport(CommandId::StatisticsReport, prefs);
    EXPECT_THAT(withCharacters, Contains("Speaks most often with MARY"));
    EXPECT_THAT(withCharacters, Not(Contains("Profanity")));
}

TEST_F(StatisticsTest, TheWholeReportParagraphByParagraph) {
    PWStatisticsReportPrefs prefs;
    prefs.SetProfanityStatistics(true);
    // A paragraph, or a character or scene, to a line.
    // clang-format off
    const std::vector<std::string> elements = {
        "General\t0\t0%",   "Scene Heading\t4\t41%", "Action\t2\t8%",   "Character\t4\t20%", "Parenthetical\t0\t0%",
        "Dialogue\t4\t29%", "Transition\t0\t0%",     "Shot\t0\t0%",     "Cast List\t0\t0%",  "New Act\t0\t0%",
        "End of Act\t0\t0%", "Sequence\t0\t0%",      "Outline 1\t0\t0%", "Outline 2\t0\t0%", "Outline 3\t0\t0%",
        "Summary\t0\t0%",   "Note\t0\t0%"};
    std::vector<std::string> expected = {"Story -- Statistics Report", "", "", "Overview", "", "Words: 24",
                                         "Paragraphs: 14", "", "", "Elements", "", "Element\tParagraphs", ""};
    expected.insert(expected.end(), elements.begin(), elements.end());
    const std::vector<std::string> rest = {
        "", "", "Characters",
        "", "JOHN", "Speeches: 2 (50% of all). Words of dialogue: 3 (42% of all).", "Speaks most often with MARY",
        "Speaks in these scenes:", "INT. HOUSE - DAY (page 1, 2 speeches)",
        "", "MARY", "Speeches: 2 (50% of all). Words of dialogue: 4 (57% of all).", "Speaks most often with JOHN",
        "Speaks in these scenes:", "INT. HOUSE - DAY (page 1, 1 speech)", "EXT. HOUSE - NIGHT (page 1, 1 speech)",
        "", "", "Scenes",
        // Each scene names the others at its place; a heading without one names none.
        "", "INT. HOUSE - DAY", "Page #1   13 words (54%)", "Characters:", "JOHN, MARY",
        "Other scenes at this location:", "EXT. HOUSE - NIGHT on page 1",
        "", "EXT. HOUSE - NIGHT", "Page #1   7 words (29%)", "Characters:", "MARY",
        "Other scenes at this location:", "INT. HOUSE - DAY on page 1",
        "", "NOWHERE", "Page #1   2 words (8%)",
        "", "ELSEWHERE", "Page #1   2 words (8%)",
        "", "Profanity",
        "These words appear in the script. Whether they give offense depends on their context, so treat the list as "
        "a guide.",
        "", "\"Damn\" (uses: 1)", "On pages:", "1", "Spoken by:", "JOHN", ""};
    // clang-format on
    expected.insert(expected.end(), rest.begin(), rest.end());
    EXPECT_EQ(RunReport(CommandId::StatisticsReport, prefs), expected);
}

TEST_F(StatisticsTest, AnOmittedSceneIsHeadedByItsWordAlone) {
    {
        const PWUndoRecorder step(Text(), undokinds::kOmitScene);
        Script().GetScene(2).Omit();
    }
    std::vector<std::string> headings;
    for (const PWSceneStatistics& scene : Gather().scenes)
        headings.push_back(scene.heading);
    EXPECT_THAT(headings, ElementsAre("INT. HOUSE - DAY", "EXT. HOUSE - NIGHT", strings::kOmittedSceneText.GetString(),
                                      "ELSEWHERE"));
}

// With many scenes at one place the scenes' part of the report is long, and it is written in several steps: all of
// it, in order, and the profanity after it.
TEST_F(StatisticsTest, ALongScenesPartComesWholeAndInOrder) {
    constexpr int kScenes = 250;
    Paragraphs paragraphs;
    for (int scene = 0; scene < kScenes; ++scene) {
        paragraphs.push_back({kSceneHeadingElementName, "INT. THE LONG CORRIDOR - DAY " + std::to_string(scene)});
        paragraphs.push_back({kActionElementName, "Damn."});
    }
    Load(paragraphs);
    Idle();
    PWStatisticsReportPrefs prefs;
    prefs.SetCharacterStatistics(false);
    prefs.SetProfanityStatistics(true);
    const auto lines = RunReport(CommandId::StatisticsReport, prefs);
    ASSERT_GT(Output().GetLength(), 1'000'000);

    std::vector<int> headings;
    int others = 0;
    for (const std::string& line : lines) {
        const bool other = line.find(" on page ") != std::string::npos;
        if (line.starts_with("INT.") && !other)
            headings.push_back(std::stoi(line.substr(line.rfind("DAY ") + 4)));
        others += other;
    }
    std::vector<int> inOrder(kScenes);
    std::iota(inOrder.begin(), inOrder.end(), 0);
    EXPECT_EQ(headings, inOrder);
    EXPECT_EQ(others, kScenes * (kScenes - 1));
    const auto scenes = std::ranges::find(lines, "Scenes");
    const auto damn = std::ranges::find(lines, "\"Damn\" (uses: 250)");
    EXPECT_LT(scenes, damn);
    EXPECT_EQ(lines.end() - damn, 3);
}

TEST_F(StatisticsTest, ANameInAnotherScriptKeepsItsFontAndTheLinesAroundItTheirs) {
    Load({{kSceneHeadingElementName, "INT. HOUSE - DAY"},
          {kCharacterElementName, "JOHN"},
          {kDialogueElementName, "Hello."},
          {kCharacterElementName, "БОРИС"},
          {kDialogueElementName, "Привет."}});
    Idle();
    PWStatisticsReportPrefs prefs;
    prefs.SetCharacterStatistics(true);
    const auto lines = RunReport(CommandId::StatisticsReport, prefs);
    ASSERT_THAT(lines, Contains("БОРИС"));

    const PWStyledText& output = Output();
    const std::u16string all = PWStringUtils::GetWStringFromUTF8(output.GetText(PWDocumentRangeSpec()));
    const auto fontAt = [&](std::u16string_view what, int from = 0) {
        const auto at = static_cast<int>(all.find(what, static_cast<std::size_t>(from)));
        EXPECT_GE(at, 0) << PWStringUtils::GetUTF8FromWideChars(what);
        return output.GetFontDesc(PWRangeSpec(at, at + 1)).GetName();
    };
    const int characters = static_cast<int>(all.find(u"Characters"));
    const int john = static_cast<int>(all.find(u"JOHN", static_cast<std::size_t>(characters)));
    const int boris = static_cast<int>(all.find(u"БОРИС"));
    ASSERT_GT(john, characters);
    EXPECT_EQ(fontAt(u"БОРИС"), fontnames::kCJK);
    // What follows the detected name is gathered with the lines after it, and takes the font that it takes after
    // a Latin name: its paragraph mark and the next line.
    const std::string nameFont = fontAt(u"JOHN", characters);
    EXPECT_NE(nameFont, fontnames::kCJK);
    EXPECT_EQ(output.GetFontDesc(PWRangeSpec(boris + 5, boris + 6)).GetName(),
              output.GetFontDesc(PWRangeSpec(john + 4, john + 5)).GetName());
    EXPECT_EQ(fontAt(u"Speaks most often", boris), fontAt(u"Speaks most often", john));
}

} // namespace
