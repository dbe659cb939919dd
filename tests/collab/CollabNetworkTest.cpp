#include "tests/collab/support/CollabFixture.h"
#include "tests/collab/support/CollabRouterFixture.h"

#include "collab/PWCollabFactory.h"
#include "collab/PWCollabMessages.h"
#include "collab/PWPenwickCollabDelegate.h"
#include "collab/text/PWCollabMarks.h"
#include "collab/wamp/PWCollabClient.h"
#include "collab/wamp/PWPubSubService.h"
#include "collab/wamp/PWWAMPTLSTransport.h"
#include "core/PWScopedHandler.h"
#include "core/input/PWKeyEvent.h"
#include "core/ranges/PWRangeSpec.h"
#include "platform/prefs/PWPreference.h"
#include "script/text/PWSPText.h"
#include "tables/keys/CollabStrings.h"
#include "tests/script/support/ScriptFixture.h"
#include "tests/textengine/support/LayoutTest.h"
#include "textengine/view/Coordinates.h"
#include "xml/document/PWXMLDocument.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/write.hpp>
#include <gmock/gmock.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <map>
#include <mutex>
#include <random>
#include <string_view>
#include <thread>
#include <tuple>
#include <utility>

#include <dlfcn.h>
#include <netdb.h>
#include <sys/wait.h>

namespace {

using pw::io_service::PWPubSubService;
using pw::io_service::PWPubSubStatus;
using pw::wamp::PWWAMPProtocolError;
using pw::wamp::PWWAMPTLSTransport;
using Stream = boost::asio::ssl::stream<boost::asio::ip::tcp::socket>;

/// Stands in for the system's resolver for one name, whose lookup it holds until the test lets it go, and then fails;
/// every other name is looked up as usual.
class HeldLookup {
public:
    static constexpr std::string_view kName = "held-lookup.collab.test";

    static HeldLookup& Get() {
        static HeldLookup lookup;
        return lookup;
    }
    /// Makes the next lookup of the name the first again, for a test that runs once more in the same process.
    void Rearm() {
        const std::lock_guard lock(mMutex);
        mHeld = false;
        mRelease = false;
    }
    /// The first lookup of the name waits here, a bounded time, for Release(); any later one fails at once.
    void Hold() {
        std::unique_lock lock(mMutex);
        if (std::exchange(mHeld, true))
            return;
        mPending = true;
        mReleased.wait_for(lock, std::chrono::seconds(10), [this] { return mRelease; });
        mPending = false;
    }
    [[nodiscard]] bool IsPending() {
        const std::lock_guard lock(mMutex);
        return mPending;
    }
    void Release() {
        {
            const std::lock_guard lock(mMutex);
            mRelease = true;
        }
        mReleased.notify_all();
    }

private:
    std::mutex mMutex;
    std::condition_variable mReleased;
    bool mHeld = false;
    bool mPending = false;
    bool mRelease = false;
};

} // namespace

// Every lookup of the program's reaches the system's resolver through this one.
extern "C" int getaddrinfo(const char* node, const char* service, const addrinfo* hints, addrinfo** found) {
    using Lookup = int (*)(const char*, const char*, const addrinfo*, addrinfo**);
    static const auto system = reinterpret_cast<Lookup>(dlsym(RTLD_NEXT, "getaddrinfo"));
    if (node != nullptr && node == HeldLookup::kName) {
        HeldLookup::Get().Hold();
        return EAI_NONAME;
    }
    return system(node, service, hints, found);
}

namespace {

TEST(CollabTransportTest, HandshakeRepliesAcceptMessagePackAndKeepTheRoutersMaximum) {
    EXPECT_EQ(PWWAMPTLSTransport::CheckHandshakeReply({0x7F, 0xF2, 0x00, 0x00}), 1U << 24);
    EXPECT_EQ(PWWAMPTLSTransport::CheckHandshakeReply({0x7F, 0x12, 0xFF, 0xFF}), 1U << 10);
    EXPECT_EQ(PWWAMPTLSTransport::CheckHandshakeReply({0x7F, 0x02, 0x00, 0x00}), 1U << 9);

    const std::vector<std::pair<std::array<std::uint8_t, 4>, std::string>> refusals = {
        {{0x7F, 0x00, 0, 0}, "illegal error code (0)"},
        {{0x7F, 0x10, 0, 0}, "serializer unsupported"},
        {{0x7F, 0x20, 0, 0}, "maximum message length unacceptable"},
        {{0x7F, 0x40, 0, 0}, "maximum connection count reached"},
        {{0x7F, 0x50, 0, 0}, "unknown/reserved error code (80)"},
        {{0x7F, 0x01, 0, 0}, "json currently not supported"},
        {{0x7F, 0x03, 0, 0}, "rawsocket handshake error: invalid serializer type (3)"},
        {{0x00, 0xF2, 0, 0}, "invalid handshake frame"},
    };
    for (const auto& [reply, text] : refusals) {
        try {
            PWWAMPTLSTransport::CheckHandshakeReply(reply);
            ADD_FAILURE() << "accepted the refusal " << text;
        } catch (const PWWAMPProtocolError& error) {
            EXPECT_EQ(error.what(), text);
        }
    }
    EXPECT_EQ(PWWAMPTLSTransport::FramePrefix(0, 300), (std::array<std::uint8_t, 4>{0x00, 0x00, 0x01, 0x2C}));
}

TEST(CollabTransportTest, RoomTopicsAndPinnedAuthority) {
    EXPECT_EQ(PWPubSubService::RoomTopic("ABC"), "com.penwick.collab.private.ABC");
    EXPECT_EQ(PWPubSubService::RoomTopic("com.penwick.collab.test.unit.7"), "com.penwick.collab.test.unit.7");
    const std::string first = "-----BEGIN CERTIFICATE-----\nAAA\n-----END CERTIFICATE-----";
    const std::string second = "-----BEGIN CERTIFICATE-----\nBBB\n-----END CERTIFICATE-----\n";
    EXPECT_EQ(PWPubSubService::FirstCertificate("junk\n" + first + "\n" + second), first + "\n");
    EXPECT_EQ(PWPubSubService::FirstCertificate("no certificate"), "");
}

TEST(CollabClientTest, DisconnectReturnsOnlyOnceTheConnectionIsClosedAndItsThreadHasEnded) {
    // A connection's thread left running when the program ends outlives the TLS library's cleanup at exit.
    const CollabRouterFixture router(60);
    auto client = std::make_shared<PWCollabClient>(nullptr);
    client->SetRoomId("com.penwick.collab.test.unit.closing");
    PWCollabConnectionParams params;
    params.host = "localhost";
    params.port = router.GetPort();
    params.authorityPem = router.GetAuthorityPem();
    std::atomic<bool> joined{false};
    std::atomic<int> left{0};
    ASSERT_TRUE(client->Connect(params, [&](PWPubSubStatus& status) {
        if (status == PWPubSubStatus::Joined)
            joined = true;
        else if (status == PWPubSubStatus::Left)
            ++left;
    }));
    for (int round = 0; round < 6000 && !joined; ++round)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(joined);

    client->Disconnect();
    // The thread's last word, once its connection is closed, came before Disconnect returned.
    EXPECT_EQ(left.load(), 1);
}

/// The statuses that one status callback heard, from whichever threads.
class HeardStatuses {
public:
    [[nodiscard]] PWCollabClientBase::StatusCallback Callback() {
        return [this](PWPubSubStatus& status) {
            const std::lock_guard lock(mMutex);
            mHeard.push_back(status);
        };
    }
    [[nodiscard]] std::vector<PWPubSubStatus> Get() const {
        const std::lock_guard lock(mMutex);
        return mHeard;
    }
    [[nodiscard]] bool WaitFor(PWPubSubStatus status) const {
        for (int round = 0; round < 6000; ++round) {
            if (const std::vector<PWPubSubStatus> heard = Get(); std::ranges::find(heard, status) != heard.end())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

private:
    mutable std::mutex mMutex;
    std::vector<PWPubSubStatus> mHeard;
};

TEST(CollabClientTest, ConnectionsEndedInQuickSuccessionLeaveNoThreadBehindAndAReplacedOneFallsSilent) {
    const CollabRouterFixture router(60);
    PWCollabConnectionParams params;
    params.host = "localhost";
    params.port = router.GetPort();
    params.authorityPem = router.GetAuthorityPem();
    const std::ptrdiff_t threadsBefore = CountThreads();
    {
        auto client = std::make_shared<PWCollabClient>(nullptr);
        client->SetRoomId("com.penwick.collab.test.unit.rapid");
        // Ended at once, each before it could join.
        for (int round = 0; round < 10; ++round) {
            HeardStatuses heard;
            ASSERT_TRUE(client->Connect(params, heard.Callback()));
            client->Disconnect();
            EXPECT_EQ(heard.Get().size(), 1U) << "a final status, once, before Disconnect() returned";
        }

        // A joined connection that a new Connect() replaces stops, and tells the new session nothing of its end.
        HeardStatuses first;
        HeardStatuses second;
        ASSERT_TRUE(client->Connect(params, first.Callback()));
        ASSERT_TRUE(first.WaitFor(PWPubSubStatus::Joined));
        ASSERT_TRUE(client->Connect(params, second.Callback()));
        ASSERT_TRUE(second.WaitFor(PWPubSubStatus::Joined));

        // Two threads leave at once: one of them does, and the session ends once.
        std::thread other([&] { client->Disconnect(); });
        client->Disconnect();
        other.join();
        EXPECT_THAT(first.Get(), testing::ElementsAre(PWPubSubStatus::Joined));
        EXPECT_THAT(second.Get(), testing::ElementsAre(PWPubSubStatus::Joined, PWPubSubStatus::Left));
    }
    EXPECT_EQ(CountThreads(), threadsBefore) << "every thread of the client ended with it";
}

/// Writers in one process whose clients talk to the test router over TLS.
class CollabNetworkTest : public CollabTest {
protected:
    CollabNetworkTest() {
        PWPreference preference;
        preference.Save(PWCollabFactory::kServerHostKey, "localhost");
        preference.Save(PWCollabFactory::kServerPortKey, router.GetPort());
        preference.Save(PWCollabFactory::kAuthorityFileKey, router.GetAuthorityPath());
        PWCollabClient::Install();
    }
    ~CollabNetworkTest() override {
        // Leave while the router still runs.
        for (Writer& writer : writers)
            if (writer.controller->IsInSession())
                writer.controller->EndSession(0, true);
        PumpUntil([&] {
            return std::ranges::none_of(writers, [](const Writer& writer) { return writer.controller->IsInSession(); });
        });
    }

    void HostOverNetwork(Writer& host) {
        StartHosting(host, {{"Scene Heading", "INT. HOUSE - DAY"}});
        ASSERT_TRUE(PumpUntil([&] { return host.controller->IsAdmitted() && host.controller->GetSharedDocument(); }));
        writers.front().document = host.document;
    }

    void JoinOverNetwork(Writer& guest, const std::string& room) {
        dialogs->answers.push_back(DialogResponse::OK);
        guest.controller->PrepareJoin(room, guest.name);
        guest.controller->StartSession({});
        ASSERT_TRUE(PumpUntil([&] { return guest.controller->IsDocumentReceived(); }));
        TakeReceived(guest);
    }

    /// Ann hosts and Bob joins; both will decline to rejoin. The messages shown so far.
    std::size_t HostAndGuestWhoWillNotRejoin(Writer& host, Writer& guest) {
        HostOverNetwork(host);
        if (HasFatalFailure())
            return 0;
        JoinOverNetwork(guest, host.controller->GetClient()->GetRoomId());
        dialogs->answers.push_back(DialogResponse::No);
        dialogs->answers.push_back(DialogResponse::No);
        return dialogs->GetMessageTexts().size();
    }

    /// Once both sessions are over, each writer was told, once, that the connection was lost.
    void ExpectEachToldTheConnectionWasLost(const Writer& host, const Writer& guest, std::size_t asked) {
        EXPECT_TRUE(
            PumpUntil([&] { return !host.controller->IsInSession() && !guest.controller->IsInSession(); }, 30000));
        Settle();
        std::vector<std::string> texts = dialogs->GetMessageTexts();
        texts.erase(texts.begin(), texts.begin() + static_cast<std::ptrdiff_t>(std::min(asked, texts.size())));
        EXPECT_THAT(texts, testing::ElementsAre(strings::kCollabConnectionLost.GetString(),
                                                strings::kCollabConnectionLost.GetString()));
    }

    CollabRouterFixture router{120};
};

TEST_F(CollabNetworkTest, HostAndGuestTypeThroughTheRouterAndLeave) {
    Writer host = MakeTextWriter("Ann");
    Writer guest = MakeTextWriter("Bob");
    ASSERT_NO_FATAL_FAILURE(HostOverNetwork(host));
    const std::string room = host.controller->GetClient()->GetRoomId();
    ASSERT_EQ(room.size(), 32U);
    ASSERT_NO_FATAL_FAILURE(JoinOverNetwork(guest, room));
    EXPECT_EQ(TextOf(*guest.document), "INT. HOUSE - DAY");

    PWSPText& typed = *guest.document->GetScriptText();
    typed.SetSelection(PWRangeSpec(3));
    TypeKey(typed, 'X');
    EXPECT_TRUE(PumpUntil([&] { return TextOf(*host.document) == "INTX. HOUSE - DAY"; })) << TextOf(*host.document);
    EXPECT_TRUE(PumpUntil([&] { return TextOf(*guest.document) == "INTX. HOUSE - DAY"; })) << TextOf(*guest.document);

    PWSPText& hostText = *host.document->GetScriptText();
    hostText.SetSelection(PWRangeSpec(0));
    TypeKey(hostText, 'Z');
    EXPECT_TRUE(PumpUntil([&] { return TextOf(*guest.document) == "ZINTX. HOUSE - DAY"; })) << TextOf(*guest.document);

    const std::size_t asked = dialogs->GetMessageTexts().size();
    guest.controller->EndSession(0, true);
    EXPECT_TRUE(PumpUntil([&] { return !guest.controller->IsInSession(); }));
    Settle();
    EXPECT_TRUE(host.controller->IsInSession());
    // The leave's own end asks nothing.
    EXPECT_EQ(dialogs->GetMessageTexts().size(), asked);
}

// A guest who leaves is taken off every other writer's screen at once: the other guest repaints the marks of the
// shared script too, not the host alone, so the leaver's mark does not stay until its line is drawn again.
TEST_F(CollabNetworkTest, AGuestWhoLeavesIsUnmarkedOnTheOtherGuestsScript) {
    Writer host = MakeTextWriter("Ann");
    Writer leaver = MakeTextWriter("Bob");
    Writer stayer = MakeTextWriter("Cy");
    ASSERT_NO_FATAL_FAILURE(HostOverNetwork(host));
    const std::string room = host.controller->GetClient()->GetRoomId();
    ASSERT_NO_FATAL_FAILURE(JoinOverNetwork(leaver, room));
    ASSERT_NO_FATAL_FAILURE(JoinOverNetwork(stayer, room));

    PWSPText& shown = *stayer.document->GetScriptText();
    textengine::TextRecord& record = shown.GetEngineRef();
    const auto window = std::make_shared<textengine::RecordingWindow>();
    record.device.window = window;
    shown.SetVisibleArea(PWRect(0, 0, 800, 1000));
    const std::uint64_t leaverId = leaver.controller->GetSessionId();
    leaver.document->GetScriptText()->SetEngineSelection(PWRangeSpec(5));
    ASSERT_TRUE(PumpUntil([&] { return stayer.controller->GetCursor(leaverId, 0).range.start == 5; }));
    const auto mark = PWCollabWriterMarkRect(record, 5);
    ASSERT_TRUE(mark);
    const textengine::Rect markShown = textengine::TextToDeviceRect(record, *mark);
    Settle();
    window->invalidated.clear();

    leaver.controller->EndSession(0, false);
    ASSERT_TRUE(PumpUntil([&] { return !stayer.controller->GetUsers().contains(leaverId); }));
    Settle();
    EXPECT_TRUE(stayer.controller->IsInSession());
    EXPECT_TRUE(std::ranges::any_of(window->invalidated, [&](const textengine::Rect& area) {
        return area.left <= markShown.left && area.top <= markShown.top && area.right >= markShown.right &&
               area.bottom >= markShown.bottom;
    })) << "the leaver's mark was not repainted";
}

// A router that shuts down says GOODBYE to every writer first: each session is over, and its writer is told so and
// offered to rejoin, where the session stayed open in the window with nobody to hear it.
TEST_F(CollabNetworkTest, ARoutersGoodbyeEndsEverySessionAndOffersToRejoin) {
    Writer host = MakeTextWriter("Ann");
    Writer guest = MakeTextWriter("Bob");
    std::size_t asked = 0;
    ASSERT_NO_FATAL_FAILURE(asked = HostAndGuestWhoWillNotRejoin(host, guest));

    router.SayGoodbye();
    ExpectEachToldTheConnectionWasLost(host, guest, asked);
}

// A router that dies says nothing: each writer's connection breaks under it, while its packets come and go, and
// each is told that the connection was lost and keeps its copy of the script.
TEST_F(CollabNetworkTest, ARouterThatDiesMidSessionLeavesEachWriterToldAndItsScriptWhole) {
    Writer host = MakeTextWriter("Ann");
    Writer guest = MakeTextWriter("Bob");
    std::size_t asked = 0;
    ASSERT_NO_FATAL_FAILURE(asked = HostAndGuestWhoWillNotRejoin(host, guest));

    // Both type on as the router goes, so that the break finds packets on their way, and a write often fails
    // before the read has seen the end.
    PWSPText& hostText = *host.document->GetScriptText();
    PWSPText& guestText = *guest.document->GetScriptText();
    for (int key = 0; key < 30; ++key) {
        if (key == 20)
            router.Kill();
        hostText.SetSelection(PWRangeSpec(0));
        TypeKey(hostText, 'H');
        guestText.SetSelection(PWRangeSpec(0));
        TypeKey(guestText, 'G');
        (void)PumpUntil([] { return false; }, 2);
    }
    ExpectEachToldTheConnectionWasLost(host, guest, asked);
    EXPECT_THAT(TextOf(*host.document), testing::EndsWith("INT. HOUSE - DAY"));
}

TEST_F(CollabNetworkTest, FourWritersTypingAtOnceEndWithTheSameText) {
    Writer host = MakeTextWriter("Ann");
    std::vector<Writer> guests = {MakeTextWriter("Bob"), MakeTextWriter("Cy"), MakeTextWriter("Dee")};
    ASSERT_NO_FATAL_FAILURE(HostOverNetwork(host));
    const std::string room = host.controller->GetClient()->GetRoomId();
    for (Writer& guest : guests)
        ASSERT_NO_FATAL_FAILURE(JoinOverNetwork(guest, room));
    Settle();
    std::vector<Writer*> all = {&host};
    for (Writer& guest : guests)
        all.push_back(&guest);

    // Each round every writer types before anyone has heard the others, often at the same places.
    std::mt19937 random(28);
    for (int round = 0; round < 15; ++round) {
        for (Writer* writer : all) {
            PWSPText& text = *writer->document->GetScriptText();
            const int length = text.GetTextLength();
            text.SetSelection(PWRangeSpec(static_cast<int>(random() % static_cast<unsigned>(length + 1))));
            TypeKey(text, static_cast<char>('a' + random() % 26));
        }
        scheduler.Advance();
    }
    const auto same = [&] {
        return std::ranges::all_of(
            all, [&](const Writer* writer) { return TextOf(*writer->document) == TextOf(*host.document); });
    };
    EXPECT_TRUE(PumpUntil(
        [&] { return same() && TextOf(*host.document).size() == std::string("INT. HOUSE - DAY").size() + 60; }));
    for (const Writer* writer : all)
        EXPECT_EQ(TextOf(*writer->document), TextOf(*host.document)) << writer->name;
}

TEST_F(CollabNetworkTest, ServerOfAnotherAuthorityIsRefused) {
    TemporaryFolder folder;
    PWPreference().Save(PWCollabFactory::kAuthorityFileKey, folder.Write("other.pem", router.GetStrangerPem()));
    Writer host = MakeTextWriter("Ann");
    StartHosting(host, {{"Scene Heading", "INT. HOUSE - DAY"}});
    EXPECT_TRUE(PumpUntil([&] { return !host.controller->IsInSession(); }));
    EXPECT_FALSE(host.controller->IsAdmitted());
    EXPECT_EQ(host.controller->GetClient()->GetSessionId(), 0U);
    // The writer reads why, and the script is as it was.
    EXPECT_THAT(dialogs->GetMessageTexts(), testing::Contains(strings::kCollabStartFailed.GetString()));
    EXPECT_EQ(TextOf(*host.document), "INT. HOUSE - DAY");
    EXPECT_FALSE(host.controller->GetSharedDocument());
}

TEST_F(CollabNetworkTest, AServerThatAcceptsAndThenSaysNothingFailsTheStartOnceItsTimeIsUp) {
    boost::asio::io_context io;
    boost::asio::ip::tcp::acceptor acceptor(io, {boost::asio::ip::make_address("127.0.0.1"), 0});
    boost::asio::ip::tcp::socket held(io);
    std::atomic<bool> accepted = false;
    std::thread accepting([&] {
        boost::system::error_code ignored;
        acceptor.accept(held, ignored);
        accepted = true;
    });
    PWPreference().Save(PWCollabFactory::kServerPortKey, static_cast<int>(acceptor.local_endpoint().port()));
    Writer host = MakeTextWriter("Ann");
    StartHosting(host, {{"Scene Heading", "INT. HOUSE - DAY"}});
    const bool connected = PumpUntil([&] { return accepted.load(); });
    if (!connected)
        acceptor.close();
    accepting.join();
    ASSERT_TRUE(connected);
    EXPECT_TRUE(host.controller->IsInSession()) << "the writer waits while the time lasts";

    scheduler.Advance(PWPubSubService::kOpeningLimit);
    EXPECT_TRUE(PumpUntil([&] { return !host.controller->IsInSession(); }));
    EXPECT_THAT(dialogs->GetMessageTexts(), testing::Contains(strings::kCollabStartFailed.GetString()));
    EXPECT_EQ(TextOf(*host.document), "INT. HOUSE - DAY");
    EXPECT_FALSE(host.controller->GetSharedDocument());
}

/// A server with the router's own certificate that takes the client's opening and answers it with `answer`'s bytes,
/// then holds the connection open, saying nothing more, until it is let go, or closes it at once if told to.
class RogueRouter {
public:
    RogueRouter(const CollabRouterFixture& certificates, std::function<void(Stream&)> answer, bool closes)
        : mTls(boost::asio::ssl::context::tls_server), mAcceptor(mIo, {boost::asio::ip::make_address("127.0.0.1"), 0}) {
        mTls.use_certificate_chain_file(certificates.GetServerChainPath());
        mTls.use_private_key_file(certificates.GetServerKeyPath(), boost::asio::ssl::context::pem);
        mThread = std::thread([this, answer = std::move(answer), closes] {
            try {
                Stream stream(mIo, mTls);
                mAcceptor.accept(stream.lowest_layer());
                accepted = true;
                stream.handshake(boost::asio::ssl::stream_base::server);
                std::array<std::uint8_t, 4> opening{};
                boost::asio::read(stream, boost::asio::buffer(opening));
                answer(stream);
                answered = true;
                if (!closes) {
                    std::unique_lock lock(mMutex);
                    mReleased.wait_for(lock, std::chrono::seconds(60), [this] { return mRelease; });
                }
            } catch (const std::exception&) {
                answered = true;
            }
        });
    }
    ~RogueRouter() {
        {
            const std::lock_guard lock(mMutex);
            mRelease = true;
        }
        mReleased.notify_all();
        if (!accepted) {
            // Nobody came: a connection of the test's own ends the wait.
            boost::asio::ip::tcp::socket knock(mIo);
            boost::system::error_code ignored;
            knock.connect(mAcceptor.local_endpoint(), ignored);
        }
        mThread.join();
    }
    RogueRouter(const RogueRouter&) = delete;
    RogueRouter& operator=(const RogueRouter&) = delete;

    [[nodiscard]] int GetPort() const { return mAcceptor.local_endpoint().port(); }

    std::atomic<bool> accepted = false;
    std::atomic<bool> answered = false;

private:
    boost::asio::io_context mIo;
    boost::asio::ssl::context mTls;
    boost::asio::ip::tcp::acceptor mAcceptor;
    std::mutex mMutex;
    std::condition_variable mReleased;
    bool mRelease = false;
    std::thread mThread;
};

void Write(Stream& stream, std::string_view bytes) {
    boost::asio::write(stream, boost::asio::buffer(bytes.data(), bytes.size()));
}

/// Takes the router's part of the opening: the handshake that accepts MessagePack, and the client's HELLO.
void AcceptOpening(Stream& stream) {
    Write(stream, std::string_view("\x7F\xF2\x00\x00", 4));
    std::array<std::uint8_t, 4> prefix{};
    boost::asio::read(stream, boost::asio::buffer(prefix));
    std::string hello((std::size_t{prefix[1]} << 16) | (std::size_t{prefix[2]} << 8) | prefix[3], '\0');
    boost::asio::read(stream, boost::asio::buffer(hello));
}

TEST_F(CollabNetworkTest, ARouterWhoseAnswerIsOfTheWrongKindCutOffOrHugeFailsTheStartAndTheScriptIsAsItWas) {
    const struct {
        const char* kind;
        std::function<void(Stream&)> answer;
        bool closes;
    } cases[] = {
        // A web server where the router should be: its status line is no rawsocket handshake.
        {"of the wrong kind",
         [](Stream& stream) { Write(stream, "HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\n\r\n"); }, true},
        // The WELCOME's frame announces four kilobytes, and two octets come before the connection ends.
        {"cut off",
         [](Stream& stream) {
             AcceptOpening(stream);
             Write(stream, std::string_view("\x00\x00\x10\x00\x93\x02", 6));
         },
         true},
        // The largest frame that there is, full of what is no message, and then nothing.
        {"huge",
         [](Stream& stream) {
             AcceptOpening(stream);
             Write(stream, std::string_view("\x00\xFF\xFF\xFF", 4));
             Write(stream, std::string((1U << 24) - 1, '\xC1'));
         },
         false},
    };
    for (const auto& c : cases) {
        dialogs->messages.clear();
        RogueRouter rogue(router, c.answer, c.closes);
        PWPreference().Save(PWCollabFactory::kServerPortKey, rogue.GetPort());
        Writer host = MakeTextWriter("Ann");
        StartHosting(host, {{"Scene Heading", "INT. HOUSE - DAY"}});
        ASSERT_TRUE(PumpUntil([&] { return rogue.answered.load(); }, 30000)) << c.kind;
        if (!c.closes) {
            // The client reads the frame's last octets, and whatever it made of them, it waits out the opening's
            // time.
            std::ignore = PumpUntil([] { return false; }, 200);
            EXPECT_TRUE(host.controller->IsInSession()) << c.kind << ": the writer waits while the time lasts";
            scheduler.Advance(PWPubSubService::kOpeningLimit);
        }
        EXPECT_TRUE(PumpUntil([&] { return !host.controller->IsInSession(); })) << c.kind;
        // The writer reads why, and the script is as it was, shared with nobody.
        EXPECT_THAT(dialogs->GetMessageTexts(), testing::Contains(strings::kCollabStartFailed.GetString())) << c.kind;
        EXPECT_FALSE(host.controller->IsAdmitted()) << c.kind;
        EXPECT_EQ(TextOf(*host.document), "INT. HOUSE - DAY") << c.kind;
        EXPECT_FALSE(host.controller->GetSharedDocument()) << c.kind;
    }
}

TEST_F(CollabNetworkTest, TheUiThreadGoesOnWhileTheServersNameIsLookedUp) {
    HeldLookup::Get().Rearm();
    PWPreference().Save(PWCollabFactory::kServerHostKey, std::string(HeldLookup::kName));
    Writer host = MakeTextWriter("Ann");
    StartHosting(host, {{"Scene Heading", "INT. HOUSE - DAY"}});
    ASSERT_TRUE(PumpUntil([] { return HeldLookup::Get().IsPending(); }));
    // Meanwhile the writer sees that the program connects, and the script takes keys.
    EXPECT_TRUE(PumpUntil([&] {
        return std::ranges::any_of(dialogs->progresses, [](const CollabDialogs::Progress& progress) {
            return progress.message == collab::texts::kConnectingMessage;
        });
    }));
    PWSPText& text = *host.document->GetScriptText();
    text.SetSelection(PWRangeSpec(0));
    TypeKey(text, 'X');
    EXPECT_EQ(TextOf(*host.document), "XINT. HOUSE - DAY");
    EXPECT_TRUE(HeldLookup::Get().IsPending());

    HeldLookup::Get().Release();
    EXPECT_TRUE(PumpUntil([&] { return !host.controller->IsInSession(); }));
    EXPECT_THAT(dialogs->GetMessageTexts(), testing::Contains(strings::kCollabStartFailed.GetString()));
}

// A guest of the tests' own asks to come back in another guest's place, which the host's writer refuses; let in, it
// goes by the host's name and the other guest's in every packet that names a writer, and welcomes the host.
// Every writer keeps the others under the names they were let in under, and takes the hostile guest for itself
// alone, under the name the host gave it; so it is also when it asked for a name longer than any pattern's stack.
class CollabHostileGuestTest : public CollabNetworkTest, public testing::WithParamInterface<std::size_t> {};

TEST_P(CollabHostileGuestTest, AGuestGoesByNoOtherWritersNameWhateverItClaims) {
    namespace msg = collab::messages;
    using Line = RecordingChatDialog::Line;
    Writer host = MakeTextWriter("Ann");
    Writer guest = MakeTextWriter("Bob");
    ASSERT_NO_FATAL_FAILURE(HostOverNetwork(host));
    const std::string room = host.controller->GetClient()->GetRoomId();
    ASSERT_NO_FATAL_FAILURE(JoinOverNetwork(guest, room));

    dialogs->answers.push_back(DialogResponse::Cancel); // not back in Bob's place
    dialogs->answers.push_back(DialogResponse::OK);     // let in
    const TemporaryFolder folder;
    const std::size_t length = GetParam();
    const pid_t hostile = CollabRouterFixture::Start(
        {"/usr/bin/python3", CollabRouterFixture::RouterFolder() + "/hostile_guest.py", "--port",
         std::to_string(router.GetPort()), "--authority", router.GetAuthorityPath(), "--room", room, "--version",
         factory.GetVersionString(), "--name-bytes", std::to_string(length), "--impersonate", "Ann,Bob"},
        folder.Path("hostile.log"));
    ASSERT_GT(hostile, 0);
    std::optional<int> status;
    const bool ended =
        PumpUntil([&] { return (status = CollabRouterFixture::Reap(hostile, false)).has_value(); }, 90000);
    if (!ended) {
        kill(hostile, SIGKILL);
        (void)CollabRouterFixture::Reap(hostile, true);
    }
    ASSERT_TRUE(ended) << folder.Read("hostile.log");
    ASSERT_EQ(status, 0) << folder.Read("hostile.log");
    Settle();

    std::string asked = "Mallory";
    if (length > 0) {
        asked.clear();
        while (asked.size() < length)
            asked += "Mallory";
        asked.resize(length);
    }
    const std::string mallory = collab::CutToShow(asked, collab::kMaxShownNameBytes);
    EXPECT_EQ(host.controller->GetOwnName(), "Ann");
    EXPECT_EQ(guest.controller->GetOwnName(), "Bob");
    // Once let in, it is not asked about again.
    EXPECT_EQ(std::ranges::count(dialogs->GetMessageTexts(), "Bob would like to rejoin your session."), 1);
    for (const Writer* writer : {&host, &guest}) {
        const RecordingChatDialog& chat = *ChatOf(*writer);
        EXPECT_THAT(chat.participants, testing::ElementsAre("Ann", "Bob")) << writer->name;
        EXPECT_THAT(chat.chat, testing::ElementsAre(Line{mallory, "over"})) << writer->name;
        EXPECT_THAT(chat.statuses, testing::Contains(Line{mallory, msg::kDisconnect})) << writer->name;
        EXPECT_THAT(chat.statuses, testing::Not(testing::Contains(Line{"Ann", msg::kStartVideo}))) << writer->name;
        EXPECT_THAT(chat.statuses, testing::Not(testing::Contains(Line{"Bob", msg::kJoinVideo}))) << writer->name;
    }

    // Bob is still a writer of the session, whose keys reach the host.
    PWSPText& typed = *guest.document->GetScriptText();
    typed.SetSelection(PWRangeSpec(0));
    TypeKey(typed, 'X');
    EXPECT_TRUE(PumpUntil([&] { return TextOf(*host.document) == "XINT. HOUSE - DAY"; })) << TextOf(*host.document);
}

// Nothing names the host to a writer who waits to be let in; a guest of the tests' own answers another writer's
// request before the host does, in every way but the host's (to all, as a writer who keeps working does, refusing),
// then, once that writer is in, addressed to it alone; and it goes on to rewrite the host's writer record and change
// its own. The newcomer waits for the host's answer and is let in under its own name; every writer keeps its record.
TEST_F(CollabNetworkTest, AGuestCannotAnswerAnotherWritersRequestNorRewriteAWritersRecord) {
    Writer host = MakeTextWriter("Ann");
    Writer guest = MakeTextWriter("Bob");
    Writer late = MakeTextWriter("Cy");
    ASSERT_NO_FATAL_FAILURE(HostOverNetwork(host));
    const std::string room = host.controller->GetClient()->GetRoomId();
    ASSERT_NO_FATAL_FAILURE(JoinOverNetwork(guest, room));

    dialogs->answers.push_back(DialogResponse::OK); // let in
    const TemporaryFolder folder;
    const auto said = [&](const std::string& line) {
        return folder.Read("hostile.log").find(line + "\n") != std::string::npos;
    };
    const pid_t hostile = CollabRouterFixture::Start(
        {"/usr/bin/python3", CollabRouterFixture::RouterFolder() + "/hostile_guest.py", "--port",
         std::to_string(router.GetPort()), "--authority", router.GetAuthorityPath(), "--room", room, "--version",
         factory.GetVersionString(), "--answer-joins"},
        folder.Path("hostile.log"));
    ASSERT_GT(hostile, 0);
    const PWScopedHandler reap([&] {
        if (!CollabRouterFixture::Reap(hostile, false)) {
            kill(hostile, SIGKILL);
            (void)CollabRouterFixture::Reap(hostile, true);
        }
    });
    ASSERT_TRUE(PumpUntil([&] { return said("answering") || said("failed"); }, 60000)) << folder.Read("hostile.log");
    ASSERT_TRUE(said("answering")) << folder.Read("hostile.log");

    // The host's writer answers once the other answers have reached the newcomer.
    dialogs->onMessage = [&](const PWMessageRequest& request) {
        if (request.text.find("Cy wants to collaborate") == std::string::npos)
            return;
        for (int round = 0; round < 2000 && !said("answered") && !said("failed"); ++round)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    };
    ASSERT_NO_FATAL_FAILURE(JoinOverNetwork(late, room));
    dialogs->onMessage = nullptr;
    EXPECT_TRUE(said("answered")) << folder.Read("hostile.log");
    std::optional<int> status;
    ASSERT_TRUE(PumpUntil([&] { return (status = CollabRouterFixture::Reap(hostile, false)).has_value(); }, 90000))
        << folder.Read("hostile.log");
    ASSERT_EQ(status, 0) << folder.Read("hostile.log");
    Settle();

    EXPECT_EQ(late.controller->GetState(), PWCollabController::SessionState::InSession);
    EXPECT_TRUE(late.controller->IsAdmitted());
    EXPECT_EQ(late.controller->GetOwnName(), "Cy");
    EXPECT_EQ(late.controller->FindParticipant(0)->hostId, host.controller->GetSessionId());
    EXPECT_THAT(dialogs->GetMessageTexts(), testing::Not(testing::Contains(std::string(collab::texts::kHostDenied))));
    for (const Writer* writer : {&host, &guest, &late}) {
        // Its own record is the one it announced, under the id "mallory".
        for (const PWWriter& record : writer->document->GetWriterManager().GetWriters())
            EXPECT_TRUE(record.GetID() == "mallory" || record.GetColor() != PWColor(1, 2, 3)) << writer->name;
        EXPECT_EQ(writer->controller->GetNameForWriterId("someone"), "") << writer->name;
        EXPECT_THAT(ChatOf(*writer)->chat, testing::Contains(RecordingChatDialog::Line{"Mallory", "over"}))
            << writer->name;
    }
}

INSTANTIATE_TEST_SUITE_P(Names, CollabHostileGuestTest, testing::Values(std::size_t{0}, std::size_t{300000}),
                         [](const testing::TestParamInfo<std::size_t>& info) {
                             return info.param == 0 ? std::string("OwnName") : std::string("HugeName");
                         });

} // namespace
