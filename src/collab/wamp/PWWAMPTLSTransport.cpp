#include "collab/wamp/PWWAMPTLSTransport.h"

#include "collab/PWCollabLog.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/ssl/host_name_verification.hpp>
#include <boost/asio/write.hpp>

#include <openssl/ssl.h>

namespace pw::wamp {

namespace asio = boost::asio;

namespace {

// RawSocket frame types.
constexpr std::uint8_t kRegularFrame = 0;
constexpr std::uint8_t kPingFrame = 1;
constexpr std::uint8_t kPongFrame = 2;

// Decoded strings and binaries point into the receive buffer, which lives as long as a message refers to it.
bool AlwaysReference(msgpack::type::object_type, std::size_t, void*) {
    return true;
}

} // namespace

void DebugLog(const std::string& text) {
    collab::LogLine("[PWDEBUG]: " + text);
}

PWWAMPTLSTransport::PWWAMPTLSTransport(asio::io_context& io, asio::ssl::context& tls, asio::ip::tcp::endpoint endpoint,
                                       std::string serverName)
    : mIo(io), mStream(io, tls), mEndpoint(std::move(endpoint)), mServerName(std::move(serverName)) {
}

PWWAMPTLSTransport::~PWWAMPTLSTransport() = default;

std::uint32_t PWWAMPTLSTransport::CheckHandshakeReply(const std::array<std::uint8_t, 4>& reply) {
    if (reply[0] != 0x7F)
        throw PWWAMPProtocolError("invalid handshake frame");
    const unsigned serializer = reply[1] & 0x0FU;
    const unsigned code = reply[1] & 0xF0U;
    if (serializer == 0) {
        switch (code) {
        case 0x00: throw PWWAMPProtocolError("illegal error code (0)");
        case 0x10: throw PWWAMPProtocolError("serializer unsupported");
        case 0x20: throw PWWAMPProtocolError("maximum message length unacceptable");
        case 0x30: throw PWWAMPProtocolError("use of reserved bits (unsupported feature)");
        case 0x40: throw PWWAMPProtocolError("maximum connection count reached");
        default: throw PWWAMPProtocolError("unknown/reserved error code (" + std::to_string(code) + ")");
        }
    }
    if (serializer == 1)
        throw PWWAMPProtocolError("json currently not supported");
    if (serializer != 2)
        throw PWWAMPProtocolError("rawsocket handshake error: invalid serializer type (" +
                                  std::to_string(serializer) + ")");
    // The high nibble n stands for 2^(9+n) octets; never more than we can frame.
    return std::min<std::uint32_t>(1U << (9 + (code >> 4)), kMaxFrameLength);
}

std::array<std::uint8_t, 4> PWWAMPTLSTransport::FramePrefix(std::uint8_t type, std::uint32_t length) {
    return {type, static_cast<std::uint8_t>(length >> 16), static_cast<std::uint8_t>(length >> 8),
            static_cast<std::uint8_t>(length)};
}

void PWWAMPTLSTransport::Connect(ConnectHandler done) {
    if (IsConnected()) {
        done(std::make_exception_ptr(std::runtime_error("network transport already connected")));
        return;
    }
    std::weak_ptr<PWWAMPTLSTransport> weak = weak_from_this();
    mStream.lowest_layer().async_connect(mEndpoint, [weak, done = std::move(done)](const boost::system::error_code& error) {
        if (auto self = weak.lock())
            self->OnTcpConnected(error, done);
    });
}

void PWWAMPTLSTransport::OnTcpConnected(const boost::system::error_code& error, ConnectHandler done) {
    if (error) {
        done(std::make_exception_ptr(boost::system::system_error(error, "connect")));
        return;
    }
    // The server must prove the configured name as well as the chain: any certificate of the authority is not enough.
    mStream.set_verify_callback(asio::ssl::host_name_verification(mServerName));
    if (!SSL_set_tlsext_host_name(mStream.native_handle(), mServerName.c_str()))
        throw boost::system::system_error(
            boost::system::error_code(static_cast<int>(ERR_get_error()), asio::error::get_ssl_category()),
            "server name");
    // Asynchronous, so that a server that accepts and then says nothing leaves the loop free to be stopped.
    std::weak_ptr<PWWAMPTLSTransport> weak = weak_from_this();
    mStream.async_handshake(asio::ssl::stream_base::client,
                            [weak, done = std::move(done)](const boost::system::error_code& handshakeError) {
                                if (auto self = weak.lock())
                                    self->OnTlsHandshake(handshakeError, done);
                            });
}

void PWWAMPTLSTransport::OnTlsHandshake(const boost::system::error_code& error, ConnectHandler done) {
    if (error)
        throw boost::system::system_error(error, "handshake");
    mStream.lowest_layer().set_option(asio::ip::tcp::no_delay(true));
    asio::write(mStream, asio::buffer(kHandshakeRequest));
    std::weak_ptr<PWWAMPTLSTransport> weak = weak_from_this();
    asio::async_read(mStream, asio::buffer(mHandshake),
                     [weak, done = std::move(done)](const boost::system::error_code& readError, std::size_t) {
                         if (auto self = weak.lock())
                             self->OnHandshakeReply(readError, done);
                     });
}

void PWWAMPTLSTransport::OnHandshakeReply(const boost::system::error_code& error, ConnectHandler done) {
    if (error) {
        done(std::make_exception_ptr(boost::system::system_error(error, "async_read")));
        return;
    }
    try {
        mRouterMaxLength = CheckHandshakeReply(mHandshake);
    } catch (const PWWAMPProtocolError&) {
        done(std::current_exception());
        return;
    }
    done(nullptr);
    StartReceive();
}

void PWWAMPTLSTransport::Disconnect() {
    if (!IsConnected())
        throw std::runtime_error("network transport already disconnected");
    boost::system::error_code ignored;
    mStream.shutdown(ignored);
}

bool PWWAMPTLSTransport::IsConnected() const {
    return mStream.lowest_layer().is_open();
}

void PWWAMPTLSTransport::WriteFrame(std::uint8_t type, const char* data, std::size_t length) {
    const auto prefix = FramePrefix(type, static_cast<std::uint32_t>(length));
    // Written as one sequence, the prefix and a short message leave in one TLS record and one segment: written apart,
    // each frame cost two records, and the router woke for a prefix alone.
    const std::array<asio::const_buffer, 2> frame{asio::buffer(prefix), asio::buffer(data, length)};
    asio::write(mStream, frame);
}

void PWWAMPTLSTransport::SendMessage(const msgpack::sbuffer& encoded) {
    const std::uint32_t limit = mRouterMaxLength != 0 ? mRouterMaxLength : kMaxFrameLength;
    if (encoded.size() > limit)
        throw PWWAMPProtocolError("message longer than the router accepts");
    WriteFrame(kRegularFrame, encoded.data(), encoded.size());
}

void PWWAMPTLSTransport::StartReceive() {
    asio::async_read(mStream, asio::buffer(mPrefix),
                     [self = shared_from_this()](const boost::system::error_code& error, std::size_t) {
                         self->OnFramePrefix(error);
                     });
}

void PWWAMPTLSTransport::OnFramePrefix(const boost::system::error_code& error) {
    if (error)
        return;
    const auto [type, length] = ReadFramePrefix(mPrefix);
    asio::mutable_buffer target;
    if (type == kRegularFrame) {
        // The buffer is kept from frame to frame and grows only for a longer one.
        if (mFrame.size() < length)
            mFrame.resize(length);
        target = asio::buffer(mFrame.data(), length);
    } else {
        mControlPayload.assign(length, '\0');
        target = asio::buffer(mControlPayload);
    }
    asio::async_read(mStream, target,
                     [self = shared_from_this(), type, length](const boost::system::error_code& readError, std::size_t) {
                         self->OnFramePayload(readError, type, length);
                     });
}

void PWWAMPTLSTransport::OnFramePayload(const boost::system::error_code& error, std::uint8_t type,
                                        std::uint32_t length) {
    if (error) {
        if (error != asio::error::operation_aborted)
            DebugLog("Receive error: " + std::string(error.category().name()) + ":" + std::to_string(error.value()));
        return;
    }
    if (type == kPingFrame) {
        WriteFrame(kPongFrame, mControlPayload.data(), mControlPayload.size());
    } else if (type == kRegularFrame) {
        if (mHandler)
            ReadFrameMessages(mFrame.data(), length, mHandler);
        else
            collab::LogLine("RX message ignored: no handler attached");
    }
    StartReceive();
}

PWWAMPTLSTransport::FrameHeader PWWAMPTLSTransport::ReadFramePrefix(const std::array<std::uint8_t, 4>& prefix) {
    const std::uint8_t type = prefix[0];
    const std::uint32_t length =
        (std::uint32_t{prefix[1]} << 16) | (std::uint32_t{prefix[2]} << 8) | std::uint32_t{prefix[3]};
    if (type != kRegularFrame && type != kPingFrame && type != kPongFrame)
        throw PWWAMPProtocolError("rawsocket frame of unknown type " + std::to_string(type));
    // Three octets cannot declare more than a frame may hold; ours is the same 2^24, checked before any buffer.
    if (length >= kMaxFrameLength)
        throw PWWAMPProtocolError("rawsocket frame longer than accepted");
    return {type, length};
}

void PWWAMPTLSTransport::ReadFrameMessages(const char* data, std::uint32_t length, const MessageHandler& handler) {
    // Nothing that a frame declares may be larger than a frame.
    const msgpack::unpack_limit limit(length, length, length, length, length, kMaxDepth);
    std::size_t offset = 0;
    try {
        while (offset < length) {
            const msgpack::object_handle handle = msgpack::unpack(data, length, offset, &AlwaysReference, nullptr, limit);
            if (handle.get().type != msgpack::type::ARRAY) {
                collab::LogLine("A message from the router that is not an array was dropped.");
                continue;
            }
            handler(handle.get());
        }
    } catch (const msgpack::unpack_error& error) {
        // Each frame holds whole messages: the rest of one that cannot be parsed, or is cut off, is dropped.
        collab::LogLine(std::string("A malformed message from the router was dropped: ") + error.what());
    }
}

} // namespace pw::wamp
