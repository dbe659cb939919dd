#pragma once

#include <autobahn/exceptions.hpp>
#include <autobahn/wamp_message.hpp>
#include <autobahn/wamp_transport.hpp>
#include <autobahn/wamp_transport_handler.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/asio/ssl/stream.hpp>
#include <msgpack.hpp>

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace pw::wamp {

/// The router broke the rules of the RawSocket framing or of WAMP: the connection cannot go on.
class PWWAMPProtocolError : public autobahn::protocol_error {
public:
    using autobahn::protocol_error::protocol_error;
};

/// Writes "[PWDEBUG]: " and the text to the log.
void DebugLog(const std::string& text);

/// Carries the WAMP session's messages, each a MessagePack array in a RawSocket frame, over one TLS connection to the
/// router. Every operation and every handler runs on the thread that runs the I/O context; the transport has no lock.
///
/// The session that the packaged library provides asks a router for nothing but "exclude_me" when it publishes, and
/// keeps nothing of an event's details but its topic; a collaboration session needs its publications addressed and
/// their publishers disclosed. The transport, which encodes and decodes every message, fills that in: the features
/// that those options need, announced in the HELLO, the options of the next publication (SetPublicationOptions) and
/// the publisher of the event being handed over (GetEventPublisher).
class PWWAMPTLSTransport : public autobahn::wamp_transport, public std::enable_shared_from_this<PWWAMPTLSTransport> {
public:
    /// The longest frame either side may send: 2^24 octets, which the handshake asks for.
    static constexpr std::uint32_t kMaxFrameLength = 1U << 24;
    /// How deep a received message may nest.
    static constexpr std::size_t kMaxDepth = 32;
    /// How long disconnect() waits for the router's half of the TLS close.
    static constexpr std::chrono::milliseconds kShutdownWait{2000};

    /// A whole WAMP message from the router, an array, and what owns its memory.
    using MessageHandler = std::function<void(msgpack::object_handle message)>;
    /// The router ended the session with its own GOODBYE, for the reason given.
    using GoodbyeHandler = std::function<void(const std::string& reason)>;

    /// What a publication asks of the router: whether it comes back to its publisher, whether its receivers learn
    /// who published it, and who receives it (everyone when empty).
    struct PublicationOptions {
        bool excludeMe = true;
        bool discloseMe = true;
        std::vector<std::uint64_t> eligible;
    };

    PWWAMPTLSTransport(boost::asio::io_context& io, boost::asio::ssl::context& tls,
                       boost::asio::ip::tcp::endpoint endpoint, std::string serverName, bool debug = false);
    ~PWWAMPTLSTransport() override;
    PWWAMPTLSTransport(const PWWAMPTLSTransport&) = delete;
    PWWAMPTLSTransport& operator=(const PWWAMPTLSTransport&) = delete;

    // autobahn::wamp_transport
    /// TCP, TLS with the server's name checked and sent, then the RawSocket handshake. The future fails when the TCP
    /// connection or the handshake does; a failure of TLS leaves the run of the I/O context as an exception.
    boost::future<void> connect() override;
    /// The TLS close-notify; the socket stays open until the transport goes.
    boost::future<void> disconnect() override;
    [[nodiscard]] bool is_connected() const override;
    /// Writes one message, synchronously; throws on a write failure, and PWWAMPProtocolError when the encoding is
    /// longer than the router accepts.
    void send_message(autobahn::wamp_message&& message) override;
    void set_pause_handler(pause_handler&& handler) override;
    void set_resume_handler(resume_handler&& handler) override;
    void pause() override;
    void resume() override;
    void attach(const std::shared_ptr<autobahn::wamp_transport_handler>& handler) override;
    void detach() override;
    [[nodiscard]] bool has_handler() const override;

    /// The options that the next PUBLISH sent carries in place of the session's own. Only on the I/O thread, just
    /// before the session publishes there: the session sends at once when asked on that thread.
    void SetPublicationOptions(PublicationOptions options) { mPublicationOptions = std::move(options); }
    /// The publisher that the router disclosed for the EVENT being handed to the session now; 0 when undisclosed.
    [[nodiscard]] std::uint64_t GetEventPublisher() const { return mEventPublisher; }
    /// The longest message that the router accepts, from its handshake reply; 0 before.
    [[nodiscard]] std::uint32_t GetRouterMaxLength() const { return mRouterMaxLength; }

    /// Called when the router says GOODBYE first. The session is not told: the library answers a GOODBYE after its
    /// session has ended, which fails, so the transport answers it and the runner ends the session.
    void SetGoodbyeHandler(GoodbyeHandler handler) { mGoodbyeHandler = std::move(handler); }

    /// Whether a write to the router has failed: the connection is broken, whatever the session made of the error.
    [[nodiscard]] bool HasWriteFailed() const { return mWriteFailed; }
    /// From any thread: ends a write that waits for a router which no longer reads, by shutting the connection down
    /// under it; the write then fails. Nothing happens while no write waits.
    void AbortWrite();
    /// Whether the last message given to send_message was refused as longer than the router accepts, then false
    /// until the next such refusal. The session hands on only a copy of the error's base, which no longer says so.
    [[nodiscard]] bool TakeTooLongRefusal() { return std::exchange(mRefusedTooLong, false); }
    /// The request id of the last CALL sent, then 0 until the next one; on the I/O thread, just after the session
    /// called there, since the session sends at once when asked on that thread.
    [[nodiscard]] std::uint64_t TakeLastCallRequest() { return std::exchange(mLastCallRequest, 0); }
    /// Gives up waiting for the answer to a CALL: the session hears it cancelled now, and forgets it, and the
    /// router's answer, should it come later, is dropped. Nothing happens when the call was already answered.
    void AbandonCall(std::uint64_t request);

    /// The handshake this client sends: MessagePack, up to 2^24 octets.
    static constexpr std::array<std::uint8_t, 4> kHandshakeRequest = {0x7F, 0xF2, 0x00, 0x00};
    /// Checks the router's handshake reply and returns the longest message the router accepts; throws
    /// PWWAMPProtocolError with the reason when the router refused or answered wrongly.
    static std::uint32_t CheckHandshakeReply(const std::array<std::uint8_t, 4>& reply);
    /// The RawSocket frame prefix: the type in the first octet, the length in the other three.
    static std::array<std::uint8_t, 4> FramePrefix(std::uint8_t type, std::uint32_t length);

    /// A received frame's type and length, from its prefix.
    struct FrameHeader {
        std::uint8_t type = 0;
        std::uint32_t length = 0;
    };
    /// Throws PWWAMPProtocolError for a type that RawSocket does not know, or for a frame as long as the most we
    /// accept or longer; nothing is allocated for a frame before this has passed it.
    static FrameHeader ReadFramePrefix(const std::array<std::uint8_t, 4>& prefix);
    /// Hands each whole MessagePack array of a regular frame's payload to the handler, in order. A message that is
    /// no array is dropped, and so is the rest of the frame after one that cannot be read or is cut off, each with a
    /// log line. Nothing in a message may claim more than the frame holds, nor nest deeper than kMaxDepth. Strings
    /// and binaries point into `data`, which must outlive the handles.
    static void ReadFrameMessages(const char* data, std::uint32_t length, const MessageHandler& handler);
    /// The publisher in the details of an EVENT, 0 when it is not there or is no id.
    static std::uint64_t ReadEventPublisher(const autobahn::wamp_message& event);

private:
    virtual boost::future<void> start_connect();
    void OnTcpConnected(const boost::system::error_code& error);
    void OnTlsHandshake(const boost::system::error_code& error);
    void OnHandshakeReply(const boost::system::error_code& error);
    void StartReceive();
    void OnFramePrefix(const boost::system::error_code& error);
    void OnFramePayload(const boost::system::error_code& error, std::uint8_t type, std::uint32_t length);
    void Deliver(msgpack::object_handle message);
    /// Whether a message from the router goes on to the session: not a GOODBYE that ends it, nor a late answer.
    bool Admit(const autobahn::wamp_message& message);
    void AnswerGoodbye(const autobahn::wamp_message& goodbye);
    void WriteFrame(std::uint8_t type, const char* data, std::size_t length);
    /// The close-notify exchange, for at most kShutdownWait; the error it ended with.
    boost::system::error_code ShutdownTls();
    void Trace(const std::string& line) const;

    boost::asio::io_context& mIo;
    boost::asio::ssl::stream<boost::asio::ip::tcp::socket> mStream;
    boost::asio::ip::tcp::endpoint mEndpoint;
    std::string mServerName;
    boost::promise<void> mConnectPromise;
    boost::promise<void> mDisconnectPromise;
    pause_handler mPauseHandler;
    resume_handler mResumeHandler;
    /// Held weakly: the session holds the transport, and whoever runs the session holds it.
    std::weak_ptr<autobahn::wamp_transport_handler> mHandler;
    bool mAttached = false;
    std::array<std::uint8_t, 4> mHandshake{};
    std::array<std::uint8_t, 4> mPrefix{};
    std::string mControlPayload;
    /// The frame being read. Decoded strings and binaries point into it, and each message holds it while it lives;
    /// the next frame reuses it only when no message does any more.
    std::shared_ptr<std::vector<char>> mFrame;
    std::uint32_t mRouterMaxLength = 0;
    bool mWriteFailed = false;
    /// The socket of the write under way, or -1: while it is set the socket stays open, for only the I/O thread,
    /// which is the one writing, closes it.
    std::mutex mWritingMutex;
    int mWritingSocket = -1;
    bool mRefusedTooLong = false;
    std::optional<PublicationOptions> mPublicationOptions;
    std::uint64_t mEventPublisher = 0;
    GoodbyeHandler mGoodbyeHandler;
    bool mGoodbyeSent = false;
    /// Request ids of the CALLs that wait for their answer: one for the room id, one for the latest ping.
    std::set<std::uint64_t> mPendingCalls;
    /// Every CALL's request id up to this one was sent: an answer to one that is no longer pending is late.
    std::uint64_t mHighestCallRequest = 0;
    std::uint64_t mLastCallRequest = 0;
    bool mDebug = false;
};

} // namespace pw::wamp
