#pragma once

#include "collab/PWCollabConnectionParams.h"
#include "collab/PWCollabTopic.h"
#include "collab/PWPubSubStatus.h"
#include "collab/wamp/PWCollabTimerService.h"

#include <autobahn/boost_config.hpp>
#include <boost/asio/io_context.hpp>
#include <msgpack.hpp>

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace autobahn {
class wamp_call_result;
class wamp_event;
class wamp_session;
} // namespace autobahn

namespace pw::wamp {
class PWWAMPTLSTransport;
}

namespace pw::io_service {

/// One publication waiting to go out: its send kind, its receivers for kinds 2 and 6, and the packet's bytes.
struct PWPubSubMessage {
    int kind = -1;
    std::vector<std::uint64_t> recipients;
    std::vector<char> bytes;
};

/// Carries one collaboration connection from the TLS connection to the end of the session: the WAMP session (realm
/// join, room id, subscriptions), the outgoing queue, the keep-alive ping, the inactivity question, the orderly
/// leave and the forced stop. A runner serves one connection; its I/O runs on the thread that calls RunIoLoop().
///
/// The WAMP session is the library's `autobahn::wamp_session` over a `PWWAMPTLSTransport`. Each step of the opening
/// continues from the future of the one before it on the thread that completes that future, the I/O thread, so that
/// the session, the transport and the runner's own I/O state are touched by that thread alone.
class PWPubSubService : public std::enable_shared_from_this<PWPubSubService> {
public:
    static constexpr const char* kRealm = "realm1";
    static constexpr const char* kRoomIdProcedure = "com.penwick.collab.get_room_id";
    static constexpr const char* kServerPingProcedure = "com.penwick.collab.still_there";
    static constexpr const char* kBroadcastTopic = "com.penwick.collab.broadcast";
    static constexpr const char* kRoomTopicPrefix = "com.penwick.collab.private.";
    static constexpr const char* kTestRoomMarker = "com.penwick.collab.test.unit.";
    static constexpr const char* kLeaveReason = "wamp.error.close_realm";
    static constexpr PWTicks kKeepAlivePeriod = 10 * PWClock::kTicksPerSecond;
    static constexpr PWTicks kInactivityPeriod = 19 * 60 * PWClock::kTicksPerSecond;
    static constexpr int kMissLimit = 3;
    /// How long a router may take, from the start of the connection, to welcome the writer into the realm.
    static constexpr PWTicks kOpeningLimit = 30 * PWClock::kTicksPerSecond;
    /// The longest room id that a router may hand out.
    static constexpr std::size_t kMaxRoomIdLength = 256;

    struct Hooks {
        /// The realm is joined and the room subscribed.
        std::function<void()> joined;
        /// A publication on a subscribed topic: its publisher's session id (0 when undisclosed), the topic it came
        /// on and the bytes of its first argument. True when the packet counts as activity.
        std::function<bool(std::uint64_t publisher, PWCollabTopic topic, std::vector<std::uint8_t> bytes)> event;
        /// Three pings in a row were missed: true ends the session.
        std::function<bool()> pingLost;
        /// The writer was idle for the inactivity period; true when still working.
        std::function<bool()> inactivity;
    };

    PWPubSubService(PWCollabConnectionParams params, std::shared_ptr<PWCollabTimerService> timers);
    ~PWPubSubService();
    PWPubSubService(const PWPubSubService&) = delete;
    PWPubSubService& operator=(const PWPubSubService&) = delete;

    /// Connects, joins and runs the session on the calling thread until it ends; never throws: failures become the
    /// state.
    void RunIoLoop(Hooks hooks);

    /// From any thread; never waits on the network. Kinds 2 and 6 without recipients send nothing.
    void Queue(int kind, std::vector<char> bytes, std::vector<std::uint64_t> recipients = {});
    /// Starts the orderly end; the future is ready once the session has been left.
    std::shared_future<bool> RequestLeave();
    /// Closes the queue and stops the I/O at once.
    void ForceStop();
    /// The other end broke the protocol: the state becomes ProtocolError and the I/O stops at once. From any thread.
    void EndForProtocolFault(const std::string& why);

    [[nodiscard]] std::uint64_t GetSessionId() const { return mSessionId.load(); }
    [[nodiscard]] PWPubSubStatus GetState() const { return mState.load(); }
    /// Whether the next keep-alive ping is scheduled. Between a ping's answer and its re-arming it is not.
    [[nodiscard]] bool IsKeepAliveArmed() const { return mTimers->IsWaiting(mKeepAliveTimer); }
    /// Whether the inactivity question is scheduled: from the first activity on, until it is asked.
    [[nodiscard]] bool IsInactivityArmed() const { return mTimers->IsWaiting(mInactivityTimer); }
    [[nodiscard]] std::string GetRoomId() const;
    void SetRoomId(const std::string& roomId);
    /// The longest message the router accepts, from its handshake; 0 before.
    [[nodiscard]] std::uint32_t GetRouterMaxLength() const { return mRouterMaxLength.load(); }
    /// Server pings whose call the session still holds: the latest, while its answer may yet come in time.
    [[nodiscard]] int GetUnansweredPings() const { return mUnansweredPings.load(); }

    /// Replaces the server ping: `ping` answers whether the session's writers are still heard, `reset` runs when
    /// the room is entered and after a lost-ping question that kept the session.
    void SetPingHooks(std::function<void()> reset, std::function<bool()> ping);

    /// The packet's bytes that an event's positional arguments carry first, a binary or a string; none when they are
    /// no list or have no such first argument.
    [[nodiscard]] static std::optional<std::vector<std::uint8_t>> ReadEventPacket(const msgpack::object& arguments);

    /// The topic of a room: a test room's id is its topic.
    [[nodiscard]] static std::string RoomTopic(const std::string& roomId);
    /// The first certificate of a PEM text, or empty.
    [[nodiscard]] static std::string FirstCertificate(std::string_view pem);

private:
    void SetStateIfBelow(PWPubSubStatus state, PWPubSubStatus below);
    void Fail(PWPubSubStatus state, const std::string& why);
    void OnTransportConnected(boost::future<void> connected);
    void OnSessionStarted(boost::future<void> started);
    void OnJoined(boost::future<std::uint64_t> joined);
    void OnRoomId(boost::future<autobahn::wamp_call_result> answer);
    void EnterRoom();
    void Subscribe(const std::string& topic, PWCollabTopic kind);
    void OnEvent(const autobahn::wamp_event& event, PWCollabTopic topic);
    void OnRouterGoodbye(const std::string& reason);
    void DrainQueue();
    void Publish(const PWPubSubMessage& message);
    void Leave();
    void FinishLeave(bool left);
    void ArmOpening();
    void ArmKeepAlive();
    void OnKeepAlive();
    bool PingServer();
    void ArmInactivity();
    void OnInactive();
    /// The hooks as they stand, for a thread other than the I/O thread.
    [[nodiscard]] Hooks GetHooks();

    PWCollabConnectionParams mParams;
    std::shared_ptr<PWCollabTimerService> mTimers;
    std::uint64_t mOpeningTimer;
    std::uint64_t mKeepAliveTimer;
    std::uint64_t mInactivityTimer;
    boost::asio::io_context mIo;
    /// Set and let go of on the I/O thread; the timers' threads copy what they call under `mHooksMutex`.
    Hooks mHooks;
    std::mutex mHooksMutex;

    std::atomic<std::uint64_t> mSessionId{0};
    std::atomic<PWPubSubStatus> mState{PWPubSubStatus::None};
    std::atomic<std::uint32_t> mRouterMaxLength{0};
    std::atomic<int> mUnansweredPings{0};
    std::atomic<bool> mIoStopped{false};
    /// The room's subscription is in place: the opening is over.
    std::atomic<bool> mOpened{false};
    mutable std::mutex mRoomMutex;
    std::string mRoomId;

    // The I/O thread's own; made and let go of under `mTransportMutex`, under which other threads reach it too.
    std::shared_ptr<wamp::PWWAMPTLSTransport> mTransport;
    std::mutex mTransportMutex;
    std::shared_ptr<autobahn::wamp_session> mSession;
    bool mLeaving = false;

    std::mutex mQueueMutex;
    std::deque<PWPubSubMessage> mQueue;
    bool mQueueOpen = true;

    std::mutex mLeaveMutex;
    std::promise<bool> mLeavePromise;
    std::shared_future<bool> mLeaveFuture;
    bool mLeaveDone = false;

    std::mutex mPingMutex;
    std::function<void()> mResetHook;
    std::function<bool()> mPingHook;
    int mMisses = 0;
    std::mutex mQuestionMutex;
    std::future<void> mQuestion;
};

} // namespace pw::io_service
