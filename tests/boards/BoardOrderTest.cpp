#include "tests/boards/support/BoardFixture.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;

class BoardOrderTest : public BoardTest {};

TEST_F(BoardOrderTest, GroupsKeepTheirRankAndAnItemJoinsItsGroupAtTheFront) {
    AddBeat(PWGenericRect<int>::FromSize(0, 0, 240, 100));
    AddBeat(PWGenericRect<int>::FromSize(0, 0, 240, 100), kListItemTypePeerLink);
    AddBeat(PWGenericRect<int>::FromSize(0, 0, 240, 100));
    AddBeat(PWGenericRect<int>::FromSize(0, 0, 240, 100), kListItemTypePeerLink);
    EXPECT_THAT(Order(), ElementsAre(3, 1, 4, 2));

    board->SendItemToBack(made[2]->GetUUID());
    EXPECT_THAT(Order(), ElementsAre(1, 3, 4, 2));
    board->BringItemToFront(made[1]->GetUUID());
    EXPECT_THAT(Order(), ElementsAre(1, 3, 2, 4));
    EXPECT_THAT(Heard(*view, "remove"), ElementsAre());

    std::vector<int> backwards;
    board->VisitItems([&](PWItemType, const PWUUID& id) { backwards.push_back(NumberOf(id)); }, 1);
    EXPECT_THAT(backwards, ElementsAre(4, 2, 3, 1));
    EXPECT_THROW(board->VisitItems([](PWItemType, const PWUUID&) {}, 2), std::runtime_error);
    EXPECT_EQ(board->CountBeatItems(), 2);
}

TEST_F(BoardOrderTest, AnUnknownTypeIsReportedAndRanksWithNothing) {
    testing::internal::CaptureStderr();
    const PWDisplayBoard::ItemKeyOrder order({{kItemTypeGeneric, 1}});
    EXPECT_FALSE(order({kItemTypeBeat, {}}, {kItemTypeGeneric, {}}));
    EXPECT_FALSE(order({kItemTypeGeneric, {}}, {kItemTypeBeat, {}}));
    EXPECT_THAT(testing::internal::GetCapturedStderr(), testing::HasSubstr("Comparing unknown list item type: "));
}

TEST_F(BoardOrderTest, TheSelectionComesToTheFrontInItsOwnOrder) {
    for (int i = 0; i < 4; ++i)
        AddBeat(PWGenericRect<int>::FromSize(300 * i, 0, 240, 100));
    EXPECT_THAT(Order(), ElementsAre(4, 3, 2, 1));
    board->SelectItem(made[0]->GetUUID());
    board->SelectItem(made[2]->GetUUID());
    board->BringSelectionToFront();
    EXPECT_THAT(Order(), ElementsAre(3, 1, 4, 2));
}

TEST_F(BoardOrderTest, ViewsThatAreGoneDropOutAndTheActiveViewHearsLast) {
    auto active = std::make_shared<RecordingView>("active");
    active->active = true;
    auto gone = std::make_shared<RecordingView>("gone");
    auto board2 = std::make_shared<TestBoard>();
    board2->AddDelegate(active);
    board2->AddDelegate(gone);
    board2->AddDelegate(view);
    gone.reset();

    std::vector<std::string> calls;
    board2->ForEachDelegate([&](PWDisplayBoardDelegate& each) { calls.push_back(static_cast<RecordingView&>(each).name); });
    EXPECT_THAT(calls, ElementsAre("view", "active"));
    EXPECT_THROW(board2->ForEachDelegate({}), std::bad_function_call);
}

TEST_F(BoardOrderTest, TheFirstViewThatFindsAnItemAnswersAndAMoveStopsAtTheFirstRefusal) {
    const auto beat = AddBeat(PWGenericRect<int>::FromSize(0, 0, 240, 100));
    auto second = std::make_shared<RecordingView>("second");
    board->AddDelegate(second);
    EXPECT_EQ(board->HitTest({10, 10}), beat);
    EXPECT_EQ(view->hitTests, 1);
    EXPECT_EQ(second->hitTests, 0);

    ItemOf(beat).SetVisible(false);
    EXPECT_EQ(board->HitTest({10, 10}), nullptr);

    view->allowsMoves = false;
    board->SelectItem(beat);
    board->MoveSelection({0, 0}, {40, 40});
    EXPECT_EQ(second->moveQuestions, 0);
    EXPECT_EQ(ItemOf(beat).GetBounds().GetTopLeft(), PWGenericPoint<int>(0, 0));
}

TEST_F(BoardOrderTest, WithoutViewsNothingIsVisible) {
    auto alone = std::make_shared<TestBoard>();
    EXPECT_EQ(alone->GetViewVisibleRect(), PWGenericRect<int>());
    EXPECT_FALSE(alone->HasVisibleView());
    view->visible = PWGenericRect<int>::FromSize(0, 0, 500, 400);
    EXPECT_TRUE(board->HasVisibleView());
}

TEST_F(BoardOrderTest, AnItemThatReachesPastTheBoardGrowsItWhenItChanges) {
    board->SetBounds(0, 0, 500, 500);
    const auto beat = AddBeat(PWGenericRect<int>::FromSize(400, 450, 240, 100));
    board->UpdateListItem(beat, nullptr, false);
    EXPECT_EQ(board->GetBounds(), PWGenericRect<int>::FromSize(0, 0, 640, 550));
}

TEST_F(BoardOrderTest, AChangedListItemReachesTheViewsOnlyWhileThePointerIsIdle) {
    const auto beat = AddBeat(PWGenericRect<int>::FromSize(0, 0, 240, 100));
    auto other = std::make_shared<TestBoard>(kSubscriberTypeStoryMap);
    other->SetScript(&Script());
    other->AddListItem(beat, nullptr);
    beat->FindValue(attributes::kTitle)->Set("Inciting incident");
    EXPECT_THAT(Heard(*view, "update"), ElementsAre("update 1"));
    board->SetMouseMode(BoardMouseMode::Lasso);
    beat->FindValue(attributes::kTitle)->Set("Midpoint");
    EXPECT_THAT(Heard(*view, "update"), ElementsAre("update 1"));
}

TEST_F(BoardOrderTest, AfterItsScriptIsGoneTheBoardFindsNothing) {
    auto orphan = std::make_shared<TestBoard>();
    PWUUID id;
    {
        TestScript other;
        orphan->SetScript(&other.script);
        AddBeatTo(*orphan, PWGenericRect<int>::FromSize(0, 0, 240, 100));
        id = made.back()->GetUUID();
        ASSERT_TRUE(orphan->GetItem(id));
    }
    EXPECT_EQ(orphan->GetScript(), nullptr);
    EXPECT_EQ(orphan->GetListItem(id), nullptr);
    EXPECT_EQ(orphan->GetItem(id), nullptr);
}

} // namespace
