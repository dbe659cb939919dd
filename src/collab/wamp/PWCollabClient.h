#pragma once

#include "collab/PWCollabClientBase.h"

#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>

namespace pw::io_service {
class PWPubSubService;
class PWCollabTimerService;
} // namespace pw::io_service

/// The network end of a collaboration session: each packet one WAMP publication on the room's topic, through the
/// session runner, whose I/O runs on a connection thread of its own; and the presence of the session's writers.
class PWCollabClient : public PWCollabClientBase {
public:
    /// How long Disconnect() waits for the orderly leave.
    static constexpr int kLeaveWaitSeconds = 5;
    /// How long Disconnect() then waits for the connection's thread to close the connection and end.
    static constexpr int kCloseWaitSeconds = 2;

    explicit PWCollabClient(PWCollabController* controller);
    ~PWCollabClient() override;

    /// Makes the controllers' clients of this kind.
    static void Install();

    void Send(const PWCollabPacket& packet) override;
    bool Connect(const PWCollabConnectionParams& params, StatusCallback statusCallback) override;
    [[nodiscard]] bool IsConnected() const override;
    void Disconnect() override;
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
    void Report(pw::io_service::PWPubSubStatus status);
    void RunConnection(std::shared_ptr<pw::io_service::PWPubSubService> runner);
    void ResetPresence();
    void InstallPing(bool host);
    /// Lets the stopped connection's thread end: joined when it ends within the close wait, left to end on its own
    /// when it does not, or when this is that thread.
    void EndThread();

    std::shared_ptr<pw::io_service::PWCollabTimerService> mTimers;
    mutable std::mutex mMutex;
    std::shared_ptr<pw::io_service::PWPubSubService> mRunner;
    std::string mRoomId;
    StatusCallback mStatusCallback;
    std::unique_ptr<std::thread> mThread;
    /// Ready once the connection's thread has nothing more to do.
    std::future<void> mThreadDone;

    // Presence stamps and the ping hooks that read them share this one mutex.
    mutable std::mutex mPresenceMutex;
    PWTicks mLastHostBroadcast = 0;
    PWTicks mLastControlBroadcast = 0;
    std::unordered_map<std::uint64_t, PWTicks> mLastSeen;
};
