#pragma once

#include "collab/PWCollabConnectionParams.h"
#include "collab/PWPubSubStatus.h"
#include "core/scheduling/PWClock.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

class PWCollabController;
class PWCollabPacket;

/// A one-shot wait on the client's timer service. The callback runs once, on the timer's thread: with true when the
/// time ran out, with false when the wait was cancelled first. Destroying the timer cancels it.
class PWCollabTimer {
public:
    virtual ~PWCollabTimer() = default;
    virtual void Wait(PWTicks delay, std::function<void(bool expired)> done) = 0;
    virtual void Cancel() = 0;
};

/// The network end of a collaboration session, as the controller sees it. The controller owns one at a time, by
/// shared pointer, and replaces it after every session; the client's threads hold it by weak reference.
///
/// The client calls back into its controller: every packet that another writer published reaches
/// `PWCollabController::OnPacketReceived` (the sender set from the publication), the client's own packets
/// ("bcast", "imHere", "roomName") reach `PWCollabController::HandlePacket`, and the connection's statuses and
/// questions reach the status callback given to Connect(), from the client's threads.
///
/// A client may outlive its controller, for a connection that did not end within the controller's wait goes on
/// holding it. Every call up therefore goes through CallController(), and the controller, before it goes, detaches
/// itself: from then on the client's threads find no controller to call.
class PWCollabClientBase : public std::enable_shared_from_this<PWCollabClientBase> {
public:
    using StatusCallback = std::function<void(pw::io_service::PWPubSubStatus&)>;

    /// How the controller gets a new client; the network layer installs it.
    using Maker = std::function<std::shared_ptr<PWCollabClientBase>(PWCollabController*)>;

    /// The seconds after which a writer's broadcasts, or a guest's "imHere", count as missing.
    static constexpr int kSilenceSeconds = 20;

    explicit PWCollabClientBase(PWCollabController* controller) : mController(controller) {}
    virtual ~PWCollabClientBase() = default;
    PWCollabClientBase(const PWCollabClientBase&) = delete;
    PWCollabClientBase& operator=(const PWCollabClientBase&) = delete;

    /// Publishes the packet by its destination. Nothing while not connected. Destination 3 or 6 without
    /// recipients sends nothing. Throws std::runtime_error "Unhandled destination." for 0 or above 6.
    virtual void Send(const PWCollabPacket& packet) = 0;
    /// Starts connecting and returns at once; the outcome reaches the callback.
    virtual bool Connect(const PWCollabConnectionParams& params, StatusCallback statusCallback) = 0;
    /// From the realm join until the next Connect().
    [[nodiscard]] virtual bool IsConnected() const = 0;
    /// Leaves in order, and stops the connection at the latest after about five seconds. Always leaves it stopped.
    virtual void Disconnect() = 0;
    /// The other end broke the protocol: the connection stops at once, and its end reaches the status callback as
    /// ProtocolError, as any protocol fault's does.
    virtual void EndForProtocolFault(const std::string& why) = 0;

    /// The writer's WAMP session id, 0 before the join.
    [[nodiscard]] virtual std::uint64_t GetSessionId() const = 0;
    [[nodiscard]] virtual std::string GetRoomId() const = 0;
    /// Stores the room; while connected, also tells the controller with a local "roomName" packet.
    virtual void SetRoomId(const std::string& roomId) = 0;
    /// The longest message the server takes, from its handshake; 0 while that is not known.
    [[nodiscard]] virtual std::uint32_t GetServerMaxLength() const { return 0; }
    /// A timer on the client's timer service, for the controller's own waits.
    [[nodiscard]] virtual std::unique_ptr<PWCollabTimer> CreateTimer() = 0;

    /// Presence: the controller notes what it hears, and the client's pings read it.
    virtual void NoteHostBroadcast() = 0;
    virtual void NoteControlBroadcast() = 0;
    /// The packet's sender was heard now.
    virtual void NoteParticipant(const PWCollabPacket& packet) = 0;
    /// More than kSilenceSeconds since the last broadcast of the host, or of the writer holding control.
    [[nodiscard]] virtual bool IsHostSilent() const = 0;
    [[nodiscard]] virtual bool IsControlSilent() const = 0;
    /// Replace the client's own keep-alive by the host's or a guest's presence ping.
    virtual void InstallHostPing() = 0;
    virtual void InstallParticipantPing() = 0;

    /// The controller the client was made for, or null once it has detached. Only for telling clients apart: a call
    /// up from the client's threads goes through CallController().
    [[nodiscard]] PWCollabController* GetController() const { return mController.load(); }

    /// Runs `call` with the controller, unless it has detached, and says whether it ran. The controller stays while
    /// the call runs: DetachController() waits for it to return.
    template <typename Call>
    bool CallController(Call&& call) const {
        const std::lock_guard lock(mControllerMutex);
        PWCollabController* controller = mController.load();
        if (controller == nullptr)
            return false;
        std::forward<Call>(call)(*controller);
        return true;
    }

    /// The controller lets go of the client: once this returns, no call up is running and none begins. A call up
    /// that detaches its own client, on the same thread, finishes as it would have.
    void DetachController();

    /// Installs how clients are made; an empty maker leaves the controller without one, and sessions fail to start.
    static void SetMaker(Maker maker);
    /// A new client for the controller, or null when no maker is installed.
    [[nodiscard]] static std::shared_ptr<PWCollabClientBase> Make(PWCollabController* controller);

private:
    // Recursive, for a call up may end the session and so replace, and detach, the client that made it.
    mutable std::recursive_mutex mControllerMutex;
    std::atomic<PWCollabController*> mController;
};
