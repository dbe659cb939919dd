#include "navigator/board/PWNavigatorDisplayBoard.h"

#include "boards/beatboard/PWBeatDisplayBoard.h"
#include "boards/items/PWItem.h"
#include "boards/undo/BoardUndoRecords.h"
#include "core/attributes/PWAttributeKey.h"
#include "core/attributes/PWAttributeValue.h"
#include "core/commands/CommandId.h"
#include "core/commands/PWContextMenu.h"
#include "core/input/PWKeyEvent.h"
#include "core/input/PWMouseEvent.h"
#include "core/messaging/PWNotificationCenter.h"
#include "core/messaging/messages/PWBeatMessages.h"
#include "core/messaging/messages/PWUpdateBoardMessage.h"
#include "core/ranges/PWTextPosition.h"
#include "panes/PaneNotifications.h"
#include "script/PWScript.h"
#include "script/boards/PWScriptBoardFactory.h"
#include "script/elements/ElementType.h"
#include "script/lists/PWList.h"
#include "script/lists/PWListItem.h"
#include "script/lists/PWListMgr.h"
#include "script/text/PWSPText.h"
#include "tests/boards/support/BoardFixture.h"
#include "tests/core/support/NotificationLog.h"
#include "tests/navigator/support/NavigatorTest.h"
#include "text/undo/PWUndoMgr.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace attributes;
using testing::ElementsAre;

namespace {

/// Shows every menu as it is asked to, and chooses the entry of the command it is told to.
class ChoosingMenus : public PWContextMenuFactory {
public:
    class Menu : public PWContextMenuImp {
    public:
        explicit Menu(ChoosingMenus& owner) : mOwner(owner) {}
        PWContextMenuItem Show(const PWContextMenuItems& items, const PWGenericPoint<int>&) override {
            std::vector<std::string> titles;
            PWContextMenuItem chosen;
            for (const auto& item : items) {
                titles.push_back(item->title.GetText());
                if (item->commandId == mOwner.choice)
                    chosen = *item;
            }
            mOwner.shown.push_back(std::move(titles));
            return chosen;
        }

    private:
        ChoosingMenus& mOwner;
    };

    std::unique_ptr<PWContextMenuImp> CreateContextMenuImp() override { return std::make_unique<Menu>(*this); }

    CommandId choice{};
    std::vector<std::vector<std::string>> shown;
};

/// What the board tells the other boards, as "Update Boards: Add 2" for two items.
class BoardMessages : public PWObserver {
public:
    BoardMessages() { pw::Notifications().AddObserver(this, notifications::kUpdateBoards); }
    ~BoardMessages() override { pw::Notifications().RemoveObserver(this); }

    void Notify(const PWNotification& notification) override {
        if (const auto* message = notification.GetMessageAs<PWUpdateBoardMessage>())
            heard.push_back(message->GetKind() + " " + std::to_string(message->GetItems().size()));
    }

    std::vector<std::string> heard;
};

class NavigatorDisplayBoardTest : public NavigatorTest {
protected:
    NavigatorDisplayBoardTest() {
        auto owned = std::make_unique<ChoosingMenus>();
        menus = owned.get();
        mMenus.emplace(std::move(owned));
    }

    /// A script of scenes "A" to the letter of the count, each on the page after the last with `paged`.
    void OpenScenes(int count, bool paged = false) {
        Paragraphs paragraphs;
        for (int scene = 0; scene < count; ++scene) {
            paragraphs.push_back({kSceneHeadingElementName, std::string("INT. ") + char('A' + scene) + " - DAY"});
            const int lines = paged ? 30 : 1;
            for (int line = 0; line < lines; ++line)
                paragraphs.push_back({kActionElementName, "Something happens."});
        }
        OpenParagraphs(paragraphs);
        mOther = Script().CreateListID(kSubscriberTypeStoryMap);
        for (int scene = 0; scene < count; ++scene) {
            auto item = PWListMgr::CreateListItem(kListItemTypeScene);
            item->FindValue(kSceneIndex)->Set(scene);
            Script().GetListMgr().AddListItem(mOther, item);
            scenes.push_back(item);
        }
    }

    /// A beat filed with the script's beats, hanging as told.
    std::shared_ptr<PWListItem> MakeBeat(PWSubordinateKind kind, double position, int order = 0) {
        auto beat = PWListMgr::CreateListItem(kListItemTypeBeat);
        beat->SetSubordinateTo(kind, position, order);
        Script().GetListMgr().AddListItem(mOther, beat);
        return beat;
    }

    /// Attaches the board, and lays its items out as rows of `kRow` points.
    void Attach() {
        board->AttachScript(&Script());
        board->AddDelegate(view);
        for (int position = 0; position < board->GetItemCount(); ++position)
            board->GetItem(board->GetPositions()[position])
                ->SetBounds(PWGenericRect<int>::FromSize(0, position * kRow, 200, kRow));
    }

    /// The board's items by position: "A" for the first scene's item, "b0" for the first beat made.
    std::vector<std::string> Positions(const std::vector<std::shared_ptr<PWListItem>>& beats = {}) const {
        std::vector<std::string> names;
        for (const PWUUID& id : board->GetPositions()) {
            std::string name = "?";
            for (std::size_t at = 0; at < scenes.size(); ++at)
                if (scenes[at]->GetUUID() == id)
                    name = std::string(1, char('A' + at));
            for (std::size_t at = 0; at < beats.size(); ++at)
                if (beats[at]->GetUUID() == id)
                    name = "b" + std::to_string(at);
            names.push_back(name);
        }
        return names;
    }

    [[nodiscard]] std::vector<std::string> Headings() {
        std::vector<std::string> headings;
        for (int index = 0; index < Script().GetSceneCount(); ++index)
            headings.push_back(Script().GetScene(index).GetHeadingText());
        return headings;
    }

    [[nodiscard]] double StartInEighths(int scene) {
        return Text().GetPageNumberAt(PWTextPosition(Script().GetScene(scene).GetHeadingOffset())) * 8.0;
    }

    [[nodiscard]] PWUndoMgr& History() { return *Script().GetUndoMgr(); }

    static PWMouseEvent At(PWGenericPoint<int> point, int clicks = 1) {
        return PWMouseEvent(false, false, false, 0, clicks, point);
    }

    /// Drags the selected items from the first of them and drops them before the board position.
    void DropSelectionAt(int position) {
        const auto& selection = board->GetSelectedItems(true);
        ASSERT_FALSE(selection.empty());
        const PWGenericPoint<int> pressed =
            board->GetItem(selection.front())->GetBounds().GetTopLeft() + PWGenericPoint<int>(10, kRow / 2);
        board->OnMouseDown(At(pressed));
        board->OnMouseDragged(At(pressed + PWGenericPoint<int>(0, 3 * kRow)), {});
        ASSERT_EQ(board->GetMouseMode(), BoardMouseMode::Move);
        board->SetDropIndex(position);
        board->OnMouseUp(At(pressed + PWGenericPoint<int>(0, 3 * kRow)));
    }

    static constexpr int kRow = 30;

    ChoosingMenus* menus = nullptr;
    std::vector<std::shared_ptr<PWListItem>> scenes;
    std::shared_ptr<PWNavigatorDisplayBoard> board = std::make_shared<PWNavigatorDisplayBoard>();
    std::shared_ptr<RecordingView> view = std::make_shared<RecordingView>();

private:
    PWScopedInstance<PWScriptBoardFactory> mBoards{std::make_unique<UndoOnlyFactory>()};
    std::optional<PWScopedInstance<PWContextMenuFactory>> mMenus;
    PWUUID mOther;
};

TEST_F(NavigatorDisplayBoardTest, PopulatesWithTheScenesAndPlacesTheNavigatorsBeatsByTheirOrder) {
    OpenScenes(3);
    const std::vector beats{MakeBeat(kSubordinateNavigator, -1, 1), MakeBeat(kSubordinateNone, -1),
                            MakeBeat(kSubordinateNavigator, -1, 0)};
    Attach();

    EXPECT_TRUE(board->IsPopulated());
    EXPECT_EQ(Script().GetDisplayBoardAt(PWNavigatorDisplayBoard::kBoardSlot, 0), board);
    EXPECT_EQ(Script().GetListType(board->GetListID()), kSubscriberTypeNavigator);
    EXPECT_THAT(Positions(beats), ElementsAre("b2", "A", "b0", "B", "C")) << "a beat under nothing stays off";
    for (int position = 0; position < board->GetItemCount(); ++position)
        EXPECT_EQ(board->GetItem(board->GetPositions()[position])->GetPlacementNumber(), position);
    EXPECT_TRUE(board->IsEmpty());
}

TEST_F(NavigatorDisplayBoardTest, AScriptStillLoadingIsPopulatedOnceItHasLoaded) {
    PWUndoMgr undo;
    PWScript loading(&undo);
    ASSERT_FALSE(loading.IsLoaded());
    const auto scene = PWListMgr::CreateListItem(kListItemTypeScene);
    loading.GetListMgr().AddListItem(loading.CreateListID(kSubscriberTypeStoryMap), scene);
    const auto waiting = std::make_shared<PWNavigatorDisplayBoard>();
    waiting->AttachScript(&loading);
    EXPECT_FALSE(waiting->IsPopulated());
    EXPECT_EQ(waiting->GetItemCount(), 0);

    pw::Notifications().PostGenericNotification(notifications::kScriptIsLoaded, &loading);
    EXPECT_TRUE(waiting->IsPopulated());
    EXPECT_THAT(waiting->GetPositions(), ElementsAre(scene->GetUUID()));
    pw::Notifications().PostGenericNotification(notifications::kScriptIsLoaded, &loading);
    EXPECT_EQ(waiting->GetItemCount(), 1) << "it is populated once";
}

TEST_F(NavigatorDisplayBoardTest, PlacesPageGoalBeatsAfterTheScenesThatStartBeforeTheirPage) {
    OpenScenes(3, true);
    ASSERT_LT(StartInEighths(0), StartInEighths(1));
    ASSERT_LT(StartInEighths(1), StartInEighths(2));
    const std::vector beats{
        MakeBeat(kSubordinatePageGoal, StartInEighths(1)),     // on the page where B starts: after B
        MakeBeat(kSubordinatePageGoal, StartInEighths(1) + 1), // later on that page: after B, and after b0
        MakeBeat(kSubordinatePageGoal, StartInEighths(1) - 1), // before B starts: after A
    };
    Attach();
    EXPECT_THAT(Positions(beats), ElementsAre("A", "b2", "B", "b0", "b1", "C"));

    // A goal moved on is found its place again when the script changes.
    beats[2]->SetSubordinateTo(kSubordinatePageGoal, StartInEighths(2), 0);
    pw::Notifications().PostGenericNotification(notifications::kScriptChanged, &Script());
    EXPECT_THAT(Positions(beats), ElementsAre("A", "B", "b0", "b1", "C", "b2"));
}

TEST_F(NavigatorDisplayBoardTest, RefreshDropsBeatsThatHangElsewhereAndScenesThatAreGone) {
    OpenScenes(3);
    const std::vector beats{MakeBeat(kSubordinateNavigator, -1, 2)};
    Attach();
    const auto beatItem = board->GetItem(beats[0]->GetUUID());
    board->SelectItem(beats[0]);
    beats[0]->SetSubordinateTo(kSubordinateBeat, -1, 0);
    Script().GetListMgr().GetItemList(kListItemTypeScene)->Remove(scenes[1]->GetUUID());
    BoardMessages messages;

    pw::Notifications().PostGenericNotification(notifications::kScriptChanged, &Script());

    EXPECT_THAT(Positions(beats), ElementsAre("A", "C"));
    EXPECT_TRUE(beatItem->IsMarked());
    EXPECT_TRUE(board->GetSelectedItems(true).empty());
    EXPECT_THAT(messages.heard, ElementsAre("Update Boards: Add 0")) << "all items";
}

TEST_F(NavigatorDisplayBoardTest, TakesInBeatsThatOthersAddAndIgnoresOtherStatusTexts) {
    OpenScenes(2);
    Attach();
    const std::vector beats{MakeBeat(kSubordinateNavigator, -1, 1), MakeBeat(kSubordinateNone, -1)};
    BoardMessages messages;

    Script().PostBoardMessage(PWBeatStatusChangedMessage("Beat Status Changed: Moved", {beats[0]->GetUUID()}));
    EXPECT_THAT(Positions(beats), ElementsAre("A", "B"));
    EXPECT_TRUE(messages.heard.empty());

    Script().PostBoardMessage(PWBeatAddedMessage(std::list{beats[0]->GetUUID(), beats[1]->GetUUID()}));
    EXPECT_THAT(Positions(beats), ElementsAre("A", "b0", "B"));
    EXPECT_THAT(messages.heard, ElementsAre("Update Boards: Add 1"));

    Script().PostBoardMessage(PWBeatRemovedMessage(std::list{beats[0]->GetUUID(), beats[1]->GetUUID()}));
    EXPECT_THAT(messages.heard, ElementsAre("Update Boards: Add 1", "Update Boards: Remove 1"));
}

TEST_F(NavigatorDisplayBoardTest, DroppingSceneItemsMovesTheirScenesAsOneUndoStep) {
    OpenScenes(6);
    Attach();
    const std::vector<std::string> before = Headings();
    board->SelectItem(scenes[2]);
    board->SelectItem(scenes[4]);
    NotificationLog log({notifications::kDragAndDropScene});

    DropSelectionAt(5); // before the item of the sixth scene, F

    EXPECT_THAT(Headings(), ElementsAre("INT. A - DAY", "INT. B - DAY", "INT. D - DAY", "INT. C - DAY", "INT. E - DAY",
                                        "INT. F - DAY"));
    EXPECT_EQ(Text().GetSelectionOffsets().start, Script().GetScene(3).GetHeadingOffset());
    ASSERT_EQ(log.Count(notifications::kDragAndDropScene), 1);
    EXPECT_EQ(log.senders[0], &Script());
    EXPECT_TRUE(board->GetSelectedItems(true).empty());
    EXPECT_EQ(board->GetDropIndex(), 0);
    EXPECT_EQ(board->GetMouseMode(), BoardMouseMode::None);

    History().Undo();
    EXPECT_EQ(Headings(), before);
}

TEST_F(NavigatorDisplayBoardTest, DroppingPastTheLastSceneItemMovesTheScenesToTheEnd) {
    OpenScenes(4);
    const std::vector beats{MakeBeat(kSubordinateNavigator, -1, 4)};
    Attach();
    ASSERT_THAT(Positions(beats), ElementsAre("A", "B", "C", "D", "b0"));
    board->SelectItem(scenes[1]);
    BoardMessages messages;

    DropSelectionAt(4);

    EXPECT_THAT(Headings(), ElementsAre("INT. A - DAY", "INT. C - DAY", "INT. D - DAY", "INT. B - DAY"));
    EXPECT_THAT(messages.heard, testing::Contains("Update Boards: Display Changed 0"));
}

TEST_F(NavigatorDisplayBoardTest, AMoveWithoutSceneItemsOrOfAOneSceneScriptChangesNothing) {
    OpenScenes(1);
    const std::vector beats{MakeBeat(kSubordinateNavigator, -1, 0)};
    Attach();
    board->SelectItem(scenes[0]);
    DropSelectionAt(0);
    EXPECT_THAT(Headings(), ElementsAre("INT. A - DAY"));
    EXPECT_FALSE(History().CanUndo());

    board->SelectItem(beats[0]);
    DropSelectionAt(1);
    EXPECT_THAT(Headings(), ElementsAre("INT. A - DAY"));
    EXPECT_FALSE(History().CanUndo());
}

TEST_F(NavigatorDisplayBoardTest, DeleteAndBackspaceTakeTheSelectionOffTheBoardAndEveryKeyResetsTheDropIndex) {
    OpenScenes(3);
    Attach();
    board->SetDropIndex(2);
    board->SelectItem(scenes[0]);
    board->OnKeyDown(PWKeyEvent(PWKey("x")));
    EXPECT_EQ(board->GetDropIndex(), 0);
    EXPECT_EQ(board->GetItemCount(), 3);

    for (const KeyCode code : {KeyCode::Backspace, KeyCode::ForwardDelete}) {
        board->SetDropIndex(1);
        board->SelectItem(scenes[board->GetItemCount() == 3 ? 0 : 1]);
        board->OnKeyDown(PWKeyEvent(PWKey(code)));
        EXPECT_EQ(board->GetDropIndex(), 0);
    }
    EXPECT_THAT(Positions(), ElementsAre("C"));
    EXPECT_EQ(Script().GetSceneCount(), 3) << "the scenes stay in the script";
}

TEST_F(NavigatorDisplayBoardTest, MenusOfferANewBeatOnTheBoardAndTheOutlineGoalOnASceneItem) {
    OpenScenes(2);
    Attach();
    board->OnSecondaryMouseDown(At({10, kRow + 5}), 0);
    board->OnSecondaryMouseUp(At({10, kRow + 5}), 0);
    board->OnSecondaryMouseUp(At({500, 500}), 0);
    board->ShowBoardContextMenu({500, 500});
    board->ShowContextMenuForKind(kListItemTypeBeat, {0, 0});
    board->ShowContextMenuForKind(kListItemTypeOutline, {0, 0});

    using Titles = std::vector<std::string>;
    EXPECT_THAT(menus->shown, ElementsAre(Titles{"Edit Outline Goal"}, Titles{"New Beat"}, Titles{"New Beat"}))
        << "nothing on an empty spot, and no menu for other kinds";
    EXPECT_TRUE(board->GetContextMenuItemsForKind(kListItemTypeOutline).empty());
}

TEST_F(NavigatorDisplayBoardTest, NewBeatMakesASelectedBeatUnderTheNavigatorAtThePoint) {
    OpenScenes(2);
    Attach();
    menus->choice = CommandId::NewBeat;
    NotificationLog log({notifications::kBeatStatusChanged});

    board->ShowBoardContextMenu({40, 60});

    ASSERT_EQ(board->GetItemCount(), 3);
    const PWUUID id = board->GetPositions().back();
    const auto beat = Script().FindListItemById(id);
    ASSERT_TRUE(beat);
    EXPECT_EQ(beat->GetListItemType(), kListItemTypeBeat);
    EXPECT_EQ(beat->GetSubordinateTo(), PWSubordinateTo(kSubordinateNavigator, -1.0, 0));
    EXPECT_EQ(board->GetItem(id)->GetBounds(), PWGenericRect<int>::FromSize(40, 60, 240, 100));
    EXPECT_THAT(board->GetSelectedItems(true), ElementsAre(id));
    EXPECT_EQ(log.Count(notifications::kBeatStatusChanged), 1);
    EXPECT_TRUE(History().CanUndo());

    // Its order puts it first once the board is refreshed.
    pw::Notifications().PostGenericNotification(notifications::kBufferedRefreshNavigator);
    EXPECT_EQ(board->GetPositions().front(), id);
}

// The script's Beat Board takes in every new beat. While it only shows another writer's cards, a beat made here
// came onto it all the same, and this writer's copy held a beat that the other writer's had not.
TEST_F(NavigatorDisplayBoardTest, NewBeatMakesNoneWhileTheBeatBoardOnlyShowsItsCards) {
    OpenScenes(2);
    const auto beatBoard = std::make_shared<PWBeatDisplayBoard>();
    Script().AddDisplayBoard(PWScript::BoardSlot::BeatBoard, beatBoard);
    beatBoard->SetEnabled(false);
    Attach();
    menus->choice = CommandId::NewBeat;
    NotificationLog log({notifications::kBeatStatusChanged});
    const int steps = History().GetUndoCount();

    board->ShowBoardContextMenu({40, 60});
    EXPECT_EQ(board->GetItemCount(), 2);
    EXPECT_EQ(log.Count(notifications::kBeatStatusChanged), 0);
    EXPECT_EQ(History().GetUndoCount(), steps);

    beatBoard->SetEnabled(true);
    board->ShowBoardContextMenu({40, 60});
    EXPECT_EQ(board->GetItemCount(), 3);
}

// A beat shown here that the Beat Board holds is one of that board's cards. While the Beat Board only shows another
// writer's cards, its fields here were still typed in, and the guest's card then read otherwise than the host's.
TEST_F(NavigatorDisplayBoardTest, ABeatThatTheBeatBoardHoldsIsNotEditedHereWhileThatBoardOnlyShowsItsCards) {
    OpenScenes(2);
    const auto own = MakeBeat(kSubordinateNavigator, -1.0);
    const auto beatBoard = std::make_shared<PWBeatDisplayBoard>();
    Script().AddDisplayBoard(PWScript::BoardSlot::BeatBoard, beatBoard);
    Attach();
    menus->choice = CommandId::NewBeat;
    board->ShowBoardContextMenu({40, 60});
    ASSERT_EQ(board->GetItemCount(), 4);
    const PWUUID shared = board->GetPositions().back();
    ASSERT_TRUE(beatBoard->ContainsItem(shared));
    ASSERT_FALSE(beatBoard->ContainsItem(own->GetUUID()));
    const auto editable = [&](const PWUUID& id) { return board->GetItem(id)->IsEditable(); };
    EXPECT_TRUE(editable(shared));

    beatBoard->SetEnabled(false);
    EXPECT_FALSE(editable(shared));
    EXPECT_TRUE(editable(own->GetUUID())) << "a beat that the Beat Board lacks is the Navigator's alone";
    EXPECT_TRUE(editable(scenes.front()->GetUUID()));

    beatBoard->SetEnabled(true);
    EXPECT_TRUE(editable(shared));
}

TEST_F(NavigatorDisplayBoardTest, DoubleClickShowsTheScenesTextAndOnNothingDeselects) {
    OpenScenes(3);
    Attach();
    board->SelectItem(scenes[0]);

    board->OnItemDoubleClick(At({0, 0}, 2), scenes[2]);
    EXPECT_EQ(Pane().GetSelection().start, Script().GetScene(2).GetHeadingOffset());
    EXPECT_EQ(board->GetSelectedItems(true).size(), 1U);

    board->OnItemDoubleClick(At({0, 0}, 2), nullptr);
    EXPECT_TRUE(board->GetSelectedItems(true).empty());
}

} // namespace
