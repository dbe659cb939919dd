#pragma once

#include "collab/PWCollabClientBase.h"
#include "core/async/SerialWorker.h"

#include <future>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace pw::io_service {
class PWPubSubService;
class PWCollabTimerService;
} // namespace pw::io_service

/// The network end of a collaboration session: each packet one WAMP publication on the room's topic, through the
/// session runner, whose I/O runs on the client's connection thread; and the presence of the session's writers.
///
/// The connection thread is the client's own and runs one connection after another. A connection holds the client
/// while it runs, so the client is destroyed only once its connections have ended, and no thread of its outlives it.
class PWCollabClient : public PWCollabClientBase {
public:
    /// How long Disconnect() waits for the orderly leave.
    static constexpr int kLeaveWaitSeconds = 5;
    /// How long Disconnect() then waits for the connection to close and give its final status.
    static constexpr int kCloseWaitSeconds = 2;

    explicit PWCollabClient(PWCollabController* controller);
    ~PWCollabClient() override;

    /// Makes the controllers' clients of this kind.
    static void Install();

    void Send(const PWCollabPacket& packet) override;
    bool Connect(const PWCollabConnectionParams& params, StatusCallback statusCallback) override;
    [[nodiscard]] bool IsConnected() const override;
    void Disconnect() override;
    void EndForProtocolFault(const std::string& why) override;
    [[nodiscard]] std::uint64_t GetSessionId() const override;
    [[nodiscard]] std::string GetRoomId() const override;
    void SetRoomId(const std::string& roomId) override;
    [[nodiscard]] std::unique_ptr<PWCollabTimer> CreateTimer() override;
    void NoteHostBroadcast() override;
    void NoteControlBroadcast() override;
    void NoteParticipant(const PWCollabPacket& packet) override;
    [[nodiscard]] bool IsHostSilent() const override;
    [[nodiscard]] bool IsControlSilent() const override;
    void InstallHostPing() override;
    void InstallParticipantPing() override;

    /// Tells the others of every writer not heard for more than the silence limit, and forgets them.
    void DropSilentParticipants();
    [[nodiscard]] std::uint32_t GetServerMaxLength() const override;

private:
    [[nodiscard]] std::shared_ptr<pw::io_service::PWPubSubService> GetRunner() const;
    /// The status callback while the runner is the client's present one: a connection replaced says nothing more.
    [[nodiscard]] StatusCallback GetStatusCallback(const pw::io_service::PWPubSubService& runner) const;
    void Report(const pw::io_service::PWPubSubService& runner, pw::io_service::PWPubSubStatus status);
    void RunConnection(std::shared_ptr<pw::io_service::PWPubSubService> runner);
    void ResetPresence();
    void InstallPing(bool host);
    /// Waits, within the close wait, for the stopped connection to give its final status; not on its own thread.
    void WaitForEnd(std::future<void>& ended) const;

    std::shared_ptr<pw::io_service::PWCollabTimerService> mTimers;
    mutable std::mutex mMutex;
    std::shared_ptr<pw::io_service::PWPubSubService> mRunner;
    std::string mRoomId;
    StatusCallback mStatusCallback;
    /// Of the connection that Connect() started and no Disconnect() has taken yet: ready once it has ended.
    std::future<void> mConnectionEnded;

    // Presence stamps and the ping hooks that read them share this one mutex.
    mutable std::mutex mPresenceMutex;
    PWTicks mLastHostBroadcast = 0;
    PWTicks mLastControlBroadcast = 0;
    std::unordered_map<std::uint64_t, PWTicks> mLastSeen;

    /// Last, so that it goes first.
    pw::async::SerialWorker mConnectionThread;
};
