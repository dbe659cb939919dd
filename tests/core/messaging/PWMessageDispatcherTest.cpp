#include "core/messaging/PWMessageDispatcher.h"

#include "core/messaging/PWMessageHandler.h"
#include "core/messaging/messages/PWAnalyticsMessage.h"
#include "core/messaging/messages/PWBeatMessages.h"
#include "core/messaging/messages/PWDidSaveDocMessage.h"
#include "core/messaging/messages/PWNavigatorMessages.h"
#include "core/messaging/messages/PWScriptNoteMessages.h"
#include "core/messaging/messages/PWSprintMessages.h"
#include "core/messaging/messages/PWTextMessages.h"
#include "core/messaging/messages/PWUpdateBoardMessage.h"

#include <gmock/gmock.h>

namespace {

struct Handler : PWMessageHandler {
    Handler(std::string_view name, PWMessageDispatcher& dispatcher, std::function<void()> work)
        : PWMessageHandler({name}), reaction(std::move(work)) {
        SetDispatcher(&dispatcher);
    }
    void HandleMessage(const PWMessage&) override { reaction(); }
    std::function<void()> reaction;
};

} // namespace

TEST(PWMessageDispatcher, MessagesReachTheHandlersOfTheirName) {
    const auto reaches = [](std::string_view name, const PWMessage& message) {
        int calls = 0;
        PWMessageDispatcher dispatcher;
        const Handler named(name, dispatcher, [&] { ++calls; });
        const Handler other("Other", dispatcher, [&] { calls += 10; });
        dispatcher.DispatchMessage(message);
        return calls == 1;
    };
    EXPECT_TRUE(reaches("Beat Status Changed", PWBeatSubToMessage(kNilUUID)));
    EXPECT_TRUE(reaches("Update Boards", PWUpdateBoardShowBoardItem({}, nullptr)));
    EXPECT_TRUE(reaches("Onboarding Preference Changed", PWOnboardingMessage("key", "value")));
    EXPECT_TRUE(reaches("Navigate ScriptNote, no scroll", PWNavigateScriptNoteNoScrollMessage(1)));
    EXPECT_TRUE(reaches("select paragraph", PWSelectParagraphMessage(PWNavigatorParagraph())));
    EXPECT_TRUE(reaches("did save document as", PWDidSaveDocMessage(kNilUUID, "/a")));
    EXPECT_TRUE(reaches("Writing Sprint Ended", PWWritingSprintEndedMessage(60)));
}

TEST(PWMessageDispatcher, AHandlerMayDestroyAnotherHandlerAndTheDispatcher) {
    auto dispatcher = std::make_unique<PWMessageDispatcher>();
    std::unique_ptr<Handler> second;
    const Handler first("N", *dispatcher, [&] { second.reset(); });
    second = std::make_unique<Handler>("N", *dispatcher, [] { FAIL(); });
    const Handler third("N", *dispatcher, [&] { dispatcher.reset(); });
    const Handler fourth("N", *dispatcher, [] { FAIL(); });
    dispatcher->DispatchMessage(PWGenericMessage("N"));
    EXPECT_EQ(first.GetDispatcher(), nullptr);
}
