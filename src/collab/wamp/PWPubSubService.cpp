#include "collab/wamp/PWPubSubService.h"

#include "collab/PWCollabLog.h"
#include "collab/wamp/PWWAMPTLSTransport.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl/context.hpp>

#include <chrono>

namespace pw::io_service {

namespace asio = boost::asio;
using Packer = msgpack::packer<msgpack::sbuffer>;

namespace {

// WAMP message codes.
enum Code : std::uint64_t {
    kHello = 1,
    kWelcome = 2,
    kAbort = 3,
    kGoodbye = 6,
    kError = 8,
    kPublish = 16,
    kPublished = 17,
    kSubscribe = 32,
    kSubscribed = 33,
    kEvent = 36,
    kCall = 48,
    kResult = 50,
};

constexpr auto kPingWait = std::chrono::seconds(2);
constexpr int kPingTimeoutMs = 2000;

std::optional<std::uint64_t> PositiveInteger(const msgpack::object& object) {
    if (object.type != msgpack::type::POSITIVE_INTEGER)
        return std::nullopt;
    return object.via.u64;
}

std::optional<std::vector<std::uint8_t>> Bytes(const msgpack::object& object) {
    if (object.type == msgpack::type::BIN)
        return std::vector<std::uint8_t>(object.via.bin.ptr, object.via.bin.ptr + object.via.bin.size);
    if (object.type == msgpack::type::STR)
        return std::vector<std::uint8_t>(object.via.str.ptr, object.via.str.ptr + object.via.str.size);
    return std::nullopt;
}

// The value of a key of a MessagePack map, or null.
const msgpack::object* Find(const msgpack::object& map, std::string_view key) {
    if (map.type != msgpack::type::MAP)
        return nullptr;
    for (std::uint32_t i = 0; i < map.via.map.size; ++i) {
        const msgpack::object_kv& entry = map.via.map.ptr[i];
        if (entry.key.type == msgpack::type::STR && std::string_view(entry.key.via.str.ptr, entry.key.via.str.size) == key)
            return &entry.val;
    }
    return nullptr;
}

void PackFeatures(Packer& packer, std::initializer_list<const char*> features) {
    packer.pack_map(1);
    packer.pack(std::string("features"));
    packer.pack_map(static_cast<std::uint32_t>(features.size()));
    for (const char* feature : features) {
        packer.pack(std::string(feature));
        packer.pack(true);
    }
}

} // namespace

PWPubSubService::PWPubSubService(PWCollabConnectionParams params, std::shared_ptr<PWCollabTimerService> timers)
    : mParams(std::move(params)), mTimers(std::move(timers)), mOpeningTimer(mTimers->NewTimer()),
      mKeepAliveTimer(mTimers->NewTimer()), mInactivityTimer(mTimers->NewTimer()),
      mLeaveFuture(mLeavePromise.get_future().share()) {}

PWPubSubService::~PWPubSubService() {
    mTimers->Cancel(mOpeningTimer);
    mTimers->Cancel(mKeepAliveTimer);
    mTimers->Cancel(mInactivityTimer);
    FinishLeave(false);
    const std::lock_guard lock(mQuestionMutex);
    if (mQuestion.valid())
        mQuestion.wait();
}

std::string PWPubSubService::RoomTopic(const std::string& roomId) {
    if (roomId.find(kTestRoomMarker) != std::string::npos)
        return roomId;
    return kRoomTopicPrefix + roomId;
}

std::string PWPubSubService::FirstCertificate(std::string_view pem) {
    static constexpr std::string_view kBegin = "-----BEGIN CERTIFICATE-----";
    static constexpr std::string_view kEnd = "-----END CERTIFICATE-----";
    const std::size_t begin = pem.find(kBegin);
    if (begin == std::string_view::npos)
        return {};
    const std::size_t end = pem.find(kEnd, begin);
    if (end == std::string_view::npos)
        return {};
    return std::string(pem.substr(begin, end + kEnd.size() - begin)) + "\n";
}

std::string PWPubSubService::GetRoomId() const {
    const std::lock_guard lock(mRoomMutex);
    return mRoomId;
}

void PWPubSubService::SetRoomId(const std::string& roomId) {
    const std::lock_guard lock(mRoomMutex);
    mRoomId = roomId;
}

void PWPubSubService::SetPingHooks(std::function<void()> reset, std::function<bool()> ping) {
    const std::lock_guard lock(mPingMutex);
    mResetHook = std::move(reset);
    mPingHook = std::move(ping);
}

void PWPubSubService::SetStateIfBelow(PWPubSubStatus state, PWPubSubStatus below) {
    PWPubSubStatus current = mState.load();
    while (static_cast<int>(current) < static_cast<int>(below) && !mState.compare_exchange_weak(current, state)) {
    }
}

void PWPubSubService::Fail(PWPubSubStatus state, const std::string& why) {
    mState = state;
    wamp::DebugLog(why);
    ForceStop();
}

void PWPubSubService::ForceStop() {
    {
        const std::lock_guard lock(mQueueMutex);
        mQueueOpen = false;
        mQueue.clear();
    }
    mIoStopped = true;
    mIo.stop();
    mTimers->Cancel(mOpeningTimer);
    mTimers->Cancel(mKeepAliveTimer);
    mTimers->Cancel(mInactivityTimer);
}

void PWPubSubService::RunIoLoop(Hooks hooks) {
    mHooks = std::move(hooks);
    ArmOpening();
    try {
        asio::ssl::context tls(asio::ssl::context::tlsv12_client);
        tls.set_options(asio::ssl::context::default_workarounds | asio::ssl::context::no_compression |
                        asio::ssl::context::no_tlsv1_3);
        // The pinned authority from the settings; without one, the system's own authorities.
        const std::string authority = FirstCertificate(mParams.authorityPem);
        if (!authority.empty())
            tls.add_certificate_authority(asio::buffer(authority));
        else
            tls.set_default_verify_paths();
        tls.set_verify_depth(2);
        tls.set_verify_mode(asio::ssl::verify_peer | asio::ssl::verify_fail_if_no_peer_cert);

        asio::ip::tcp::resolver resolver(mIo);
        const auto endpoints = resolver.resolve(mParams.host, std::to_string(mParams.port));
        if (endpoints.empty())
            throw std::runtime_error("the collaboration server has no address");
        auto transport =
            std::make_shared<wamp::PWWAMPTLSTransport>(mIo, tls, endpoints.begin()->endpoint(), mParams.host);
        mTransport = transport;
        transport->SetMessageHandler([this](const msgpack::object& message) { OnMessage(message); });
        transport->Connect([this](std::exception_ptr failure) {
            if (failure) {
                try {
                    std::rethrow_exception(failure);
                } catch (const std::exception& error) {
                    Fail(PWPubSubStatus::ConnectFailed, error.what());
                }
                return;
            }
            mRouterMaxLength = mTransport->GetRouterMaxLength();
            SetStateIfBelow(PWPubSubStatus::TransportConnected, PWPubSubStatus::TransportConnected);
            const std::string realm = kRealm;
            Send([&](Packer& packer) {
                packer.pack_array(3);
                packer.pack(static_cast<std::uint64_t>(kHello));
                packer.pack(realm);
                packer.pack_map(1);
                packer.pack(std::string("roles"));
                packer.pack_map(3);
                packer.pack(std::string("publisher"));
                PackFeatures(packer, {"publisher_exclusion", "publisher_identification", "subscriber_blackwhite_listing"});
                packer.pack(std::string("subscriber"));
                PackFeatures(packer, {"publisher_identification"});
                packer.pack(std::string("caller"));
                PackFeatures(packer, {"call_timeout"});
            });
        });

        try {
            mIo.run();
            if (mState.load() != PWPubSubStatus::ConnectFailed && transport->IsConnected())
                transport->Disconnect();
        } catch (const wamp::PWWAMPProtocolError& error) {
            mState = PWPubSubStatus::ProtocolError;
            wamp::DebugLog(error.what());
        } catch (const std::exception& error) {
            mState = PWPubSubStatus::LoopError;
            wamp::DebugLog(error.what());
        }
        // A connection that ended while the session ran, without a leave, was lost.
        SetStateIfBelow(PWPubSubStatus::LoopError, PWPubSubStatus::Left);
    } catch (const std::exception&) {
        SetStateIfBelow(PWPubSubStatus::ConnectFailed, PWPubSubStatus::ConnectFailed);
    }
    ForceStop();
    mTransport.reset();
    mCalls.clear();
    FinishLeave(true);
    // The hooks may hold this service; letting them go once the loop is over breaks that cycle.
    mHooks = {};
}

void PWPubSubService::Send(const std::function<void(Packer&)>& write) {
    msgpack::sbuffer buffer;
    Packer packer(buffer);
    write(packer);
    mTransport->SendMessage(buffer);
}

void PWPubSubService::OnMessage(const msgpack::object& message) {
    const msgpack::object_array& array = message.via.array;
    const std::optional<std::uint64_t> code = array.size > 0 ? PositiveInteger(array.ptr[0]) : std::nullopt;
    if (!code) {
        collab::LogLine("A WAMP message without its code was dropped.");
        return;
    }
    const bool joined = mSessionId.load() != 0;
    if (!joined && *code != kWelcome && *code != kAbort)
        throw wamp::PWWAMPProtocolError("WAMP message " + std::to_string(*code) + " before the realm was joined");
    switch (*code) {
    case kWelcome:
        if (joined)
            throw wamp::PWWAMPProtocolError("a second WELCOME");
        OnWelcome(array);
        return;
    case kAbort:
        Fail(PWPubSubStatus::JoinFailed, "the router refused the realm");
        return;
    case kGoodbye:
        if (!mLeaving) {
            // The router ends the session: answer as the protocol asks.
            Send([](Packer& packer) {
                packer.pack_array(3);
                packer.pack(static_cast<std::uint64_t>(kGoodbye));
                packer.pack_map(0);
                packer.pack(std::string("wamp.close.goodbye_and_out"));
            });
        }
        mState = PWPubSubStatus::Left;
        FinishLeave(true);
        ForceStop();
        return;
    case kError:
    case kResult: {
        // ERROR [8, type, request, details, error, ...]; RESULT [50, request, details, arguments?]
        const std::size_t requestAt = *code == kError ? 2 : 1;
        const auto request = array.size > requestAt ? PositiveInteger(array.ptr[requestAt]) : std::nullopt;
        if (!request)
            break;
        if (*code == kError && array.size > 1 && PositiveInteger(array.ptr[1]) == kSubscribe &&
            mSubscribing.contains(*request)) {
            Fail(PWPubSubStatus::SubscribeFailed, "the router refused a subscription");
            return;
        }
        auto call = mCalls.find(*request);
        if (call == mCalls.end())
            break;
        CallDone done = std::move(call->second);
        mCalls.erase(call);
        const msgpack::object* arguments =
            *code == kResult && array.size > 3 && array.ptr[3].type == msgpack::type::ARRAY ? &array.ptr[3] : nullptr;
        static const msgpack::object kNoArguments = [] {
            msgpack::object empty;
            empty.type = msgpack::type::ARRAY;
            empty.via.array = {0, nullptr};
            return empty;
        }();
        done(*code == kError ? nullptr : arguments != nullptr ? arguments : &kNoArguments);
        return;
    }
    case kSubscribed: {
        const auto request = array.size > 2 ? PositiveInteger(array.ptr[1]) : std::nullopt;
        const auto subscription = array.size > 2 ? PositiveInteger(array.ptr[2]) : std::nullopt;
        auto pending = request ? mSubscribing.find(*request) : mSubscribing.end();
        if (!subscription || pending == mSubscribing.end())
            break;
        const bool isRoom = pending->second;
        mSubscribing.erase(pending);
        mSubscriptions[*subscription] = isRoom;
        if (isRoom && mHooks.joined)
            mHooks.joined();
        return;
    }
    case kEvent:
        OnEvent(array);
        return;
    case kPublished:
        return;
    default:
        break;
    }
    collab::LogLine("A WAMP message " + std::to_string(*code) + " that this session did not expect was dropped.");
}

void PWPubSubService::OnWelcome(const msgpack::object_array& message) {
    const auto session = message.size > 1 ? PositiveInteger(message.ptr[1]) : std::nullopt;
    if (!session || *session == 0)
        throw wamp::PWWAMPProtocolError("WELCOME without a session id");
    mSessionId = *session;
    if (!GetRoomId().empty()) {
        EnterRoom();
        return;
    }
    Call(kRoomIdProcedure, std::nullopt, [this](const msgpack::object* arguments) {
        std::optional<std::vector<std::uint8_t>> room;
        if (arguments != nullptr && arguments->via.array.size > 0)
            room = Bytes(arguments->via.array.ptr[0]);
        if (!room || room->empty() || room->size() > kMaxRoomIdLength) {
            Fail(PWPubSubStatus::JoinFailed, "the router gave no room id");
            return;
        }
        SetRoomId(std::string(room->begin(), room->end()));
        EnterRoom();
    });
}

PWPubSubService::Event PWPubSubService::ReadEvent(const msgpack::object_array& message) {
    // EVENT [36, subscription, publication, details, arguments?, keyword arguments?]
    Event event;
    if (message.size <= 3)
        return event;
    event.subscription = PositiveInteger(message.ptr[1]);
    if (const msgpack::object* found = Find(message.ptr[3], "publisher"))
        event.publisher = PositiveInteger(*found).value_or(0);
    if (message.size > 4 && message.ptr[4].type == msgpack::type::ARRAY && message.ptr[4].via.array.size > 0)
        event.packet = Bytes(message.ptr[4].via.array.ptr[0]);
    return event;
}

void PWPubSubService::OnEvent(const msgpack::object_array& message) {
    Event event = ReadEvent(message);
    if (!event.subscription || !mSubscriptions.contains(*event.subscription)) {
        collab::LogLine("An event of no subscription of this session was dropped.");
        return;
    }
    if (!event.packet) {
        collab::LogLine("An event without a packet was dropped.");
        return;
    }
    if (!mHooks.event || mHooks.event(event.publisher, std::move(*event.packet)))
        ArmInactivity();
}

void PWPubSubService::Call(const std::string& procedure, std::optional<int> timeoutMs, CallDone done) {
    const std::uint64_t request = mNextRequest++;
    mCalls[request] = std::move(done);
    Send([&](Packer& packer) {
        packer.pack_array(4);
        packer.pack(static_cast<std::uint64_t>(kCall));
        packer.pack(request);
        packer.pack_map(timeoutMs ? 1 : 0);
        if (timeoutMs) {
            packer.pack(std::string("timeout"));
            packer.pack(*timeoutMs);
        }
        packer.pack(procedure);
    });
}

void PWPubSubService::Subscribe(const std::string& topic, bool isRoom) {
    const std::uint64_t request = mNextRequest++;
    mSubscribing[request] = isRoom;
    Send([&](Packer& packer) {
        packer.pack_array(4);
        packer.pack(static_cast<std::uint64_t>(kSubscribe));
        packer.pack(request);
        packer.pack_map(0);
        packer.pack(topic);
    });
}

void PWPubSubService::EnterRoom() {
    mTimers->Cancel(mOpeningTimer);
    {
        const std::lock_guard lock(mPingMutex);
        if (mResetHook)
            mResetHook();
    }
    ArmKeepAlive();
    Subscribe(kBroadcastTopic, false);
    Subscribe(RoomTopic(GetRoomId()), true);
    DrainQueue();
}

void PWPubSubService::Queue(int kind, std::vector<char> bytes, std::vector<std::uint64_t> recipients) {
    // Addressed to nobody: an empty eligible list would reach every writer.
    if ((kind == 2 || kind == 6) && recipients.empty())
        return;
    {
        const std::lock_guard lock(mQueueMutex);
        if (!mQueueOpen)
            return;
        mQueue.push_back(PWPubSubMessage{kind, std::move(recipients), std::move(bytes)});
    }
    asio::post(mIo, [self = weak_from_this()] {
        if (auto runner = self.lock())
            runner->DrainQueue();
    });
}

void PWPubSubService::DrainQueue() {
    if (mSessionId.load() == 0 || !mTransport)
        return;
    while (true) {
        PWPubSubMessage message;
        {
            const std::lock_guard lock(mQueueMutex);
            if (!mQueueOpen || mQueue.empty())
                return;
            message = std::move(mQueue.front());
            mQueue.pop_front();
        }
        if (mState.load() == PWPubSubStatus::Left)
            return;
        try {
            if (message.kind == 3) {
                Leave();
                return;
            }
            if (message.kind < 0 || message.kind > 6)
                continue;
            Publish(message);
        } catch (const std::exception& error) {
            Fail(PWPubSubStatus::SendFailed, std::string("sending failed: ") + error.what());
            return;
        }
    }
}

void PWPubSubService::Publish(const PWPubSubMessage& message) {
    const std::string topic = RoomTopic(GetRoomId());
    msgpack::sbuffer buffer;
    Packer packer(buffer);
    packer.pack_array(5);
    packer.pack(static_cast<std::uint64_t>(kPublish));
    packer.pack(mNextRequest++);
    const bool excludeMe = message.kind != 0 && message.kind != 4;
    const bool addressed = message.kind == 2 || message.kind == 6;
    packer.pack_map(3);
    packer.pack(std::string("exclude_me"));
    packer.pack(excludeMe);
    packer.pack(std::string("disclose_me"));
    packer.pack(true);
    packer.pack(std::string("eligible"));
    packer.pack_array(addressed ? static_cast<std::uint32_t>(message.recipients.size()) : 0);
    if (addressed)
        for (std::uint64_t recipient : message.recipients)
            packer.pack(recipient);
    packer.pack(topic);
    packer.pack_array(1);
    packer.pack_bin(static_cast<std::uint32_t>(message.bytes.size()));
    packer.pack_bin_body(message.bytes.data(), static_cast<std::uint32_t>(message.bytes.size()));
    const std::uint32_t limit = mRouterMaxLength.load();
    if (limit != 0 && buffer.size() > limit) {
        collab::LogLine("A packet longer than the collaboration server accepts was not sent.");
        return;
    }
    mTransport->SendMessage(buffer);
    if (message.kind <= 2)
        ArmInactivity();
}

std::shared_future<bool> PWPubSubService::RequestLeave() {
    mTimers->Cancel(mKeepAliveTimer);
    mTimers->Cancel(mInactivityTimer);
    if (static_cast<int>(mState.load()) < static_cast<int>(PWPubSubStatus::ConnectFailed) && mSessionId.load() != 0 &&
        !mIoStopped.load()) {
        {
            const std::lock_guard lock(mQueueMutex);
            if (mQueueOpen)
                mQueue.push_back(PWPubSubMessage{3, {}, {}});
        }
        asio::post(mIo, [self = weak_from_this()] {
            if (auto runner = self.lock())
                runner->DrainQueue();
        });
    } else {
        mState = PWPubSubStatus::Left;
        FinishLeave(true);
        ForceStop();
    }
    return mLeaveFuture;
}

void PWPubSubService::Leave() {
    mLeaving = true;
    Send([](Packer& packer) {
        packer.pack_array(3);
        packer.pack(static_cast<std::uint64_t>(kGoodbye));
        packer.pack_map(0);
        packer.pack(std::string(kLeaveReason));
    });
    // The router's GOODBYE completes the leave.
}

void PWPubSubService::FinishLeave(bool left) {
    const std::lock_guard lock(mLeaveMutex);
    if (!mLeaveDone) {
        mLeaveDone = true;
        mLeavePromise.set_value(left);
    }
}

void PWPubSubService::ArmOpening() {
    // Until the welcome no keep-alive runs, and a router that accepts the connection and then says nothing would
    // leave the writer waiting for ever.
    mTimers->Wait(mOpeningTimer, kOpeningLimit, [self = weak_from_this()](bool expired) {
        if (auto runner = self.lock(); runner && expired && runner->mSessionId.load() == 0)
            runner->Fail(PWPubSubStatus::ConnectFailed, "the collaboration server did not answer in time");
    });
}

void PWPubSubService::ArmKeepAlive() {
    mTimers->Wait(mKeepAliveTimer, kKeepAlivePeriod, [self = weak_from_this()](bool expired) {
        if (auto runner = self.lock(); runner && expired)
            runner->OnKeepAlive();
    });
}

bool PWPubSubService::PingServer() {
    auto answer = std::make_shared<std::promise<bool>>();
    std::future<bool> answered = answer->get_future();
    asio::post(mIo, [self = weak_from_this(), answer] {
        auto runner = self.lock();
        if (!runner || !runner->mTransport) {
            answer->set_value(false);
            return;
        }
        runner->Call(kServerPingProcedure, kPingTimeoutMs, [answer](const msgpack::object* arguments) {
            answer->set_value(arguments != nullptr && arguments->via.array.size > 0 &&
                              arguments->via.array.ptr[0].type == msgpack::type::BOOLEAN &&
                              arguments->via.array.ptr[0].via.boolean);
        });
    });
    return answered.wait_for(kPingWait) == std::future_status::ready && answered.get();
}

void PWPubSubService::OnKeepAlive() {
    bool missed = true;
    if (!mIoStopped.load()) {
        try {
            std::function<bool()> ping;
            {
                const std::lock_guard lock(mPingMutex);
                ping = mPingHook;
            }
            missed = !(ping ? ping() : PingServer());
        } catch (const std::exception&) {
            missed = true;
        }
    }
    if (missed) {
        if (++mMisses >= kMissLimit) {
            mState = PWPubSubStatus::PingLost;
            if (!mHooks.pingLost || mHooks.pingLost()) {
                ForceStop();
                return;
            }
            // Kept: the session goes on as it was.
            mState = PWPubSubStatus::TransportConnected;
            const std::lock_guard lock(mPingMutex);
            if (mResetHook)
                mResetHook();
        }
    } else {
        mMisses = 0;
    }
    ArmKeepAlive();
}

void PWPubSubService::ArmInactivity() {
    mTimers->Wait(mInactivityTimer, kInactivityPeriod, [self = weak_from_this()](bool expired) {
        if (auto runner = self.lock(); runner && expired)
            runner->OnInactive();
    });
}

void PWPubSubService::OnInactive() {
    const std::lock_guard lock(mQuestionMutex);
    if (mQuestion.valid())
        mQuestion.wait();
    mQuestion = std::async(std::launch::async, [this] {
        if (mHooks.inactivity && mHooks.inactivity())
            ArmInactivity();
    });
}

} // namespace pw::io_service
