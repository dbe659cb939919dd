#include "reports/PWCastReport.h"
#include "reports/ReportPreferences.h"
#include "script/text/PWSPText.h"
#include "tests/reports/support/ReportTest.h"

#include <gmock/gmock.h>

using testing::Contains;
using testing::HasSubstr;

namespace {

/// Reports that unfold dual dialogue to read it fold it again, and those that do not still count its speakers.
class DualDialogueReportTest : public ReportTest {
protected:
    void SetUp() override {
        Load({{kSceneHeadingElementName, "INT. HOUSE - DAY"},
              {kCharacterElementName, "ANNA"},
              {kDialogueElementName, "Left words."},
              {kCharacterElementName, "BEN"},
              {kDialogueElementName, "Right words."},
              {kActionElementName, "They stop."}});
        ASSERT_GE(Text().InsertDualDialogue(PWRangeSpec(OffsetOf("ANNA")), true, false), 0);
        Idle();
        folded = Dump();
    }

    Paragraphs folded;
};

TEST_F(DualDialogueReportTest, TheCharacterAndStatisticsReportsFindTheSpeakersAndFoldTheBlockAgain) {
    PWCharacterReportPrefs character;
    character.SetCharacterName("BEN");
    EXPECT_THAT(RunReport(CommandId::CharacterReport, character), Contains("BEN: Right words."));
    EXPECT_EQ(Dump(), folded);

    PWStatisticsReportPrefs statistics;
    EXPECT_THAT(RunReport(CommandId::StatisticsReport, statistics), Contains("Character\t2\t16%"));
    EXPECT_EQ(Dump(), folded);
}

TEST_F(DualDialogueReportTest, TheSceneReportCountsASpeechOfEachColumnWithoutUnfoldingThem) {
    PWSceneReportPrefs prefs;
    EXPECT_THAT(RunReport(CommandId::SceneReport, prefs), Contains("ANNA (1), BEN (1)"));
    EXPECT_EQ(Dump(), folded);
}

TEST_F(DualDialogueReportTest, TheCastCountsBothColumnsWithoutUnfoldingThem) {
    PWCastReportPrefs prefs;
    PWCastReport gatherer("", Text(), nullptr, prefs);
    std::vector<std::string> names;
    for (const PWCastDataRecord& record : gatherer.GetCastRecords())
        names.push_back(record.name + "=" + std::to_string(record.dialogues));
    EXPECT_THAT(names, testing::UnorderedElementsAre("ANNA=1", "BEN=1"));
    EXPECT_EQ(Dump(), folded);
}

} // namespace
