#include "tests/boards/support/BoardFixture.h"

#include <gmock/gmock.h>

namespace {

using Point = PWGenericPoint<int>;
using Rect = PWGenericRect<int>;

class ItemTest : public BoardTest {};

TEST_F(ItemTest, ACardOnTheBeatBoardKeepsASensibleSizeAndItsFarEdge) {
    struct Case {
        const char* what;
        Rect asked;
        int grid;
        Rect result;
    };
    const Case cases[] = {
        {"too narrow", Rect::FromSize(100, 100, 100, 100), 40, Rect::FromSize(100, 100, 180, 100)},
        {"too wide", Rect::FromSize(100, 100, 1500, 100), 40, Rect::FromSize(100, 100, 1000, 100)},
        {"low, fine grid", Rect::FromSize(100, 100, 240, 10), 20, Rect::FromSize(100, 100, 240, 36)},
        {"low, coarse grid", Rect::FromSize(100, 100, 240, 10), 40, Rect::FromSize(100, 100, 240, 40)},
        {"left edge dragged in", Rect::FromSize(150, 100, 150, 100), 40, Rect::FromSize(120, 100, 180, 100)},
        {"off the left", Rect::FromSize(-50, 100, 240, 100), 40, Rect::FromSize(0, 100, 240, 100)},
    };
    const auto beat = AddBeat(Rect::FromSize(100, 100, 200, 100));
    for (const Case& c : cases) {
        board->SetGridSize(c.grid);
        ItemOf(beat).PWDisplayData::SetBounds(Rect::FromSize(100, 100, 200, 100));
        EXPECT_EQ(ItemOf(beat).SetBounds(c.asked), c.result) << c.what;
        EXPECT_EQ(ItemOf(beat).GetRequestedBounds(), c.result) << c.what;
    }
}

TEST_F(ItemTest, OtherBoardsTakeTheirRectanglesAsTheyCome) {
    auto navigator = std::make_shared<TestBoard>(kSubscriberTypeNavigator);
    navigator->SetScript(&Script());
    PWItem& onNavigator = *AddBeatTo(*navigator, Rect::FromSize(0, 0, 10, 10))->GetItem(navigator->GetListID());
    EXPECT_EQ(onNavigator.SetBounds({}), PWDisplayData::kDefaultBounds);

    auto storyMap = std::make_shared<TestBoard>(kSubscriberTypeStoryMap);
    storyMap->SetScript(&Script());
    PWItem& onStoryMap = *AddBeatTo(*storyMap, Rect::FromSize(0, 0, 10, 10))->GetItem(storyMap->GetListID());
    EXPECT_EQ(onStoryMap.SetBounds(Rect::FromSize(5, 5, 60, 20)), Rect::FromSize(5, 5, 60, 20));
    EXPECT_EQ(onStoryMap.GetRequestedBounds(), Rect::FromSize(5, 5, 60, 60));

    PWItem free;
    EXPECT_EQ(free.SetBounds(Rect::FromSize(-5, 0, 10, 10)), Rect::FromSize(-5, 0, 10, 10));
    EXPECT_TRUE(free.IsResizable());
    EXPECT_TRUE(free.IsDetached());
}

TEST_F(ItemTest, TheEdgesNearThePointerAreForResizingUnlessOthersAreSelectedToo) {
    const auto beat = AddBeat(Rect::FromSize(0, 0, 240, 100));
    const auto other = AddBeat(Rect::FromSize(400, 0, 240, 100));
    struct Case {
        Point local;
        int flags;
    };
    const Case cases[] = {
        {{5, 50}, hit_flags::kLeftEdge},
        {{235, 50}, hit_flags::kRightEdge},
        {{120, 3}, hit_flags::kTopEdge},
        {{3, 97}, hit_flags::kBottomEdge | hit_flags::kLeftEdge},
        {{120, 50}, hit_flags::kDrag},
        {{240, 50}, hit_flags::kDrag},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ItemOf(beat).GetHitFlags(c.local), c.flags) << c.local.x << "," << c.local.y;

    board->SelectItem(beat);
    board->SelectItem(other);
    EXPECT_FALSE(ItemOf(beat).IsResizable());
    EXPECT_EQ(ItemOf(beat).GetHitFlags({5, 50}), hit_flags::kGroupMove | hit_flags::kDrag);
}

TEST_F(ItemTest, EditingWalksTheEditableFieldsRoundAndRemembersTheLastSelection) {
    using Spec = PWAttributeControlSpec;
    struct Fields : PWItem {
        Fields() {
            AccessControlSpecs().emplace("A", Spec(Spec::kPlainText, Rect::FromSize(20, 20, 10, 10), 0, {}, false,
                                                   false, "", {}, 0, 1.0F));
            AccessControlSpecs().emplace("B", Spec(Spec::kShown, Rect::FromSize(20, 30, 10, 10), 1, {}, false, false,
                                                   "", {}, 0, 1.0F));
            AccessControlSpecs().emplace("C", Spec(Spec::kStyledText, Rect::FromSize(20, 40, 10, 10), 2, {}, false,
                                                   false, "", {}, 0, 1.0F));
        }
    } card;
    card.BeginEditing();
    card.EditNextControl();
    EXPECT_EQ(card.GetEditControlId(), 2);
    card.EditNextControl();
    EXPECT_EQ(card.GetEditControlId(), 0);
    card.EditPreviousControl();
    EXPECT_EQ(card.GetEditControlId(), 2);
    EXPECT_EQ(card.GetControlIdAt({25, 35}), 1);
    EXPECT_EQ(card.GetControlIdAt({50, 50}), -1);
    EXPECT_EQ(card.GetHitFlags({25, 45}) & hit_flags::kText, hit_flags::kText);

    card.SetEditSelection({3, 7, false});
    card.SetEditSelection({0, 0, false});
    card.EndEditing();
    EXPECT_EQ(card.GetLastEditControlId(), 2);
    EXPECT_EQ(card.GetLastEditSelection(), (PWItem::EditSelection{3, 7, false}));
    card.ClearLastEdit();
    EXPECT_TRUE(card.GetLastEditSelection().IsNone());
}

TEST_F(ItemTest, AnItemThatCannotBeSelectedKeepsBothSelectionBits) {
    const auto beat = AddBeat(Rect::FromSize(0, 0, 240, 100));
    PWItem& item = ItemOf(beat);
    item.SetSelected(true);
    auto refuse = std::make_shared<PWDisplayDataDelegate>();
    refuse->selectable = [](const PWDisplayData&) { return false; };
    item.SetDelegate(refuse);
    item.SetSelected(false);
    EXPECT_TRUE(item.IsSelected());
    EXPECT_FALSE(item.WasSelected());
}

TEST_F(ItemTest, AnUnsetColourTakesTheThemesAndTheFieldsSayWhetherTheyShow) {
    const auto beat = AddBeat(Rect::FromSize(0, 0, 240, 100));
    PWItem& item = ItemOf(beat);
    EXPECT_TRUE(item.IsDefaultBackground());
    beat->FindValue(attributes::kColor)->Set(PWColor(65535, 0, 0));
    EXPECT_EQ(item.GetBackgroundColor(), PWColor(65535, 0, 0));
    EXPECT_FALSE(item.IsDefaultBackground());
}

} // namespace
