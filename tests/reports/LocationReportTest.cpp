#include "reports/ReportPreferences.h"
#include "script/PWScript.h"
#include "script/scenes/PWScene.h"
#include "script/text/PWSPText.h"
#include "script/undo/ScriptUndoKinds.h"
#include "tables/keys/ReportStrings.h"
#include "tests/reports/support/ReportTest.h"
#include "text/undo/PWUndoRecorder.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::ElementsAreArray;

namespace {

class LocationReportTest : public ReportTest {
protected:
    void SetUp() override {
        Load({{kSceneHeadingElementName, "INT. HOUSE - DAY"},
              {kActionElementName, "One."},
              {kSceneHeadingElementName, "EXT. GARDEN - NIGHT"},
              {kActionElementName, "Two."},
              {kSceneHeadingElementName, "INT. HOUSE - DAY"},
              {kActionElementName, "Three."},
              {kSceneHeadingElementName, "EXT. HOUSE"},
              {kActionElementName, "Four."}});
    }

    std::vector<std::string> Body(const PWStringID& arrangement) {
        PWLocationReportPrefs prefs;
        prefs.SetSortText(arrangement.GetString());
        const std::vector<std::string> lines = RunReport(CommandId::LocationReport, prefs);
        EXPECT_EQ(lines.at(0), "Story -- Location Report");
        return {lines.begin() + 2, lines.end()};
    }
};

TEST_F(LocationReportTest, GroupsByLocationThenIntroWithCountsAndTheFirstPage) {
    EXPECT_THAT(Body(strings::kLocationSortAlphabetical),
                ElementsAre("", "GARDEN (1 scene)", "", "EXT (1)", "EXT. GARDEN - NIGHT (1)\tP.1", "",
                            "HOUSE (3 scenes)", "", "EXT (1)", "EXT. HOUSE (1)\tP.1", "", "INT (2)",
                            "INT. HOUSE - DAY (2)\tP.1"));
}

TEST_F(LocationReportTest, EachArrangementOrdersItsGroups) {
    struct Case {
        PWStringID arrangement;
        std::vector<std::string> body;
    };
    const Case cases[] = {
        {strings::kLocationSortScriptOrder,
         {"INT. HOUSE - DAY\tP.1", "EXT. GARDEN - NIGHT\tP.1", "INT. HOUSE - DAY\tP.1", "EXT. HOUSE\tP.1"}},
        {strings::kLocationSortFewestScenes,
         {"", "GARDEN (1 scene)", "", "EXT (1)", "EXT. GARDEN - NIGHT (1)\tP.1", "", "HOUSE (3 scenes)", "", "EXT (1)",
          "EXT. HOUSE (1)\tP.1", "", "INT (2)", "INT. HOUSE - DAY (2)\tP.1"}},
        {strings::kLocationSortMostScenes,
         {"", "HOUSE (3 scenes)", "", "EXT (1)", "EXT. HOUSE (1)\tP.1", "", "INT (2)", "INT. HOUSE - DAY (2)\tP.1", "",
          "GARDEN (1 scene)", "", "EXT (1)", "EXT. GARDEN - NIGHT (1)\tP.1"}},
        {strings::kLocationSortIntro,
         {"", "EXT (2 scenes)", "", "GARDEN (1)", "EXT. GARDEN - NIGHT (1)\tP.1", "", "HOUSE (1)", "EXT. HOUSE (1)\tP.1",
          "", "INT (2 scenes)", "", "HOUSE (2)", "INT. HOUSE - DAY (2)\tP.1"}},
        // Scenes without a time of day come first, under their placeholder.
        {strings::kLocationSortTimeOfDay,
         {"", "(No time of day) (1 scene)", "", "HOUSE (1)", "EXT. HOUSE (1)\tP.1", "", "DAY (2 scenes)", "",
          "HOUSE (2)", "INT. HOUSE - DAY (2)\tP.1", "", "NIGHT (1 scene)", "", "GARDEN (1)",
          "EXT. GARDEN - NIGHT (1)\tP.1"}},
    };
    for (const Case& test : cases)
        EXPECT_THAT(Body(test.arrangement), ElementsAreArray(test.body)) << test.arrangement.index;
}

TEST_F(LocationReportTest, GroupsOfOneSizeKeepTheirAlphabeticalOrder) {
    std::vector<std::pair<std::string, std::string>> paragraphs;
    for (const auto& [location, scenes] : {std::pair{"CAFE", 5}, {"ATTIC", 2}, {"BAR", 5}}) {
        for (int scene = 0; scene < scenes; ++scene) {
            paragraphs.emplace_back(kSceneHeadingElementName, std::string("INT. ") + location + " - DAY");
            paragraphs.emplace_back(kActionElementName, "Here.");
        }
    }
    Load(paragraphs);
    const auto firstLevel = [this](const PWStringID& arrangement) {
        std::vector<std::string> groups;
        for (const std::string& line : Body(arrangement)) {
            if (line.ends_with(" scenes)"))
                groups.push_back(line.substr(0, line.find(' ')));
        }
        return groups;
    };
    EXPECT_THAT(firstLevel(strings::kLocationSortMostScenes), ElementsAre("BAR", "CAFE", "ATTIC"));
    EXPECT_THAT(firstLevel(strings::kLocationSortFewestScenes), ElementsAre("ATTIC", "BAR", "CAFE"));
}

TEST_F(LocationReportTest, AnOmittedSceneHappensNowhere) {
    {
        const PWUndoRecorder step(Text(), undokinds::kOmitScene);
        Script().GetScene(1).Omit();
    }
    EXPECT_THAT(Body(strings::kLocationSortAlphabetical),
                ElementsAre("", "HOUSE (3 scenes)", "", "EXT (1)", "EXT. HOUSE (1)\tP.1", "", "INT (2)",
                            "INT. HOUSE - DAY (2)\tP.1"));
    EXPECT_THAT(Body(strings::kLocationSortScriptOrder),
                ElementsAre("INT. HOUSE - DAY\tP.1", "INT. HOUSE - DAY\tP.1", "EXT. HOUSE\tP.1"));
}

TEST_F(LocationReportTest, AScriptThatStoresNoSeparatorsIsCutByTheStandardOnes) {
    const std::vector<std::string> expected = Body(strings::kLocationSortAlphabetical);
    Text().SetSceneIntrosSeparator("");
    Text().SetTimesOfDaySeparator("");
    EXPECT_EQ(Body(strings::kLocationSortAlphabetical), expected);
}

TEST_F(LocationReportTest, AnUnknownArrangementIsTheDefaultOne) {
    EXPECT_EQ(Body(PWStringID{kPenwickListName, 0}), Body(strings::kLocationSortAlphabetical));
}

TEST_F(LocationReportTest, AScriptWithoutScenesHasATitleAlone) {
    Load({{kActionElementName, "Nothing happens."}});
    EXPECT_TRUE(Body(strings::kLocationSortAlphabetical).empty());
}

} // namespace
