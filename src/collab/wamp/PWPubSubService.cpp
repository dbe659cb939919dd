#include "collab/wamp/PWPubSubService.h"

#include "collab/PWCollabLog.h"
#include "collab/wamp/PWWAMPTLSTransport.h"

#include <autobahn/wamp_call_options.hpp>
#include <autobahn/wamp_call_result.hpp>
#include <autobahn/wamp_event.hpp>
#include <autobahn/wamp_publish_options.hpp>
#include <autobahn/wamp_session.hpp>
#include <autobahn/wamp_subscribe_options.hpp>
#include <autobahn/wamp_subscription.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl/context.hpp>

#include <chrono>

namespace pw::io_service {

namespace asio = boost::asio;

namespace {

constexpr auto kPingWait = std::chrono::seconds(2);
constexpr std::chrono::milliseconds kPingTimeout{2000};

std::optional<std::vector<std::uint8_t>> Bytes(const msgpack::object& object) {
    if (object.type == msgpack::type::BIN)
        return std::vector<std::uint8_t>(object.via.bin.ptr, object.via.bin.ptr + object.via.bin.size);
    if (object.type == msgpack::type::STR)
        return std::vector<std::uint8_t>(object.via.str.ptr, object.via.str.ptr + object.via.str.size);
    return std::nullopt;
}

// The first positional argument of a call's answer, or null.
std::optional<msgpack::object> FirstArgument(const autobahn::wamp_call_result& result) {
    if (result.number_of_arguments() == 0)
        return std::nullopt;
    return result.argument<msgpack::object>(0);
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

void PWPubSubService::EndForProtocolFault(const std::string& why) {
    collab::LogLine("The collaboration session ends: " + why);
    Fail(PWPubSubStatus::ProtocolError, why);
}

void PWPubSubService::ForceStop() {
    {
        const std::lock_guard lock(mQueueMutex);
        mQueueOpen = false;
        mQueue.clear();
    }
    mIoStopped = true;
    mIo.stop();
    // A write that waits for a router which no longer reads would keep the I/O thread, and the run with it, for as
    // long as the connection stays open.
    {
        const std::lock_guard lock(mTransportMutex);
        if (mTransport)
            mTransport->AbortWrite();
    }
    mTimers->Cancel(mOpeningTimer);
    mTimers->Cancel(mKeepAliveTimer);
    mTimers->Cancel(mInactivityTimer);
}

void PWPubSubService::RunIoLoop(Hooks hooks) {
    {
        const std::lock_guard lock(mHooksMutex);
        mHooks = std::move(hooks);
    }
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
        {
            const std::lock_guard lock(mTransportMutex);
            mTransport =
                std::make_shared<wamp::PWWAMPTLSTransport>(mIo, tls, endpoints.begin()->endpoint(), mParams.host);
        }
        mSession = std::make_shared<autobahn::wamp_session>(mIo);
        mTransport->SetGoodbyeHandler([self = weak_from_this()](const std::string& reason) {
            if (auto runner = self.lock())
                runner->OnRouterGoodbye(reason);
        });
        mTransport->attach(mSession);
        // Every step of the opening goes on from the future of the one before, where that future completes.
        mTransport->connect().then(boost::launch::sync, [self = weak_from_this()](boost::future<void> connected) {
            if (auto runner = self.lock())
                runner->OnTransportConnected(std::move(connected));
        });

        try {
            mIo.run();
            if (mState.load() != PWPubSubStatus::ConnectFailed && mTransport->is_connected())
                mTransport->disconnect();
        } catch (const autobahn::protocol_error& error) {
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
    // What the session still waits for ends now, as broken promises, which the opening's steps ignore once the
    // loop has stopped.
    mSession.reset();
    {
        const std::lock_guard lock(mTransportMutex);
        mTransport.reset();
    }
    FinishLeave(true);
    // The hooks may hold this service; letting them go once the loop is over breaks that cycle.
    const std::lock_guard lock(mHooksMutex);
    mHooks = {};
}

PWPubSubService::Hooks PWPubSubService::GetHooks() {
    const std::lock_guard lock(mHooksMutex);
    return mHooks;
}

void PWPubSubService::OnTransportConnected(boost::future<void> connected) {
    if (mIoStopped.load())
        return;
    try {
        connected.get();
    } catch (const std::exception& error) {
        Fail(PWPubSubStatus::ConnectFailed, error.what());
        return;
    }
    mRouterMaxLength = mTransport->GetRouterMaxLength();
    SetStateIfBelow(PWPubSubStatus::TransportConnected, PWPubSubStatus::TransportConnected);
    mSession->start().then(boost::launch::sync, [self = weak_from_this()](boost::future<void> started) {
        if (auto runner = self.lock())
            runner->OnSessionStarted(std::move(started));
    });
}

void PWPubSubService::OnSessionStarted(boost::future<void> started) {
    if (mIoStopped.load())
        return;
    try {
        started.get();
    } catch (const std::exception& error) {
        Fail(PWPubSubStatus::JoinFailed, error.what());
        return;
    }
    // No authentication method and no id: the TLS channel alone admits the writer, and no credential is sent.
    mSession->join(kRealm, {}, "")
        .then(boost::launch::sync, [self = weak_from_this()](boost::future<std::uint64_t> joined) {
            if (auto runner = self.lock())
                runner->OnJoined(std::move(joined));
        });
}

void PWPubSubService::OnJoined(boost::future<std::uint64_t> joined) {
    if (mIoStopped.load())
        return;
    std::uint64_t session = 0;
    try {
        session = joined.get();
    } catch (const std::exception& error) {
        Fail(PWPubSubStatus::JoinFailed, "the router refused the realm: " + std::string(error.what()));
        return;
    }
    if (session == 0) {
        Fail(PWPubSubStatus::JoinFailed, "WELCOME without a session id");
        return;
    }
    mSessionId = session;
    if (!GetRoomId().empty()) {
        EnterRoom();
        return;
    }
    mSession->call(kRoomIdProcedure)
        .then(boost::launch::sync, [self = weak_from_this()](boost::future<autobahn::wamp_call_result> answer) {
            if (auto runner = self.lock())
                runner->OnRoomId(std::move(answer));
        });
}

void PWPubSubService::OnRoomId(boost::future<autobahn::wamp_call_result> answer) {
    if (mIoStopped.load())
        return;
    std::optional<std::vector<std::uint8_t>> room;
    try {
        const autobahn::wamp_call_result result = answer.get();
        if (const std::optional<msgpack::object> first = FirstArgument(result))
            room = Bytes(*first);
    } catch (const std::exception& error) {
        collab::LogLine("The collaboration server gave no room: " + std::string(error.what()));
    }
    if (!room || room->empty() || room->size() > kMaxRoomIdLength) {
        Fail(PWPubSubStatus::JoinFailed, "the router gave no room id");
        return;
    }
    SetRoomId(std::string(room->begin(), room->end()));
    EnterRoom();
}

void PWPubSubService::OnRouterGoodbye(const std::string& reason) {
    if (mSessionId.load() == 0) {
        Fail(PWPubSubStatus::JoinFailed, "the router said goodbye before its welcome: " + reason);
        return;
    }
    // The router ended the session: it is left, as if the writer had left it.
    collab::LogLine("The collaboration server ended the session: " + reason);
    mState = PWPubSubStatus::Left;
    FinishLeave(true);
    ForceStop();
}

std::optional<std::vector<std::uint8_t>> PWPubSubService::ReadEventPacket(const msgpack::object& arguments) {
    if (arguments.type != msgpack::type::ARRAY || arguments.via.array.size == 0)
        return std::nullopt;
    return Bytes(arguments.via.array.ptr[0]);
}

void PWPubSubService::OnEvent(const autobahn::wamp_event& event, PWCollabTopic topic) {
    std::optional<std::vector<std::uint8_t>> packet = ReadEventPacket(event.arguments<msgpack::object>());
    if (!packet) {
        collab::LogLine("An event without a packet was dropped.");
        return;
    }
    const std::uint64_t publisher = mTransport ? mTransport->GetEventPublisher() : 0;
    if (!mHooks.event || mHooks.event(publisher, topic, std::move(*packet)))
        ArmInactivity();
}

void PWPubSubService::Subscribe(const std::string& topic, PWCollabTopic kind) {
    std::weak_ptr<PWPubSubService> weak = weak_from_this();
    const bool isRoom = kind == PWCollabTopic::Room;
    mSession
        ->subscribe(topic,
                    [weak, kind](const autobahn::wamp_event& event) {
                        if (auto runner = weak.lock())
                            runner->OnEvent(event, kind);
                    })
        .then(boost::launch::sync, [weak, isRoom](boost::future<autobahn::wamp_subscription> subscribed) {
            auto runner = weak.lock();
            if (!runner || runner->mIoStopped.load())
                return;
            try {
                subscribed.get();
            } catch (const std::exception& error) {
                runner->Fail(PWPubSubStatus::SubscribeFailed,
                             "the router refused a subscription: " + std::string(error.what()));
                return;
            }
            if (!isRoom)
                return;
            runner->mOpened = true;
            runner->mTimers->Cancel(runner->mOpeningTimer);
            if (runner->mHooks.joined)
                runner->mHooks.joined();
        });
}

void PWPubSubService::EnterRoom() {
    {
        const std::lock_guard lock(mPingMutex);
        if (mResetHook)
            mResetHook();
    }
    ArmKeepAlive();
    Subscribe(kBroadcastTopic, PWCollabTopic::Broadcast);
    Subscribe(RoomTopic(GetRoomId()), PWCollabTopic::Room);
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
    if (mSessionId.load() == 0 || !mSession)
        return;
    while (!mLeaving) {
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
    // Only here does the session send at once, so that the options set below go with this publication.
    if (!mIo.get_executor().running_in_this_thread())
        throw std::logic_error("a publication off the I/O thread");
    const bool addressed = message.kind == 2 || message.kind == 6;
    wamp::PWWAMPTLSTransport::PublicationOptions options;
    options.excludeMe = message.kind != 0 && message.kind != 4;
    options.discloseMe = true;
    if (addressed)
        options.eligible = message.recipients;
    // The packet's bytes, as a MessagePack binary.
    msgpack::object packet;
    packet.type = msgpack::type::BIN;
    packet.via.bin = {static_cast<std::uint32_t>(message.bytes.size()), message.bytes.data()};
    const std::vector<msgpack::object> arguments = {packet};
    mTransport->SetPublicationOptions(std::move(options));
    (void)mTransport->TakeTooLongRefusal();
    boost::future<void> sent = mSession->publish(RoomTopic(GetRoomId()), arguments);
    // A stop that came while the write waited ended it: the session has ended as that stop said.
    if (sent.has_exception() && mIoStopped.load())
        return;
    if (sent.has_exception() && mTransport->HasWriteFailed()) {
        // The write goes out at once, so a connection that breaks often fails here before the read notices: the
        // session is lost, as when the read ends, and not a start that failed.
        Fail(PWPubSubStatus::LoopError, "the connection broke while sending");
        return;
    }
    // The session passes the transport's error on as a bare std::exception, so the transport says itself when it
    // refused the message for its length: that one packet is dropped, and the session goes on.
    if (sent.has_exception() && mTransport->TakeTooLongRefusal()) {
        collab::LogLine("A packet longer than the collaboration server accepts was not sent.");
        return;
    }
    if (sent.has_exception())
        sent.get();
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
    std::weak_ptr<PWPubSubService> weak = weak_from_this();
    // The router's GOODBYE completes the leave; the session then stops, and with it the loop.
    mSession->leave(kLeaveReason).then(boost::launch::sync, [weak](boost::future<std::string> left) {
        auto runner = weak.lock();
        if (!runner || runner->mIoStopped.load())
            return;
        try {
            left.get();
        } catch (const std::exception& error) {
            runner->Fail(PWPubSubStatus::SendFailed, "failed to leave session: " + std::string(error.what()));
            return;
        }
        runner->mState = PWPubSubStatus::Left;
        runner->FinishLeave(true);
        runner->mSession->stop().then(boost::launch::sync, [weak](boost::future<void>) {
            if (auto stopped = weak.lock())
                stopped->ForceStop();
        });
    });
}

void PWPubSubService::FinishLeave(bool left) {
    const std::lock_guard lock(mLeaveMutex);
    if (!mLeaveDone) {
        mLeaveDone = true;
        mLeavePromise.set_value(left);
    }
}

void PWPubSubService::ArmOpening() {
    // Until the room is entered no keep-alive runs, and a router that accepts the connection and then says nothing
    // would leave the writer waiting for ever; so would one that welcomes the writer and then gives no room, or
    // takes no subscription to it, however well it answers pings.
    mTimers->Wait(mOpeningTimer, kOpeningLimit, [self = weak_from_this()](bool expired) {
        auto runner = self.lock();
        if (!runner || !expired || runner->mOpened.load())
            return;
        if (runner->mSessionId.load() == 0)
            runner->Fail(PWPubSubStatus::ConnectFailed, "the collaboration server did not answer in time");
        else
            runner->Fail(PWPubSubStatus::JoinFailed, "the collaboration server opened no room in time");
    });
}

void PWPubSubService::ArmKeepAlive() {
    mTimers->Wait(mKeepAliveTimer, kKeepAlivePeriod, [self = weak_from_this()](bool expired) {
        if (auto runner = self.lock(); runner && expired)
            runner->OnKeepAlive();
    });
}

bool PWPubSubService::PingServer() {
    // The call's answer, and its request id once it has gone out, shared with the I/O thread.
    struct Ping {
        std::promise<bool> answer;
        std::atomic<std::uint64_t> request{0};
    };
    auto ping = std::make_shared<Ping>();
    std::future<bool> answered = ping->answer.get_future();
    asio::post(mIo, [self = weak_from_this(), ping] {
        auto runner = self.lock();
        if (!runner || !runner->mSession) {
            ping->answer.set_value(false);
            return;
        }
        autobahn::wamp_call_options options;
        options.set_timeout(kPingTimeout);
        ++runner->mUnansweredPings;
        boost::future<autobahn::wamp_call_result> result = runner->mSession->call(kServerPingProcedure, options);
        // On this thread the session sends at once, so the call's request id is the transport's latest.
        ping->request = runner->mTransport->TakeLastCallRequest();
        result.then(boost::launch::sync, [self, ping](boost::future<autobahn::wamp_call_result> done) {
            bool alive = false;
            try {
                const std::optional<msgpack::object> first = FirstArgument(done.get());
                alive = first && first->type == msgpack::type::BOOLEAN && first->via.boolean;
            } catch (const std::exception&) {
                // An error answer, a call given up on, or a session that went before the answer came.
            }
            if (auto answering = self.lock())
                --answering->mUnansweredPings;
            ping->answer.set_value(alive);
        });
    });
    if (answered.wait_for(kPingWait) == std::future_status::ready)
        return answered.get();
    // Too late: the ping counts as missed, and the session lets go of it, so that a router that never answers leaves
    // no call behind, and an answer that comes now counts for nothing.
    asio::post(mIo, [self = weak_from_this(), ping] {
        auto runner = self.lock();
        if (runner && runner->mTransport && ping->request.load() != 0)
            runner->mTransport->AbandonCall(ping->request.load());
    });
    return false;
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
            const std::function<bool()> pingLost = GetHooks().pingLost;
            if (!pingLost || pingLost()) {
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
    // A tick that was under way when the loop stopped does not set the timer going again.
    if (!mIoStopped.load())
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
        const std::function<bool()> inactivity = GetHooks().inactivity;
        if (inactivity && inactivity() && !mIoStopped.load())
            ArmInactivity();
    });
}

} // namespace pw::io_service
