#include "script/pagination/PWMoreContinued.h"
#include "script/pagination/PWSceneNumberMgr.h"
#include "script/text/PWSPText.h"
#include "tests/script/support/Restream.h"
#include "tests/script/support/ScriptFixture.h"
#include "text/pages/PWHeaderDisplayObject.h"

#include <gmock/gmock.h>

using namespace scenenumbers;
using testing::ElementsAre;

namespace {

struct Between {
    const char* previous;
    const char* next;
    const char* wanted;
};

TEST(SceneNumberArithmeticTest, CountsOn) {
    for (const auto& [previous, next] : {std::pair{"", "1"},
                                         {"5", "6"},
                                         {"A5", "A6"},
                                         {"X", "X1"},
                                         {"5AA", "6AA"},
                                         {"12.3", "12.4"},
                                         {"A.", "A.1"},
                                         {"A12B", "A13B"}})
        EXPECT_EQ(MakeNextNumber(previous), next);
}

TEST(SceneNumberArithmeticTest, SlotsLettersIn) {
    for (const Between& row : {Between{"5", "6", "5A"},
                               {"5A", "6", "5B"},
                               {"5A", "5B", "5AA"},
                               {"5AA", "5B", "5AB"},
                               {"5", "5A", "5aA"},
                               {"5A", "5AA", "5AaA"},
                               {"5AaA", "5AA", "5AaB"},
                               {"5B", "6BB", "5CaA"},
                               {"X", "XY", "XaA"},
                               {"5Z", "6", "5ZA"},
                               {"1.2A", "1.3", "1.2B"}})
        EXPECT_EQ(MakeSuffixedNumberBetween(row.previous, row.next), row.wanted);
    for (const Between& row : {Between{"1", "2", "A2"},
                               {"1", "A2", "AA2"},
                               {"A2", "2", "B2"},
                               {"A2", "B2", "AB2"},
                               {"AB2", "B2", "BB2"},
                               {"Z2", "2", "ZA2"},
                               {"ZA2", "2", "ZB2"}})
        EXPECT_EQ(MakePrefixedNumberBetween(row.previous, row.next), row.wanted);
}

class SceneNumbersTest : public ScriptTest {
protected:
    /// A scene for each number, which may be empty; "ACT" stands for a new act.
    void LoadScenes(const std::vector<std::string>& numbers) {
        Paragraphs paragraphs;
        for (const std::string& number : numbers) {
            paragraphs.emplace_back(number == "ACT" ? "New Act" : "Scene Heading", "INT. ROOM");
            paragraphs.emplace_back("Action", "Dust.");
        }
        Load(paragraphs);
        int index = 0;
        for (const std::string& number : numbers) {
            if (number != "ACT")
                Script().GetScene(index++).SetSceneNumber(number);
        }
    }

    std::vector<std::string> Number(bool keep, const std::string& start, int from = 0, const PWElement* restart = {}) {
        Numbers().NumberScenes(Element("Scene Heading"), keep, start, PWTextPosition(from), restart);
        std::vector<std::string> numbers;
        for (const PWScene& scene : Script().GetScenes())
            numbers.push_back(scene.GetSceneNumber());
        return numbers;
    }

    PWSceneNumberMgr& Numbers() { return Text().GetSceneNumberMgr(); }
};

TEST_F(SceneNumbersTest, KeepingNumbersSlotsNewScenesIn) {
    LoadScenes({"5", "", "", "6", "", ""});
    EXPECT_THAT(Number(true, "1"), ElementsAre("5", "5A", "5B", "6", "7", "8"));

    // The first new scene takes the start text, even when a kept number has it already.
    LoadScenes({"", "1", "", "", "2"});
    Numbers().SetNumberingScheme(SceneNumberScheme::LettersBefore);
    EXPECT_THAT(Number(true, "1"), ElementsAre("1", "1", "A2", "B2", "2"));

    // A new scene before a kept number of a later act is slotted in before that number, too.
    LoadScenes({"5", "", "ACT", "", "1"});
    EXPECT_THAT(Number(true, "1", 0, &Element("New Act")), ElementsAre("5", "5A", "1", "1"));
}

TEST_F(SceneNumbersTest, RenumbersFromTheTopFromTheCaretOrInEachAct) {
    LoadScenes({"9", "", "ACT", "3", ""});
    EXPECT_THAT(Number(false, "1A"), ElementsAre("1A", "2A", "3A", "4A"));
    EXPECT_THAT(Number(false, "1", 0, &Element("New Act")), ElementsAre("1", "2", "1", "2"));

    const int insideSecond = Script().GetSceneStart(1) + 12;
    PutCaret(insideSecond);
    EXPECT_THAT(Number(false, "12.3", insideSecond), ElementsAre("1", "12.3", "12.4", "12.5"));
    EXPECT_EQ(Numbers().GetSceneNumberAt(PWTextPosition(insideSecond)), "12.3");
    EXPECT_EQ(Numbers().FindParagraphByValue(ParDataKind::SceneNumber, "12.5"), Script().GetSceneStart(1));

    Numbers().RemoveSceneNumbers(Element("Scene Heading"));
    EXPECT_FALSE(Numbers().HasAnyParagraphData(ParDataKind::SceneNumber));
}

TEST_F(SceneNumbersTest, HeadersShowTheSceneAndTheLabelAtThePagesTop) {
    LoadScenes({"7", "ACT", "8"});
    Numbers().SetParData(ParDataKind::Label, "Teaser", PWTextPosition(OffsetOf("Dust")));
    EXPECT_EQ(Text().CreateHeaderDisplay(HeaderField::Label)->GetText(0), "");
    EXPECT_EQ(Text().CreateHeaderDisplay(HeaderField::Label)->GetText(1), "Teaser");
    EXPECT_EQ(Text().CreateHeaderDisplay(HeaderField::SceneNumber)->GetText(1), "7");
}

TEST_F(SceneNumbersTest, SettingsSurviveAStream) {
    Numbers().SetFontSpec(PWFontSpec("No Such Face", 10));
    Numbers().SetShowOnRight(false);
    Numbers().SetLeftLocation(40);
    const PWSceneNumberMgr read = Restream(Numbers());
    EXPECT_EQ(read.GetFontSpec(), PWFontSpec("Courier Penwick", 10));
    EXPECT_TRUE(read.GetShowOnLeft() && !read.GetShowOnRight());
    EXPECT_EQ(read.GetLeftLocation(), 40);

    PWMoreContinued marks = PWMoreContinued::MakeScreenplayDefaults();
    marks.SetFontSpec(read.GetFontSpec());
    marks.SetContinuedNumber(false);
    EXPECT_EQ(Restream(marks), marks);
}

} // namespace
