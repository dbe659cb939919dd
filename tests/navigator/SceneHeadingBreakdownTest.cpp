#include "navigator/delegates/PWSceneDynamicSceneHeading.h"

#include "core/styles/PWFontDesc.h"
#include "script/elements/ElementType.h"
#include "script/text/PWSPText.h"
#include "script/text/PWSPTextData.h"
#include "tests/script/support/ScriptFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

namespace {

class SceneHeadingBreakdownTest : public ScriptTest {
protected:
    [[nodiscard]] PWSceneDynamicSceneHeading Breakdown(const std::string& heading) {
        Load({{kSceneHeadingElementName, heading}});
        return {Script().GetScene(0), Script()};
    }
};

TEST_F(SceneHeadingBreakdownTest, SplitsByTheSeparatorsAndTheListsOfTimesAndLocations) {
    struct Case {
        std::string heading, intro, location, time;
    };
    Load({});
    Text().GetData().timesOfDay = {PWNameObject("DAY"), PWNameObject("Night"), PWNameObject("LATER")};
    Text().GetData().locations.emplace_back("BAR - GRILL");
    Text().GetData().locations.emplace_back("TOWN - LATER");
    const Case cases[] = {
        {"INT. KITCHEN - NIGHT", "INT", "KITCHEN", "NIGHT"},
        {"KITCHEN", "", "KITCHEN", ""},
        {"INT. KITCHEN", "INT", "KITCHEN", ""},
        {"EXT. BAR - GRILL - DAY", "EXT", "BAR - GRILL", "DAY"},
        {"EXT. BAR - GRILL", "EXT", "BAR - GRILL", ""},
        {"EXT. HOUSE - WHENEVER", "EXT", "HOUSE", "WHENEVER"},
        {"EXT. TOWN - LATER", "EXT", "TOWN", "LATER"},
        {"INT.KITCHEN - DAY", "INT", "KITCHEN", "DAY"},
        {"EXT. CALLE - DÍA", "EXT", "CALLE", "DÍA"},
        {"INT. ", "INT", "", ""},
    };
    for (const Case& c : cases) {
        const PWSceneDynamicSceneHeading parts(c.heading, &Text());
        EXPECT_EQ(std::tie(parts.GetIntro(), parts.GetLocation(), parts.GetTime()),
                  std::tie(c.intro, c.location, c.time))
            << c.heading;
    }
}

TEST_F(SceneHeadingBreakdownTest, CutsEachStyledPartWhereTheSplitFoundIt) {
    Load({{kSceneHeadingElementName, "EXT. DAYTONA - DAY"}});
    PWFontDesc red;
    red.SetTextColor(PWColor(0xFFFF, 0, 0));
    Text().SetFontDesc(red, RangeOf("- DAY"), false);

    const PWSceneDynamicSceneHeading parts(Script().GetScene(0), Script());
    EXPECT_EQ(parts.GetIntroText().GetText(), "EXT");
    EXPECT_EQ(parts.GetLocationText().GetText(), "DAYTONA");
    ASSERT_EQ(parts.GetTimeText().GetText(), "DAY");
    ASSERT_FALSE(parts.GetTimeText().GetAttr().empty());
    EXPECT_EQ(parts.GetTimeText().GetAttr().front().second.GetTextColor(), PWColor(0xFFFF, 0, 0))
        << "the time keeps the runs of its own place, not those of DAYTONA";
    for (const auto& run : parts.GetLocationText().GetAttr())
        EXPECT_NE(run.second.GetTextColor(), PWColor(0xFFFF, 0, 0));
}

TEST_F(SceneHeadingBreakdownTest, StyledPartsAreAsLongAsThePartsOutsideAscii) {
    const auto parts = Breakdown("EXT. CAFÉ - DÍA");
    EXPECT_EQ(parts.GetLocationText().GetText(), "CAFÉ");
    EXPECT_EQ(parts.GetTimeText().GetText(), "DÍA");
    EXPECT_TRUE(Breakdown("KITCHEN").GetIntroText().Empty());
}

} // namespace
