#include "document/PWSPDocument.h"
#include "reports/PWReportFactory.h"
#include "reports/ReportPreferences.h"
#include "script/PWScript.h"
#include "script/tags/PWTagManager.h"
#include "script/text/PWSPText.h"
#include "tests/reports/support/ReportTest.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

class TagsReportTest : public ReportTest {
protected:
    void SetUp() override {
        Load({{kActionElementName, "knife before"},
              {kSceneHeadingElementName, "INT. HOUSE - DAY"},
              {kActionElementName, "a knife and a Candle"},
              {kSceneHeadingElementName, "EXT. GARDEN - DAY"},
              {kActionElementName, "nothing here"},
              {kSceneHeadingElementName, "INT. CAR - DAY"},
              {kActionElementName, "the knife and a lamp"}});
        PWTagManager& tags = Script().AccessTagManager();
        // Two categories of one sort order: their tags share one order of labels, and none is lost.
        tags.AddCategory("Props", props, {}, 1);
        tags.AddCategory("Lights", lights, {}, 1);
        tags.AddDefinition("Knife", knife, props);
        tags.AddDefinition("lamp", lowerLamp, lights);
        tags.AddDefinition("Candle", candle, lights);
        tags.TagRange(knife, RangeOf("knife before"), false);
        tags.TagRange(knife, RangeOf("a knife"), false);
        tags.TagRange(candle, RangeOf("Candle"), false);
        tags.TagRange(knife, RangeOf("the knife"), false);
        tags.TagRange(lowerLamp, RangeOf("a lamp"), false);
    }

    std::vector<std::string> Run(int kind, bool headings) {
        PWTagsReportPrefs prefs;
        prefs.SetReportKind(kind);
        prefs.SetSceneHeadings(headings);
        return RunReport(CommandId::TagsReport, prefs);
    }

    const PWUUID props = PWUUIDTools::CreateUUID();
    const PWUUID lights = PWUUIDTools::CreateUUID();
    const PWUUID knife = PWUUIDTools::CreateUUID();
    const PWUUID lowerLamp = PWUUIDTools::CreateUUID();
    const PWUUID candle = PWUUIDTools::CreateUUID();
};

TEST_F(TagsReportTest, ByTagListsEachTagOnceWithTheScenesItIsIn) {
    EXPECT_THAT(Run(PWTagsReportPrefs::ByTag, true),
                ElementsAre("Story -- Tags Report By Tag", "Lights", "Candle", "INT. HOUSE - DAY", "Props", "Knife",
                            "Pre-scene", "INT. HOUSE - DAY", "INT. CAR - DAY", "Lights", "lamp", "INT. CAR - DAY"));
    EXPECT_THAT(Run(PWTagsReportPrefs::ByTag, false),
                ElementsAre("Story -- Tags Report By Tag", "Lights", "Candle", "Props", "Knife", "Lights", "lamp"));

    // Another category of that order with a tag of the same label, in the same scene: both are listed.
    PWTagManager& tags = Script().AccessTagManager();
    const PWUUID weapons = PWUUIDTools::CreateUUID();
    const PWUUID blade = PWUUIDTools::CreateUUID();
    tags.AddCategory("Weapons", weapons, {}, 1);
    tags.AddDefinition("Knife", blade, weapons);
    tags.TagRange(blade, RangeOf("the knife"), false);
    EXPECT_THAT(Run(PWTagsReportPrefs::ByTag, true),
                ElementsAre("Story -- Tags Report By Tag", "Lights", "Candle", "INT. HOUSE - DAY", "Props", "Knife",
                            "Pre-scene", "INT. HOUSE - DAY", "INT. CAR - DAY", "Weapons", "Knife", "INT. CAR - DAY",
                            "Lights", "lamp", "INT. CAR - DAY"));
}

// A paragraph mark is saved without its format: a tag that only marks carry is gone once the script is reopened, and
// the Navigator does not list it either.
TEST_F(TagsReportTest, ATagThatOnlyAParagraphMarkCarriesIsNotReported) {
    PWTagManager& tags = Script().AccessTagManager();
    const PWUUID gate = PWUUIDTools::CreateUUID();
    tags.AddDefinition("Gate", gate, props);
    const PWRange nothing = Text().GetParagraphRange(RangeOf("nothing here").start);
    tags.TagRange(gate, {nothing.end - 1, nothing.end}, false);
    const auto lists = [](const std::vector<std::string>& lines) { return std::ranges::count(lines, "Gate") > 0; };
    EXPECT_FALSE(lists(Run(PWTagsReportPrefs::ByTag, true)));
    EXPECT_FALSE(lists(Run(PWTagsReportPrefs::ByScene, false)));

    // Once a word carries it too, it is there.
    tags.TagRange(gate, RangeOf("nothing"), false);
    EXPECT_TRUE(lists(Run(PWTagsReportPrefs::ByTag, true)));
    EXPECT_TRUE(lists(Run(PWTagsReportPrefs::ByScene, false)));
}

TEST_F(TagsReportTest, BySceneListsOnlyScenesWithTags) {
    const auto lines = Run(PWTagsReportPrefs::ByScene, false);
    EXPECT_THAT(lines, ElementsAre("Story -- Tags Report By Scene", "", "Before the first scene", "\nProps", "Knife",
                                   "\nINT. HOUSE - DAY", "\nLights", "Candle", "\nProps", "Knife", "\nINT. CAR - DAY",
                                   "\nLights", "lamp", "\nProps", "Knife"));
}

TEST_F(TagsReportTest, TheSceneReportListsEachScenesTagsByCategory) {
    PWSceneReportPrefs prefs;
    prefs.SetIncludeTags(true);
    const auto lines = RunReport(CommandId::SceneReport, prefs);
    // The first category of the sort order comes first; a scene without tags ends with an empty line all the same.
    EXPECT_THAT(lines, testing::IsSupersetOf({"Lights: Candle", "Props: Knife", "Lights: lamp"}));
    const auto candle = std::ranges::find(lines, "Lights: Candle");
    ASSERT_NE(candle, lines.end());
    EXPECT_EQ(*(candle + 1), "Props: Knife");
}

TEST_F(TagsReportTest, ACancelledReportIsShownAsFarAsItWasWritten) {
    auto source = std::make_shared<PWSPDocument>();
    source->InitializeNew();
    Paragraphs scenes;
    for (const char* place : {"HALL", "STAIRS", "ROOF", "YARD", "GATE", "ROAD"})
        scenes.insert(scenes.end(), {{kSceneHeadingElementName, fmt::format("INT. {} - DAY", place)},
                                     {kActionElementName, fmt::format("a knife in the {}", place)}});
    FillScript(*source->GetScript(), scenes);
    PWTagManager& tags = source->GetScript()->AccessTagManager();
    const PWUUID blade = tags.CreateDefinition("Knife", tags.CreateCategory("Props", {}));
    for (int scene = 0; scene < source->GetScript()->GetSceneCount(); ++scene) {
        const PWRange range = source->GetScript()->GetSceneRange(scene);
        tags.TagRange(blade, {range.end - 4, range.end - 1}, false);
    }

    platform.dialogs->cancelAtPercent = 50;
    PWTagsReportPrefs prefs;
    prefs.SetReportKind(PWTagsReportPrefs::ByScene);
    const PWReportOutput output =
        PWReportFactory::Get().CreateReport(*source, static_cast<int>(CommandId::TagsReport), prefs);
    ASSERT_NE(output.document, nullptr);
    EXPECT_EQ(output.document->GetTitle(), source->GetTitle() + " - Tags Report By Scene");
    const std::vector<std::string> lines = TextLines(*output.document->GetText());
    const auto shown = std::ranges::count_if(lines, [](const std::string& line) { return line.find("INT. ") != std::string::npos; });
    EXPECT_GT(shown, 0);
    EXPECT_LT(shown, 6) << "the report stopped where it was cancelled";
}

} // namespace
