#include "core/color/PWColorMenuMgr.h"
#include "core/messaging/messages/PWBeatMessages.h"
#include "tests/boards/support/BoardFixture.h"
#include "tests/core/support/NotificationLog.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;

class BoardSelectionTest : public BoardTest {
protected:
    BoardSelectionTest() {
        for (int i = 0; i < 3; ++i)
            AddBeat(PWGenericRect<int>::FromSize(300 * i, 0, 240, 100));
    }

    [[nodiscard]] int Focused() const { return NumberOf(board->GetCurrentFocusedItem()); }

    NotificationLog log{notifications::kBoardItemSelectionChanged};
};

TEST_F(BoardSelectionTest, OneSelectedItemHasTheFocusAndASecondTakesItAway) {
    board->SelectItem(made[0]);
    EXPECT_EQ(Focused(), 1);
    EXPECT_TRUE(ItemOf(made[0]).HasFocus());
    EXPECT_TRUE(made[0]->FindValue(attributes::kIsSelected)->Get());

    board->SelectItem(made[1]);
    EXPECT_EQ(Focused(), 0);
    EXPECT_FALSE(ItemOf(made[0]).HasFocus());
    EXPECT_THAT(Selection(), ElementsAre(1, 2));

    board->DeselectItem(made[0]);
    EXPECT_EQ(Focused(), 0);
    EXPECT_FALSE(made[0]->FindValue(attributes::kIsSelected)->Get());
    EXPECT_THAT(Heard(*view, "select"), ElementsAre("select 1", "select 2"));
    EXPECT_THAT(Heard(*view, "unselect"), ElementsAre("unselect 1"));
    EXPECT_EQ(log.names.size(), 0U);
}

// A card whose stored selection outlived a cleared selection was chosen again by its next layout.
TEST_F(BoardSelectionTest, ClearingTheSelectionClearsWhatTheCardsStore) {
    board->SelectItem(made[0]);
    board->SelectItem(made[1]);
    board->ClearSelection();
    for (const auto& beat : made) {
        EXPECT_FALSE(beat->FindValue(attributes::kIsSelected)->Get());
        ItemOf(beat).InvalidateLayout();
        ItemOf(beat).EnsureLayout();
        EXPECT_FALSE(ItemOf(beat).IsSelected());
    }
    EXPECT_THAT(Selection(), ElementsAre());
}

TEST_F(BoardSelectionTest, TheStoredSelectionGoesToTheListItemThatAnswersForTheCardNow) {
    // A card remembers where its list item keeps "IsSelected"; a proxy's principal can change under it.
    PWItem& card = ItemOf(made[0]);
    PWListItem proxy(kListItemTypeBeatProxy);
    proxy.FindValue(attributes::kListItemPrincipal)->Set(made[1]);
    EXPECT_EQ(card.FindStoredSelection(proxy), made[1]->FindValue(attributes::kIsSelected));
    proxy.FindValue(attributes::kListItemPrincipal)->Set(made[2]);
    EXPECT_EQ(card.FindStoredSelection(proxy), made[2]->FindValue(attributes::kIsSelected));

    EXPECT_EQ(card.FindStoredSelection(*made[0]), made[0]->FindValue(attributes::kIsSelected));
    EXPECT_EQ(card.FindStoredSelection(*made[1]), made[1]->FindValue(attributes::kIsSelected));
    PWListItem scene(kListItemTypeScene);
    EXPECT_EQ(card.FindStoredSelection(scene), nullptr);
    scene.InitAttributes(kListItemTypeBeat);
    EXPECT_EQ(card.FindStoredSelection(scene), scene.FindValue(attributes::kIsSelected));
}

TEST_F(BoardSelectionTest, ReselectingMovesACardToTheEndOfTheSelection) {
    for (const int i : {0, 1, 2, 0})
        board->SelectItem(made[i]);
    EXPECT_THAT(Selection(), ElementsAre(2, 3, 1));
    board->DeselectItem(made[2]);
    board->SelectItem(made[2]);
    EXPECT_THAT(Selection(), ElementsAre(2, 1, 3));
    for (const auto& beat : made)
        EXPECT_TRUE(beat->FindValue(attributes::kIsSelected)->Get());
}

TEST_F(BoardSelectionTest, SelectOnlyTheOnlySelectedItemOnlyFocusesIt) {
    EXPECT_TRUE(board->SelectOnly(made[1]));
    EXPECT_EQ(log.names.size(), 1U);
    board->SetFocusedItem({});
    EXPECT_FALSE(board->SelectOnly(made[1]));
    EXPECT_EQ(Focused(), 2);
    EXPECT_EQ(log.names.size(), 1U);

    EXPECT_TRUE(board->SelectOnly(made[2]));
    EXPECT_THAT(Selection(), ElementsAre(3));
    EXPECT_THAT(Order().front(), 3);
}

TEST_F(BoardSelectionTest, DeselectingEverythingPostsEvenWhenNothingWasSelected) {
    board->DeselectAll();
    ASSERT_EQ(log.names.size(), 1U);
    board->SelectItem(made[0]);
    board->SelectItem(made[2]);
    board->DeselectAll();
    EXPECT_EQ(log.names.size(), 2U);
    EXPECT_THAT(Selection(), ElementsAre());
    EXPECT_FALSE(ItemOf(made[2]).IsSelected());
}

TEST_F(BoardSelectionTest, TogglingTwiceRestoresTheSelection) {
    board->SelectItem(made[0]);
    board->ToggleItemSelection(made[1]);
    EXPECT_THAT(Selection(), ElementsAre(1, 2));
    board->ToggleItemSelection(made[1]);
    EXPECT_THAT(Selection(), ElementsAre(1));
}

TEST_F(BoardSelectionTest, DeselectingTheFocusedItemOfAnotherBoardStillClearsTheFocus) {
    board->SelectItem(made[0]);
    auto elsewhere = std::make_shared<TestBoard>(kSubscriberTypeStoryMap);
    elsewhere->SetScript(&Script());
    const auto foreign = AddBeatTo(*elsewhere, PWGenericRect<int>::FromSize(0, 0, 240, 100));
    board->SetFocusedItem(foreign->GetUUID());
    board->DeselectItem(foreign->GetUUID());
    EXPECT_TRUE(board->GetCurrentFocusedItem().IsNil());
}

TEST_F(BoardSelectionTest, ABoardSeesOnlyTheSelectedItemsOfItsOwnList) {
    auto elsewhere = std::make_shared<TestBoard>(kSubscriberTypeStoryMap);
    elsewhere->SetScript(&Script());
    const auto foreign = AddBeatTo(*elsewhere, PWGenericRect<int>::FromSize(0, 0, 240, 100));
    elsewhere->SelectItem(foreign);
    board->SelectItem(made[1]);
    EXPECT_THAT(Selection(), ElementsAre(2));
    EXPECT_EQ(elsewhere->GetSelectedItems(true).size(), 1U);
}

TEST_F(BoardSelectionTest, WhatAnotherBoardDeselectsLeavesThisBoardsSelectionToo) {
    auto mirror = std::make_shared<TestBoard>(kSubscriberTypeStoryMap);
    mirror->SetScript(&Script());
    for (const auto& item : made)
        mirror->AddListItem(item, nullptr);
    board->SelectItem(made[0]);
    board->SelectItem(made[1]);
    ASSERT_THAT(Selection(), ElementsAre(1, 2));
    mirror->DeselectItem(made[0]->GetUUID());
    EXPECT_THAT(Selection(), ElementsAre(2));
    mirror->SelectItem(made[2]);
    EXPECT_THAT(Selection(), ElementsAre(2, 3));
}

TEST_F(BoardSelectionTest, TheSelectionBoundsJoinTheCachedSelection) {
    board->SelectItem(made[0]);
    board->SelectItem(made[2]);
    EXPECT_EQ(board->GetSelectionBounds(), PWGenericRect<int>::FromSize(0, 0, 840, 100));
}

TEST_F(BoardSelectionTest, AnotherBoardFollowsASelectionMadeInAnyOrder) {
    // Both boards show the same three items; the selection list keeps them in the order they were picked.
    auto mirror = std::make_shared<TestBoard>(kSubscriberTypeStoryMap);
    mirror->SetScript(&Script());
    auto mirrorView = std::make_shared<RecordingView>("mirror");
    mirror->AddDelegate(mirrorView);
    for (const auto& item : made)
        mirror->AddListItem(item, nullptr);

    // Kept in the order of picking, which is not the identifiers' order: the latest first, here.
    std::vector<PWUUID> ids{made[0]->GetUUID(), made[1]->GetUUID(), made[2]->GetUUID()};
    std::ranges::sort(ids);
    const std::deque<PWUUID> previous{ids[2], ids[0]};
    const std::deque<PWUUID> current{ids[2], ids[1], ids[0]};
    pw::Notifications().PostNotification(PWBeatSelectionChangedMessage(previous, current), board.get());

    EXPECT_THAT(Heard(*mirrorView, "unselect"), ElementsAre());
    EXPECT_THAT(Heard(*mirrorView, "select"), ElementsAre("select " + std::to_string(NumberOf(ids[1]))));

    mirrorView->events.clear();
    pw::Notifications().PostNotification(PWBeatSelectionChangedMessage(current, {ids[1]}), board.get());
    EXPECT_EQ(Heard(*mirrorView, "unselect").size(), 2U);
    EXPECT_EQ(mirror->GetCurrentFocusedItem(), ids[1]);
    EXPECT_THAT(Heard(*mirrorView, "select").back(), "select " + std::to_string(NumberOf(ids[1])));
}

TEST_F(BoardSelectionTest, ASelectionOfItsOwnOrOfAnotherScriptLeavesTheViewsAlone) {
    view->events.clear();
    TestScript other;
    auto stranger = std::make_shared<TestBoard>();
    stranger->SetScript(&other.script);
    const std::deque<PWUUID> none;
    const std::deque<PWUUID> one{made[0]->GetUUID()};
    pw::Notifications().PostNotification(PWBeatSelectionChangedMessage(none, one), board.get());
    pw::Notifications().PostNotification(PWBeatSelectionChangedMessage(none, one), stranger.get());
    EXPECT_THAT(Heard(*view), ElementsAre());
}

} // namespace

namespace {

class BoardColorMenuTest : public BoardTest {};

TEST_F(BoardColorMenuTest, TheColourEntriesMarkTheOnlySelectedCardsColour) {
    const auto beat = AddBeat(PWGenericRect<int>::FromSize(0, 0, 240, 100));
    const PWColor chosen = PWColorMenuMgr::GetColorAt(3);
    beat->FindValue(attributes::kColor)->Set(chosen);
    board->SelectItem(beat);
    PWContextMenuItems menu;
    board->AddColorMenuItems(menu, beat);
    ASSERT_EQ(menu.size(), static_cast<std::size_t>(PWColorMenuMgr::GetColorCount() + 1));
    EXPECT_TRUE(menu[3]->checked);
    EXPECT_EQ(std::ranges::count_if(menu, [](const auto& entry) { return entry->checked; }), 1);

    auto refuse = std::make_shared<PWDisplayDataDelegate>();
    refuse->selectable = [](const PWDisplayData&) { return false; };
    ItemOf(beat).SetDelegate(refuse);
    PWContextMenuItems disabled;
    board->AddColorMenuItems(disabled, beat);
    EXPECT_TRUE(std::ranges::none_of(disabled, [](const auto& entry) { return entry->enabled; }));
}

} // namespace
