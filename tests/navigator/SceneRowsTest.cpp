#include "navigator/delegates/PWSceneRows.h"

#include "script/PWScript.h"
#include "script/elements/ElementType.h"
#include "script/text/PWSPText.h"
#include "tests/navigator/support/NavigatorTest.h"
#include "text/undo/PWUndoRecorder.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using Kind = PWNavigatorParagraph::Kind;

/// What a row stands for, without its key.
using Described = std::tuple<int, int, int, int, int, int>;

std::vector<Described> Describe(const PWSceneRows& rows) {
    std::vector<Described> described;
    for (const PWSceneRows::Entry& entry : rows.GetEntries())
        described.emplace_back(static_cast<int>(entry.record.kind), entry.record.index, entry.record.range.start,
                               entry.record.range.end, entry.paragraph, entry.outlineLevel);
    return described;
}

class SceneRowsTest : public NavigatorTest {
protected:
    [[nodiscard]] std::vector<Described> Fresh() {
        PWSceneRows fresh(Script());
        fresh.Update();
        return Describe(fresh);
    }

    /// A kitchen with its coffee, a garden in the rain, and a hall.
    void OpenThreeScenes() {
        OpenParagraphs({{kSceneHeadingElementName, "INT. KITCHEN - DAY"},
                        {kActionElementName, "Coffee."},
                        {kSceneHeadingElementName, "EXT. GARDEN - NIGHT"},
                        {kActionElementName, "Rain."},
                        {kSceneHeadingElementName, "INT. HALL - DAY"}});
    }
};

TEST_F(SceneRowsTest, NumbersScenesAndParagraphsAndKeepsActsAsRowsOfTheirOwn) {
    OpenParagraphs({{kSceneHeadingElementName, "INT. KITCHEN - DAY"},
                    {kActionElementName, "One."},
                    {kActionElementName, "Two."},
                    {kActionElementName, "Three."},
                    {kSceneHeadingElementName, "EXT. GARDEN - NIGHT"},
                    {kNewActElementName, "ACT TWO"}});
    PWSceneRows rows(Script());
    rows.Update();
    ASSERT_EQ(rows.GetCount(), 3);
    EXPECT_EQ(rows.At(2).record.kind, Kind::NewAct);
    EXPECT_EQ(rows.At(2).record.index, 5) << "a row of another kind is numbered by its paragraph";
    EXPECT_EQ(rows.At(0).record.kind, Kind::Scene);
    EXPECT_EQ(rows.At(0).record.index, 0);
    EXPECT_EQ(rows.At(0).paragraph, 0);
    EXPECT_EQ(rows.At(1).record.index, 1);
    EXPECT_EQ(rows.At(1).paragraph, 4);
    EXPECT_EQ(rows.FindAtOrBefore(OffsetOf("Two")), 0);
    EXPECT_EQ(rows.FindAtOrBefore(OffsetOf("GARDEN")), 1);
    EXPECT_NE(rows.At(0).record.identifier, rows.At(1).record.identifier);
}

TEST_F(SceneRowsTest, AnEditRemakesOnlyTheRowsOfItsParagraphsAndRenumbersTheRest) {
    OpenThreeScenes();
    PWSceneRows rows(Script());
    rows.Update();
    const std::string gardenKey = rows.At(1).record.identifier;
    const std::string hallKey = rows.At(2).record.identifier;
    for (int index = 0; index < rows.GetCount(); ++index)
        rows.SetValues(index, {});

    Select({OffsetOf("Coffee"), OffsetOf("Coffee")});
    TypeInPane("Hot ");
    PWSceneRows::Changes changes = rows.Update();
    EXPECT_FALSE(changes.rebuilt);
    EXPECT_EQ(changes.remade, std::vector<int>{0}) << "typing in a scene remakes that scene's row alone";
    EXPECT_EQ(changes.renumberedFrom, 3);
    EXPECT_TRUE(rows.At(1).values && rows.At(2).values);
    EXPECT_EQ(Describe(rows), Fresh());

    // A new heading between: the rows after it keep their keys, and count one more.
    Select({OffsetOf("Rain."), OffsetOf("Rain.")});
    TypeInPane("\n");
    Script().GetText()->ApplyElementType(ElementType::SceneHeading, PWRangeSpec(OffsetOf("Rain."), OffsetOf("Rain.")));
    changes = rows.Update();
    EXPECT_FALSE(changes.rebuilt);
    EXPECT_EQ(Describe(rows), Fresh());
    ASSERT_EQ(rows.GetCount(), 4);
    EXPECT_EQ(rows.At(1).record.identifier, gardenKey);
    EXPECT_EQ(rows.At(3).record.identifier, hallKey);
    EXPECT_EQ(rows.At(3).record.index, 3);
}

TEST_F(SceneRowsTest, BeforeAnyUpdateTheRowsStandWhereTheKeysTypedWithinParagraphsLeftThem) {
    OpenThreeScenes();
    PWSceneRows rows(Script());
    rows.Update();
    // In a scene's action, in a heading, at a heading's start, and again earlier and later in the script.
    const std::vector<std::pair<std::string, std::string>> steps{{"Coffee", "Hot\b\bhot "}, {"GARDEN", "WET "},
                                                                 {"INT. HALL", "XY\b"},     {"Rain", "Cold "},
                                                                 {"Coffee", "\b"},          {"DAY", "S"}};
    // The rows read after every key, and then only once all the keys are typed.
    for (const bool readEachKey : {true, false}) {
        for (const auto& [at, keys] : steps) {
            Select({OffsetOf(at), OffsetOf(at)});
            for (const char key : keys) {
                TypeInPane(std::string(1, key));
                if (readEachKey) {
                    ASSERT_EQ(Describe(rows), Fresh()) << "after " << key << " at " << at;
                }
            }
        }
        EXPECT_EQ(rows.FindAtOrBefore(OffsetOf("Rain")), 1);
        EXPECT_EQ(Describe(rows), Fresh());
        EXPECT_FALSE(rows.Update().rebuilt);
        EXPECT_EQ(Describe(rows), Fresh());
    }
}

TEST_F(SceneRowsTest, AfterRandomEditsUndosAndRedosTheRowsEqualRowsBuiltAfresh) {
    OpenParagraphs(GenerateScreenplay(6, 7));
    PWSceneRows rows(Script());
    rows.Update();
    std::mt19937 random(11);
    constexpr std::array<ElementType, 4> kElements{ElementType::SceneHeading, ElementType::Action,
                                                   ElementType::Character, ElementType::NewAct};
    for (int step = 0; step < 300; ++step) {
        EditAtRandom(random, kElements, "ab", 200);
        rows.Update();
        ASSERT_EQ(Describe(rows), Fresh()) << "after step " << step;
    }
}

} // namespace
