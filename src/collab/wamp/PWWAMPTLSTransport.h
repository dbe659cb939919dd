#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/asio/ssl/stream.hpp>
#include <msgpack.hpp>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace pw::wamp {

/// The router broke the rules of the RawSocket framing or of WAMP: the connection cannot go on.
class PWWAMPProtocolError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Writes "[PWDEBUG]: " and the text to the log.
void DebugLog(const std::string& text);

/// Carries WAMP messages, each a MessagePack array in a RawSocket frame, over one TLS connection to the router.
/// Every operation and every handler runs on the thread that runs the I/O context; the transport has no lock.
class PWWAMPTLSTransport : public std::enable_shared_from_this<PWWAMPTLSTransport> {
public:
    /// The longest frame either side may send: 2^24 octets, which the handshake asks for.
    static constexpr std::uint32_t kMaxFrameLength = 1U << 24;
    /// How deep a received message may nest.
    static constexpr std::size_t kMaxDepth = 32;

    /// A whole WAMP message from the router: an array, valid while the call lasts.
    using MessageHandler = std::function<void(const msgpack::object& message)>;
    /// Done with no exception when the router accepted the handshake, or with why the connection failed.
    using ConnectHandler = std::function<void(std::exception_ptr failure)>;

    PWWAMPTLSTransport(boost::asio::io_context& io, boost::asio::ssl::context& tls,
                       boost::asio::ip::tcp::endpoint endpoint, std::string serverName);
    ~PWWAMPTLSTransport();
    PWWAMPTLSTransport(const PWWAMPTLSTransport&) = delete;
    PWWAMPTLSTransport& operator=(const PWWAMPTLSTransport&) = delete;

    void SetMessageHandler(MessageHandler handler) { mHandler = std::move(handler); }
    /// Starts the connection: TCP, TLS with the server's name checked and sent, then the RawSocket handshake.
    /// A failure of TLS leaves the run of the I/O context as an exception; the others reach `done`.
    void Connect(ConnectHandler done);
    /// The TLS close-notify; the socket stays open until the transport goes.
    void Disconnect();
    [[nodiscard]] bool IsConnected() const;
    /// Writes one message, synchronously; throws on a write failure, and PWWAMPProtocolError when the encoding is
    /// longer than the router accepts.
    void SendMessage(const msgpack::sbuffer& encoded);
    /// The longest message that the router accepts, from its handshake reply; 0 before.
    [[nodiscard]] std::uint32_t GetRouterMaxLength() const { return mRouterMaxLength; }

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
    /// log line. Nothing in a message may claim more than the frame holds, nor nest deeper than kMaxDepth.
    static void ReadFrameMessages(const char* data, std::uint32_t length, const MessageHandler& handler);

private:
    void OnTcpConnected(const boost::system::error_code& error, ConnectHandler done);
    void OnTlsHandshake(const boost::system::error_code& error, ConnectHandler done);
    void OnHandshakeReply(const boost::system::error_code& error, ConnectHandler done);
    void StartReceive();
    void OnFramePrefix(const boost::system::error_code& error);
    void OnFramePayload(const boost::system::error_code& error, std::uint8_t type, std::uint32_t length);
    void WriteFrame(std::uint8_t type, const char* data, std::size_t length);

    boost::asio::io_context& mIo;
    boost::asio::ssl::stream<boost::asio::ip::tcp::socket> mStream;
    boost::asio::ip::tcp::endpoint mEndpoint;
    std::string mServerName;
    MessageHandler mHandler;
    std::array<std::uint8_t, 4> mHandshake{};
    std::array<std::uint8_t, 4> mPrefix{};
    std::string mControlPayload;
    std::vector<char> mFrame;
    std::uint32_t mRouterMaxLength = 0;
};

} // namespace pw::wamp
