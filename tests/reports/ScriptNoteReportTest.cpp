#include "reports/ReportPreferences.h"
#include "script/notes/PWScriptNote.h"
#include "script/notes/PWScriptNoteMgr.h"
#include "script/text/PWSPText.h"
#include "tests/reports/support/ReportTest.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

class ScriptNoteReportTest : public ReportTest {
protected:
    void SetUp() override {
        Load({{kSceneHeadingElementName, "INT. HOUSE - DAY"}, {kActionElementName, "alpha beta gamma"}});
        AddNote("Zebra", "Story", 2, "beta");
        AddNote("apple", "", 1, "alpha");
        AddNote("Banana", "Craft", 3, "gamma");
    }

    void AddNote(const std::string& title, const std::string& type, int number,
                 std::string_view anchor) {
        PWScriptNoteMgr& notes = *Text().GetScriptNoteMgr();
        const auto note = notes.CreateNote(kNoNoteId);
        if (!type.empty())
            notes.AddNoteType(type);
        notes.AddNoteAt(note, RangeOf(anchor));
        note->SetName(title);
        note->SetType(type);
        note->SetNumber(number);
        note->SetCreationDate(PWDateTime{} - std::chrono::hours(24 * 400));
    }

    std::vector<std::string> Titles(PWScriptNoteReportPrefs& prefs) {
        std::vector<std::string> titles;
        for (const std::string& line : RunReport(CommandId::ScriptNoteReport, prefs))
            if (line.starts_with("Zebra") || line.starts_with("apple") || line.starts_with("Banana"))
                titles.push_back(line.substr(0, line.find_first_of(" \t")));
        return titles;
    }
};

TEST_F(ScriptNoteReportTest, EachSortOrdersTheNotesAndScriptOrderFollowsTheirPlaces) {
    PWScriptNoteReportPrefs prefs;
    prefs.SetHiddenDisplayOptions({"Body"});
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {"Script Order", {"apple", "Zebra", "Banana"}},
        {"Title", {"apple", "Banana", "Zebra"}},
        // All three are on page 1, and keep the order in which they were made.
        {"Page", {"Zebra", "apple", "Banana"}},
        {"Nonsense", {"apple", "Zebra", "Banana"}},
    };
    for (const auto& [sort, order] : cases) {
        prefs.SetSortText(sort);
        EXPECT_EQ(Titles(prefs), order) << sort;
    }
}

TEST_F(ScriptNoteReportTest, HiddenTypesAndOptionsAreLeftOut) {
    PWScriptNoteReportPrefs prefs;
    prefs.SetHiddenNoteTypes({"None", "Craft"});
    prefs.SetHiddenDisplayOptions({"Scene #", "Writer", "Date Modified", "Body"});
    const auto lines = RunReport(CommandId::ScriptNoteReport, prefs);
    // A note dated before 1970 has no date to show, and the report goes on.
    EXPECT_THAT(lines, ElementsAre("Story -- ScriptNote Report", "", "", "Zebra - Story Pg 1", "", "Created:  "));
}

TEST_F(ScriptNoteReportTest, AScriptWithoutNotesHasATitleAlone) {
    Load({{kActionElementName, "Nothing."}});
    PWScriptNoteReportPrefs prefs;
    EXPECT_THAT(RunReport(CommandId::ScriptNoteReport, prefs), ElementsAre("Story -- ScriptNote Report", ""));
}

} // namespace
