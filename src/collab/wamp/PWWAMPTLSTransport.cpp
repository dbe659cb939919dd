#include "collab/wamp/PWWAMPTLSTransport.h"

#include "collab/PWCollabLog.h"
#include "core/PWScopedHandler.h"

#include <autobahn/wamp_message_type.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/ssl/host_name_verification.hpp>
#include <boost/asio/write.hpp>

#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <string_view>
#include <unordered_map>

namespace pw::wamp {

namespace asio = boost::asio;
using autobahn::message_type;

namespace {

// RawSocket frame types.
constexpr std::uint8_t kRegularFrame = 0;
constexpr std::uint8_t kPingFrame = 1;
constexpr std::uint8_t kPongFrame = 2;

// Where the fields of the messages that the transport looks into lie.
constexpr std::size_t kPublishOptionsField = 2;
constexpr std::size_t kEventDetailsField = 3;

// Decoded strings and binaries point into the frame, which each message holds as long as it lives.
bool AlwaysReference(msgpack::type::object_type, std::size_t, void*) {
    return true;
}

bool IsMessage(const msgpack::object& field, message_type type) {
    return field.type == msgpack::type::POSITIVE_INTEGER && field.via.u64 == static_cast<std::uint64_t>(type);
}

std::optional<std::uint64_t> PositiveInteger(const msgpack::object& field) {
    if (field.type != msgpack::type::POSITIVE_INTEGER)
        return std::nullopt;
    return field.via.u64;
}

// The CALL that a message answers: RESULT [50, request, ...] or ERROR [8, 48, request, ...].
std::optional<std::uint64_t> AnsweredCall(const autobahn::wamp_message& message) {
    if (IsMessage(message.field(0), message_type::RESULT) && message.size() > 1)
        return PositiveInteger(message.field(1));
    if (IsMessage(message.field(0), message_type::ERROR) && message.size() > 2 &&
        IsMessage(message.field(1), message_type::CALL))
        return PositiveInteger(message.field(2));
    return std::nullopt;
}

// The options of a publication, as a MessagePack map; every key is always there.
msgpack::object PackOptions(const PWWAMPTLSTransport::PublicationOptions& options, msgpack::zone& zone) {
    auto* entries = static_cast<msgpack::object_kv*>(zone.allocate_align(3 * sizeof(msgpack::object_kv)));
    entries[0] = {msgpack::object(std::string("exclude_me"), zone), msgpack::object(options.excludeMe)};
    entries[1] = {msgpack::object(std::string("disclose_me"), zone), msgpack::object(options.discloseMe)};
    entries[2] = {msgpack::object(std::string("eligible"), zone), msgpack::object(options.eligible, zone)};
    msgpack::object map;
    map.type = msgpack::type::MAP;
    map.via.map = {3, entries};
    return map;
}

// HELLO [1, realm, details]
constexpr std::size_t kHelloDetailsField = 2;

// What our publications and subscriptions ask of the router, which the WAMP profile has a client announce in its
// HELLO by role: a router may ignore the option of a feature that the client did not announce.
struct RoleFeatures {
    const char* role;
    std::vector<const char*> features;
};
const std::vector<RoleFeatures>& AnnouncedFeatures() {
    static const std::vector<RoleFeatures> announced = {
        {"publisher", {"publisher_exclusion", "publisher_identification", "subscriber_blackwhite_listing"}},
        {"subscriber", {"publisher_identification"}},
    };
    return announced;
}

bool IsKey(const msgpack::object& key, std::string_view text) {
    return key.type == msgpack::type::STR && std::string_view(key.via.str.ptr, key.via.str.size) == text;
}

// A copy of the map with one more entry, or that entry's value replaced.
msgpack::object WithEntry(const msgpack::object& map, const char* key, const msgpack::object& value,
                          msgpack::zone& zone) {
    const std::uint32_t size = map.type == msgpack::type::MAP ? map.via.map.size : 0;
    auto* entries = static_cast<msgpack::object_kv*>(zone.allocate_align((size + 1) * sizeof(msgpack::object_kv)));
    std::uint32_t count = 0;
    for (std::uint32_t at = 0; at < size; ++at)
        if (!IsKey(map.via.map.ptr[at].key, key))
            entries[count++] = map.via.map.ptr[at];
    entries[count++] = {msgpack::object(std::string(key), zone), value};
    msgpack::object result;
    result.type = msgpack::type::MAP;
    result.via.map = {count, entries};
    return result;
}

const msgpack::object* FindEntry(const msgpack::object& map, std::string_view key) {
    if (map.type != msgpack::type::MAP)
        return nullptr;
    for (std::uint32_t at = 0; at < map.via.map.size; ++at)
        if (IsKey(map.via.map.ptr[at].key, key))
            return &map.via.map.ptr[at].val;
    return nullptr;
}

// The HELLO's details with our features added to each role's, beside those the session announced itself.
msgpack::object AnnounceFeatures(const msgpack::object& details, msgpack::zone& zone) {
    const msgpack::object none;
    const msgpack::object* found = FindEntry(details, "roles");
    msgpack::object roles = found != nullptr ? *found : none;
    for (const auto& [role, features] : AnnouncedFeatures()) {
        const msgpack::object* had = FindEntry(roles, role);
        msgpack::object entry = had != nullptr ? *had : none;
        const msgpack::object* hadFeatures = FindEntry(entry, "features");
        msgpack::object announced = hadFeatures != nullptr ? *hadFeatures : none;
        for (const char* feature : features)
            announced = WithEntry(announced, feature, msgpack::object(true), zone);
        entry = WithEntry(entry, "features", announced, zone);
        roles = WithEntry(roles, role, entry, zone);
    }
    return WithEntry(details, "roles", roles, zone);
}

} // namespace

void DebugLog(const std::string& text) {
    collab::LogLine("[PWDEBUG]: " + text);
}

PWWAMPTLSTransport::PWWAMPTLSTransport(asio::io_context& io, asio::ssl::context& tls, asio::ip::tcp::endpoint endpoint,
                                       std::string serverName, bool debug)
    : mIo(io), mStream(io, tls), mEndpoint(std::move(endpoint)), mServerName(std::move(serverName)), mDebug(debug) {
}

PWWAMPTLSTransport::~PWWAMPTLSTransport() = default;

void PWWAMPTLSTransport::Trace(const std::string& line) const {
    if (mDebug)
        std::cerr << line << std::endl;
}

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

boost::future<void> PWWAMPTLSTransport::connect() {
    return start_connect();
}

boost::future<void> PWWAMPTLSTransport::start_connect() {
    mConnectPromise = boost::promise<void>();
    if (is_connected()) {
        mConnectPromise.set_exception(boost::copy_exception(autobahn::network_error("network transport already connected")));
        return mConnectPromise.get_future();
    }
    boost::future<void> connected = mConnectPromise.get_future();
    std::weak_ptr<PWWAMPTLSTransport> weak = weak_from_this();
    mStream.lowest_layer().async_connect(mEndpoint, [weak](const boost::system::error_code& error) {
        if (auto self = weak.lock())
            self->OnTcpConnected(error);
    });
    return connected;
}

void PWWAMPTLSTransport::OnTcpConnected(const boost::system::error_code& error) {
    if (error) {
        mConnectPromise.set_exception(boost::copy_exception(boost::system::system_error(error, "connect")));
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
    mStream.async_handshake(asio::ssl::stream_base::client, [weak](const boost::system::error_code& handshakeError) {
        if (auto self = weak.lock())
            self->OnTlsHandshake(handshakeError);
    });
}

void PWWAMPTLSTransport::OnTlsHandshake(const boost::system::error_code& error) {
    if (error)
        throw boost::system::system_error(error, "handshake");
    mStream.lowest_layer().set_option(asio::ip::tcp::no_delay(true));
    asio::write(mStream, asio::buffer(kHandshakeRequest));
    std::weak_ptr<PWWAMPTLSTransport> weak = weak_from_this();
    asio::async_read(mStream, asio::buffer(mHandshake),
                     [weak](const boost::system::error_code& readError, std::size_t) {
                         if (auto self = weak.lock())
                             self->OnHandshakeReply(readError);
                     });
}

void PWWAMPTLSTransport::OnHandshakeReply(const boost::system::error_code& error) {
    if (error) {
        Trace("rawsocket handshake error: " + std::string(error.category().name()) + ":" +
              std::to_string(error.value()));
        mConnectPromise.set_exception(boost::copy_exception(boost::system::system_error(error, "async_read")));
        return;
    }
    Trace("RawSocket handshake reply received");
    try {
        mRouterMaxLength = CheckHandshakeReply(mHandshake);
    } catch (const PWWAMPProtocolError& refusal) {
        mConnectPromise.set_exception(boost::copy_exception(refusal));
        return;
    }
    Trace("connect successful: valid handshake");
    // The session's start follows from this at once, on this thread, before the first frame is read.
    mConnectPromise.set_value();
    StartReceive();
}

boost::future<void> PWWAMPTLSTransport::disconnect() {
    if (!is_connected())
        throw autobahn::network_error("network transport already disconnected");
    const boost::system::error_code ignored = ShutdownTls();
    Trace("closed transport:" + std::string(ignored.category().name()) + ":" + std::to_string(ignored.value()));
    mDisconnectPromise.set_value();
    return mDisconnectPromise.get_future();
}

boost::system::error_code PWWAMPTLSTransport::ShutdownTls() {
    // The exchange waits for the router's close-notify, which a router that has fallen silent never sends: the
    // connection's thread, and the status that tells the writer how the session ended, waited as long. On a
    // socket that does not block, each try goes as far as what has arrived, until the time is up.
    auto& socket = mStream.lowest_layer();
    boost::system::error_code error;
    socket.non_blocking(true, error);
    if (error)
        return error;
    const auto deadline = std::chrono::steady_clock::now() + kShutdownWait;
    for (;;) {
        mStream.shutdown(error);
        if (error != asio::error::would_block && error != asio::error::try_again)
            return error;
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return error;
        pollfd readable{socket.native_handle(), POLLIN, 0};
        (void)::poll(&readable, 1, static_cast<int>(left.count()));
    }
}

bool PWWAMPTLSTransport::is_connected() const {
    return mStream.lowest_layer().is_open();
}

void PWWAMPTLSTransport::set_pause_handler(pause_handler&& handler) {
    mPauseHandler = std::move(handler);
}

void PWWAMPTLSTransport::set_resume_handler(resume_handler&& handler) {
    mResumeHandler = std::move(handler);
}

void PWWAMPTLSTransport::pause() {
    if (mPauseHandler)
        mPauseHandler();
}

void PWWAMPTLSTransport::resume() {
    if (mResumeHandler)
        mResumeHandler();
}

void PWWAMPTLSTransport::attach(const std::shared_ptr<autobahn::wamp_transport_handler>& handler) {
    if (mAttached)
        throw std::logic_error("handler already attached");
    mHandler = handler;
    mAttached = true;
    handler->on_attach(shared_from_this());
}

void PWWAMPTLSTransport::detach() {
    if (!mAttached)
        throw std::logic_error("no handler attached");
    const auto handler = mHandler.lock();
    mHandler.reset();
    mAttached = false;
    if (handler)
        handler->on_detach(true, "wamp.error.goodbye");
}

bool PWWAMPTLSTransport::has_handler() const {
    return mAttached;
}

void PWWAMPTLSTransport::WriteFrame(std::uint8_t type, const char* data, std::size_t length) {
    const auto prefix = FramePrefix(type, static_cast<std::uint32_t>(length));
    // Written as one sequence, the prefix and a short message leave in one TLS record and one segment: written apart,
    // each frame cost two records, and the router woke for a prefix alone.
    const std::array<asio::const_buffer, 2> frame{asio::buffer(prefix), asio::buffer(data, length)};
    // A router that stops reading leaves the write waiting for as long as the connection stays open; stopping the
    // session shuts it down under the write (AbortWrite).
    {
        const std::lock_guard lock(mWritingMutex);
        mWritingSocket = mStream.lowest_layer().native_handle();
    }
    const auto writeEnded = [this] {
        const std::lock_guard lock(mWritingMutex);
        mWritingSocket = -1;
    };
    const PWScopedHandler written([] {}, writeEnded);
    try {
        asio::write(mStream, frame);
    } catch (const boost::system::system_error&) {
        mWriteFailed = true;
        throw;
    }
}

void PWWAMPTLSTransport::AbortWrite() {
    const std::lock_guard lock(mWritingMutex);
    if (mWritingSocket >= 0)
        (void)::shutdown(mWritingSocket, SHUT_RDWR);
}

void PWWAMPTLSTransport::send_message(autobahn::wamp_message&& message) {
    std::vector<msgpack::object> fields = std::move(message.fields());
    msgpack::zone zone = std::move(message.zone());
    // After our GOODBYE, the router's is its answer, which the session waits for.
    if (!fields.empty() && IsMessage(fields[0], message_type::GOODBYE))
        mGoodbyeSent = true;
    std::optional<std::uint64_t> call;
    if (fields.size() > 1 && IsMessage(fields[0], message_type::CALL))
        call = PositiveInteger(fields[1]);
    if (!fields.empty() && IsMessage(fields[0], message_type::HELLO) && fields.size() > kHelloDetailsField)
        fields[kHelloDetailsField] = AnnounceFeatures(fields[kHelloDetailsField], zone);
    if (!fields.empty() && IsMessage(fields[0], message_type::PUBLISH) && mPublicationOptions &&
        fields.size() > kPublishOptionsField) {
        fields[kPublishOptionsField] = PackOptions(*mPublicationOptions, zone);
        mPublicationOptions.reset();
    }
    msgpack::sbuffer encoded;
    msgpack::packer<msgpack::sbuffer> packer(encoded);
    packer.pack_array(static_cast<std::uint32_t>(fields.size()));
    for (const msgpack::object& field : fields)
        packer.pack(field);
    const std::uint32_t limit = mRouterMaxLength != 0 ? mRouterMaxLength : kMaxFrameLength;
    mRefusedTooLong = encoded.size() > limit;
    if (mRefusedTooLong)
        throw PWWAMPProtocolError("message longer than the router accepts");
    WriteFrame(kRegularFrame, encoded.data(), encoded.size());
    Trace("TX message (" + std::to_string(encoded.size()) + " octets) ...");
    if (call) {
        mPendingCalls.insert(*call);
        mHighestCallRequest = std::max(mHighestCallRequest, *call);
        mLastCallRequest = *call;
    }
}

void PWWAMPTLSTransport::AbandonCall(std::uint64_t request) {
    if (mPendingCalls.erase(request) == 0)
        return;
    const auto handler = mHandler.lock();
    if (!handler)
        return;
    // ERROR [8, 48, request, details, error]: the session completes the call's future with it and forgets the call.
    autobahn::wamp_message cancelled(5);
    cancelled.set_field(0, static_cast<int>(message_type::ERROR));
    cancelled.set_field(1, static_cast<int>(message_type::CALL));
    cancelled.set_field(2, request);
    cancelled.set_field(3, std::unordered_map<int, int>());
    cancelled.set_field(4, std::string("wamp.error.canceled"));
    handler->on_message(std::move(cancelled));
}

void PWWAMPTLSTransport::StartReceive() {
    Trace("RX preparing to receive message ..");
    asio::async_read(mStream, asio::buffer(mPrefix),
                     [self = shared_from_this()](const boost::system::error_code& error, std::size_t) {
                         self->OnFramePrefix(error);
                     });
}

void PWWAMPTLSTransport::OnFramePrefix(const boost::system::error_code& error) {
    if (error)
        return;
    const auto [type, length] = ReadFramePrefix(mPrefix);
    Trace("RX message (" + std::to_string(length) + " octets) ...");
    asio::mutable_buffer target;
    if (type == kRegularFrame) {
        // Reused from frame to frame while no message holds it, and grown only for a longer frame.
        if (!mFrame || mFrame.use_count() > 1)
            mFrame = std::make_shared<std::vector<char>>();
        if (mFrame->size() < length)
            mFrame->resize(length);
        target = asio::buffer(mFrame->data(), length);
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
        if (!mHandler.expired()) {
            // The frame is held by what refers into it: the handler may keep a message past this call.
            const std::shared_ptr<std::vector<char>> frame = mFrame;
            ReadFrameMessages(frame->data(), length, [this, &frame](msgpack::object_handle message) {
                message.zone()->push_finalizer(msgpack::unique_ptr<std::shared_ptr<std::vector<char>>>(
                    new std::shared_ptr<std::vector<char>>(frame)));
                Deliver(std::move(message));
            });
        } else {
            collab::LogLine("RX message ignored: no handler attached");
        }
    }
    StartReceive();
}

void PWWAMPTLSTransport::Deliver(msgpack::object_handle message) {
    const msgpack::object_array& array = message.get().via.array;
    std::vector<msgpack::object> fields(array.ptr, array.ptr + array.size);
    autobahn::wamp_message received(std::move(fields), std::move(*message.zone()));
    if (received.size() > 0) {
        // This client offers no way to authenticate: a challenge is the router's fault, and answering one would
        // start work that outlives the session.
        if (IsMessage(received.field(0), message_type::CHALLENGE))
            throw PWWAMPProtocolError("CHALLENGE without an authentication method offered");
        if (!Admit(received))
            return;
        mEventPublisher = IsMessage(received.field(0), message_type::EVENT) ? ReadEventPublisher(received) : 0;
    }
    const auto handler = mHandler.lock();
    if (!handler)
        return;
    handler->on_message(std::move(received));
    mEventPublisher = 0;
}

bool PWWAMPTLSTransport::Admit(const autobahn::wamp_message& message) {
    if (IsMessage(message.field(0), message_type::GOODBYE) && !mGoodbyeSent) {
        AnswerGoodbye(message);
        return false;
    }
    const std::optional<std::uint64_t> call = AnsweredCall(message);
    if (!call || mPendingCalls.erase(*call) > 0)
        return true;
    // An answer to a call given up on: the session no longer knows it, and would end the connection over it.
    if (*call <= mHighestCallRequest) {
        collab::LogLine("A late answer from the collaboration server was dropped.");
        return false;
    }
    return true;
}

void PWWAMPTLSTransport::AnswerGoodbye(const autobahn::wamp_message& goodbye) {
    mGoodbyeSent = true;
    // GOODBYE [6, details, reason]
    std::string reason;
    if (goodbye.size() > 2 && goodbye.field(2).type == msgpack::type::STR)
        reason.assign(goodbye.field(2).via.str.ptr, goodbye.field(2).via.str.size);
    msgpack::sbuffer encoded;
    msgpack::packer<msgpack::sbuffer> packer(encoded);
    packer.pack_array(3);
    packer.pack(static_cast<std::uint64_t>(message_type::GOODBYE));
    packer.pack_map(0);
    packer.pack(std::string("wamp.close.goodbye_and_out"));
    try {
        WriteFrame(kRegularFrame, encoded.data(), encoded.size());
    } catch (const std::exception& error) {
        // A router that closes at once after its GOODBYE has ended the session all the same.
        collab::LogLine(std::string("The answer to the collaboration server's goodbye was not sent: ") + error.what());
    }
    if (mGoodbyeHandler)
        mGoodbyeHandler(reason);
}

std::uint64_t PWWAMPTLSTransport::ReadEventPublisher(const autobahn::wamp_message& event) {
    // EVENT [36, subscription, publication, details, arguments?, keyword arguments?]
    if (event.size() <= kEventDetailsField)
        return 0;
    const msgpack::object& details = event.field(kEventDetailsField);
    if (details.type != msgpack::type::MAP)
        return 0;
    for (std::uint32_t i = 0; i < details.via.map.size; ++i) {
        const msgpack::object_kv& entry = details.via.map.ptr[i];
        if (entry.key.type == msgpack::type::STR &&
            std::string_view(entry.key.via.str.ptr, entry.key.via.str.size) == "publisher")
            return entry.val.type == msgpack::type::POSITIVE_INTEGER ? entry.val.via.u64 : 0;
    }
    return 0;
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
    while (offset < length) {
        msgpack::object_handle handle;
        try {
            handle = msgpack::unpack(data, length, offset, &AlwaysReference, nullptr, limit);
        } catch (const msgpack::unpack_error& error) {
            // Each frame holds whole messages: the rest of one that cannot be parsed, or is cut off, is dropped.
            collab::LogLine(std::string("A malformed message from the router was dropped: ") + error.what());
            return;
        }
        if (handle.get().type != msgpack::type::ARRAY) {
            collab::LogLine("A message from the router that is not an array was dropped.");
            continue;
        }
        handler(std::move(handle));
    }
}

} // namespace pw::wamp
