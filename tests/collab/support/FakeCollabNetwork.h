#pragma once

#include "collab/PWCollabClientBase.h"
#include "collab/PWCollabPacket.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class FakeCollabNetwork;

/// A wait that the test ends: Expire() runs its callback as if the time had run out.
class FakeCollabTimer : public PWCollabTimer {
public:
    ~FakeCollabTimer() override { Cancel(); }
    void Wait(PWTicks delay, std::function<void(bool)> done) override;
    void Cancel() override;
    void Expire();
    /// Ends the wait without a call, and hands over the callback, as a timer that has just run out holds it on its
    /// way to calling it.
    [[nodiscard]] std::function<void(bool)> TakeCallback();
    [[nodiscard]] bool IsWaiting() const;
    [[nodiscard]] PWTicks GetDelay() const { return mDelay; }

private:
    mutable std::mutex mMutex;
    std::function<void(bool)> mDone;
    PWTicks mDelay = 0;
};

/// A client of the in-process network: it joins when the test reports Joined, and hands what it sends, in its
/// bytes and back, to the network, which delivers it as the router would.
class FakeCollabClient : public PWCollabClientBase {
public:
    FakeCollabClient(PWCollabController* controller, FakeCollabNetwork& network, std::uint64_t sessionId);

    void Send(const PWCollabPacket& packet) override;
    bool Connect(const PWCollabConnectionParams& params, StatusCallback statusCallback) override;
    [[nodiscard]] bool IsConnected() const override { return mConnected; }
    void Disconnect() override;
    void EndForProtocolFault(const std::string& why) override { protocolFaults.push_back(why); }
    [[nodiscard]] std::uint64_t GetSessionId() const override { return mJoined ? mSessionId : 0; }
    [[nodiscard]] std::string GetRoomId() const override { return mRoomId; }
    void SetRoomId(const std::string& roomId) override { mRoomId = roomId; }
    [[nodiscard]] std::uint32_t GetServerMaxLength() const override { return serverMaxLength; }
    [[nodiscard]] std::unique_ptr<PWCollabTimer> CreateTimer() override;
    void NoteHostBroadcast() override { ++hostBroadcasts; }
    void NoteControlBroadcast() override { ++controlBroadcasts; }
    void NoteParticipant(const PWCollabPacket& packet) override { heard.push_back(packet.GetSender()); }
    [[nodiscard]] bool IsHostSilent() const override { return hostSilent; }
    [[nodiscard]] bool IsControlSilent() const override { return controlSilent; }
    void InstallHostPing() override { hostPing = true; }
    void InstallParticipantPing() override { participantPing = true; }

    /// As the connection would: on the calling thread, with the status value that the callback may change.
    pw::io_service::PWPubSubStatus Report(pw::io_service::PWPubSubStatus status);
    /// The timers made so far that still wait.
    [[nodiscard]] std::vector<std::shared_ptr<FakeCollabTimer>> GetWaitingTimers() const;

    std::uint32_t serverMaxLength = 0;
    bool hostSilent = false;
    bool controlSilent = false;
    bool hostPing = false;
    bool participantPing = false;
    int hostBroadcasts = 0;
    int controlBroadcasts = 0;
    std::vector<std::uint64_t> heard;
    PWCollabConnectionParams params;
    int disconnects = 0;
    /// Why the controller ended the connection for a protocol fault, each time it did.
    std::vector<std::string> protocolFaults;
    /// Runs once, as the next disconnect begins, on the thread that disconnects.
    std::function<void()> onDisconnect;

private:
    FakeCollabNetwork& mNetwork;
    std::uint64_t mSessionId;
    StatusCallback mStatusCallback;
    std::string mRoomId;
    /// Read by the controller's threads as they send.
    std::atomic<bool> mConnected = false;
    bool mJoined = false;
    std::vector<std::weak_ptr<FakeCollabTimer>> mTimers;
};

/// The router of a room in one process: it publishes every packet to the writers that its destination names, the
/// publisher disclosed as the sender, and remembers what went by.
class FakeCollabNetwork {
public:
    struct Publication {
        std::uint64_t sender;
        PWCollabPacket packet;
    };

    FakeCollabNetwork();
    ~FakeCollabNetwork();

    /// The next client made, with the next session id (1, 2, ...).
    [[nodiscard]] std::shared_ptr<PWCollabClientBase> MakeClient(PWCollabController* controller);
    void Join(FakeCollabClient& client);
    void Leave(FakeCollabClient& client);
    void Publish(std::uint64_t sender, const PWCollabPacket& packet);

    /// Every client that each controller was given, the latest last.
    [[nodiscard]] FakeCollabClient& ClientOf(const PWCollabController& controller) const;
    [[nodiscard]] std::vector<Publication> GetPublications() const;
    /// The names published so far, in order; with a sender, only that writer's.
    [[nodiscard]] std::vector<std::string> GetNames(std::uint64_t sender = 0) const;
    void ClearPublications();

private:
    mutable std::mutex mMutex;
    std::vector<std::shared_ptr<FakeCollabClient>> mClients;
    std::vector<FakeCollabClient*> mMembers;
    std::vector<Publication> mPublications;
    std::uint64_t mNextId = 1;
};
