#include "core/errors/PWException.h"
#include "core/messaging/PWProgressInterface.h"
#include "core/messaging/messages/PWProgressMessages.h"
#include "tests/core/support/DrivenScheduler.h"
#include "tests/core/support/NotificationLog.h"

#include <gmock/gmock.h>

#include <array>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

struct Sender : PWSubject {};

struct PWNotificationCenterTest : testing::Test {
    /// Writes its letter to the fixture's record, then does what it was given to do.
    struct Listener : PWObserver {
        Listener(std::string& record, char ownLetter) : heard(record), letter(ownLetter) {}
        void Notify(const PWNotification&) override {
            heard += letter;
            if (reaction)
                std::exchange(reaction, nullptr)();
        }
        std::string& heard;
        char letter;
        std::function<void()> reaction;
    };

    std::string Post(std::string_view name, const PWSubject* sender = nullptr) {
        heard.clear();
        center.PostGenericNotification(name, sender);
        return heard;
    }

    DrivenScheduler scheduler;
    PWNotificationCenter& center = pw::Notifications();
    std::string heard;
    Listener a{heard, 'a'}, b{heard, 'b'}, c{heard, 'c'};
    Sender one, two;
};

} // namespace

TEST_F(PWNotificationCenterTest, CallsEachMatchingObserverOnceInOrderOfRegistration) {
    center.AddObserver(&c, "N", &one);
    center.AddObserver(&a, "N");
    center.AddObserver(&a, "N", &one);
    center.AddObserverEntry(&b, "N", &two, [&](const PWNotification&) { heard += 'B'; });
    center.AddObserver(&b, "N", &two);
    EXPECT_EQ(Post("N", &one), "ca");
    EXPECT_EQ(Post("N", &two), "aB");
    EXPECT_EQ(Post("n", &two), "");

    center.AddObserver(&c, "N");
    center.RemoveObserver(&a);
    EXPECT_EQ(Post("N", &one), "c");
}

TEST_F(PWNotificationCenterTest, AmongManySendersThoseOfOneAndThoseOfAnyInterleaveInOrderOfRegistration) {
    std::array<Sender, 40> others;
    std::vector<std::unique_ptr<Listener>> crowd;
    for (Sender& other : others) {
        crowd.push_back(std::make_unique<Listener>(heard, 'x'));
        center.AddObserver(crowd.back().get(), "N", &other);
    }
    center.AddObserver(&b, "N", &one);
    center.AddObserver(&a, "N");
    center.AddObserver(&c, "N", &one);
    center.AddObserver(&c, "N", &two);
    EXPECT_EQ(Post("N", &one), "bac");
    EXPECT_EQ(Post("N", &two), "ac");
    EXPECT_EQ(Post("N", &others[7]), "xa");
    EXPECT_EQ(Post("N"), "a");

    center.RemoveObserverEntries(&c, "N", &one);
    EXPECT_EQ(Post("N", &one), "ba");
    EXPECT_EQ(Post("N", &two), "ac");
    crowd.clear();
    EXPECT_EQ(Post("N", &others[7]), "a");
}

TEST_F(PWNotificationCenterTest, ChangesDuringAPostTakeEffectInOrder) {
    auto doomed = std::make_unique<Listener>(heard, 'd');
    for (Listener* listener : {&a, &b, doomed.get()})
        center.AddObserver(listener, "N");
    center.AddObserver(&b, "Other");
    a.reaction = [&] {
        center.QueueGenericNotification("Other");
        center.AddObserver(&c, "N");
        center.AddObserver(&a, "N");
        center.RemoveObserver(&b, "Unrelated");
        center.QueueGenericNotification("Other");
        doomed.reset();
    };
    EXPECT_EQ(Post("N"), "acb") << "b is silent until its removal has been applied";
    EXPECT_EQ(Post("N"), "abc");
}

TEST_F(PWNotificationCenterTest, ANewObserverAtADeadOnesAddressStartsAfresh) {
    std::optional<Listener> reused(std::in_place, heard, 'x');
    center.AddObserver(&a, "N");
    center.AddObserver(&*reused, "N");
    a.reaction = [&] {
        center.RemoveObserver(&*reused);
        center.AddObserver(&reused.emplace(heard, 'y'), "Inner");
        center.PostGenericNotification("Inner");
    };
    EXPECT_EQ(Post("N"), "ay");
    EXPECT_EQ(Post("N"), "a");
    EXPECT_EQ(Post("Inner"), "y");
}

TEST_F(PWNotificationCenterTest, RecoversFromAnObserverThatThrows) {
    center.AddObserver(&a, "N");
    a.reaction = [&] {
        center.AddObserver(&b, "N");
        throw std::runtime_error("x");
    };
    EXPECT_THROW(Post("N"), std::runtime_error);
    EXPECT_FALSE(center.IsPosting());
    EXPECT_EQ(Post("N"), "ab");
}

TEST_F(PWNotificationCenterTest, OnlyTheInnermostIgnoreFrameDecides) {
    center.AddObserver(&a, "N");
    center.AddObserver(&b, "M");
    center.PopIgnoreFrame();
    const PWNotificationCenter::ScopedIgnore allButN(true, {"N"});
    EXPECT_EQ(Post("N") + Post("M"), "a");
    const PWNotificationCenter::ScopedIgnore onlyN(false, {"N"});
    EXPECT_EQ(Post("N") + Post("M"), "b");
}

TEST_F(PWNotificationCenterTest, DeferredNamesGoOutOnceWithoutSender) {
    NotificationLog log{"Z", "A", "Pass", "Typed"};
    center.BeginCollectingNotifications({"Pass"});
    for (const char* name : {"Z", "Pass", "A", "Z"})
        Post(name, &one);
    center.PostNotification(PWGenericMessage("Typed"));
    center.EndCollectingNotifications();
    EXPECT_THAT(log.names, ElementsAre("Pass", "A", "Z"));
    EXPECT_THAT(log.senders, ElementsAre(&one, nullptr, nullptr));
}

TEST_F(PWNotificationCenterTest, DeferredPostsFoldAndWaitForAPause) {
    center.AddObserver(&a, "N");
    a.reaction = [&] { center.PostGenericNotificationLater("N", &one); };
    for (const Sender* sender : {&one, &one, &two})
        center.PostGenericNotificationLater("N", sender);
    center.CancelGenericNotificationLater("N", &two);
    scheduler.Advance(499);
    scheduler.NoteInput();
    scheduler.Advance(499);
    EXPECT_EQ(heard, "");
    scheduler.Advance(5000);
    EXPECT_EQ(heard, "a") << "what an observer defers waits for the next idle period";
    scheduler.NoteInput();
    scheduler.Advance(500);
    EXPECT_EQ(heard, "aa");
    EXPECT_TRUE(scheduler.IsAsleep());

    center.PostGenericNotificationLater("N");
    scheduler.Advance(500);
    EXPECT_EQ(heard, "aaa") << "one that no input caused needs no input to go out";
}

TEST_F(PWNotificationCenterTest, AFailingDeferredPostIsLabelledAndLaterOnesStillGoOut) {
    center.AddObserver(&a, "N");
    a.reaction = [] { throw PWException("x"); };
    center.PostGenericNotificationLater("N");
    EXPECT_THAT([&] { scheduler.Advance(500); }, testing::Throws<PWException>(testing::Property(
                                                     &PWException::GetMessage, "Periodic action exception: x")));
    center.PostGenericNotificationLater("N");
    scheduler.Advance(500);
    EXPECT_EQ(heard, "aa");
}

TEST_F(PWNotificationCenterTest, NothingIsPostedForASenderThatHasDied) {
    NotificationLog log{"Late"};
    std::optional<Sender> sender(std::in_place);
    center.AddObserver(&a, "Early");
    a.reaction = [&] {
        center.QueueGenericNotification("Late", &*sender);
        center.PostGenericNotificationLater("Late", &*sender);
        const PWNotificationCenter::ScopedIgnore ignore;
        sender.reset();
    };
    center.PostGenericNotificationLater("Early", &*sender);
    center.PostGenericNotificationLater("Late", &*sender);
    scheduler.Advance(500);
    scheduler.NoteInput();
    scheduler.Advance(500);
    EXPECT_EQ(heard, "a");
    EXPECT_THAT(log.names, IsEmpty());
}

TEST_F(PWNotificationCenterTest, WithEveryDeferredPostCancelledOrItsSenderDeadTheLoopSleeps) {
    center.PostGenericNotificationLater("N", &one);
    center.CancelGenericNotificationLater("N", &one);
    scheduler.Advance();
    EXPECT_TRUE(scheduler.IsAsleep()) << "a cancelled post";
    {
        Sender dying;
        center.PostGenericNotificationLater("N", &dying);
        EXPECT_FALSE(scheduler.IsAsleep());
    }
    EXPECT_TRUE(scheduler.IsAsleep()) << "a post from a sender that has died";

    center.AddObserver(&a, "N");
    center.PostGenericNotificationLater("N", &one);
    scheduler.Advance(500);
    EXPECT_EQ(heard, "a") << "a post after them still goes out";
}

TEST_F(PWNotificationCenterTest, AProgressDisplayFollowsTheProgressMessages) {
    struct Display : PWProgressInterface {
        void StartProgress(const PWGenericRange<int>& range) override { position = range.start; }
        void IncrementProgress(int step) override { position += step; }
        void SetProgressText(const std::string& shown) override { text = shown; }
        void SetProgressPosition(int shown) override { position = shown; }
        int position = 0;
        std::string text;
    } display;
    center.PostNotification(PWProgressMessages::PWStartProgressMessage("Reading", {1, 10}));
    center.PostNotification(PWProgressMessages::PWIncrementProgressMessage(3, ""));
    Post(notifications::kIncrementProgress);
    EXPECT_EQ(display.position, 4);
    EXPECT_EQ(display.text, "Reading");
    Post(notifications::kStopProgress);
    EXPECT_EQ(display.position, 100);
}
