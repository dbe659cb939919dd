#include "tests/collab/support/CollabRouterFixture.h"

#include "collab/wamp/PWCollabTimerService.h"
#include "collab/wamp/PWPubSubService.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/write.hpp>
#include <gtest/gtest.h>
#include <msgpack.hpp>

#include <atomic>
#include <condition_variable>
#include <future>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <tuple>

namespace {

namespace asio = boost::asio;
using pw::io_service::PWCollabTimerService;
using pw::io_service::PWPubSubService;
using pw::io_service::PWPubSubStatus;
using Stream = asio::ssl::stream<asio::ip::tcp::socket>;

struct Frame {
    std::uint8_t type = 0;
    std::string payload;
};

Frame ReadFrame(Stream& stream) {
    std::array<std::uint8_t, 4> prefix{};
    asio::read(stream, asio::buffer(prefix));
    Frame frame{prefix[0], std::string((std::size_t{prefix[1]} << 16) | (prefix[2] << 8) | prefix[3], '\0')};
    asio::read(stream, asio::buffer(frame.payload));
    return frame;
}

void WriteRaw(Stream& stream, const std::string& bytes) {
    asio::write(stream, asio::buffer(bytes));
}

std::string Framed(std::uint8_t type, const std::string& payload) {
    const auto length = static_cast<std::uint32_t>(payload.size());
    return std::string{static_cast<char>(type), static_cast<char>(length >> 16), static_cast<char>(length >> 8),
                       static_cast<char>(length)} +
           payload;
}

std::uint64_t CodeOf(const Frame& frame) {
    const msgpack::object_handle handle = msgpack::unpack(frame.payload.data(), frame.payload.size());
    return handle.get().via.array.ptr[0].as<std::uint64_t>();
}

std::string Welcome() {
    msgpack::sbuffer buffer;
    msgpack::packer<msgpack::sbuffer> packer(buffer);
    packer.pack_array(3);
    packer.pack(2);
    packer.pack(std::uint64_t{77});
    packer.pack_map(0);
    return {buffer.data(), buffer.size()};
}

/// A server of the test's own with the router's certificate: it answers the handshake as told, then plays the
/// script against the client's frames.
class ScriptedServer {
public:
    ScriptedServer(const CollabRouterFixture& certificates, std::string reply,
                   std::function<void(Stream&)> script)
        : mTls(asio::ssl::context::tls_server), mAcceptor(mIo, {asio::ip::make_address("127.0.0.1"), 0}) {
        mTls.use_certificate_chain_file(certificates.GetServerChainPath());
        mTls.use_private_key_file(certificates.GetServerKeyPath(), asio::ssl::context::pem);
        mThread = std::thread([this, reply = std::move(reply), script = std::move(script)] {
            try {
                Stream stream(mIo, mTls);
                mAcceptor.accept(stream.lowest_layer());
                stream.handshake(asio::ssl::stream_base::server);
                std::array<std::uint8_t, 4> request{};
                asio::read(stream, asio::buffer(request));
                handshake.assign(request.begin(), request.end());
                WriteRaw(stream, reply);
                script(stream);
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
            } catch (const std::exception& error) {
                failure = error.what();
            }
        });
    }
    ~ScriptedServer() {
        mThread.join();
    }
    [[nodiscard]] int GetPort() const { return mAcceptor.local_endpoint().port(); }

    std::vector<std::uint8_t> handshake;
    std::string failure;

private:
    asio::io_context mIo;
    asio::ssl::context mTls;
    asio::ip::tcp::acceptor mAcceptor;
    std::thread mThread;
};

/// A runner for a room on the server at the port, which trusts the fixture's authority.
std::shared_ptr<PWPubSubService> MakeRunner(const CollabRouterFixture& certificates, int port,
                                            std::shared_ptr<PWCollabTimerService> timers =
                                                std::make_shared<PWCollabTimerService>(),
                                            const std::string& room = "ROOM") {
    PWCollabConnectionParams params;
    params.host = "localhost";
    params.port = port;
    params.authorityPem = certificates.GetAuthorityPem();
    auto runner = std::make_shared<PWPubSubService>(params, std::move(timers));
    runner->SetRoomId(room);
    return runner;
}

/// Runs a runner against the server to its end and returns its state.
PWPubSubStatus RunAgainst(const CollabRouterFixture& certificates, int port, const std::string& room = "ROOM") {
    auto runner = MakeRunner(certificates, port, std::make_shared<PWCollabTimerService>(), room);
    std::thread loop([runner] { runner->RunIoLoop({}); });
    loop.join();
    return runner->GetState();
}

class CollabFramingTest : public testing::Test {
protected:
    CollabRouterFixture certificates{30};
};

TEST_F(CollabFramingTest, PingIsAnsweredAndAFrameCutOffByTheServerEndsTheConnectionAsLost) {
    std::vector<Frame> received;
    PWPubSubStatus state;
    {
        ScriptedServer server(certificates, std::string("\x7F\xF2\x00\x00", 4), [&](Stream& stream) {
            received.push_back(ReadFrame(stream)); // HELLO
            WriteRaw(stream, Framed(1, "abc"));
            received.push_back(ReadFrame(stream)); // the pong
            // The longest frame there is, of which only a few octets come.
            WriteRaw(stream, std::string("\x00\xFF\xFF\xFF\x91", 5));
        });
        state = RunAgainst(certificates, server.GetPort());
        EXPECT_EQ(server.handshake, (std::vector<std::uint8_t>{0x7F, 0xF2, 0x00, 0x00}));
        EXPECT_EQ(server.failure, "");
    }
    ASSERT_EQ(received.size(), 2U);
    EXPECT_EQ(received[0].type, 0);
    EXPECT_EQ(CodeOf(received[0]), 1U);
    EXPECT_EQ(received[1].type, 2);
    EXPECT_EQ(received[1].payload, "abc");
    EXPECT_EQ(state, PWPubSubStatus::LoopError);
}

TEST_F(CollabFramingTest, AFrameLeavesWithItsPrefixInOneRecord) {
    // A TLS read never returns more than one record: a prefix written apart from its message would come alone.
    std::string first;
    std::uint32_t declared = 0;
    {
        ScriptedServer server(certificates, std::string("\x7F\xF2\x00\x00", 4), [&](Stream& stream) {
            std::string bytes(4096, '\0');
            bytes.resize(stream.read_some(asio::buffer(bytes)));
            first = bytes;
            if (bytes.size() >= 4)
                declared = (std::uint32_t{static_cast<std::uint8_t>(bytes[1])} << 16) |
                           (std::uint32_t{static_cast<std::uint8_t>(bytes[2])} << 8) | static_cast<std::uint8_t>(bytes[3]);
        });
        RunAgainst(certificates, server.GetPort());
        EXPECT_EQ(server.failure, "");
    }
    ASSERT_GT(first.size(), 4U);
    EXPECT_EQ(first[0], 0);
    EXPECT_EQ(first.size(), 4 + std::size_t{declared});
    Frame hello{0, first.substr(4)};
    EXPECT_EQ(CodeOf(hello), 1U);
}

TEST_F(CollabFramingTest, UnknownFrameTypeAndRefusedHandshakeEndTheConnection) {
    {
        ScriptedServer server(certificates, std::string("\x7F\xF2\x00\x00", 4), [&](Stream& stream) {
            ReadFrame(stream);
            WriteRaw(stream, Framed(5, ""));
        });
        EXPECT_EQ(RunAgainst(certificates, server.GetPort()), PWPubSubStatus::ProtocolError);
    }
    {
        ScriptedServer server(certificates, std::string("\x7F\x40\x00\x00", 4), [](Stream&) {});
        EXPECT_EQ(RunAgainst(certificates, server.GetPort()), PWPubSubStatus::ConnectFailed);
    }
}

TEST_F(CollabFramingTest, MalformedMessagesAreDroppedAndTheSessionGoesOn) {
    // The server's thread notes the codes, the test's reads them.
    std::mutex codesMutex;
    std::vector<std::uint64_t> codes;
    const auto note = [&](std::uint64_t code) {
        const std::lock_guard lock(codesMutex);
        codes.push_back(code);
    };
    const auto noted = [&] {
        const std::lock_guard lock(codesMutex);
        return codes;
    };
    auto timers = std::make_shared<PWCollabTimerService>();
    ScriptedServer server(certificates, std::string("\x7F\xF2\x00\x00", 4), [&](Stream& stream) {
        note(CodeOf(ReadFrame(stream)));
        WriteRaw(stream, Framed(0, std::string("\xC1", 1)));      // never valid MessagePack
        WriteRaw(stream, Framed(0, std::string("\x93\x01", 2)));  // an array cut off
        WriteRaw(stream, Framed(0, ""));                          // nothing at all
        WriteRaw(stream, Framed(0, std::string("\xA1x", 2)));     // not an array
        WriteRaw(stream, Framed(0, Welcome()));
        // A joining writer subscribes to the broadcast topic and its room.
        note(CodeOf(ReadFrame(stream)));
        note(CodeOf(ReadFrame(stream)));
    });
    auto runner = MakeRunner(certificates, server.GetPort(), timers);
    std::thread loop([runner] { runner->RunIoLoop({}); });
    for (int round = 0; round < 500 && noted().size() < 3; ++round)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(runner->GetSessionId(), 77U);
    runner->ForceStop();
    loop.join();
    EXPECT_EQ(noted(), (std::vector<std::uint64_t>{1, 32, 32}));
}

/// A MessagePack array of the values, as a router's message.
template <typename... Values>
std::string Message(const Values&... values) {
    msgpack::sbuffer buffer;
    msgpack::packer<msgpack::sbuffer> packer(buffer);
    packer.pack_array(sizeof...(values));
    (packer.pack(values), ...);
    return {buffer.data(), buffer.size()};
}

/// The value of a key of a MessagePack map, or nil.
msgpack::object Entry(const msgpack::object& map, const std::string& key) {
    for (std::uint32_t i = 0; i < map.via.map.size; ++i)
        if (map.via.map.ptr[i].key.as<std::string>() == key)
            return map.via.map.ptr[i].val;
    return {};
}

TEST_F(CollabFramingTest, PublicationsCarryTheirAddressAndEventsTheirPublisher) {
    // The session's library asks for nothing but "exclude_me" of itself, and keeps nothing of an event's details.
    constexpr std::uint64_t kBroadcastSubscription = 100;
    constexpr std::uint64_t kRoomSubscription = 101;
    std::string publication;
    std::atomic<bool> joined{false};
    std::mutex heardMutex;
    std::vector<std::tuple<std::uint64_t, PWCollabTopic, std::string>> heard;
    const auto heardSoFar = [&] {
        const std::lock_guard lock(heardMutex);
        return heard;
    };
    {
        ScriptedServer server(certificates, std::string("\x7F\xF2\x00\x00", 4), [&](Stream& stream) {
            ReadFrame(stream); // HELLO
            WriteRaw(stream, Framed(0, Welcome()));
            for (const std::uint64_t subscription : {kBroadcastSubscription, kRoomSubscription}) {
                const Frame subscribe = ReadFrame(stream);
                const msgpack::object_handle handle = msgpack::unpack(subscribe.payload.data(), subscribe.payload.size());
                const auto request = handle.get().via.array.ptr[1].as<std::uint64_t>();
                WriteRaw(stream, Framed(0, Message(33, request, subscription)));
            }
            publication = ReadFrame(stream).payload;
            std::map<std::string, std::uint64_t> details{{"publisher", 4242}};
            WriteRaw(stream, Framed(0, Message(36, kRoomSubscription, 7, details,
                                               std::vector<std::vector<char>>{{'z', 'z'}})));
            // Without a publisher, the event is nobody's.
            WriteRaw(stream, Framed(0, Message(36, kBroadcastSubscription, 8, std::map<std::string, int>(),
                                               std::vector<std::vector<char>>{{'y'}})));
        });
        auto runner = MakeRunner(certificates, server.GetPort());
        PWPubSubService::Hooks hooks;
        hooks.joined = [&] { joined = true; };
        hooks.event = [&](std::uint64_t publisher, PWCollabTopic topic, std::vector<std::uint8_t> bytes) {
            const std::lock_guard lock(heardMutex);
            heard.emplace_back(publisher, topic, std::string(bytes.begin(), bytes.end()));
            return true;
        };
        std::thread loop([runner, &hooks] { runner->RunIoLoop(std::move(hooks)); });
        for (int round = 0; round < 500 && !joined; ++round)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_TRUE(joined);
        runner->Queue(6, {'p', 'k'}, {5, 6});
        for (int round = 0; round < 500 && heardSoFar().size() < 2; ++round)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        runner->ForceStop();
        loop.join();
        EXPECT_EQ(server.failure, "");
    }
    EXPECT_EQ(heardSoFar(), (std::vector<std::tuple<std::uint64_t, PWCollabTopic, std::string>>{
                                {4242, PWCollabTopic::Room, "zz"}, {0, PWCollabTopic::Broadcast, "y"}}));

    // PUBLISH [16, request, options, topic, arguments]
    ASSERT_FALSE(publication.empty());
    const msgpack::object_handle handle = msgpack::unpack(publication.data(), publication.size());
    const msgpack::object_array& fields = handle.get().via.array;
    ASSERT_EQ(fields.size, 5U);
    EXPECT_EQ(fields.ptr[0].as<std::uint64_t>(), 16U);
    EXPECT_EQ(fields.ptr[3].as<std::string>(), "com.penwick.collab.private.ROOM");
    const msgpack::object& options = fields.ptr[2];
    ASSERT_EQ(options.type, msgpack::type::MAP);
    EXPECT_EQ(options.via.map.size, 3U);
    EXPECT_TRUE(Entry(options, "exclude_me").as<bool>());
    EXPECT_TRUE(Entry(options, "disclose_me").as<bool>());
    EXPECT_EQ(Entry(options, "eligible").as<std::vector<std::uint64_t>>(), (std::vector<std::uint64_t>{5, 6}));
    ASSERT_EQ(fields.ptr[4].via.array.size, 1U);
    const msgpack::object& packet = fields.ptr[4].via.array.ptr[0];
    ASSERT_EQ(packet.type, msgpack::type::BIN);
    EXPECT_EQ(std::string(packet.via.bin.ptr, packet.via.bin.size), "pk");
}

/// Writes the bytes one at a time, each in a TLS record of its own, with a pause before each.
void WriteByteByByte(Stream& stream, const std::string& bytes, std::chrono::milliseconds pause) {
    for (const char byte : bytes) {
        std::this_thread::sleep_for(pause);
        asio::write(stream, asio::buffer(&byte, 1));
    }
}

// A slow router that splits everything it says at every byte, the handshake's reply too: the writer joins, enters
// the room and hears the event whole.
TEST_F(CollabFramingTest, ARouterThatSplitsEveryFrameAtEveryByteAndAnswersSlowlyIsHeardWhole) {
    constexpr auto kPause = std::chrono::milliseconds(5);
    std::atomic<bool> joined{false};
    std::mutex heardMutex;
    std::vector<std::string> heard;
    const auto heardSoFar = [&] {
        const std::lock_guard lock(heardMutex);
        return heard;
    };
    {
        ScriptedServer server(certificates, "", [&](Stream& stream) {
            WriteByteByByte(stream, std::string("\x7F\xF2\x00\x00", 4), kPause);
            ReadFrame(stream); // HELLO
            WriteByteByByte(stream, Framed(0, Welcome()), kPause);
            for (const std::uint64_t subscription : {100U, 101U}) {
                const Frame subscribe = ReadFrame(stream);
                const msgpack::object_handle handle =
                    msgpack::unpack(subscribe.payload.data(), subscribe.payload.size());
                WriteByteByByte(
                    stream, Framed(0, Message(33, handle.get().via.array.ptr[1].as<std::uint64_t>(), subscription)),
                    kPause);
            }
            // A ping, then an event, in one stream of single bytes.
            WriteByteByByte(stream,
                            Framed(1, "ping") + Framed(0, Message(36, 101, 7, std::map<std::string, int>(),
                                                                  std::vector<std::vector<char>>{{'o', 'k'}})),
                            kPause);
            const Frame pong = ReadFrame(stream);
            EXPECT_EQ(pong.type, 2);
            EXPECT_EQ(pong.payload, "ping");
        });
        auto runner = MakeRunner(certificates, server.GetPort());
        PWPubSubService::Hooks hooks;
        hooks.joined = [&] { joined = true; };
        hooks.event = [&](std::uint64_t, PWCollabTopic, std::vector<std::uint8_t> bytes) {
            const std::lock_guard lock(heardMutex);
            heard.emplace_back(bytes.begin(), bytes.end());
            return true;
        };
        std::thread loop([runner, &hooks] { runner->RunIoLoop(std::move(hooks)); });
        for (int round = 0; round < 1000 && heardSoFar().empty(); ++round)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_TRUE(joined);
        runner->ForceStop();
        loop.join();
        EXPECT_EQ(server.failure, "");
    }
    EXPECT_EQ(heardSoFar(), std::vector<std::string>{"ok"});
}

// The router may ignore a publication's options unless the HELLO announced the features that they belong to.
TEST_F(CollabFramingTest, TheHelloAnnouncesTheFeaturesThatPublicationsAskFor) {
    std::string hello;
    {
        ScriptedServer server(certificates, std::string("\x7F\xF2\x00\x00", 4),
                              [&](Stream& stream) { hello = ReadFrame(stream).payload; });
        (void)RunAgainst(certificates, server.GetPort());
        EXPECT_EQ(server.failure, "");
    }
    // HELLO [1, realm, details]
    ASSERT_FALSE(hello.empty());
    const msgpack::object_handle handle = msgpack::unpack(hello.data(), hello.size());
    const msgpack::object_array& fields = handle.get().via.array;
    ASSERT_EQ(fields.size, 3U);
    EXPECT_EQ(fields.ptr[0].as<std::uint64_t>(), 1U);
    EXPECT_EQ(fields.ptr[1].as<std::string>(), "realm1");
    const msgpack::object& details = fields.ptr[2];
    ASSERT_EQ(details.type, msgpack::type::MAP);
    EXPECT_EQ(Entry(details, "authmethods").as<std::vector<std::string>>(), std::vector<std::string>());
    const msgpack::object roles = Entry(details, "roles");
    ASSERT_EQ(roles.type, msgpack::type::MAP);
    const auto features = [&](const std::string& role) {
        return Entry(Entry(roles, role), "features").as<std::map<std::string, bool>>();
    };
    EXPECT_EQ(features("publisher"), (std::map<std::string, bool>{{"publisher_exclusion", true},
                                                                  {"publisher_identification", true},
                                                                  {"subscriber_blackwhite_listing", true}}));
    EXPECT_EQ(features("subscriber"), (std::map<std::string, bool>{{"publisher_identification", true}}));
    // What the session announced itself stays.
    EXPECT_EQ(features("caller"), (std::map<std::string, bool>{{"call_timeout", true}}));
    EXPECT_EQ(features("callee"), (std::map<std::string, bool>{{"call_timeout", true}}));
}

/// Answers a joining writer's HELLO and its two SUBSCRIBEs.
void WelcomeAndSubscribe(Stream& stream) {
    ReadFrame(stream); // HELLO
    WriteRaw(stream, Framed(0, Welcome()));
    for (const std::uint64_t subscription : {100U, 101U}) {
        const Frame subscribe = ReadFrame(stream);
        const msgpack::object_handle handle = msgpack::unpack(subscribe.payload.data(), subscribe.payload.size());
        WriteRaw(stream, Framed(0, Message(33, handle.get().via.array.ptr[1].as<std::uint64_t>(), subscription)));
    }
}

TEST_F(CollabFramingTest, ARoutersGoodbyeIsAnsweredAndLeavesTheSession) {
    std::string answer;
    PWPubSubStatus state;
    {
        ScriptedServer server(certificates, std::string("\x7F\xF2\x00\x00", 4), [&](Stream& stream) {
            WelcomeAndSubscribe(stream);
            WriteRaw(stream,
                     Framed(0, Message(6, std::map<std::string, int>(), std::string("wamp.close.system_shutdown"))));
            answer = ReadFrame(stream).payload;
        });
        state = RunAgainst(certificates, server.GetPort());
        EXPECT_EQ(server.failure, "");
    }
    EXPECT_EQ(state, PWPubSubStatus::Left);
    // GOODBYE [6, details, reason]
    ASSERT_FALSE(answer.empty());
    const msgpack::object_handle handle = msgpack::unpack(answer.data(), answer.size());
    const msgpack::object_array& fields = handle.get().via.array;
    ASSERT_EQ(fields.size, 3U);
    EXPECT_EQ(fields.ptr[0].as<std::uint64_t>(), 6U);
    EXPECT_EQ(fields.ptr[2].as<std::string>(), "wamp.close.goodbye_and_out");
}

// A router that takes no message over 512 octets: a packet longer than that is dropped on its way out, with a line in
// the log, and the session goes on to send the next one, where it failed as a broken send and sent nothing more.
TEST_F(CollabFramingTest, APacketLongerThanTheRouterTakesIsDroppedAndTheNextGoesOut) {
    std::string publication;
    std::atomic<bool> joined{false};
    std::atomic<bool> heard{false};
    {
        ScriptedServer server(certificates, std::string("\x7F\x02\x00\x00", 4), [&](Stream& stream) {
            WelcomeAndSubscribe(stream);
            publication = ReadFrame(stream).payload;
            heard = true;
        });
        auto runner = MakeRunner(certificates, server.GetPort());
        PWPubSubService::Hooks hooks;
        hooks.joined = [&] { joined = true; };
        std::thread loop([runner, &hooks] { runner->RunIoLoop(std::move(hooks)); });
        for (int round = 0; round < 500 && !joined; ++round)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_TRUE(joined);
        runner->Queue(1, std::vector<char>(2000, 'x'));
        runner->Queue(1, {'o', 'k'});
        for (int round = 0; round < 500 && !heard; ++round)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_EQ(runner->GetState(), PWPubSubStatus::TransportConnected);
        runner->ForceStop();
        loop.join();
        EXPECT_EQ(server.failure, "");
    }
    // PUBLISH [16, request, options, topic, arguments]
    ASSERT_FALSE(publication.empty());
    const msgpack::object_handle handle = msgpack::unpack(publication.data(), publication.size());
    const msgpack::object_array& fields = handle.get().via.array;
    ASSERT_EQ(fields.size, 5U);
    EXPECT_EQ(fields.ptr[0].as<std::uint64_t>(), 16U);
    const msgpack::object& packet = fields.ptr[4].via.array.ptr[0];
    ASSERT_EQ(packet.type, msgpack::type::BIN);
    EXPECT_EQ(std::string(packet.via.bin.ptr, packet.via.bin.size), "ok");
}

// A router that stops reading with the connection open: the writes that fill the connection wait, and a stop ends
// them, where the connection's thread waited for ever and the session's end was never reported.
TEST_F(CollabFramingTest, AStopEndsASendThatARouterWhichStoppedReadingHoldsUp) {
    std::atomic<bool> joined{false};
    std::atomic<bool> letGo{false};
    ScriptedServer server(certificates, std::string("\x7F\xF2\x00\x00", 4), [&](Stream& stream) {
        WelcomeAndSubscribe(stream);
        for (int round = 0; round < 3000 && !letGo; ++round)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    });
    auto runner = MakeRunner(certificates, server.GetPort());
    PWPubSubService::Hooks hooks;
    hooks.joined = [&] { joined = true; };
    auto loop = std::async(std::launch::async, [runner, &hooks] { runner->RunIoLoop(std::move(hooks)); });
    for (int round = 0; round < 500 && !joined; ++round)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(joined);
    // Far more than the connection's buffers hold on either side.
    for (int packet = 0; packet < 64; ++packet)
        runner->Queue(1, std::vector<char>(1 << 20, 'x'));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    runner->ForceStop();
    EXPECT_EQ(loop.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    letGo = true;
    loop.wait();
}

// What a router says that no router should, once the session runs, and then it falls silent with the connection
// open: the session ends at once, as lost, whatever the message held, and a GOODBYE of any reason leaves it; an event
// for a subscription never made, and a message of a kind that WAMP does not have, are let pass.
TEST_F(CollabFramingTest, OddErrorsAndAbortsEndTheSessionAtOnceAndAStrayEventPasses) {
    using Details = std::map<std::string, int>;
    struct Case {
        const char* what;
        std::string message;
        std::optional<PWPubSubStatus> ends; // none: the session goes on
    };
    const std::vector<Case> cases = {
        {"ABORT whose details are no map", Message(3, std::string("odd"), std::string("wamp.error.odd")),
         PWPubSubStatus::ProtocolError},
        {"ABORT after the welcome", Message(3, Details(), std::string("wamp.error.odd")), PWPubSubStatus::LoopError},
        {"ERROR for a publication", Message(8, 16, 5, Details(), std::string("wamp.error.not_authorized")),
         PWPubSubStatus::ProtocolError},
        {"ERROR whose reason is a number", Message(8, 48, 999, Details(), 5), PWPubSubStatus::ProtocolError},
        {"ERROR for a subscription never asked for",
         Message(8, 32, 12345, Details(), std::string("x"), std::vector<int>(), std::map<std::string, int>{{"what", 7}}),
         PWPubSubStatus::ProtocolError},
        {"EVENT for a subscription never made",
         Message(36, 999, 1, Details(), std::vector<std::vector<char>>{{'p'}}), std::nullopt},
        {"EVENT whose subscription is a text",
         Message(36, std::string("101"), 1, Details(), std::vector<std::vector<char>>{{'p'}}),
         PWPubSubStatus::ProtocolError},
        {"a second WELCOME", Message(2, std::uint64_t{78}, Details()), PWPubSubStatus::LoopError},
        {"SUBSCRIBED for a request never made", Message(33, 999, 5), PWPubSubStatus::ProtocolError},
        {"a kind that WAMP does not have", Message(99, 1), std::nullopt},
        {"a kind past 32 bits", Message(std::uint64_t{1} << 40, 1), PWPubSubStatus::LoopError},
        {"GOODBYE whose reason is a number", Message(6, Details(), 5), PWPubSubStatus::Left},
    };
    for (const Case& odd : cases) {
        std::atomic<bool> said{false};
        std::atomic<bool> letGo{false};
        ScriptedServer server(certificates, std::string("\x7F\xF2\x00\x00", 4), [&](Stream& stream) {
            WelcomeAndSubscribe(stream);
            WriteRaw(stream, Framed(0, odd.message));
            said = true;
            for (int round = 0; round < 3000 && !letGo; ++round)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        });
        auto runner = MakeRunner(certificates, server.GetPort());
        auto loop = std::async(std::launch::async, [runner] { runner->RunIoLoop({}); });
        for (int round = 0; round < 1000 && !said; ++round)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        if (odd.ends) {
            EXPECT_EQ(loop.wait_for(std::chrono::seconds(10)), std::future_status::ready) << odd.what;
            EXPECT_EQ(runner->GetState(), *odd.ends) << odd.what;
        } else {
            EXPECT_EQ(loop.wait_for(std::chrono::milliseconds(500)), std::future_status::timeout) << odd.what;
            EXPECT_NE(runner->GetSessionId(), 0U) << odd.what;
        }
        runner->ForceStop();
        letGo = true;
    }
}

TEST_F(CollabFramingTest, AChallengeEndsTheConnectionUnanswered) {
    // The writer offers no way to authenticate, and so has nothing to answer with.
    std::vector<std::uint64_t> codes;
    {
        ScriptedServer server(certificates, std::string("\x7F\xF2\x00\x00", 4), [&](Stream& stream) {
            codes.push_back(CodeOf(ReadFrame(stream)));
            WriteRaw(stream, Framed(0, Message(4, std::string("ticket"), std::map<std::string, int>())));
            try {
                codes.push_back(CodeOf(ReadFrame(stream)));
            } catch (const std::exception&) {
                // The connection closed, with nothing said.
            }
        });
        EXPECT_EQ(RunAgainst(certificates, server.GetPort()), PWPubSubStatus::ProtocolError);
    }
    EXPECT_EQ(codes, (std::vector<std::uint64_t>{1}));
}

/// A server that goes so far into opening the connection, and then says nothing until it is let go.
class SilentServer {
public:
    enum class Stage { Accepted, Secured, Handshaken };

    SilentServer(const CollabRouterFixture& certificates, Stage stage)
        : mTls(asio::ssl::context::tls_server), mAcceptor(mIo, {asio::ip::make_address("127.0.0.1"), 0}) {
        mTls.use_certificate_chain_file(certificates.GetServerChainPath());
        mTls.use_private_key_file(certificates.GetServerKeyPath(), asio::ssl::context::pem);
        mThread = std::thread([this, stage] {
            try {
                Stream stream(mIo, mTls);
                mAcceptor.accept(stream.lowest_layer());
                if (stage != Stage::Accepted)
                    stream.handshake(asio::ssl::stream_base::server);
                if (stage == Stage::Handshaken) {
                    std::array<std::uint8_t, 4> request{};
                    asio::read(stream, asio::buffer(request));
                    WriteRaw(stream, std::string("\x7F\xF2\x00\x00", 4));
                    ReadFrame(stream); // HELLO, which no WELCOME answers
                }
                reached = true;
                std::unique_lock lock(mMutex);
                mLetGo.wait_for(lock, std::chrono::seconds(30), [this] { return mDone; });
            } catch (const std::exception&) {
                reached = true;
            }
        });
    }
    ~SilentServer() {
        LetGo();
        mThread.join();
    }
    /// Ends the silence, and with it the connection.
    void LetGo() {
        {
            const std::lock_guard lock(mMutex);
            mDone = true;
        }
        mLetGo.notify_all();
    }
    [[nodiscard]] int GetPort() const { return mAcceptor.local_endpoint().port(); }

    std::atomic<bool> reached{false};

private:
    asio::io_context mIo;
    asio::ssl::context mTls;
    asio::ip::tcp::acceptor mAcceptor;
    std::mutex mMutex;
    std::condition_variable mLetGo;
    bool mDone = false;
    std::thread mThread;
};

TEST_F(CollabFramingTest, ARouterThatFallsSilentBeforeItsWelcomeFailsTheConnectionOnceItsTimeIsUp) {
    PWClock::SetDriven(true);
    for (const auto stage : {SilentServer::Stage::Accepted, SilentServer::Stage::Secured,
                             SilentServer::Stage::Handshaken}) {
        const int label = static_cast<int>(stage);
        SilentServer server(certificates, stage);
        auto runner = MakeRunner(certificates, server.GetPort());
        auto loop = std::async(std::launch::async, [runner] { runner->RunIoLoop({}); });
        for (int round = 0; round < 1000 && !server.reached; ++round)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        EXPECT_TRUE(server.reached) << label;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        EXPECT_EQ(loop.wait_for(std::chrono::seconds(0)), std::future_status::timeout) << label << ": waits meanwhile";

        PWClock::Advance(PWPubSubService::kOpeningLimit);
        EXPECT_EQ(loop.wait_for(std::chrono::seconds(10)), std::future_status::ready) << label;
        EXPECT_EQ(runner->GetState(), PWPubSubStatus::ConnectFailed) << label;
        EXPECT_EQ(runner->GetSessionId(), 0U) << label;
        runner->ForceStop();
        server.LetGo();
    }
    PWClock::SetDriven(false);
}

// A router that welcomes the writer but then never answers the call for a room, or never takes the subscription to
// it, while it answers pings: the host waited at "Connecting" for as long as the program ran.
TEST_F(CollabFramingTest, ARouterThatOpensNoRoomAfterItsWelcomeFailsTheStartOnceItsTimeIsUp) {
    PWClock::SetDriven(true);
    for (const bool givesRoom : {false, true}) {
        std::atomic<bool> reached{false};
        std::atomic<bool> letGo{false};
        ScriptedServer server(certificates, std::string("\x7F\xF2\x00\x00", 4), [&](Stream& stream) {
            ReadFrame(stream); // HELLO
            WriteRaw(stream, Framed(0, Welcome()));
            const Frame call = ReadFrame(stream);
            const msgpack::object_handle handle = msgpack::unpack(call.payload.data(), call.payload.size());
            if (givesRoom) {
                // RESULT [50, request, details, arguments]; the two SUBSCRIBEs that follow go unanswered.
                WriteRaw(stream, Framed(0, Message(50, handle.get().via.array.ptr[1].as<std::uint64_t>(),
                                                   std::map<std::string, int>(), std::vector<std::string>{"ROOM"})));
                ReadFrame(stream);
                ReadFrame(stream);
            }
            reached = true;
            for (int round = 0; round < 3000 && !letGo; ++round)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        });
        auto runner = MakeRunner(certificates, server.GetPort(), std::make_shared<PWCollabTimerService>(), "");
        runner->SetPingHooks({}, [] { return true; });
        auto loop = std::async(std::launch::async, [runner] { runner->RunIoLoop({}); });
        for (int round = 0; round < 1000 && !reached; ++round)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        EXPECT_TRUE(reached) << givesRoom;
        EXPECT_EQ(runner->GetSessionId(), 77U) << givesRoom;

        PWClock::Advance(PWPubSubService::kOpeningLimit);
        EXPECT_EQ(loop.wait_for(std::chrono::seconds(10)), std::future_status::ready) << givesRoom;
        EXPECT_EQ(runner->GetState(), PWPubSubStatus::JoinFailed) << givesRoom;
        runner->ForceStop();
        letGo = true;
    }
    PWClock::SetDriven(false);
}

} // namespace

namespace {

/// A runner joined to the test router on a clock that only the test moves.
class CollabKeepAliveTest : public testing::Test {
protected:
    CollabKeepAliveTest() { PWClock::SetDriven(true); }
    ~CollabKeepAliveTest() override {
        runner->ForceStop();
        if (loop.joinable())
            loop.join();
        PWClock::SetDriven(false);
    }

    void Start(PWPubSubService::Hooks hooks) {
        PWCollabConnectionParams params;
        params.host = "localhost";
        params.port = router.GetPort();
        params.authorityPem = router.GetAuthorityPem();
        runner = std::make_shared<PWPubSubService>(params, timers);
        // The answer is read before the ping is counted: a test that sees the count may then change the answer.
        runner->SetPingHooks({}, [this] {
            const bool answer = alive.load();
            ++pings;
            return answer;
        });
        hooks.joined = [this] { joined = true; };
        loop = std::thread([this, hooks = std::move(hooks)]() mutable { runner->RunIoLoop(std::move(hooks)); });
        ASSERT_TRUE(WaitFor([&] { return joined.load(); }));
    }
    static bool WaitFor(const std::function<bool()>& condition) {
        for (int round = 0; round < 1000; ++round) {
            if (condition())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }
    /// Moves the clock by one keep-alive period and waits for its ping. The clock moves only once the next ping
    /// is armed: a ping re-arms after its answer, and a wait armed after the move would start from the moved clock.
    void Tick() {
        ASSERT_TRUE(WaitFor([&] { return runner->IsKeepAliveArmed(); }));
        const int before = pings.load();
        PWClock::Advance(PWPubSubService::kKeepAlivePeriod);
        ASSERT_TRUE(WaitFor([&] { return pings.load() > before; }));
    }

    CollabRouterFixture router{60};
    std::shared_ptr<PWCollabTimerService> timers = std::make_shared<PWCollabTimerService>();
    std::shared_ptr<PWPubSubService> runner;
    std::thread loop;
    std::atomic<int> pings{0};
    std::atomic<bool> alive{false};
    std::atomic<bool> joined{false};
};

TEST_F(CollabKeepAliveTest, ThirdMissedPingAsksAndEveryFurtherMissAsksAgain) {
    std::atomic<int> questions{0};
    PWPubSubService::Hooks hooks;
    // The first question keeps the session; the second ends it.
    hooks.pingLost = [&] { return ++questions == 2; };
    Start(std::move(hooks));
    EXPECT_EQ(runner->GetRoomId().size(), 32U);

    Tick();
    Tick();
    EXPECT_EQ(questions.load(), 0);
    Tick();
    EXPECT_TRUE(WaitFor([&] { return questions.load() == 1; }));
    Tick();
    EXPECT_TRUE(WaitFor([&] { return questions.load() == 2; }));
    loop.join();
    EXPECT_EQ(runner->GetState(), PWPubSubStatus::PingLost);
}

TEST_F(CollabKeepAliveTest, AnsweredPingResetsTheCountAndIdleWriterIsAskedOnce) {
    std::atomic<int> questions{0}, idleQuestions{0};
    PWPubSubService::Hooks hooks;
    hooks.pingLost = [&] { return ++questions, false; };
    hooks.inactivity = [&] { return ++idleQuestions, false; };
    Start(std::move(hooks));

    Tick();
    Tick();
    alive = true;
    Tick();
    alive = false;
    Tick();
    Tick();
    EXPECT_EQ(questions.load(), 0);

    // Nothing sent yet: the idle timer waits for the first activity.
    PWClock::Advance(PWPubSubService::kInactivityPeriod);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(idleQuestions.load(), 0);
    runner->Queue(1, {'x'});
    // The packet goes out on the connection's thread, and only then is the question armed.
    ASSERT_TRUE(WaitFor([&] { return runner->IsInactivityArmed(); }));
    alive = true;
    PWClock::Advance(PWPubSubService::kInactivityPeriod);
    EXPECT_TRUE(WaitFor([&] { return idleQuestions.load() == 1; }));
    // Answered "not working": nothing re-arms the question.
    PWClock::Advance(PWPubSubService::kInactivityPeriod);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(idleQuestions.load(), 1);
}

/// A joining writer's runner against a server of the test's own, on a clock that only the test moves.
class CollabServerPingTest : public testing::Test {
protected:
    CollabServerPingTest() { PWClock::SetDriven(true); }
    ~CollabServerPingTest() override {
        if (runner)
            runner->ForceStop();
        if (loop.joinable())
            loop.join();
        PWClock::SetDriven(false);
    }
    void Start(int port, PWPubSubService::Hooks hooks) {
        runner = MakeRunner(certificates, port);
        hooks.joined = [this] { joined = true; };
        loop = std::thread([this, hooks = std::move(hooks)]() mutable { runner->RunIoLoop(std::move(hooks)); });
    }
    static bool WaitFor(const std::function<bool()>& condition) {
        for (int round = 0; round < 1000 && !condition(); ++round)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return condition();
    }

    CollabRouterFixture certificates{60};
    std::shared_ptr<PWPubSubService> runner;
    std::thread loop;
    std::atomic<bool> joined{false};
};

TEST_F(CollabServerPingTest, AnUnansweredPingIsLetGoAndItsLateAnswerCountsForNothing) {
    // The server answers each ping only once the next has come, too late for either to count.
    std::atomic<int> calls{0};
    ScriptedServer server(certificates, std::string("\x7F\xF2\x00\x00", 4), [&](Stream& stream) {
        WelcomeAndSubscribe(stream);
        std::optional<std::uint64_t> unanswered;
        for (int frame = 0; frame < 10; ++frame) {
            const Frame call = ReadFrame(stream);
            const msgpack::object_handle handle = msgpack::unpack(call.payload.data(), call.payload.size());
            if (handle.get().via.array.ptr[0].as<std::uint64_t>() != 48)
                continue;
            if (unanswered)
                WriteRaw(stream,
                         Framed(0, Message(50, *unanswered, std::map<std::string, int>(), std::vector<bool>{true})));
            unanswered = handle.get().via.array.ptr[1].as<std::uint64_t>();
            ++calls;
        }
    });
    std::atomic<int> questions{0};
    PWPubSubService::Hooks hooks;
    hooks.pingLost = [&] { return ++questions, true; };
    Start(server.GetPort(), std::move(hooks));
    ASSERT_TRUE(WaitFor([&] { return joined.load(); }));
    for (int tick = 1; tick <= 3; ++tick) {
        ASSERT_TRUE(WaitFor([&] { return runner->IsKeepAliveArmed(); }));
        PWClock::Advance(PWPubSubService::kKeepAlivePeriod);
        ASSERT_TRUE(WaitFor([&] { return calls.load() == tick; }));
        if (tick < 3) {
            // Given up on after its wait: the session holds no call for it, even as the next one waits.
            // The session lets go of the call on its own thread, maybe just after the next ping is armed.
            ASSERT_TRUE(WaitFor([&] { return runner->IsKeepAliveArmed(); }));
            EXPECT_TRUE(WaitFor([&] { return runner->GetUnansweredPings() == 0; })) << "tick " << tick;
            EXPECT_EQ(questions.load(), 0);
        }
    }
    // Three misses in a row, whatever came late; and a late answer is no fault of the router's.
    EXPECT_TRUE(WaitFor([&] { return questions.load() == 1; }));
    loop.join();
    EXPECT_EQ(runner->GetState(), PWPubSubStatus::PingLost);
}

TEST(CollabTimerServiceTest, AServiceWhoseLastHolderGoesWithOneOfItsCallbacksEndsItsThreadUntouched) {
    // As when a connection's last wait ends after its client has gone: the timer that the callback holds holds the
    // service, and both go on the service's own thread as the callback is let go.
    std::promise<void> ran;
    std::weak_ptr<PWCollabTimerService> watched;
    {
        auto service = std::make_shared<PWCollabTimerService>();
        watched = service;
        std::shared_ptr<PWCollabTimer> timer = service->MakeTimer();
        timer->Wait(0, [timer, &ran](bool) { ran.set_value(); });
    }
    ASSERT_EQ(ran.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
    for (int round = 0; round < 1000 && !watched.expired(); ++round)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(watched.expired()) << "the service outlived its last holder";
    // The thread is given the moment to end; under the sanitizers a touch of the gone service is a failure.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
}

TEST(CollabTimerServiceTest, AWaitEndsWhenDueOnARunningClockAndOnAClockDrivenWhileTheThreadSlept) {
    auto service = std::make_shared<PWCollabTimerService>();
    const std::uint64_t timer = service->NewTimer();
    std::promise<bool> ended;
    const auto began = std::chrono::steady_clock::now();
    service->Wait(timer, 30, [&ended](bool expired) { ended.set_value(expired); });
    auto result = ended.get_future();
    ASSERT_EQ(result.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_TRUE(result.get());
    // The clock counts whole milliseconds, so a wait begun late in one may end early in its last: 29 ms and a little
    // is a wait of 30 ticks, and anything shorter ended before it was due.
    EXPECT_GT(std::chrono::steady_clock::now() - began, std::chrono::milliseconds(29)) << "ended before it was due";

    // A wait of a minute, its thread asleep, and then a test takes the clock and moves it past the wait.
    std::promise<bool> later;
    service->Wait(timer, 60'000, [&later](bool expired) { later.set_value(expired); });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    PWClock::SetDriven(true);
    PWClock::Advance(60'000);
    auto moved = later.get_future();
    const bool ready = moved.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    PWClock::SetDriven(false);
    ASSERT_TRUE(ready);
    EXPECT_TRUE(moved.get());
    service->Stop();
}

} // namespace
