#include "boards/collab/PWDisplayBoardCmdDelegate.h"
#include "core/streams/PWMemObject.h"
#include "core/errors/PWException.h"
#include "core/streams/PWIStream.h"
#include "core/streams/PWOStream.h"
#include "script/boards/BoardTokens.h"
#include "tests/boards/support/BoardFixture.h"
#include "tests/boards/support/RecordingBatchSource.h"

#include <gmock/gmock.h>

namespace {

using Rect = PWGenericRect<int>;

/// The bytes that the token writes after its name and the board's list id.
std::string ArgumentBytes(const PWBaseToken& token, const PWScriptBoard& board) {
    PWMemObject memory;
    PWOStream stream(memory);
    token.Write(stream);
    const std::string id = board.GetListID().ToString();
    const std::size_t header = 4 + token.GetName().size() + 4 + id.size();
    const std::string bytes(memory.GetBytes());
    EXPECT_EQ(bytes.substr(4 + token.GetName().size() + 4, id.size()), id);
    return bytes.substr(header);
}

class BoardTokensTest : public BoardTest {};

TEST_F(BoardTokensTest, ArgumentsTravelInTheirOwnForms) {
    const PWUUID item = PWUUIDTools::CreateUUID();
    const bool on = true;
    EXPECT_EQ(ArgumentBytes(PWBoardToken<const bool&>(*board, board_tokens::kToggleSnapToGrid, on), *board),
              std::string("\x00\x01", 2));

    const int dx = 5;
    const int dy = -3;
    const PWGenericPoint<int> origin(10, 20);
    const std::string uuid = item.ToString();
    const std::string moved =
        ArgumentBytes(PWBoardToken<const PWUUID&, const int&, const int&, const PWGenericPoint<int>&>(
                          *board, board_tokens::kMoveItemRect, item, dx, dy, origin),
                      *board);
    EXPECT_EQ(moved.substr(4 + uuid.size()),
              std::string("\x00\x00\x00\x05\xff\xff\xff\xfd\x00\x00\x00\x0a\x00\x00\x00\x14", 16));

    const Rect rect = Rect::FromSize(10, 20, 30, 40);
    const std::string placed = ArgumentBytes(
        PWBoardToken<const PWUUID&, const Rect&>(*board, board_tokens::kSetItemRect, item, rect), *board);
    EXPECT_EQ(placed.substr(4 + uuid.size()),
              std::string("\x00\x00\x00\x0a\x00\x00\x00\x14\x00\x00\x00\x28\x00\x00\x00\x3c", 16));
}

TEST_F(BoardTokensTest, AnAppendedArgumentIsNothingUntilItIsThere) {
    PWAppendingBoardToken<int> paste(*board, board_tokens::kPasteItem);
    EXPECT_EQ(ArgumentBytes(paste, *board), "");
    EXPECT_THROW((void)paste.GetParam<0>(), std::runtime_error);
    paste.Append(7);
    EXPECT_EQ(*paste.GetParam<0>(), 7);
    EXPECT_EQ(ArgumentBytes(paste, *board), std::string("\x00\x00\x00\x07", 4));

    PWBoardToken<> bare(*board, board_tokens::kDisplayBoardStopUndoRecording);
    EXPECT_THROW((void)bare.GetParam<0>(), std::runtime_error);
    PWBoardToken<const PWUUID&> one(*board, board_tokens::kRemoveItem, PWUUID());
    EXPECT_THROW(one.SetParam<1>(Rect()), std::runtime_error);
}

TEST_F(BoardTokensTest, ARefusedOperationChangesNothingAndTheBoardsOwnDelegateComesBack) {
    struct Refusing : PWDisplayBoardCmdDelegate {
        bool ShouldPerform(PWScriptBoard&) override { return false; }
    } refusing;
    const auto beat = AddBeat(Rect::FromSize(0, 0, 240, 100));
    board->SetCommandDelegate(&refusing);
    board->SelectItem(beat);
    EXPECT_TRUE(board->GetSelectedItems(true).empty());
    board->MoveItemRect(ItemOf(beat), 40, 0, 0, 0, false);
    EXPECT_EQ(ItemOf(beat).GetBounds().x, 0);
    board->SetCommandDelegate(nullptr);
    board->SelectItem(beat);
    EXPECT_EQ(board->GetSelectedItems(true).size(), 1U);
}

} // namespace

namespace {

TEST(BoardTokenArguments, ACountFromAPeerIsHeldToTheDataThatFollowsIt) {
    // "SetListItemDisplay" names the shown attributes after their count; a damaged count must not drive the reader.
    PWMemObject memory;
    PWOStream out(memory);
    out << std::int32_t{2147483647} << std::string("Title") << std::string("Content");
    PWIStream in(memory);
    std::vector<std::string> names;
    EXPECT_THROW(in >> names, PWCorruptedFileException);
    EXPECT_TRUE(names.empty());

    PWMemObject whole;
    PWOStream again(whole);
    again << std::vector<std::string>{"Title", "Content"};
    PWIStream back(whole);
    back >> names;
    EXPECT_EQ(names, (std::vector<std::string>{"Title", "Content"}));
}

} // namespace

namespace {

/// Refuses the operations that a session may not run here while another one is under way.
class NestedRefusingDelegate : public PWDisplayBoardCmdDelegate {
public:
    bool refuse = false;

protected:
    bool ShouldPerform(PWScriptBoard& /*board*/) override { return !refuse; }
};

TEST_F(BoardTokensTest, ARefusedNestedOperationLeavesTheOuterOneUnderWay) {
    NestedRefusingDelegate session;
    board->SetCommandDelegate(&session);
    {
        PWBoardToken<> outer(*board, board_tokens::kPasteItems);
        ASSERT_TRUE(outer.IsAccepted());
        session.refuse = true;
        {
            PWBoardToken<> nested(*board, board_tokens::kPasteItem);
            EXPECT_FALSE(nested.IsAccepted());
        }
        EXPECT_EQ(session.GetCurrentToken(), &outer);
        EXPECT_TRUE(session.IsInOperation());
        session.refuse = false;
    }
    EXPECT_EQ(session.GetCurrentToken(), nullptr);
    EXPECT_FALSE(session.IsInOperation()) << "so the next operation is an outermost one, and is sent";
    {
        PWBoardToken<> next(*board, board_tokens::kPasteItems);
        ASSERT_TRUE(next.IsAccepted());
        EXPECT_EQ(session.GetCurrentToken(), &next);
    }
    board->SetCommandDelegate(nullptr);
}

} // namespace

namespace {

TEST_F(BoardTokensTest, ASelectionTravelsInABatchOfItsOwnOnlyInASession) {
    const auto beat = AddBeat(Rect::FromSize(0, 0, 240, 100));
    std::vector<std::string> log;
    const PWScopedInstance<PWCollabSendBatchSource> session(std::make_unique<RecordingBatchSource>(log));
    board->SelectItem(beat->GetUUID());
    EXPECT_THAT(log, testing::ElementsAre("begin", "end"));
}

} // namespace
