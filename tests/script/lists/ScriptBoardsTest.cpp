#include "core/messaging/messages/PWBeatMessages.h"
#include "script/boards/BoardTokens.h"
#include "script/boards/PWBoardTokenDelegate.h"
#include "script/lists/PWListItem.h"
#include "script/lists/PWListMgr.h"
#include "script/text/PWSPParagraphDataMgr.h"
#include "script/text/PWSPParagraphRun.h"
#include "script/text/PWSPText.h"
#include "tests/core/support/NotificationLog.h"
#include "tests/script/support/ScriptFixture.h"
#include "tests/script/support/StandInBoard.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

using Slot = PWScript::BoardSlot;

class ScriptBoardsTest : public ScriptTest {
protected:
    std::shared_ptr<StandInBoard> Add(Slot slot, PWSubscriberType type) {
        auto board = std::make_shared<StandInBoard>(type);
        Script().AddDisplayBoard(slot, board);
        return board;
    }
};

TEST_F(ScriptBoardsTest, BoardsAreFoundByTheirListsAndTheirSlots) {
    const auto beats = Add(Slot::BeatBoard, kSubscriberTypeBeatBoard);
    EXPECT_EQ(Script().AddDisplayBoard(Slot::BeatBoard, beats), beats);
    EXPECT_EQ(Script().GetDisplayBoardAt(Slot::BeatBoard, 0), beats);
    EXPECT_THROW((void)Script().GetDisplayBoardAt(Slot::BeatBoard, 1), std::runtime_error) << "registered once";
    EXPECT_EQ(Script().GetDisplayBoardAt(Slot::StoryMap, 0), nullptr);
    EXPECT_EQ(Script().GetDisplayBoard(beats->GetListID()), beats);
    EXPECT_EQ(Script().GetListType(beats->GetListID()), kSubscriberTypeBeatBoard);
    EXPECT_EQ(Script().GetListID(kSubscriberTypeBeatBoard), beats->GetListID());
    EXPECT_TRUE(Script().RemoveDisplayBoard(*beats));
    EXPECT_EQ(Script().GetDisplayBoard(beats->GetListID()), nullptr);
    EXPECT_FALSE(Script().RemoveDisplayBoard(*beats));
}

TEST_F(ScriptBoardsTest, AnItemIsFoundOnWhicheverBoardHasItAndDeletedFromAll) {
    const auto beats = Add(Slot::BeatBoard, kSubscriberTypeBeatBoard);
    const auto map = Add(Slot::StoryMap, kSubscriberTypeStoryMap);
    const auto beat = PWListMgr::CreateListItem(kListItemTypeBeat);
    map->CreateItemForListItem(beat, nullptr);
    EXPECT_EQ(Script().FindListItem(beat->GetUUID()), beat);
    beats->CreateItemForListItem(beat, nullptr);

    ASSERT_TRUE(Script().IsLoaded());
    NotificationLog log({notifications::kBeatStatusChanged});
    EXPECT_TRUE(Script().DeleteListItem(beat->GetUUID()));
    EXPECT_FALSE(beats->ContainsItem(beat->GetUUID()));
    EXPECT_FALSE(map->ContainsItem(beat->GetUUID()));
    EXPECT_EQ(Script().FindListItemById(beat->GetUUID()), nullptr);
    EXPECT_EQ(log.Count(notifications::kBeatStatusChanged), 1);
    EXPECT_FALSE(Script().DeleteListItem(beat->GetUUID()));

    Script().PostBoardMessage(PWBeatSubToMessage(beat->GetUUID()));
    EXPECT_EQ(log.Count(notifications::kBeatStatusChanged), 1) << "a change of what an item hangs under is never posted";
}

/// A token of a board that has the delegate under test.
class DelegatedBoard : public StandInBoard {
public:
    DelegatedBoard() : StandInBoard(kSubscriberTypeBeatBoard) {}
    [[nodiscard]] PWBoardTokenDelegate* GetCommandDelegate() const override { return &delegate; }
    mutable PWBoardTokenDelegate delegate;
};

TEST(PWBoardTokenDelegate, TheOutermostPrimaryTokenStaysTheOperationUntilItEnds) {
    DelegatedBoard board;
    PWBoardTokenDelegate& delegate = board.delegate;
    EXPECT_EQ(delegate.GetKnownNames().size(), 29U);
    {
        PWBoardToken<> outer(board, board_tokens::kPasteItems);
        EXPECT_TRUE(outer.IsAccepted());
        EXPECT_TRUE(delegate.IsInOperation());
        {
            PWBoardToken<> nested(board, board_tokens::kSelectItem);
            EXPECT_TRUE(nested.IsAccepted());
            EXPECT_EQ(delegate.GetCurrentToken(), &outer);
        }
        EXPECT_EQ(delegate.GetCurrentToken(), &outer) << "the nested token's end changes nothing";
    }
    EXPECT_EQ(delegate.GetCurrentToken(), nullptr);
    EXPECT_FALSE(delegate.IsInOperation());

    {
        PWBoardToken<> secondary(board, board_tokens::kSelectItem, false);
        EXPECT_TRUE(secondary.IsAccepted());
        EXPECT_EQ(delegate.GetCurrentToken(), &secondary);
        EXPECT_FALSE(delegate.IsInOperation());
    }
    EXPECT_EQ(delegate.GetCurrentToken(), nullptr);
    EXPECT_EQ(delegate.GetUndoMgr(board), nullptr) << "a board without a script records nowhere";
}

} // namespace

namespace {

TEST_F(ScriptBoardsTest, AListItemsParagraphIsItsTitleInItsElementLinkedToIt) {
    auto beat = PWListMgr::CreateListItem(kListItemTypeBeat);
    beat->FindValue(attributes::kTitle)->Set("Storm");
    Load({{"Action", "Rain."}});
    Script().GetListMgr().GetItemList(kListItemTypeBeat)->Insert(beat);
    PutCaret(0);
    const PWRange inserted = Text().InsertListItemParagraph(beat->GetUUID());
    EXPECT_EQ(inserted, PWRange(0, 6));
    EXPECT_EQ(Dump(), (Paragraphs{{"Outline 1", "Storm"}, {"Action", "Rain."}}));
    EXPECT_THAT(Text().GetParagraphRuns().FindRun(PWTextPosition(0))->GetLinks(), ElementsAre(beat->GetUUID()));
    EXPECT_TRUE(Text().InsertListItemParagraph(PWUUIDTools::CreateUUID()).IsEmpty());
}

} // namespace
