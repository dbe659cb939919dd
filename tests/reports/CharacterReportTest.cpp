#include "reports/ReportPreferences.h"
#include "script/PWScript.h"
#include "tests/reports/support/ReportTest.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

class CharacterReportTest : public ReportTest {
protected:
    void SetUp() override {
        Load({{kSceneHeadingElementName, "INT. HOUSE - DAY"},
              {kCharacterElementName, "mary (cont'd)"},
              {kDialogueElementName, "First."},
              {kParentheticalElementName, "(beat)"},
              {kDialogueElementName, "Second."},
              {kCharacterElementName, "MARYANNE"},
              {kDialogueElementName, "Not her."},
              {kSceneHeadingElementName, "EXT. GARDEN - NIGHT"},
              {kActionElementName, "Mary watches."},
              {kSceneHeadingElementName, "INT. CAR - DAY"},
              {kCharacterElementName, "MARY"},
              {kDialogueElementName, "Third."}});
        Idle();
        Script().GetScene(1).AddCastMember("MARY", PWAttributedString("She waits."), false);
    }

    std::vector<std::string> Appearances(bool headings, bool dialogue, bool beats) {
        PWCharacterReportPrefs prefs;
        prefs.SetCharacterName("MARY");
        prefs.SetSceneHeadings(headings);
        prefs.SetDialogue(dialogue);
        prefs.SetArcBeats(beats);
        const std::vector<std::string> lines = RunReport(CommandId::CharacterReport, prefs);
        const auto start = std::ranges::find(lines, "Appearances");
        EXPECT_NE(start, lines.end());
        return {start + 1, lines.end()};
    }
};

TEST_F(CharacterReportTest, SummarisesTheCharacterAndFollowsThemThroughTheScenes) {
    PWCharacterReportPrefs prefs;
    prefs.SetCharacterName("MARY");
    const auto lines = RunReport(CommandId::CharacterReport, prefs);
    EXPECT_EQ(lines[0], "Story -- Character Report for \"MARY\"");
    EXPECT_THAT(lines, testing::Contains("MARY \u2014 Speeches: 2 (66% of all). Words of dialogue: 3 (60% of all)."));
    EXPECT_THAT(lines, testing::Contains("MARY \u2014 Scenes without speaking: 1"));
    EXPECT_THAT(lines, testing::Contains("MARY speaks most often with MARYANNE."));
}

TEST_F(CharacterReportTest, EachOptionDecidesWhatAnAppearanceShows) {
    EXPECT_THAT(Appearances(true, true, false),
                ElementsAre("", "Scene: INT. HOUSE - DAY\tP.1", "", "MARY: First.", "(beat)", "Second.", "", "",
                            "Scene: EXT. GARDEN - NIGHT\tP.1", "", "(Appears without speaking)", "",
                            "Scene: INT. CAR - DAY\tP.1", "", "MARY: Third."));
    // Arc beats alone: the silent scene's beat, and nothing for the scenes without one.
    EXPECT_THAT(Appearances(false, false, true), ElementsAre("", "She waits.", ""));
}

TEST_F(CharacterReportTest, ANameThatIsNoCharacterGivesTheHeadingsAlone) {
    const auto lines = Appearances(true, true, true);
    PWCharacterReportPrefs prefs;
    prefs.SetCharacterName("NOBODY");
    const auto empty = RunReport(CommandId::CharacterReport, prefs);
    EXPECT_EQ(empty.back(), "Appearances");
    EXPECT_FALSE(lines.empty());
}

} // namespace
