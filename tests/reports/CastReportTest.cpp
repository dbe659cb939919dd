#include "core/styles/PWTabStop.h"
#include "text/PWStyledText.h"
#include "reports/PWCastReport.h"
#include "reports/ReportPreferences.h"
#include "script/PWScript.h"
#include "tables/keys/ReportStrings.h"
#include "tests/reports/support/ReportTest.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

class CastReportTest : public ReportTest {
protected:
    void SetUp() override {
        Load({{kSceneHeadingElementName, "INT. HOUSE - NIGHT"},
              {kCharacterElementName, "JOHN"},
              {kDialogueElementName, "One."},
              {kCharacterElementName, "MARY"},
              {kDialogueElementName, "Two."},
              {kCharacterElementName, "mary (O.S.)"},
              {kDialogueElementName, "Three."},
              {kSceneHeadingElementName, "EXT. GARDEN - DAY"},
              {kCharacterElementName, "JOHN"},
              {kDialogueElementName, "Four."},
              {kSceneHeadingElementName, "INT. CAR - DAY"},
              {kActionElementName, "Quiet."}});
        Idle();
        Script().GetScene(2).AddCastMember("JOHN", {}, false);
    }

    /// The rows under the two title rows.
    std::vector<std::string> Rows(PWCastReportPrefs& prefs) {
        std::vector<std::string> lines = RunReport(CommandId::CastReport, prefs);
        return {lines.begin() + 5, lines.end()};
    }
};

TEST_F(CastReportTest, CountsSpeechesAndScenesOfEachCharacter) {
    PWCastReportPrefs prefs;
    const auto lines = RunReport(CommandId::CastReport, prefs);
    EXPECT_THAT(lines, ElementsAre("Story -- Cast Report", "", "\t\tTotal\tSpeaking\tNon-Speaking\tTotal",
                                   "Character\t\tDialogues\tScenes\tScenes\tScenes", "",
                                   // Dialogues, speaking, non-speaking, all: JOHN is in a third scene silently.
                                   "JOHN\t\t2\t2\t1\t3", "MARY\t\t2\t1\t0\t1"));
    EXPECT_THAT(HeaderLines(), ElementsAre("Story -- Cast Report\t[]", "\t\tTotal\tSpeaking\tNon-Speaking\tTotal",
                                           "Character\t\tDialogues\tScenes\tScenes\tScenes"));
}

TEST_F(CastReportTest, ShowsOnlyTheChosenColumnsInTheChosenOrder) {
    PWCastReportPrefs prefs;
    prefs.SetSpeakingScenes(false);
    prefs.SetNonSpeakingScenes(false);
    prefs.SetTotalDialogues(false);
    prefs.SetSortText(strings::kCastSortMostScenes.GetString());
    EXPECT_THAT(Rows(prefs), ElementsAre("JOHN\t\t3", "MARY\t\t1"));

    prefs.SetTotalAppearances(false);
    prefs.SetSortText(strings::kCastSortFewestScenes.GetString());
    EXPECT_THAT(Rows(prefs), ElementsAre("MARY\t", "JOHN\t"));
}

TEST_F(CastReportTest, TheNumbersStopsStandInTheColumnsOwnOrderSoNoneOverlaps) {
    PWCastReportPrefs prefs;
    RunReport(CommandId::CastReport, prefs);
    std::vector<int> stops;
    for (const PWTabStop& stop : Output().GetTabStops(PWRangeSpec(Output().GetLength() - 1)))
        stops.push_back(stop.GetPosition());
    ASSERT_EQ(stops.size(), 5u);
    std::ranges::sort(stops);
    // Each gap is at least the width of the column whose number ends at the stop on its right.
    for (std::size_t index = 1; index < stops.size(); ++index)
        EXPECT_GT(stops[index] - stops[index - 1], 40) << index;
}

TEST_F(CastReportTest, MadeWithoutAnOutputItGathersAtOnceForTheNavigator) {
    PWCastReportPrefs prefs;
    PWCastReport gatherer("", Text(), nullptr, prefs);
    std::vector<std::string> names;
    for (const PWCastDataRecord& record : gatherer.GetCastRecords())
        names.push_back(record.name + "=" + std::to_string(record.dialogues));
    EXPECT_THAT(names, testing::UnorderedElementsAre("JOHN=2", "MARY=2"));
}

} // namespace
