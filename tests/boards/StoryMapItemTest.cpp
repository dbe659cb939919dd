#include "boards/items/PWStoryMapBeatItem.h"
#include "boards/items/PWStoryMapSceneItem.h"
#include "core/attributes/PWAttributeValue.h"
#include "platform/themes/PWThemes.h"
#include "platform/themes/ThemeKeys.h"
#include "script/lists/PWListMgr.h"
#include "tests/boards/support/BoardFixture.h"
#include "tests/platform/support/RecordingGraphics.h"

#include <gmock/gmock.h>

namespace {

using namespace attributes;
using Rect = PWGenericRect<int>;
using Shape = RecordingGraphicsImp::ShapeKind;

/// Makes the Story Map's entries of the types it is asked for.
class StoryMapFactory : public PWDisplayItemFactory {
public:
    std::shared_ptr<PWItem> CreateItem(PWItemType type) override {
        switch (type) {
        case kItemTypeSceneBeat:
            return std::make_shared<PWStoryMapSceneItem>();
        case kItemTypeStructurePoint:
            return std::make_shared<PWStoryMapStructurePointItem>();
        case kItemTypeScriptLocation:
            return std::make_shared<PWStoryMapScriptLocationItem>();
        default:
            return std::make_shared<PWStoryMapBeatItem>();
        }
    }
};

class StoryMapBoard : public TestBoard {
public:
    StoryMapBoard() : TestBoard(kSubscriberTypeStoryMap) {
        std::unique_ptr<PWDisplayItemFactory> factory = std::make_unique<StoryMapFactory>();
        SetItemFactory(factory);
    }
    [[nodiscard]] bool IsStoryMapBoard() const override { return true; }
};

class StoryMapItemTest : public BoardTest {
protected:
    StoryMapItemTest() { storyMap->SetScript(&Script()); }

    template <typename Item>
    Item& Make(PWListItemType listType, PWItemType itemType, const Rect& rect) {
        auto listItem = PWListMgr::CreateListItem(listType);
        Script().GetListMgr().AddListItem(storyMap->GetListID(), listItem);
        made.push_back(listItem);
        auto& item = dynamic_cast<Item&>(*listItem->GetOrCreateItem(storyMap->GetListID(), itemType, storyMap.get()));
        item.SetBounds(rect);
        return item;
    }

    std::shared_ptr<StoryMapBoard> storyMap = std::make_shared<StoryMapBoard>();
    RecordingGraphics graphics;
};

TEST_F(StoryMapItemTest, TheEdgeStripesTakeTheThemesShadesAndNeedRoom) {
    auto& beat = Make<PWStoryMapSceneItem>(kListItemTypeScene, kItemTypeSceneBeat, Rect::FromSize(0, 0, 100, 40));
    beat.DrawFrame(graphics, Rect::FromSize(0, 0, 100, 40));
    const auto& day = graphics.Drawn().shapes;
    ASSERT_EQ(day.size(), 2U);
    EXPECT_EQ(day[0].color, PWColor::Gray(218 * 257));
    EXPECT_EQ(day[0].color.GetAlpha(), 1.0);
    PWColor black = PWColor::kBlack;
    black.SetAlpha(0.4);
    EXPECT_EQ(day[1].color, black);

    PWThemes::GetInstance().SetCurrentTheme(PWThemeIdConstants::kNightMode);
    RecordingGraphics night;
    beat.DrawFrame(night, Rect::FromSize(0, 0, 100, 40));
    PWThemes::GetInstance().SetCurrentTheme(PWThemeIdConstants::kFileMode);
    ASSERT_EQ(night.Drawn().shapes.size(), 2U);
    PWColor white = PWColor::kWhite;
    white.SetAlpha(0.5);
    EXPECT_EQ(night.Drawn().shapes[0].color, white);
    EXPECT_EQ(night.Drawn().shapes[1].color, PWColor::Gray(49 * 257));
    EXPECT_EQ(night.Drawn().shapes[1].color.GetAlpha(), 1.0);

    beat.SetBounds(Rect::FromSize(0, 0, 4, 40));
    RecordingGraphics narrow;
    beat.DrawFrame(narrow, Rect::FromSize(0, 0, 4, 40));
    EXPECT_TRUE(narrow.Drawn().shapes.empty());
}

TEST_F(StoryMapItemTest, AMarkerInsideTheEntryShadesAllOfIt) {
    auto& scene = Make<PWStoryMapSceneItem>(kListItemTypeScene, kItemTypeSceneBeat, Rect::FromSize(0, 0, 100, 40));
    made.back()->FindValue(kSceneIndex)->Set(-1);
    struct Case {
        std::vector<double> markers;
        std::size_t fills;
    };
    for (const Case& c : {Case{{}, 1}, {{-20, -10}, 1}, {{150, 200}, 1}, {{40}, 2}}) {
        scene.SetMarkerPositions(c.markers);
        scene.SetMarkerWidth(4);
        RecordingGraphics drawn;
        scene.DrawBackground(drawn, Rect::FromSize(0, 0, 100, 40));
        EXPECT_EQ(drawn.Drawn().shapes.size(), c.fills) << c.markers.size();
        EXPECT_TRUE(drawn.Drawn().runs.empty());
    }
}

TEST_F(StoryMapItemTest, AStructurePointIsHitOnlyInItsHeadAndTheScriptLocationNever) {
    auto& point = Make<PWStoryMapStructurePointItem>(kListItemTypeStructurePoint, kItemTypeStructurePoint,
                                                     Rect::FromSize(100, 0, 16, 58));
    EXPECT_EQ(point.GetShapeRegion().GetBounds(), Rect::FromSize(1, 1, 14, 59));
    EXPECT_TRUE(point.GetShapeRegion().ContainsPoint({8, 40}));
    EXPECT_FALSE(point.GetShapeRegion().ContainsPoint({2, 40}));
    EXPECT_TRUE(point.HitTest({108, 8}));
    EXPECT_FALSE(point.HitTest({108, 40}));

    auto& location = Make<PWStoryMapScriptLocationItem>(kListItemTypeScriptLocation, kItemTypeScriptLocation,
                                                        Rect::FromSize(200, 0, 2, 500));
    EXPECT_FALSE(location.HitTest({200, 10}));
    location.DrawFrame(graphics, Rect::FromSize(0, 0, 2, 500));
    EXPECT_TRUE(graphics.Drawn().shapes.empty());
    EXPECT_FALSE(location.CanDrag());
}

TEST_F(StoryMapItemTest, ABeatShowsItsTitleOnlyWhereALetterFits) {
    auto& beat = Make<PWStoryMapBeatItem>(kListItemTypeBeat, kItemTypeBeat, Rect::FromSize(0, 0, 200, 30));
    made.back()->FindValue(kTitle)->Set("Dark night");
    beat.DrawBackground(graphics, Rect::FromSize(0, 0, 200, 30));
    ASSERT_FALSE(graphics.Drawn().runs.empty());
    EXPECT_THAT(graphics.Drawn().GetTexts(), testing::Contains(testing::HasSubstr("Dark")));

    RecordingGraphics narrow;
    beat.DrawBackground(narrow, Rect::FromSize(0, 0, 3, 30));
    EXPECT_TRUE(narrow.Drawn().runs.empty());
    EXPECT_EQ(beat.GetResizableEdges(), (std::vector<int>{resize_edges::kLeft, resize_edges::kRight, resize_edges::kNone}));
    EXPECT_EQ(beat.GetMoveMargins(), Rect::FromSize(0, 0, 240, 93));
}

TEST_F(StoryMapItemTest, ABeatKeepsTheSizeOfItsCardOnTheBeatBoard) {
    Script().AddDisplayBoard(PWScript::BoardSlot::BeatBoard, board);
    const auto card = AddBeat(Rect::FromSize(40, 40, 300, 160));
    Script().GetListMgr().AddListItem(storyMap->GetListID(), card);
    auto& beat = dynamic_cast<PWStoryMapBeatItem&>(*card->GetOrCreateItem(storyMap->GetListID(), kItemTypeBeat,
                                                                           storyMap.get()));
    EXPECT_EQ(beat.GetMoveMargins(), Rect::FromSize(0, 0, 300, 160));
}

} // namespace
