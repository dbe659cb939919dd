#include "core/messaging/PWBufferedDispatcher.h"

#include "core/messaging/messages/PWClearBufferedMessages.h"
#include "tests/core/support/DrivenScheduler.h"
#include "tests/core/support/NotificationLog.h"

#include <gmock/gmock.h>

using namespace notifications;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

struct Sender : PWSubject {};

struct PWBufferedDispatcherTest : testing::Test, PWActiveScriptSource {
    bool IsFromActiveScript(const PWSubject* sender) const override { return sender == script.get(); }
    const PWSubject* FindActiveScriptShownBy(const PWSubject* sender) const override {
        return sender == &pane ? script.get() : nullptr;
    }
    bool IsActiveScriptBusy() const override { return busy; }

    static void Post(std::string_view name, const PWSubject* sender) {
        pw::Notifications().PostGenericNotification(name, sender);
    }
    std::vector<std::string> PostedAfter(PWTicks idleTime) {
        scheduler.Advance(idleTime);
        return std::exchange(log.names, {});
    }

    DrivenScheduler scheduler;
    std::unique_ptr<Sender> script = std::make_unique<Sender>();
    Sender pane;
    bool busy = false;
    PWBufferedDispatcher dispatcher{*this};
    NotificationLog log{kBufferedTextChanged, kBufferedSelectionChanged, kBufferedDocumentWasPaginated};
};

} // namespace

TEST_F(PWBufferedDispatcherTest, TenChangesOfTheActiveScriptFoldIntoOne) {
    for (int i = 0; i < 10; ++i)
        Post(kTextChanged, script.get());
    Post(kTextChanged, &pane);
    EXPECT_THAT(PostedAfter(199), IsEmpty());
    EXPECT_THAT(PostedAfter(1), ElementsAre(kBufferedTextChanged));
    EXPECT_TRUE(scheduler.IsAsleep());
}

TEST_F(PWBufferedDispatcherTest, NoneGoesOutIfTheSenderDiesFirstEvenUnderAnIgnoreFrame) {
    Post(kTextChanged, script.get());
    {
        const PWNotificationCenter::ScopedIgnore ignore;
        script.reset();
    }
    EXPECT_THAT(PostedAfter(1000), IsEmpty());
}

TEST_F(PWBufferedDispatcherTest, ASenderThatDiesDuringAPassIsLeftOutOfIt) {
    NotificationLog killer{};
    pw::Notifications().AddObserverEntry(&killer, kBufferedSelectionChanged, nullptr,
                                         [&](const auto&) { script.reset(); });
    Post(kSelectionDidChange, &pane);
    Post(kTextChanged, script.get());
    EXPECT_THAT(PostedAfter(200), ElementsAre(kBufferedSelectionChanged));
}

TEST_F(PWBufferedDispatcherTest, ABusyScriptHoldsAllBackUntilSomethingIsUrgent) {
    busy = true;
    Post(kTextChanged, script.get());
    Post(kSwitchPanelType, &pane);
    dispatcher.BufferNotification(kBufferedDocumentWasPaginated, &pane, true);
    EXPECT_THAT(PostedAfter(1000), IsEmpty());
    Post(kSelectionDidChange, &pane);
    EXPECT_THAT(PostedAfter(200),
                ElementsAre(kBufferedTextChanged, kBufferedDocumentWasPaginated, kBufferedSelectionChanged));
    EXPECT_THAT(log.senders, ElementsAre(script.get(), script.get(), &pane));
}

TEST_F(PWBufferedDispatcherTest, SelectingANoteSkipsOneChange) {
    Post(kSelectScriptNote, nullptr);
    Post(kDocumentWasPaginated, script.get());
    Post(kTextChanged, script.get());
    EXPECT_THAT(PostedAfter(200), IsEmpty());
    Post(kTextChanged, script.get());
    EXPECT_THAT(PostedAfter(200), ElementsAre(kBufferedTextChanged));
}

TEST_F(PWBufferedDispatcherTest, ClearingIsBySenderAndByName) {
    Post(kTextChanged, script.get());
    Post(kSelectionDidChange, script.get());
    Post(kSelectionDidChange, &pane);
    Post(kDocumentClosed, &pane);
    pw::Notifications().PostNotification(PWClearBufferedMessages(script.get(), {std::string(kBufferedTextChanged)}));
    EXPECT_THAT(PostedAfter(200), ElementsAre(kBufferedSelectionChanged));
    EXPECT_THAT(log.senders, ElementsAre(script.get()));
}
