#include "tests/collab/support/CollabFixture.h"

#include "collab/PWCollabChatController.h"
#include "collab/PWCollabMessages.h"
#include "collab/PWCollabPalette.h"
#include "core/async/PWAsync.h"
#include "script/drawing/PWSessionWriterColors.h"
#include "tables/keys/CollabStrings.h"

#include <gmock/gmock.h>

#include <chrono>
#include <thread>

namespace {

namespace msg = collab::messages;
using pw::io_service::PWPubSubStatus;
using State = PWCollabController::SessionState;
using testing::Contains;
using testing::ElementsAre;
using testing::Not;

class CollabSessionTest : public CollabTest {
protected:
    /// Publishes a packet as that writer would, bypassing its own controller's rules.
    void PublishAs(const Writer& writer, PWCollabPacket packet) { ClientOf(writer).Send(packet); }
    /// While the first question that says this is asked, the host's writer ends the session and hosts the next one.
    void HostAgainDuringQuestion(Writer& host, std::string question) {
        dialogs->onMessage = [this, &host, question = std::move(question)](const PWMessageRequest& request) {
            if (hostedAgain || request.text.find(question) == std::string::npos)
                return;
            hostedAgain = true;
            host.controller->EndSession(1, true);
            Host(host);
        };
    }

    /// Loses the writer's connection to "room-1" as though neither the host nor the control holder were heard from,
    /// and answers Yes to rejoining; true once a new connection starts in the same room.
    bool LoseAndRejoin(const Writer& writer, PWPubSubStatus loss) {
        ClientOf(writer).SetRoomId("room-1");
        FakeCollabClient& lost = ClientOf(writer);
        lost.hostSilent = lost.controlSilent = true;
        dialogs->answers.push_back(DialogResponse::Yes);
        lost.Report(loss);
        return PumpUntil([&] { return &ClientOf(writer) != &lost && ClientOf(writer).GetRoomId() == "room-1"; });
    }

    bool hostedAgain = false;
};

TEST_F(CollabSessionTest, GuestIsAdmittedAndReceivesTheScriptAndTitle) {
    Writer host = MakeWriter("Ann");
    Writer guest = MakeWriter("Bob");
    Host(host, "INT. LIGHTHOUSE - NIGHT");
    Join(guest);

    EXPECT_EQ(TextOf(*guest.document), TextOf(*host.document));
    EXPECT_EQ(guest.document->GetTitle(), "Last Post");
    EXPECT_EQ(guest.controller->GetState(), State::InSession);
    EXPECT_TRUE(guest.controller->IsAdmitted());
    EXPECT_EQ(guest.controller->GetOwnName(), "Bob");
    EXPECT_EQ(guest.controller->GetOwnColour(), collab::kParticipantColors[0]);
    EXPECT_TRUE(ClientOf(guest).participantPing);
    EXPECT_TRUE(ClientOf(host).hostPing);

    // Everyone knows everyone, and the host holds control.
    EXPECT_THAT(ChatOf(host)->participants, ElementsAre("Ann", "Bob"));
    EXPECT_THAT(ChatOf(guest)->participants, ElementsAre("Ann", "Bob"));
    EXPECT_TRUE(ChatOf(guest)->shown);
    EXPECT_TRUE(host.controller->HoldsControlOfShared());
    EXPECT_FALSE(guest.controller->HoldsControlOfShared());
    EXPECT_EQ(guest.controller->GetColourForWriterId(host.controller->GetOwnWriterId()), collab::kHostColor);

    // The join question named the guest; the script went to the guest alone.
    EXPECT_THAT(dialogs->GetMessageTexts(), Contains("  Bob wants to collaborate.\n"));
    for (const auto& publication : network.GetPublications()) {
        if (publication.packet.GetName() == msg::kFile) {
            EXPECT_THAT(publication.packet.GetRecipients(), ElementsAre(ClientOf(guest).GetSessionId()));
        }
    }
}

TEST_F(CollabSessionTest, ScriptLongerThanTheServerTakesIsNotSentAndTheHostIsTold) {
    Writer host = MakeWriter("Ann");
    Writer guest = MakeWriter("Bob");
    Host(host, "INT. LIGHTHOUSE - NIGHT\r" + std::string(3000, 'x'));
    ClientOf(host).serverMaxLength = 3000;
    dialogs->answers.push_back(DialogResponse::OK);
    AskToJoin(guest);
    ASSERT_TRUE(PumpUntil(
        [&] { return std::ranges::count(dialogs->GetMessageTexts(), collab::texts::kTooLargeToShare) == 1; }));
    Settle();
    EXPECT_THAT(network.GetNames(ClientOf(host).GetSessionId()), Not(Contains(msg::kFile)));
    EXPECT_FALSE(guest.controller->IsDocumentReceived());

    // The limit is the server's: one that takes more gets the script.
    ClientOf(host).serverMaxLength = 1U << 24;
    host.controller->GetChatController()->Refresh(false);
    ASSERT_TRUE(PumpUntil([&] { return guest.controller->IsDocumentReceived(); }));
}

TEST_F(CollabSessionTest, SecondWriterOfTheSameNameIsNumbered) {
    Writer host = MakeWriter("Ann");
    Writer first = MakeWriter("Bob");
    Writer second = MakeWriter("bob");
    Host(host);
    Join(first);
    Join(second);
    EXPECT_EQ(second.controller->GetOwnName(), "bob 1");
    EXPECT_EQ(second.controller->GetOwnColour(), collab::kParticipantColors[1]);
    EXPECT_THAT(ChatOf(first)->participants, ElementsAre("Ann", "Bob", "bob 1"));
    EXPECT_EQ(TextOf(*second.document), TextOf(*host.document));
}

TEST_F(CollabSessionTest, RefusedGuestReadsWhyAndLeavesWithoutAWord) {
    Writer host = MakeWriter("Ann");
    Writer guest = MakeWriter("Bob");
    Host(host);
    Join(guest, false);
    ASSERT_TRUE(PumpUntil([&] { return guest.controller->GetState() == State::Idle; }));
    EXPECT_THAT(dialogs->GetMessageTexts(), Contains(std::string(collab::texts::kHostDenied)));
    EXPECT_THAT(network.GetNames(ClientOf(guest).GetSessionId()), Not(Contains(msg::kDisconnect)));
    EXPECT_THAT(ChatOf(host)->participants, ElementsAre("Ann"));
}

TEST_F(CollabSessionTest, VersionMismatchAsksToUpdate) {
    Writer host = MakeWriter("Ann");
    Writer guest = MakeWriter("Bob");
    host.delegate->compatibleVersion = "14.0";
    guest.delegate->compatibleVersion = "14.0";
    Host(host);
    dialogs->answers.push_back(DialogResponse::Cancel); // the host's own report of the mismatch
    dialogs->answers.push_back(DialogResponse::OK);     // the guest chooses to check for updates
    AskToJoin(guest);
    ASSERT_TRUE(PumpUntil([&] { return guest.controller->GetState() == State::Idle; }));
    EXPECT_EQ(guest.delegate->updateChecks, 1);
    EXPECT_THAT(dialogs->GetMessageTexts(),
                Contains(testing::HasSubstr("The Host version is 13.3.1\nThe Guest version is 13.3.1")));
    EXPECT_FALSE(guest.controller->IsAdmitted());
}

// The version in the question comes from another writer; one of any length is shown cut, so that the question
// shows at once.
TEST_F(CollabSessionTest, AVersionOfAnyLengthIsShownCut) {
    Writer host = MakeWriter("Ann");
    Writer guest = MakeWriter("Bob");
    Host(host);
    const std::string huge(std::size_t{1} << 20, '9');
    dialogs->onMessage = [&](const PWMessageRequest& request) {
        if (request.text.find("wants to collaborate") == std::string::npos)
            return;
        PWCollabPacket answer(msg::kVersionAnswer, huge, 3);
        answer.SetRecipients({ClientOf(guest).GetSessionId()});
        PublishAs(host, answer);
    };
    dialogs->answers.push_back(DialogResponse::Cancel); // the host's writer
    dialogs->answers.push_back(DialogResponse::Cancel); // the guest, asked to check for updates
    AskToJoin(guest);
    ASSERT_TRUE(PumpUntil([&] { return guest.controller->GetState() == State::Idle; }));
    dialogs->onMessage = nullptr;
    const std::string shown = "The Host version is " +
                              collab::CutToShow(huge, PWCollabController::kMaxShownVersionBytes) +
                              "\nThe Guest version is 13.3.1";
    EXPECT_THAT(dialogs->GetMessageTexts(), Contains(testing::HasSubstr(shown)));
    for (const std::string& text : dialogs->GetMessageTexts())
        EXPECT_LT(text.size(), 1000U);
}

TEST_F(CollabSessionTest, UnansweredOrCancelledWaitEndsTheJoin) {
    Writer guest = MakeWriter("Bob");
    AskToJoin(guest);
    ASSERT_TRUE(PumpUntil([&] { return !ClientOf(guest).GetWaitingTimers().empty(); }));
    EXPECT_EQ(ClientOf(guest).GetWaitingTimers().front()->GetDelay(), 60'000);
    EXPECT_EQ(dialogs->progresses.back().message, collab::texts::kWaitingForHost);
    ClientOf(guest).GetWaitingTimers().front()->Expire();
    ASSERT_TRUE(PumpUntil([&] { return guest.controller->GetState() == State::Idle; }));
    EXPECT_THAT(dialogs->GetMessageTexts(), Contains(std::string(collab::texts::kJoinFailed)));

    // A second attempt, cancelled while waiting, says so and no more.
    AskToJoin(guest);
    ASSERT_TRUE(PumpUntil([&] { return !ClientOf(guest).GetWaitingTimers().empty(); }));
    FakeCollabClient& client = ClientOf(guest);
    dialogs->progresses.back().cancel();
    EXPECT_EQ(guest.controller->GetState(), State::Idle);
    const auto names = network.GetNames(client.GetSessionId());
    EXPECT_THAT(names, Contains(msg::kCancelJoin));
    EXPECT_THAT(names, Not(Contains(msg::kDisconnect)));
}

TEST_F(CollabSessionTest, SecondStartThrowsUntilTheSessionEnds) {
    Writer host = MakeWriter("Ann");
    Host(host);
    EXPECT_THROW(host.controller->StartSession({}), std::runtime_error);
    host.controller->EndSession(0, false);
    EXPECT_EQ(host.controller->GetState(), State::Idle);
    EXPECT_NO_THROW(host.controller->StartSession({}));
}

TEST_F(CollabSessionTest, SessionAskedForWhileTheLastOneLeavesIsRefusedAndTheNextOneStarts) {
    Writer host = MakeWriter("Ann");
    Host(host);
    // The window goes on working while the client leaves, and the writer asks for a session meanwhile.
    bool askedMeanwhile = false;
    std::string refusal;
    ClientOf(host).onDisconnect = [&] {
        pw::async::RunOnMainThread([&] {
            askedMeanwhile = true;
            try {
                host.controller->StartSession({.host = true, .document = host.document});
            } catch (const std::runtime_error& error) {
                refusal = error.what();
            }
        });
    };
    host.controller->EndSession(0, false);
    ASSERT_TRUE(askedMeanwhile);
    EXPECT_EQ(refusal, collab::texts::kSessionInProgress);
    EXPECT_EQ(host.controller->GetState(), State::Idle);

    // Nothing of the refused one is left half begun: the next session starts on a client of its own.
    Host(host);
    EXPECT_EQ(host.controller->GetState(), State::InSession);
    EXPECT_EQ(ClientOf(host).disconnects, 0);
}

// The question lets events through: a lost connection's end, and the host's next session, can come before the answer.
TEST_F(CollabSessionTest, GuestAllowedInASessionThatEndedDuringTheQuestionIsNotLetIntoTheNextOne) {
    Writer host = MakeWriter("Ann");
    Writer guest = MakeWriter("Bob");
    Host(host);
    HostAgainDuringQuestion(host, "wants to collaborate");
    dialogs->answers.push_back(DialogResponse::OK);
    AskToJoin(guest);
    ASSERT_TRUE(PumpUntil([&] { return hostedAgain; }));
    Settle();
    dialogs->onMessage = nullptr;

    // The answer was for the session that ended: the next one neither welcomes the guest nor sends it the script.
    EXPECT_EQ(host.controller->GetState(), State::InSession);
    EXPECT_FALSE(guest.controller->IsAdmitted());
    EXPECT_FALSE(guest.controller->IsDocumentReceived());
    EXPECT_THAT(network.GetNames(ClientOf(host).GetSessionId()), Not(Contains(msg::kWelcome)));
}

// A guest that asks again while the host's writer reads its first request, or once it is in, is asked about once and
// welcomed once: one question, one welcome, one colour and one copy of the script.
TEST_F(CollabSessionTest, AGuestThatAsksToJoinAgainIsAskedAboutAndWelcomedOnce) {
    Writer host = MakeWriter("Ann");
    Writer guest = MakeWriter("Bob");
    Host(host);
    const PWCollabPacket again(msg::kJoinRequest, collab::EncodeTexts({"13.3.1", "Bob"}),
                               PWCollabDestination::Everyone);
    int asked = 0;
    dialogs->onMessage = [&](const PWMessageRequest& request) {
        if (request.text.find("wants to collaborate") == std::string::npos || ++asked > 1)
            return;
        PublishAs(guest, again);
    };
    dialogs->answers = {DialogResponse::OK, DialogResponse::OK};
    AskToJoin(guest);
    ASSERT_TRUE(PumpUntil([&] { return guest.controller->IsDocumentReceived(); }));
    Settle();
    PublishAs(guest, again);
    Settle();
    dialogs->onMessage = nullptr;

    EXPECT_EQ(asked, 1);
    const auto names = network.GetNames(ClientOf(host).GetSessionId());
    EXPECT_EQ(std::ranges::count(names, std::string(msg::kWelcome)), 1);
    EXPECT_EQ(std::ranges::count(names, std::string(msg::kFile)), 1);
    EXPECT_EQ(guest.controller->GetOwnColour(), collab::kParticipantColors[0]);
    EXPECT_THAT(ChatOf(host)->participants, ElementsAre("Ann", "Bob"));
}

// A guest's connection can outlive the host's session, and the host may begin the next one in the same room.
TEST_F(CollabSessionTest, WriterAdmittedToAnEndedSessionIsAskedAgainInTheNext) {
    Writer host = MakeWriter("Ann");
    Writer guest = MakeWriter("Bob");
    Host(host);
    Join(guest);
    host.controller->EndSession(1, true);
    Host(host);
    const std::size_t commands = host.delegate->commands.size();

    // The writer of the last session is a stranger to this one: its edits and its word that it is here are refused.
    PublishAs(guest, PWCollabPacket(msg::kCommand, std::string("edit"), 1));
    PublishAs(guest, PWCollabPacket(msg::kUserAdd, collab::EncodeUserAdd("Bob", {}, PWWriter()), 1));
    Settle();
    EXPECT_EQ(host.delegate->commands.size(), commands);
    EXPECT_THAT(ChatOf(host)->participants, ElementsAre("Ann"));

    // Asking to join asks the host's user again; once allowed, its edits reach the host.
    dialogs->messages.clear();
    dialogs->answers.push_back(DialogResponse::OK);
    PublishAs(guest, PWCollabPacket(msg::kJoinRequest, collab::EncodeTexts({"13.3.1", "Bob"}), 1));
    ASSERT_TRUE(PumpUntil([&] { return !dialogs->GetMessageTexts().empty(); }));
    EXPECT_THAT(dialogs->GetMessageTexts(), ElementsAre("  Bob wants to collaborate.\n"));
    Settle();
    PublishAs(guest, PWCollabPacket(msg::kCommand, std::string("edit"), 1));
    EXPECT_TRUE(PumpUntil([&] { return host.delegate->commands.size() == commands + 1; }));
}

TEST_F(CollabSessionTest, ControlGivenInASessionThatEndedDuringTheQuestionStaysWithTheNextOnesHost) {
    Writer host = MakeWriter("Ann");
    Writer guest = MakeWriter("Bob");
    Host(host);
    Join(guest);
    HostAgainDuringQuestion(host, "wants to edit");
    dialogs->answers.push_back(DialogResponse::Yes);
    guest.controller->GetChatController()->RequestControl();
    ASSERT_TRUE(PumpUntil([&] { return hostedAgain; }));
    Settle();
    dialogs->onMessage = nullptr;

    // The writer who asked is not in the next session, which keeps control with its host.
    EXPECT_TRUE(host.controller->HoldsControlOfShared());
}

TEST_F(CollabSessionTest, ControlPassesToTheWriterWhoAskedForIt) {
    Writer host = MakeWriter("Ann");
    Writer guest = MakeWriter("Bob");
    Host(host);
    Join(guest);

    dialogs->answers.push_back(DialogResponse::Yes);
    guest.controller->GetChatController()->RequestControl();
    guest.controller->GetChatController()->RequestControl(); // at most one request per change of control
    ASSERT_TRUE(PumpUntil([&] { return guest.controller->HoldsControlOfShared(); }));
    Settle();
    EXPECT_FALSE(host.controller->HoldsControlOfShared());
    EXPECT_EQ(std::ranges::count(network.GetNames(), std::string(msg::kControlRequest)), 1);
    EXPECT_THAT(dialogs->GetMessageTexts(), Contains("  Bob wants to edit the script.\n"));
    EXPECT_GE(host.delegate->controlChanges, 1);
    EXPECT_GE(guest.delegate->controlChanges, 1);
    EXPECT_THAT(ChatOf(host)->statuses, Contains(RecordingChatDialog::Line{"Bob", msg::kControlRequest}));

    // The holder that leaves gives control back to the host, which sends everyone the script again.
    dialogs->answers.push_back(DialogResponse::OK);
    network.ClearPublications();
    ASSERT_TRUE(guest.controller->GetChatController()->ConfirmLeave());
    ASSERT_TRUE(PumpUntil([&] { return host.controller->HoldsControlOfShared(); }));
    EXPECT_THAT(network.GetNames(), Contains(msg::kControlRelease));
    EXPECT_EQ(guest.controller->GetState(), State::Idle);
}

TEST_F(CollabSessionTest, LeavingAndEndingForAll) {
    Writer host = MakeWriter("Ann");
    Writer stays = MakeWriter("Bob");
    Writer leaves = MakeWriter("Cy");
    Host(host);
    Join(stays);
    Join(leaves);
    const std::uint64_t leaving = ClientOf(leaves).GetSessionId();

    leaves.controller->GetChatController()->Leave();
    ASSERT_TRUE(PumpUntil([&] { return ChatOf(host)->participants.size() == 2; }));
    Settle();
    for (const Writer* writer : {&host, &stays})
        EXPECT_THAT(writer->delegate->left, ElementsAre(leaving)) << writer->name;
    // Everyone is told once that the writer left, though its own status line comes after it is gone.
    for (const Writer* writer : {&host, &stays})
        EXPECT_EQ(std::ranges::count(ChatOf(*writer)->statuses, RecordingChatDialog::Line{"Cy", msg::kDisconnect}), 1);
    EXPECT_THAT(ChatOf(stays)->participants, ElementsAre("Ann", "Bob"));
    EXPECT_EQ(stays.controller->GetState(), State::InSession);

    host.controller->GetChatController()->Leave();
    ASSERT_TRUE(PumpUntil([&] { return stays.controller->GetState() == State::Idle; }));
    EXPECT_EQ(host.controller->GetState(), State::Idle);
    EXPECT_THAT(stays.delegate->endings, ElementsAre(false));
}

TEST_F(CollabSessionTest, ClaimsThatOnlyTheHostOrTheEditorMayMakeAreIgnored) {
    Writer host = MakeWriter("Ann");
    Writer victim = MakeWriter("Bob");
    Writer rogue = MakeWriter("Cy");
    Host(host);
    Join(victim);
    Join(rogue);
    const std::string title = victim.document->GetTitle();
    const std::uint64_t hostId = ClientOf(host).GetSessionId();
    const std::uint64_t rogueId = ClientOf(rogue).GetSessionId();

    PublishAs(rogue, PWCollabPacket(msg::kDisconnect, collab::EncodeNameAndFlag("Cy", true), 2));
    PublishAs(rogue, PWCollabPacket(msg::kUserLost, collab::EncodeId(hostId), 1));
    PublishAs(rogue, PWCollabPacket(msg::kControlChange, collab::EncodeId(rogueId), 1));
    PublishAs(rogue, PWCollabPacket(msg::kDocumentTitle, collab::EncodeTexts({"Stolen", "Cy"}), 2));
    PublishAs(rogue, PWCollabPacket(msg::kChat, collab::EncodeTexts({"Ann", "hello from Ann"}), 1));
    PublishAs(rogue, PWCollabPacket(msg::kStatus, collab::EncodeTexts({"Ann", msg::kDisconnect}), 1));
    PublishAs(rogue, PWCollabPacket(msg::kStatus, collab::EncodeTexts({"Cy", msg::kControlRequest}), 1));
    Settle();

    EXPECT_EQ(victim.controller->GetState(), State::InSession);
    EXPECT_EQ(host.controller->GetState(), State::InSession);
    EXPECT_TRUE(host.controller->HoldsControlOfShared());
    EXPECT_TRUE(victim.controller->IsEditor(0, hostId));
    EXPECT_EQ(victim.document->GetTitle(), title);
    EXPECT_THAT(ChatOf(victim)->participants, Contains("Ann"));
    // The line carries the sender's own name.
    EXPECT_THAT(ChatOf(victim)->chat, ElementsAre(RecordingChatDialog::Line{"Cy", "hello from Ann"}));
    // A status line speaks only for its sender.
    EXPECT_THAT(ChatOf(victim)->statuses, Not(Contains(RecordingChatDialog::Line{"Ann", msg::kDisconnect})));
    EXPECT_THAT(ChatOf(victim)->statuses, Contains(RecordingChatDialog::Line{"Cy", msg::kControlRequest}));
}

TEST_F(CollabSessionTest, WritersOutsideTheSessionCannotEditOrTakeTheScript) {
    Writer host = MakeWriter("Ann");
    Writer guest = MakeWriter("Bob");
    Writer outsider = MakeWriter("Eve");
    Host(host);
    Join(guest);
    Join(outsider, false);
    ASSERT_TRUE(PumpUntil([&] { return outsider.controller->GetState() == State::Idle; }));

    // The outsider is still in the room with a connection of its own.
    AskToJoin(outsider);
    Settle();
    const std::uint64_t eve = ClientOf(outsider).GetSessionId();
    network.ClearPublications();
    PublishAs(outsider, PWCollabPacket(msg::kCommand, std::string("edit"), 3));
    PublishAs(outsider, PWCollabPacket(msg::kSessionStart, std::to_string(eve), 2));
    PublishAs(outsider, PWCollabPacket(msg::kUserAdd, collab::EncodeUserAdd("Eve", {}, PWWriter()), 1));
    Settle();
    EXPECT_TRUE(host.delegate->commands.empty());
    EXPECT_TRUE(guest.delegate->commands.empty());
    EXPECT_THAT(network.GetNames(ClientOf(host).GetSessionId()), Not(Contains(msg::kFile)));
    EXPECT_THAT(ChatOf(host)->participants, ElementsAre("Ann", "Bob"));

    // An admitted writer's edit reaches the host.
    PublishAs(guest, PWCollabPacket(msg::kCommand, std::string("edit"), 1));
    ASSERT_TRUE(PumpUntil([&] { return host.delegate->commands.size() == 1; }));
}

// A waiting guest cannot yet tell the host from any other writer of the room, but it reads a welcome whole before
// it takes it: one whose writer count its bytes cannot hold admits nobody, and the host's own comes through after
// it. A name of any length is taken cut to what a writer is shown.
TEST_F(CollabSessionTest, AWelcomeIsReadWholeBeforeItAdmitsAndTakesANameOfAnyLength) {
    Writer host = MakeWriter("Ann");
    Writer rogue = MakeWriter("Bob");
    Writer guest = MakeWriter("Dee");
    Writer late = MakeWriter("Eve");
    Host(host);
    Join(rogue);
    const std::uint64_t hostId = ClientOf(host).GetSessionId();

    // While the host's writer reads the question, the welcome of another writer reaches the guest first.
    const auto welcomeFirst = [&](const Writer& from, const Writer& to, const std::string& payload) {
        dialogs->onMessage = [&, payload](const PWMessageRequest&) {
            PWCollabPacket welcome(msg::kWelcome, payload, 3);
            welcome.SetRecipients({ClientOf(to).GetSessionId()});
            PublishAs(from, welcome);
        };
    };
    collab::PayloadWriter overcounted;
    overcounted << std::string("13.3.1") << std::string("Dee") << PWColor();
    // As many writers as four bytes each would hold, where each takes twenty.
    overcounted.GetStream().WriteCount(100);
    overcounted.GetStream().WriteBytes(std::string(400, '\0'));
    welcomeFirst(rogue, guest, overcounted.GetBytes());
    Join(guest);
    dialogs->onMessage = nullptr;
    ASSERT_TRUE(guest.controller->IsAdmitted());
    EXPECT_EQ(guest.controller->FindParticipant(0)->hostId, hostId);
    EXPECT_EQ(guest.controller->GetOwnName(), "Dee");
    EXPECT_THAT(ChatOf(host)->participants, ElementsAre("Ann", "Bob", "Dee"));

    const std::string huge(300000, 'E');
    welcomeFirst(host, late, collab::EncodeWelcome("13.3.1", huge, collab::kParticipantColors[5], {}));
    dialogs->answers.push_back(DialogResponse::Cancel);
    AskToJoin(late);
    ASSERT_TRUE(PumpUntil([&] { return late.controller->IsAdmitted(); }));
    dialogs->onMessage = nullptr;
    Settle();
    EXPECT_EQ(late.controller->GetOwnName(), collab::CutToShow(huge, collab::kMaxShownNameBytes));
}

// Nothing names the host to a waiting guest before it answers; what the guest can hold an answer to is that it is
// the host's: addressed to the guest alone and, once the host is known, from the host. A writer who keeps working
// says so with its version to all the others, a waiting guest among them, and refuses nobody.
TEST_F(CollabSessionTest, AWaitingGuestTakesOnlyAnAnswerAddressedToItAndThenOnlyTheHosts) {
    Writer host = MakeWriter("Ann");
    Writer rogue = MakeWriter("Bob");
    Writer guest = MakeWriter("Cy");
    Host(host);
    Join(rogue);
    const std::uint64_t hostId = ClientOf(host).GetSessionId();
    guest.delegate->compatibleVersion = "13.3.1";

    dialogs->onMessage = [&](const PWMessageRequest& request) {
        if (request.text.find("Cy wants to collaborate") == std::string::npos)
            return;
        PublishAs(rogue, PWCollabPacket(msg::kVersionAnswer, std::string("99.0"), 2));
        PublishAs(rogue, PWCollabPacket(msg::kDenied, std::string("Cy"), 1));
        PublishAs(rogue,
                  PWCollabPacket(msg::kWelcome,
                                 collab::EncodeWelcome("13.3.1", "Mallory", collab::kParticipantColors[4], {}), 2));
        // Its own: a guest never answers itself.
        PWCollabPacket self(msg::kDenied, std::string("Cy"), 3);
        self.SetRecipients({ClientOf(guest).GetSessionId()});
        PublishAs(guest, self);
    };
    Join(guest);
    dialogs->onMessage = nullptr;
    ASSERT_TRUE(guest.controller->IsAdmitted());
    EXPECT_EQ(guest.controller->FindParticipant(0)->hostId, hostId);
    EXPECT_EQ(guest.controller->GetOwnName(), "Cy");

    // Answered, it takes no other answer, addressed or not.
    const std::uint64_t cy = ClientOf(guest).GetSessionId();
    for (const char* name : {msg::kDenied, msg::kVersionAnswer}) {
        PWCollabPacket answer(name, std::string("99.0"), 3);
        answer.SetRecipients({cy});
        PublishAs(rogue, answer);
        PublishAs(host, answer);
    }
    PWCollabPacket welcome(msg::kWelcome, collab::EncodeWelcome("13.3.1", "Mallory", {}, {}), 3);
    welcome.SetRecipients({cy});
    PublishAs(rogue, welcome);
    Settle();
    EXPECT_EQ(guest.controller->GetState(), State::InSession);
    EXPECT_EQ(guest.controller->GetOwnName(), "Cy");
    EXPECT_THAT(dialogs->GetMessageTexts(), Not(Contains(std::string(collab::texts::kHostDenied))));
}

// Whoever holds control sends a newcomer the script as soon as the host asks, before it has heard the newcomer
// announce itself and answered; the newcomer takes the script once it knows the sender as a writer of the session.
TEST_F(CollabSessionTest, ANewcomerTakesTheScriptFromAGuestHoldingControl) {
    Writer host = MakeWriter("Ann");
    Writer holder = MakeWriter("Bob");
    Writer late = MakeWriter("Cy");
    Host(host, "INT. ATTIC - NIGHT");
    Join(holder);
    dialogs->answers.push_back(DialogResponse::Yes);
    holder.controller->GetChatController()->RequestControl();
    ASSERT_TRUE(PumpUntil([&] { return holder.controller->HoldsControlOfShared(); }));
    Settle();
    holder.document->SetTitle("Second Draft");
    Settle();

    network.ClearPublications();
    Join(late);
    ASSERT_TRUE(late.controller->IsDocumentReceived());
    EXPECT_EQ(TextOf(*late.document), "INT. ATTIC - NIGHT");
    EXPECT_EQ(late.document->GetTitle(), "Second Draft");
    EXPECT_TRUE(late.controller->IsEditor(0, ClientOf(holder).GetSessionId()));
    EXPECT_THAT(network.GetNames(ClientOf(host).GetSessionId()), Not(Contains(msg::kFile)));
    EXPECT_THAT(ChatOf(late)->participants, ElementsAre("Ann", "Bob", "Cy"));
}

// The title and a writer's record come from another writer and go into every caption that names the script, and
// wherever a change shows whose it is: one of any length is cut.
TEST_F(CollabSessionTest, ATitleOrAWritersNameOfAnyLengthIsTakenCut) {
    Writer host = MakeWriter("Ann");
    Writer guest = MakeWriter("Bob");
    Host(host);
    Join(guest);
    const std::string huge(std::size_t{1} << 20, 'T');
    PublishAs(host, PWCollabPacket(msg::kDocumentTitle, collab::EncodeTexts({huge, "Ann"}), 2));
    Settle();
    const std::string cut = collab::CutToShow(huge, collab::kMaxTitleBytes);
    EXPECT_EQ(guest.document->GetTitle(), cut);
    EXPECT_EQ(ChatOf(guest)->script, cut);

    // A writer of another installation in the room announces itself; the guest cannot tell whom the host let in.
    network.Publish(99, PWCollabPacket(msg::kUserAdd, collab::EncodeUserAdd("Eve", {}, PWWriter(huge, {}, "eve")), 1));
    Settle();
    const auto& writers = guest.document->GetWriterManager().GetWriters();
    const auto eve = std::ranges::find(writers, std::string("eve"), &PWWriter::GetID);
    ASSERT_NE(eve, writers.end());
    EXPECT_EQ(eve->GetName(), collab::CutToShow(huge, collab::kMaxShownNameBytes));
}

// A writer's record is the identity under which the shared script keeps its changes: a writer announces its own and
// keeps it, and may not rewrite another's. (Every writer of these tests is the same installation, and so announces
// the same record, which is how two copies of one installation go.)
TEST_F(CollabSessionTest, AWriterKeepsItsOwnWriterRecordAndRewritesNoOther) {
    Writer host = MakeWriter("Ann");
    Writer guest = MakeWriter("Bob");
    Writer rogue = MakeWriter("Cy");
    Host(host);
    Join(guest);
    Join(rogue);
    const PWWriter& current = PWWriter::GetCurrentWriter();
    const std::uint64_t cy = ClientOf(rogue).GetSessionId();

    PublishAs(rogue, PWCollabPacket(
                         msg::kUserAdd,
                         collab::EncodeUserAdd("Cy", {}, PWWriter("Mallory", PWColor(1, 2, 3), current.GetID())), 1));
    PublishAs(rogue, PWCollabPacket(msg::kUserAdd, collab::EncodeUserAdd("Cy", {}, PWWriter("Cy", {}, "")), 1));
    PWCollabPacket update(msg::kUserUpdate, collab::EncodeUser("Cy", {}, "someone else"), 3);
    update.SetRecipients({ClientOf(host).GetSessionId(), ClientOf(guest).GetSessionId()});
    PublishAs(rogue, update);
    Settle();
    for (const Writer* writer : {&host, &guest}) {
        const auto& writers = writer->document->GetWriterManager().GetWriters();
        ASSERT_EQ(writers.size(), 1U) << writer->name;
        EXPECT_EQ(writers.front().GetName(), current.GetName()) << writer->name;
        EXPECT_EQ(writers.front().GetColor(), current.GetColor()) << writer->name;
        EXPECT_EQ(writer->controller->GetUsers().at(cy)->writerId, current.GetID()) << writer->name;
        EXPECT_EQ(writer->controller->GetNameForWriterId("someone else"), "") << writer->name;
    }
}

// The broadcasts that tell whether the host and the control holder are still there count only from them, once a
// writer knows who they are: another writer's would keep a session whose host has gone.
TEST_F(CollabSessionTest, PresenceCountsOnlyFromTheHostAndTheControlHolder) {
    Writer host = MakeWriter("Ann");
    Writer rogue = MakeWriter("Bob");
    Writer guest = MakeWriter("Cy");
    Host(host);
    Join(rogue);
    Join(guest);
    ASSERT_TRUE(guest.controller->IsEditor(0, ClientOf(host).GetSessionId()));
    const int hostHeard = ClientOf(guest).hostBroadcasts;
    const int controlHeard = ClientOf(guest).controlBroadcasts;
    for (const Writer* from : {&rogue, &host}) {
        PublishAs(*from, PWCollabPacket(msg::kHostBroadcast, 4));
        PublishAs(*from, PWCollabPacket(msg::kControlBroadcast, 4));
    }
    Settle();
    EXPECT_EQ(ClientOf(guest).hostBroadcasts, hostHeard + 1);
    EXPECT_EQ(ClientOf(guest).controlBroadcasts, controlHeard + 1);
}

TEST_F(CollabSessionTest, UnreadablePacketIsDroppedAndTheSessionGoesOn) {
    Writer host = MakeWriter("Ann");
    Writer guest = MakeWriter("Bob");
    Host(host);
    Join(guest);
    PublishAs(guest, PWCollabPacket(msg::kUserUpdate, std::string("\x7f\xff\xff\xff", 4), 1));
    PublishAs(guest, PWCollabPacket(msg::kControlRequest, std::string(), 2));
    PublishAs(guest, PWCollabPacket("noSuchMessage", std::string("x"), 1));
    guest.controller->GetChatController()->SendChat("still here");
    ASSERT_TRUE(PumpUntil([&] { return ChatOf(host)->chat.size() == 1; }));
    EXPECT_EQ(ChatOf(host)->chat.front().text, "still here");
}

// A packet's destination byte says whom it was sent to: one that names no receivers a writer can send to, or says it
// never left its sender's process, was made by no writer, and is not taken whatever it holds.
TEST_F(CollabSessionTest, APacketOfAnUnknownDestinationIsRefused) {
    Writer host = MakeWriter("Ann");
    Writer guest = MakeWriter("Bob");
    Host(host);
    Join(guest);
    const std::uint64_t hostId = ClientOf(host).GetSessionId();
    for (const std::uint8_t destination : {0, 7, 200}) {
        PWCollabPacket packet(msg::kChat, collab::EncodeTexts({"Bob", "to " + std::to_string(destination)}),
                              destination);
        packet.SetRecipients({hostId});
        network.Publish(ClientOf(guest).GetSessionId(), packet);
    }
    guest.controller->GetChatController()->SendChat("to everyone");
    ASSERT_TRUE(PumpUntil([&] { return !ChatOf(host)->chat.empty(); }));
    Settle();
    EXPECT_THAT(ChatOf(host)->chat, ElementsAre(RecordingChatDialog::Line{"Bob", "to everyone"}));
}

// Only the service speaks on the broadcast topic, and only its broadcasts come from there: a writer who publishes one
// in the room is not shown as the service, and a writer's packet on the broadcast topic is not taken.
TEST_F(CollabSessionTest, TheServicesBroadcastsComeOnlyOnItsTopicAndNothingElseDoes) {
    Writer host = MakeWriter("Ann");
    Writer guest = MakeWriter("Bob");
    Host(host);
    Join(guest);
    PublishAs(guest, PWCollabPacket(msg::kBroadcastMessage, std::string("Bob, in the room"), 1));
    PWCollabPacket chat(msg::kChat, collab::EncodeTexts({"Bob", "on the broadcast topic"}), 1);
    chat.SetSender(ClientOf(guest).GetSessionId());
    EXPECT_FALSE(host.controller->OnPacketReceived(chat, PWCollabTopic::Broadcast));
    EXPECT_TRUE(host.controller->OnPacketReceived(
        PWCollabPacket(msg::kBroadcastMessage, std::string("The server restarts at noon."), 4),
        PWCollabTopic::Broadcast));
    ASSERT_TRUE(PumpUntil([&] { return !ChatOf(host)->broadcasts.empty(); }));
    Settle();
    EXPECT_THAT(ChatOf(host)->broadcasts, ElementsAre("The server restarts at noon."));
    EXPECT_THAT(ChatOf(host)->chat, testing::IsEmpty());
}

// However long a message another writer sends, the chat is handed a message of a size that it shows at once, cut at
// the start of a character; one that the typing field could have held comes whole.
TEST_F(CollabSessionTest, AChatMessageIsCutToWhatTheChatShows) {
    Writer host = MakeWriter("Ann");
    Writer guest = MakeWriter("Bob");
    Host(host);
    Join(guest);
    std::string typed;
    for (int character = 0; character < collab::kMaxTypedChatCharacters; ++character)
        typed += "\xF0\x9F\x8E\xAC"; // a clapperboard, four bytes
    const std::string huge(std::size_t{1} << 20, 'x');
    const std::string accented = std::string(collab::kMaxChatMessageBytes - 4, 'a') + "\xC3\xA9\xC3\xA9\xC3\xA9";
    for (const std::string& text : {typed, huge, accented})
        PublishAs(guest, PWCollabPacket(msg::kChat, collab::EncodeTexts({"Bob", text}), 1));
    ASSERT_TRUE(PumpUntil([&] { return ChatOf(host)->chat.size() == 3; }));

    const auto& chat = ChatOf(host)->chat;
    EXPECT_EQ(chat[0].text, typed);
    EXPECT_LE(chat[1].text.size(), collab::kMaxChatMessageBytes);
    EXPECT_EQ(chat[1].text, std::string(collab::kMaxChatMessageBytes - 3, 'x') + "\u2026");
    EXPECT_LE(chat[2].text.size(), collab::kMaxChatMessageBytes);
    EXPECT_EQ(chat[2].text, std::string(collab::kMaxChatMessageBytes - 4, 'a') + "\u2026");
}

TEST_F(CollabSessionTest, FailuresToJoinEndTheSessionWithTheStartFailedText) {
    for (const PWPubSubStatus failure : {PWPubSubStatus::ConnectFailed, PWPubSubStatus::JoinFailed,
                                         PWPubSubStatus::SubscribeFailed, PWPubSubStatus::SendFailed}) {
        Writer guest = MakeWriter("Bob");
        PrepareJoin(guest);
        guest.controller->StartSession({});
        FakeCollabClient& client = ClientOf(guest);
        client.Report(failure);
        ASSERT_TRUE(PumpUntil([&] { return guest.controller->GetState() == State::Idle; }));
        EXPECT_EQ(client.disconnects, 1);
        EXPECT_EQ(dialogs->GetMessageTexts().back(), strings::kCollabStartFailed.GetString());
        EXPECT_NO_THROW(guest.controller->StartSession({}));
        guest.controller->EndSession(0, false);
    }
}

TEST_F(CollabSessionTest, LostConnectionOffersToRejoinTheSameRoom) {
    Writer host = MakeWriter("Ann");
    Writer guest = MakeWriter("Bob");
    Host(host);
    Join(guest);
    ASSERT_TRUE(LoseAndRejoin(guest, PWPubSubStatus::PingLost));
    EXPECT_THAT(dialogs->GetMessageTexts(), Contains(strings::kCollabConnectionLost.GetString()));
    EXPECT_EQ(guest.controller->GetState(), State::Starting);

    dialogs->answers.push_back(DialogResponse::OK);
    ClientOf(guest).Report(PWPubSubStatus::Joined);
    ASSERT_TRUE(PumpUntil([&] { return guest.controller->IsAdmitted(); }));
    EXPECT_THAT(network.GetNames(ClientOf(guest).GetSessionId()), Contains(msg::kRejoinRequest));
    EXPECT_THAT(dialogs->GetMessageTexts(), Contains("Bob would like to rejoin your session."));
}

// A connection that ends without a failure while its session runs was ended by the router: the session is lost, and
// the writer may rejoin. One that ends after the writer left is the end of that leave, and asks nothing.
TEST_F(CollabSessionTest, ARouterThatEndsTheSessionLosesItAndOffersToRejoin) {
    for (const auto& [hosting, answer] : {std::pair{false, DialogResponse::No}, std::pair{true, DialogResponse::Yes}}) {
        Writer host = MakeWriter("Ann");
        Writer guest = MakeWriter("Bob");
        Host(host);
        Join(guest);
        const Writer& writer = hosting ? host : guest;
        ClientOf(writer).SetRoomId("room-1");
        FakeCollabClient& ended = ClientOf(writer);
        const std::size_t asked = dialogs->GetMessageTexts().size();
        dialogs->answers.push_back(answer);
        ended.Report(PWPubSubStatus::Left);
        ASSERT_TRUE(PumpUntil([&] { return dialogs->GetMessageTexts().size() > asked; })) << hosting;
        EXPECT_EQ(dialogs->GetMessageTexts().back(), strings::kCollabConnectionLost.GetString()) << hosting;
        if (answer == DialogResponse::Yes) {
            ASSERT_TRUE(
                PumpUntil([&] { return &ClientOf(writer) != &ended && ClientOf(writer).GetRoomId() == "room-1"; }));
            EXPECT_EQ(writer.controller->GetState(), State::Starting);
            writer.controller->EndSession(0, false);
        } else {
            ASSERT_TRUE(PumpUntil([&] { return writer.controller->GetState() == State::Idle; })) << hosting;
            // The router has gone: nothing was said on the way out.
            EXPECT_THAT(network.GetNames(ended.GetSessionId()), Not(Contains(msg::kDisconnect))) << hosting;
        }

        // The writer who stays leaves; its connection's end asks nothing.
        const Writer& other = hosting ? guest : host;
        FakeCollabClient& left = ClientOf(other);
        if (other.controller->IsInSession())
            other.controller->EndSession(0, false);
        const std::size_t before = dialogs->GetMessageTexts().size();
        left.Report(PWPubSubStatus::Left);
        Settle();
        EXPECT_EQ(dialogs->GetMessageTexts().size(), before) << hosting;
        EXPECT_EQ(other.controller->GetState(), State::Idle) << hosting;
    }
}

TEST_F(CollabSessionTest, RejoiningWithTheServerStillGoneSaysSoAndEnds) {
    for (const auto& [hosting, loss] :
         {std::pair{false, PWPubSubStatus::PingLost}, std::pair{true, PWPubSubStatus::PingLost},
          std::pair{false, PWPubSubStatus::LoopError}, std::pair{true, PWPubSubStatus::LoopError},
          std::pair{true, PWPubSubStatus::ProtocolError}}) {
        Writer host = MakeWriter("Ann");
        Writer guest = MakeWriter("Bob");
        Host(host);
        Join(guest);
        const Writer& writer = hosting ? host : guest;
        ASSERT_TRUE(LoseAndRejoin(writer, loss)) << hosting << static_cast<int>(loss);
        ASSERT_TRUE(PumpUntil([&] { return writer.controller->GetState() == State::Starting; }))
            << hosting << static_cast<int>(loss);

        const std::size_t asked = dialogs->GetMessageTexts().size();
        ClientOf(writer).Report(PWPubSubStatus::ConnectFailed);
        ASSERT_TRUE(PumpUntil([&] { return writer.controller->GetState() == State::Idle; })) << hosting;
        ASSERT_GT(dialogs->GetMessageTexts().size(), asked) << hosting;
        EXPECT_EQ(dialogs->GetMessageTexts().back(), strings::kCollabStartFailed.GetString()) << hosting;
    }
}

TEST_F(CollabSessionTest, HostKeepsTheSessionWhenOnlyTheEditorFellSilent) {
    Writer host = MakeWriter("Ann");
    Host(host);
    FakeCollabClient& client = ClientOf(host);
    client.controlSilent = true;
    EXPECT_EQ(client.Report(PWPubSubStatus::PingLost), PWPubSubStatus::KeepSession);
    EXPECT_THAT(network.GetNames(), Contains(msg::kUserLost));

    // A guest that hears the editor but not the host ends its session.
    Writer guest = MakeWriter("Bob");
    Join(guest);
    ClientOf(guest).hostSilent = true;
    EXPECT_EQ(ClientOf(guest).Report(PWPubSubStatus::PingLost), PWPubSubStatus::EndSession);
    ASSERT_TRUE(PumpUntil([&] { return guest.controller->GetState() == State::Idle; }));
}

TEST_F(CollabSessionTest, PresencePacketsGoAheadOfTheQueue) {
    Writer host = MakeWriter("Ann");
    Host(host);
    network.ClearPublications();
    host.controller->HandlePacket(PWCollabPacket(msg::kBroadcast, 4));
    EXPECT_THAT(network.GetNames(), ElementsAre(msg::kHostBroadcast, msg::kControlBroadcast));
    // The host hears its own broadcasts at once, on the thread that received them.
    EXPECT_EQ(ClientOf(host).hostBroadcasts, 1);
    EXPECT_EQ(ClientOf(host).controlBroadcasts, 1);
}

TEST_F(CollabSessionTest, CountdownRunningOutAsTheWriterAnswersTheInactivityQuestionOutlivesTheQuestion) {
    Writer host = MakeWriter("Ann");
    Host(host);
    network.ClearPublications();
    dialogs->answers.push_back(DialogResponse::OK);
    // The countdown runs out as the writer answers: the timer holds its call, on its way to making it.
    std::function<void(bool)> countdown;
    dialogs->onMessage = [&](const PWMessageRequest&) {
        if (const auto timers = ClientOf(host).GetWaitingTimers(); timers.size() == 1)
            countdown = timers.front()->TakeCallback();
    };
    ClientOf(host).Report(PWPubSubStatus::InactivityCheck);
    ASSERT_TRUE(PumpUntil([&] { return std::ranges::count(network.GetNames(), msg::kVersionAnswer) == 1; }));
    dialogs->onMessage = nullptr;
    ASSERT_TRUE(countdown);
    countdown(true);
    Settle();
    EXPECT_EQ(host.controller->GetState(), State::InSession);
    // What the late countdown dismissed was the answered question alone.
    ASSERT_FALSE(dialogs->messages.empty());
    ASSERT_TRUE(dialogs->messages.back().dismissal);
    EXPECT_TRUE(dialogs->messages.back().dismissal->IsDismissed());
    EXPECT_EQ(dialogs->newestDismissed, 0);
}

TEST_F(CollabSessionTest, TheInactivityCountdownClosesItsOwnQuestionAndNotTheOneAfterIt) {
    Writer host = MakeWriter("Ann");
    Host(host);
    dialogs->answers = {DialogResponse::No};
    // The countdown runs out while the question shows; whatever the writer then presses comes too late.
    dialogs->onMessage = [&](const PWMessageRequest& request) {
        if (request.dismissal)
            if (const auto timers = ClientOf(host).GetWaitingTimers(); timers.size() == 1)
                timers.front()->TakeCallback()(true);
    };
    const std::size_t before = dialogs->messages.size();
    ClientOf(host).Report(PWPubSubStatus::InactivityCheck);
    ASSERT_TRUE(PumpUntil([&] { return dialogs->messages.size() == before + 2; }));
    dialogs->onMessage = nullptr;
    Settle();
    ASSERT_TRUE(dialogs->messages[before].dismissal);
    EXPECT_TRUE(dialogs->messages[before].dismissal->IsDismissed());
    // The connection-lost question that follows is the writer's to answer, and it was answered.
    EXPECT_EQ(dialogs->messages.back().text, strings::kCollabConnectionLost.GetString());
    EXPECT_FALSE(dialogs->messages.back().dismissal);
    EXPECT_EQ(dialogs->newestDismissed, 0);
    EXPECT_TRUE(dialogs->answers.empty());
}

TEST_F(CollabSessionTest, InactiveWriterWhoKeepsWorkingAnswersWithTheVersion) {
    Writer host = MakeWriter("Ann");
    Host(host);
    network.ClearPublications();
    dialogs->answers.push_back(DialogResponse::OK);
    ClientOf(host).Report(PWPubSubStatus::InactivityCheck);
    ASSERT_TRUE(PumpUntil([&] { return std::ranges::count(network.GetNames(), msg::kVersionAnswer) == 1; }));
    for (const auto& publication : network.GetPublications()) {
        if (publication.packet.GetName() == msg::kVersionAnswer) {
            EXPECT_EQ(publication.packet.GetPayload(), "13.3.1");
            EXPECT_EQ(publication.packet.GetDestination(), 2);
        }
    }
    EXPECT_THAT(dialogs->GetMessageTexts().back(),
                testing::StartsWith("Are you still working?\n"
                                    "If not your connection will close in 60 seconds"));
    EXPECT_EQ(host.controller->GetState(), State::InSession);
}

} // namespace

namespace {

TEST_F(CollabSessionTest, RunDrawingTakesTheSessionsColourForWritersOfTheSharedScript) {
    const auto controller = factory.GetController();
    const auto shared = std::make_shared<PWSPDocument>();
    const auto other = std::make_shared<PWSPDocument>();
    controller->SetDocumentEntry(0, {shared, 0, 0, 0, 0});
    controller->SetOwnUser("Ann", collab::kParticipantColors[3], "writer-ann");

    const PWSessionWriterColors* colors = PWSessionWriterColors::GetInstance();
    ASSERT_NE(colors, nullptr);
    EXPECT_EQ(colors->GetWriterColor(*shared, "writer-ann"), collab::kParticipantColors[3]);
    EXPECT_EQ(colors->GetWriterColor(*shared, "writer-bob"), PWColor::kUnset);
    EXPECT_EQ(colors->GetWriterColor(*other, "writer-ann"), PWColor::kUnset);
    controller->SetDocumentEntry(0, {});
}

} // namespace

namespace {

/// A chat window that can act while it shows a status line, as a writer might while a packet is handled.
class HookedChatDialog : public RecordingChatDialog {
public:
    using RecordingChatDialog::RecordingChatDialog;
    void AddStatusMessage(const PWCollabPacket& packet) override {
        RecordingChatDialog::AddStatusMessage(packet);
        if (auto hook = std::exchange(onStatus, nullptr))
            hook();
    }
    std::function<void()> onStatus;
};

class CollabWorkerTest : public CollabTest {
protected:
    CollabWorkerTest() {
        // Holds nothing of the fixture: the base ends the sessions, and so makes chat windows, after it has gone.
        factory.makeDialog = [](std::weak_ptr<PWCollabChatController> chat) {
            return std::make_unique<HookedChatDialog>(std::move(chat));
        };
    }
    /// A status line about Bob that reaches the host from its own session, as the host may speak for any writer.
    static PWCollabPacket Status(const Writer& host, const std::string& text) {
        PWCollabPacket packet(msg::kStatus, collab::EncodeTexts({"Bob", text}), 2);
        packet.SetSender(host.controller->GetSessionId());
        return packet;
    }
    static std::vector<std::string> TextsOf(const RecordingChatDialog& dialog) {
        std::vector<std::string> texts;
        for (const auto& line : dialog.statuses)
            if (line.name == "Bob")
                texts.push_back(line.text);
        return texts;
    }
    HookedChatDialog& HookedOf(const Writer& writer) const { return static_cast<HookedChatDialog&>(*ChatOf(writer)); }
    /// A packet that the worker has taken and handed on reaches the UI thread only after the writer pressed the
    /// mouse button, which pauses dispatch.
    void TakeThenPause(const Writer& host, const std::string& text) {
        host.controller->OnPacketReceived(Status(host, text));
        for (int round = 0; round < 5000 && host.controller->GetQueuedPacketCount() > 0; ++round)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_EQ(host.controller->GetQueuedPacketCount(), 0U);
        host.controller->PauseDispatch();
        for (int round = 0; round < 20; ++round) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            scheduler.Advance();
        }
        EXPECT_THAT(TextsOf(*ChatOf(host)), testing::IsEmpty());
    }
};

TEST_F(CollabWorkerTest, SessionStartedWhileAPacketOfTheLastIsHandledGetsEveryPacketInOrderAndOneWorker) {
    Writer host = MakeWriter("Ann");
    Host(host);
    // The writer ends the session and starts another while the worker waits for the last session's packet to be
    // handled; the new session's packets arrive at once.
    HookedOf(host).onStatus = [&] {
        host.controller->EndSession(0, false);
        StartHosting(host, {{"Scene Heading", "EXT. PIER - DAWN"}});
        ClientOf(host).Report(PWPubSubStatus::Joined);
        for (const char* text : {"one", "two", "three", "four"})
            host.controller->OnPacketReceived(Status(host, text));
    };
    host.controller->OnPacketReceived(Status(host, "last of the first"));
    ASSERT_TRUE(PumpUntil([&] { return TextsOf(*ChatOf(host)).size() == 4; })) << TextsOf(*ChatOf(host)).size();
    EXPECT_THAT(TextsOf(*ChatOf(host)), ElementsAre("one", "two", "three", "four"));

    // One worker serves the session, however often it is asked to start.
    const std::ptrdiff_t threads = CountThreads();
    host.controller->StartWorker();
    host.controller->StartWorker();
    EXPECT_EQ(CountThreads(), threads);
    host.controller->OnPacketReceived(Status(host, "five"));
    ASSERT_TRUE(PumpUntil([&] { return TextsOf(*ChatOf(host)).size() == 5; }));
}

TEST_F(CollabWorkerTest, APeerThatFloodsTheWriterEndsTheSessionAsAProtocolFault) {
    Writer host = MakeWriter("Ann");
    Host(host);
    // The writer holds the mouse button down, so nothing is handled while the peer sends.
    host.controller->PauseDispatch();
    const PWCollabPacket small = Status(host, "flood");
    std::size_t sent = 0;
    while (ClientOf(host).protocolFaults.empty() && sent <= PWCollabPacketQueue::kMostPackets + 1) {
        (void)host.controller->OnPacketReceived(small);
        ++sent;
    }
    // The session's own first packets may wait there too.
    EXPECT_LE(sent, PWCollabPacketQueue::kMostPackets + 1);
    EXPECT_EQ(host.controller->GetQueuedPacketCount(), PWCollabPacketQueue::kMostPackets);
    ASSERT_EQ(ClientOf(host).protocolFaults.size(), 1U);

    // The connection's end comes back as a protocol fault's, which ends the session and tells the writer.
    const std::size_t asked = dialogs->GetMessageTexts().size();
    dialogs->answers.push_back(DialogResponse::No);
    ClientOf(host).Report(PWPubSubStatus::ProtocolError);
    ASSERT_TRUE(PumpUntil([&] { return dialogs->GetMessageTexts().size() > asked; }));
    EXPECT_EQ(dialogs->GetMessageTexts().back(), strings::kCollabConnectionLost.GetString());
    EXPECT_EQ(host.controller->GetQueuedPacketCount(), 0U) << "what the flood left is let go";
    EXPECT_FALSE(host.controller->IsInSession());
}

TEST(CollabPacketQueue, BoundsWhatWaitsByBytesAsWellAsByCount) {
    PWCollabPacketQueue queue(10, 3000);
    const PWCollabPacket large("chat", std::string(1000, 'x'), 2);
    EXPECT_EQ(queue.Push(large), PWCollabPacketQueue::PushResult::Queued);
    EXPECT_EQ(queue.Push(large), PWCollabPacketQueue::PushResult::Queued);
    EXPECT_EQ(queue.Push(large), PWCollabPacketQueue::PushResult::Full);
    EXPECT_EQ(queue.GetSize(), 2U);
    // What is taken frees its room again.
    PWCollabPacket taken;
    ASSERT_EQ(queue.Pop(taken, 0, false), PWCollabPacketQueue::PopResult::Popped);
    EXPECT_EQ(queue.GetBytes(), PWCollabPacketQueue::CostOf(large));
    EXPECT_EQ(queue.Push(large), PWCollabPacketQueue::PushResult::Queued);
    const PWCollabPacket tiny("chat", std::string(), 2);
    for (int count = 0; count < 8; ++count)
        EXPECT_EQ(queue.Push(tiny),
                  count < 5 ? PWCollabPacketQueue::PushResult::Queued : PWCollabPacketQueue::PushResult::Full)
            << count;
    EXPECT_EQ(queue.GetSize(), 7U) << "two large and five small fill the bytes before the count";
    queue.SetState(PWCollabPacketQueue::State::Stopped);
    EXPECT_EQ(queue.GetBytes(), 0U);
    EXPECT_EQ(queue.Push(tiny), PWCollabPacketQueue::PushResult::Dropped);
}

TEST_F(CollabWorkerTest, SessionsEndedAndStartedInQuickSuccessionLoseNoPacket) {
    Writer host = MakeWriter("Ann");
    for (int round = 0; round < 20; ++round) {
        Host(host);
        for (int packet = 0; packet < 5; ++packet)
            host.controller->OnPacketReceived(Status(host, std::to_string(packet)));
        ASSERT_TRUE(PumpUntil([&] { return TextsOf(*ChatOf(host)).size() == 5; }))
            << "round " << round << ": " << TextsOf(*ChatOf(host)).size();
        EXPECT_THAT(TextsOf(*ChatOf(host)), ElementsAre("0", "1", "2", "3", "4"));
        host.controller->EndSession(0, false);
    }
}

TEST_F(CollabWorkerTest, PacketTakenWhileDispatchPausesWaitsAndGoesFirstOnResume) {
    Writer host = MakeWriter("Ann");
    Host(host);
    Settle();
    ASSERT_NO_FATAL_FAILURE(TakeThenPause(host, "taken"));
    host.controller->OnPacketReceived(Status(host, "queued"));
    for (int round = 0; round < 20; ++round)
        scheduler.Advance();
    EXPECT_THAT(TextsOf(*ChatOf(host)), testing::IsEmpty());
    EXPECT_EQ(host.controller->GetQueuedPacketCount(), 1U);

    host.controller->ResumeDispatch();
    ASSERT_TRUE(PumpUntil([&] { return TextsOf(*ChatOf(host)).size() == 2; }));
    EXPECT_THAT(TextsOf(*ChatOf(host)), ElementsAre("taken", "queued"));
}

TEST_F(CollabWorkerTest, PacketDeferredWhileDispatchPausesGoesOnResumeWithoutWaitingForAnother) {
    Writer host = MakeWriter("Ann");
    Host(host);
    Settle();
    ASSERT_NO_FATAL_FAILURE(TakeThenPause(host, "taken"));
    // Nothing else arrives.
    host.controller->ResumeDispatch();
    EXPECT_TRUE(PumpUntil([&] { return TextsOf(*ChatOf(host)).size() == 1; }));
}

/// The payloads of the commands that the writer's delegate was given, in order.
std::vector<std::string> PayloadsOf(const TestCollabDelegate& delegate) {
    std::vector<std::string> payloads;
    for (const PWCollabPacket& command : delegate.commands)
        payloads.push_back(command.GetPayload());
    return payloads;
}

class CollabTurnTest : public CollabWorkerTest {
protected:
    static PWCollabPacket Command(const Writer& host, const std::string& payload) {
        PWCollabPacket packet(msg::kCommand, payload, 2);
        packet.SetSender(host.controller->GetSessionId());
        return packet;
    }
    /// Packets that arrive while dispatch is paused, and so wait together until it resumes.
    void ArriveTogether(const Writer& host, const std::vector<PWCollabPacket>& packets) {
        host.controller->PauseDispatch();
        for (const PWCollabPacket& packet : packets)
            host.controller->OnPacketReceived(packet);
        host.controller->ResumeDispatch();
    }
};

// Commands that arrive together are drawn once for each run of them; a packet of another kind between them is handled
// in its place, outside the hold.
TEST_F(CollabTurnTest, PacketsThatArriveTogetherAreHandledInOrderEachRunOfCommandsDrawnOnce) {
    Writer host = MakeWriter("Ann");
    Host(host);
    Settle();
    const int before = host.delegate->holds;
    ArriveTogether(host, {Command(host, "1"), Command(host, "2"), Command(host, "3"), Status(host, "between"),
                          Command(host, "4"), Command(host, "5")});
    ASSERT_TRUE(PumpUntil([&] { return host.delegate->commands.size() == 5 && TextsOf(*ChatOf(host)).size() == 1; }));
    EXPECT_THAT(PayloadsOf(*host.delegate), ElementsAre("1", "2", "3", "4", "5"));
    EXPECT_EQ(host.delegate->holds - before, 2);
    EXPECT_THAT(host.delegate->commandHolds, ElementsAre(before + 1, before + 1, before + 1, before + 2, before + 2));
    EXPECT_FALSE(host.delegate->drawingHeld);
    EXPECT_THAT(TextsOf(*ChatOf(host)), ElementsAre("between"));
}

// A pause that comes while a turn is handled holds back the rest of it, which goes once dispatch resumes; and a
// command that fails is dropped alone.
TEST_F(CollabTurnTest, APauseOrAFailureWithinATurnLosesAndDoublesNoOtherPacket) {
    Writer host = MakeWriter("Ann");
    Host(host);
    Settle();
    host.delegate->onCommand = [&](const PWCollabPacket& command) {
        if (command.GetPayload() == "2")
            host.controller->PauseDispatch();
        if (command.GetPayload() == "4")
            throw std::runtime_error("a command that fails");
    };
    ArriveTogether(
        host, {Command(host, "1"), Command(host, "2"), Command(host, "3"), Command(host, "4"), Command(host, "5")});
    ASSERT_TRUE(PumpUntil([&] { return host.delegate->commands.size() == 2; }));
    for (int round = 0; round < 20; ++round) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        scheduler.Advance();
    }
    EXPECT_THAT(PayloadsOf(*host.delegate), ElementsAre("1", "2"));

    host.controller->ResumeDispatch();
    ASSERT_TRUE(PumpUntil([&] { return host.delegate->commands.size() == 4; }));
    Settle();
    EXPECT_THAT(PayloadsOf(*host.delegate), ElementsAre("1", "2", "3", "5"));
}

TEST_F(CollabWorkerTest, LateStatusesOfAnEndedSessionsConnectionLeaveTheNextSessionAlone) {
    Writer host = MakeWriter("Ann");
    Host(host);
    FakeCollabClient& earlier = ClientOf(host);
    host.controller->EndSession(0, false);
    Host(host);
    Settle();
    const std::size_t messages = dialogs->GetMessageTexts().size();
    const std::size_t published = network.GetPublications().size();

    // The ended session's connection closes late, as one that did not stop in time would, and reports on its way.
    for (const PWPubSubStatus status :
         {PWPubSubStatus::PingLost, PWPubSubStatus::ConnectFailed, PWPubSubStatus::JoinRefused,
          PWPubSubStatus::EndSession, PWPubSubStatus::ProtocolError})
        EXPECT_EQ(earlier.Report(status), status);
    Settle();
    EXPECT_EQ(host.controller->GetState(), State::InSession);
    EXPECT_EQ(dialogs->GetMessageTexts().size(), messages);
    EXPECT_EQ(network.GetPublications().size(), published) << network.GetNames().back();
    EXPECT_EQ(ClientOf(host).disconnects, 0);
    host.controller->OnPacketReceived(Status(host, "still here"));
    EXPECT_TRUE(PumpUntil([&] { return TextsOf(*ChatOf(host)) == std::vector<std::string>{"still here"}; }));

    // The session's own connection is still heard.
    ClientOf(host).Report(PWPubSubStatus::EndSession);
    EXPECT_TRUE(PumpUntil([&] { return host.controller->GetState() == State::Idle; }));
}

TEST_F(CollabWorkerTest, AdmissionWaitRunOutAsTheGuestGaveUpLeavesTheNextJoinWaiting) {
    Writer guest = MakeWriter("Bob");
    AskToJoin(guest);
    ASSERT_TRUE(PumpUntil([&] { return !ClientOf(guest).GetWaitingTimers().empty(); }));
    // The wait runs out just as the writer gives up, and its thread calls back only once the writer asks again.
    const std::function<void(bool)> ranOut = ClientOf(guest).GetWaitingTimers().front()->TakeCallback();
    dialogs->progresses.back().cancel();
    AskToJoin(guest);
    ASSERT_TRUE(PumpUntil([&] { return !ClientOf(guest).GetWaitingTimers().empty(); }));
    const std::size_t messages = dialogs->GetMessageTexts().size();

    ranOut(true);
    Settle();
    EXPECT_EQ(guest.controller->GetState(), State::InSession);
    EXPECT_EQ(ClientOf(guest).GetWaitingTimers().size(), 1U);
    EXPECT_EQ(dialogs->GetMessageTexts().size(), messages);
}

TEST_F(CollabWorkerTest, ControllerReleasedInASessionEndsItsWorkerWithIt) {
    const std::ptrdiff_t threads = CountThreads();
    Writer host;
    host.name = "Ann";
    host.controller = std::make_shared<PWCollabController>();
    Host(host);
    host.controller->OnPacketReceived(Status(host, "heard"));
    ASSERT_TRUE(PumpUntil([&] { return TextsOf(*ChatOf(host)).size() == 1; }));

    const std::weak_ptr<PWCollabController> weak = host.controller;
    host.controller.reset();
    EXPECT_TRUE(weak.expired()) << "the worker no longer holds the controller";
    EXPECT_TRUE(PumpUntil([&] { return CountThreads() == threads; })) << CountThreads() - threads << " left";
}

/// A packet that the application holds as it decides whether it is a presence ping, until it is let go or a few
/// seconds pass, as a connection thread might be held in its call up; the record outlives the delegate.
struct HeldCall {
    std::atomic<bool> entered = false;
    std::atomic<bool> released = false;
    std::atomic<bool> delegateGone = false;
    std::atomic<bool> ranOnAfterDelegateWent = false;
};

class HoldingDelegate : public TestCollabDelegate {
public:
    explicit HoldingDelegate(std::shared_ptr<HeldCall> held) : mHeld(std::move(held)) {}
    ~HoldingDelegate() override { mHeld->delegateGone = true; }
    bool IsPresencePacket(PWCollabController&, const PWCollabPacket& packet, bool answer) override {
        if (packet.GetName() != "hold")
            return answer;
        const std::shared_ptr<HeldCall> held = mHeld;
        held->entered = true;
        for (int round = 0; round < 5000 && !held->released; ++round)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (held->delegateGone)
            held->ranOnAfterDelegateWent = true;
        return answer;
    }

private:
    std::shared_ptr<HeldCall> mHeld;
};

TEST_F(CollabWorkerTest, ControllerGoingWhileItsClientCallsUpWaitsForTheCallAndIsNotCalledAgain) {
    const auto held = std::make_shared<HeldCall>();
    Writer host;
    host.name = "Ann";
    host.controller = std::make_shared<PWCollabController>();
    std::unique_ptr<PWCollabControllerDelegate> delegate = std::make_unique<HoldingDelegate>(held);
    host.controller->SetDelegate(delegate);
    Host(host);
    // The network keeps the client, as a connection that has not ended keeps it.
    FakeCollabClient& client = ClientOf(host);

    std::thread connection([&] {
        client.CallController(
            [](PWCollabController& controller) { controller.OnPacketReceived(PWCollabPacket("hold", 1)); });
    });
    for (int round = 0; round < 5000 && !held->entered; ++round)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(held->entered);
    // Lets the call go once the controller is gone, or after a while if the controller waits for it.
    std::thread release([&] {
        for (int round = 0; round < 300 && !held->delegateGone; ++round)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        held->released = true;
    });
    host.controller.reset();
    connection.join();
    release.join();

    EXPECT_TRUE(held->delegateGone);
    EXPECT_FALSE(held->ranOnAfterDelegateWent) << "the controller went while its client's call ran in it";
    EXPECT_EQ(client.GetController(), nullptr);
    bool called = false;
    EXPECT_FALSE(client.CallController([&](PWCollabController&) { called = true; }));
    EXPECT_FALSE(called);
}

TEST_F(CollabWorkerTest, ClientOfAnEndedSessionNoLongerReachesTheController) {
    Writer host = MakeWriter("Ann");
    Host(host);
    FakeCollabClient& ended = ClientOf(host);
    host.controller->EndSession(0, false);
    Settle();
    ASSERT_NE(&ClientOf(host), &ended) << "each session has a client of its own";
    EXPECT_EQ(ended.GetController(), nullptr);
    EXPECT_FALSE(ended.CallController([](PWCollabController&) {}));
    EXPECT_EQ(ClientOf(host).GetController(), host.controller.get());
}

TEST_F(CollabWorkerTest, RoomNamePostedToTheChatBeforeTheControllerWentFindsNoController) {
    Writer host;
    host.name = "Ann";
    host.controller = std::make_shared<PWCollabController>();
    Host(host);
    const std::shared_ptr<PWCollabChatController> chat = host.controller->GetChatController();
    ASSERT_TRUE(chat);
    Settle();
    RecordingChatDialog& dialog = *ChatOf(host);
    dialog.editorName.clear();
    // Posted to the UI thread, which shows it only after the controller has gone.
    host.controller->HandlePacket(PWCollabPacket(msg::kRoomName, "room-9", PWCollabDestination::Local));
    const std::weak_ptr<PWCollabController> weak = host.controller;
    host.controller.reset();
    // A status still being answered holds the controller a little longer; the UI thread waits meanwhile.
    for (int round = 0; round < 5000 && !weak.expired(); ++round)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(weak.expired());
    Settle();
    EXPECT_EQ(dialog.sessionId, "room-9");
    EXPECT_EQ(chat->GetController(), nullptr);
    EXPECT_EQ(dialog.editorName, "") << "no controller, so nobody holds control";
}

} // namespace
