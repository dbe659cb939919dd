#include "reports/ReportPreferences.h"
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

class SceneReportTest : public ReportTest {
protected:
    std::vector<std::string> Run(const std::string& sort = {}) {
        PWSceneReportPrefs prefs;
        prefs.SetSortText(sort);
        prefs.SetIncludeTags(includeTags);
        return RunReport(CommandId::SceneReport, prefs);
    }

    bool includeTags = false;
};

const Paragraphs kTwoScenes = {
    {kTransitionElementName, "FADE IN:"},
    {kSceneHeadingElementName, "INT. HOUSE - NIGHT"},
    {kCharacterElementName, "JOHN"},
    {kDialogueElementName, "Hello."},
    {kCharacterElementName, "mary (cont'd)"},
    {kDialogueElementName, "Hi."},
    {kCharacterElementName, "JOHN"},
    {kDialogueElementName, "Bye."},
    {kSceneHeadingElementName, "EXT. GARDEN - DAY"},
    {kCharacterElementName, "MARY"},
    {kDialogueElementName, "Alone."},
};

TEST_F(SceneReportTest, ListsEveryScenesPageLengthAndSpeakers) {
    Load(kTwoScenes);
    Idle();
    // The text before the first heading has a line of its own; nobody speaks there, so no names stand under it.
    EXPECT_THAT(Run(), ElementsAre("Story -- Scene Report", "", "", "Scene Heading\tPage\tLength", "", "\t1\t1/8", "",
                                   "INT. HOUSE - NIGHT\t1\t2/8", "JOHN (2), MARY (1)", "", "EXT. GARDEN - DAY\t1\t1/8",
                                   "MARY (1)", "", "Longest scene:", "", "INT. HOUSE - NIGHT\t1\t2/8",
                                   "JOHN (2), MARY (1)", "", "Shortest scene:", "", "EXT. GARDEN - DAY\t1\t1/8",
                                   "MARY (1)", "", "The script ends on page 1"));
    EXPECT_THAT(HeaderLines(), ElementsAre("Story -- Scene Report\t[]", "", "Scene Heading\tPage\tLength"));
}

TEST_F(SceneReportTest, TheTextBeforeTheFirstHeadingListsOnlyItsOwnSpeakers) {
    const auto firstLines = [this](const Paragraphs& paragraphs) {
        Load(paragraphs);
        Idle();
        std::vector<std::string> lines = Run();
        lines.resize(std::min<std::size_t>(lines.size(), 9));
        return lines;
    };
    // Speakers before the first heading are counted there alone; the scene counts its own.
    EXPECT_THAT(firstLines({{kCharacterElementName, "NELL"},
                            {kDialogueElementName, "Wait."},
                            {kSceneHeadingElementName, "INT. HOUSE - NIGHT"},
                            {kCharacterElementName, "TOBY"},
                            {kDialogueElementName, "Hello."},
                            {kCharacterElementName, "NELL"},
                            {kDialogueElementName, "Hi."}}),
                ElementsAre("Story -- Scene Report", "", "", "Scene Heading\tPage\tLength", "", testing::_, "NELL (1)",
                            "", "INT. HOUSE - NIGHT\t1\t2/8"));
    // A blank paragraph before the first heading is text before it too, and has its line.
    EXPECT_THAT(firstLines({{kActionElementName, ""}, {kSceneHeadingElementName, "INT. HOUSE - NIGHT"}}),
                ElementsAre("Story -- Scene Report", "", "", "Scene Heading\tPage\tLength", "", testing::_, "",
                            "INT. HOUSE - NIGHT\t1\t1/8", testing::_));
}

TEST_F(SceneReportTest, TheTextBeforeTheFirstHeadingIsMeasuredAloneAndIsNeverTheLongestOrShortestScene) {
    const auto actions = [](int count) {
        Paragraphs paragraphs;
        for (int line = 0; line < count; ++line)
            paragraphs.push_back({kActionElementName, "Dawn " + std::to_string(line) + "."});
        return paragraphs;
    };
    const auto scenes = [](std::initializer_list<const char*> headings, const Paragraphs& body) {
        Paragraphs paragraphs;
        for (const char* heading : headings) {
            paragraphs.push_back({kSceneHeadingElementName, heading});
            paragraphs.insert(paragraphs.end(), body.begin(), body.end());
        }
        return paragraphs;
    };
    const Paragraphs stepsAndDoor = {{kActionElementName, "Steps."}, {kActionElementName, "Door."}};
    const Paragraphs steps = {{kActionElementName, "Steps."}};
    const struct {
        Paragraphs before;
        Paragraphs after;
        testing::Matcher<std::string> measured;
        const char* longest;
        const char* shortest;
    } cases[] = {
        // Five lines before the first heading, under an eighth, without the heading's space; each scene, its
        // heading's space included, is seven, and of scenes equally long the first is named.
        {actions(3), scenes({"INT. HALL - DAY", "INT. STAIRS - DAY", "EXT. ROOF - DAY"}, stepsAndDoor),
         testing::Eq("\t1\t1/8"), "INT. HALL - DAY\t1\t2/8", "INT. HALL - DAY\t1\t2/8"},
        // The text before the heading as long as the one scene, five lines, and then longer than it.
        {actions(3), scenes({"INT. HALL - DAY"}, steps), testing::Eq("\t1\t1/8"), "INT. HALL - DAY\t1\t1/8",
         "INT. HALL - DAY\t1\t1/8"},
        {actions(5), scenes({"INT. HALL - DAY"}, steps), testing::StartsWith("\t1\t"), "INT. HALL - DAY\t1\t1/8",
         "INT. HALL - DAY\t1\t1/8"},
    };
    for (const auto& c : cases) {
        Paragraphs paragraphs = c.before;
        paragraphs.insert(paragraphs.end(), c.after.begin(), c.after.end());
        Load(paragraphs);
        Idle();
        const std::vector<std::string> lines = Run();
        const auto after = [&](const std::string& title) {
            const auto found = std::ranges::find(lines, title);
            return found != lines.end() && found + 2 < lines.end() ? *(found + 2) : std::string();
        };
        ASSERT_GT(lines.size(), 5u);
        EXPECT_THAT(lines[5], c.measured) << testing::PrintToString(lines);
        EXPECT_EQ(after("Longest scene:"), c.longest) << testing::PrintToString(lines);
        EXPECT_EQ(after("Shortest scene:"), c.shortest) << testing::PrintToString(lines);
    }
}

TEST_F(SceneReportTest, AScriptWithoutHeadingsIsMeasuredWhole) {
    Paragraphs paragraphs;
    for (int line = 0; line < 20; ++line)
        paragraphs.push_back({kActionElementName, "Line " + std::to_string(line) + "."});
    Load(paragraphs);
    Idle();
    // Twenty paragraphs, each with a blank line before it but the first: 39 of a page's 54 lines.
    const std::vector<std::string> lines = Run();
    ASSERT_GT(lines.size(), 5u);
    EXPECT_EQ(lines[5], "\t1\t6/8") << testing::PrintToString(lines);
}

TEST_F(SceneReportTest, AnOmittedSceneHasNoLengthAndItsCastNoSpeeches) {
    Load({{kSceneHeadingElementName, "INT. HOUSE - NIGHT"},
          {kCharacterElementName, "JOHN"},
          {kDialogueElementName, "Hello."},
          {kSceneHeadingElementName, "EXT. GARDEN - DAY"},
          {kCharacterElementName, "MARY"},
          {kDialogueElementName, "Alone."}});
    Idle();
    {
        const PWUndoRecorder step(Text(), undokinds::kOmitScene);
        Script().GetScene(1).Omit();
    }
    Idle();
    // Its cast is read from the text put aside; what counts speeches is the script's own text, which holds none.
    const std::vector<std::string> lines = Run();
    ASSERT_GT(lines.size(), 9u);
    EXPECT_EQ(lines[8], "OMITTED\t1\t0") << testing::PrintToString(lines);
    EXPECT_EQ(lines[9], "MARY (0)");
}

TEST_F(SceneReportTest, SortsByTheStoredChoiceKeepingScriptOrderAmongEquals) {
    Load({{kSceneHeadingElementName, "INT. HOUSE - NIGHT"},
          {kActionElementName, "One."},
          {kSceneHeadingElementName, "EXT. HOUSE - DAY"},
          {kActionElementName, "Two."},
          {kSceneHeadingElementName, "I/E. CAR - DUSK"},
          {kActionElementName, "Three."},
          {kSceneHeadingElementName, "INT./EXT. ATTIC - DAY"},
          {kActionElementName, "Four."}});
    Idle();
    const auto headings = [&](const std::vector<std::string>& lines) {
        std::vector<std::string> found;
        for (const std::string& line : lines)
            if (line.find('\t') != std::string::npos && line.find("Length") == std::string::npos)
                found.push_back(line.substr(0, line.find('\t')));
        found.resize(found.size() - 2); // the longest and shortest
        return found;
    };
    struct Case {
        PWStringID sort;
        std::vector<std::string> order;
    };
    const Case cases[] = {
        {strings::kSceneSortScriptOrder,
         {"INT. HOUSE - NIGHT", "EXT. HOUSE - DAY", "I/E. CAR - DUSK", "INT./EXT. ATTIC - DAY"}},
        {strings::kSceneSortHeading,
         {"EXT. HOUSE - DAY", "I/E. CAR - DUSK", "INT. HOUSE - NIGHT", "INT./EXT. ATTIC - DAY"}},
        // The first scene has no space before its heading, so it is the shortest; the others are equal.
        {strings::kSceneSortLongest,
         {"EXT. HOUSE - DAY", "I/E. CAR - DUSK", "INT./EXT. ATTIC - DAY", "INT. HOUSE - NIGHT"}},
        // Only three intros are known; the others come last.
        {strings::kSceneSortIntro,
         {"EXT. HOUSE - DAY", "I/E. CAR - DUSK", "INT. HOUSE - NIGHT", "INT./EXT. ATTIC - DAY"}},
        {strings::kLocationSortAlphabetical,
         {"INT. HOUSE - NIGHT", "EXT. HOUSE - DAY", "I/E. CAR - DUSK", "INT./EXT. ATTIC - DAY"}},
    };
    for (const Case& test : cases)
        EXPECT_THAT(headings(Run(test.sort.GetString())), ElementsAreArray(test.order)) << test.sort.index;
}

TEST_F(SceneReportTest, NumbersScenesOnlyWhenTheScriptHasNumbers) {
    Load({{kSceneHeadingElementName, "INT. HOUSE - NIGHT"}, {kActionElementName, "One."}});
    Idle();
    Script().GetScene(0).SetSceneNumber("12A");
    const auto lines = Run();
    EXPECT_EQ(lines[3], "Scene #\tScene Heading\tPage\tLength");
    EXPECT_EQ(lines[5], "12A\tINT. HOUSE - NIGHT\t1\t1/8");
}

TEST_F(SceneReportTest, AnEmptyScriptGivesTheTitlesAlone) {
    Load({{kActionElementName, ""}});
    EXPECT_THAT(Run(), ElementsAre("Story -- Scene Report", "", "", "Scene Heading\tPage\tLength"));
}

TEST_F(SceneReportTest, ALongHeadingIsCutWithAnEllipsisBeforeItsPage) {
    Load({{kSceneHeadingElementName, "INT. " + std::string(300, 'X') + " - DAY"}, {kActionElementName, "One."}});
    Idle();
    const std::string line = Run()[5];
    EXPECT_LT(line.size(), 120u);
    EXPECT_NE(line.find("...\t1\t"), std::string::npos) << line;
}

} // namespace
