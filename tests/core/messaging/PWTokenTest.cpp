#include "core/messaging/tokens/PWObjectDelegateToken.h"
#include "core/streams/PWMemObject.h"

#include <gmock/gmock.h>

using namespace std::string_literals;

namespace {

/// A target that is its own delegate, and sends each token on as it completes.
struct Board {
    Board* GetCommandDelegate() { return hasDelegate ? this : nullptr; }
    static char GetListID() { return 'L'; }
    bool RegisterToken(Board&, PWObjectTokenBase<Board>& token) {
        record += "register ";
        token.SetCompletionHandler([this](PWBaseToken& done) {
            record += "complete ";
            PWOStream stream(sent);
            done.Write(stream);
        });
        return consents;
    }
    void UnregisterToken(Board&, PWObjectTokenBase<Board>&) { record += "unregister"; }

    bool hasDelegate = true;
    bool consents = true;
    std::string record;
    PWMemObject sent;
};

} // namespace

TEST(PWToken, IsStillWholeWhenItsDestructionCompletesIt) {
    Board board;
    char referenced = 'a';
    {
        PWSubscriberDelegateToken<Board, const char&, bool> token(&board, "Add", true, referenced, false);
        EXPECT_TRUE(token.EnsureRegistered() && token.EnsureRegistered());
        referenced = 'b';
        token.GetParam<1>() = true;
    }
    EXPECT_EQ(board.record, "register complete unregister");
    EXPECT_EQ(board.sent.GetBytes(), "\0\0\0\3AddLb\0\1"s);
}

TEST(PWToken, NeedsConsentOnlyWhereThereIsADelegate) {
    Board board;
    board.consents = false;
    EXPECT_FALSE(PWObjectDelegateToken<Board>(&board, "Add", true).EnsureRegistered());
    EXPECT_EQ(board.record, "register complete ");
    board.hasDelegate = false;
    EXPECT_TRUE(PWObjectDelegateToken<Board>(&board, "Add", true).EnsureRegistered());
}

TEST(PWToken, AFailingHandlerIsReportedAndNotRunAgain) {
    testing::internal::CaptureStderr();
    {
        PWBaseToken token("Add", true);
        token.SetCompletionHandler([](PWBaseToken&) { throw std::runtime_error("x"); });
        token.RunCompletionHandler();
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Unable to run completion handler: x\n");
}
