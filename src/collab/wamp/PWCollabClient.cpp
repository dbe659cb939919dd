#include "collab/wamp/PWCollabClient.h"

#include "collab/PWCollabController.h"
#include "collab/PWCollabLog.h"
#include "collab/PWCollabMessages.h"
#include "collab/PWCollabPacket.h"
#include "collab/wamp/PWCollabTimerService.h"
#include "collab/wamp/PWPubSubService.h"

#include <chrono>
#include <future>
#include <stdexcept>

using pw::io_service::PWPubSubService;
using pw::io_service::PWPubSubStatus;

namespace msg = collab::messages;

namespace {

constexpr PWTicks kSilence = PWCollabClientBase::kSilenceSeconds * PWClock::kTicksPerSecond;

} // namespace

PWCollabClient::PWCollabClient(PWCollabController* controller)
    : PWCollabClientBase(controller), mTimers(std::make_shared<pw::io_service::PWCollabTimerService>()) {}

PWCollabClient::~PWCollabClient() {
    // Every connection has ended by now, for each holds the client while it runs: the thread only waits for work.
    if (auto runner = GetRunner())
        runner->ForceStop();
}

void PWCollabClient::Install() {
    PWCollabClientBase::SetMaker(
        [](PWCollabController* controller) { return std::make_shared<PWCollabClient>(controller); });
}

std::shared_ptr<PWPubSubService> PWCollabClient::GetRunner() const {
    const std::lock_guard lock(mMutex);
    return mRunner;
}

bool PWCollabClient::IsConnected() const {
    const auto runner = GetRunner();
    return runner && runner->GetSessionId() != 0;
}

std::uint64_t PWCollabClient::GetSessionId() const {
    const auto runner = GetRunner();
    return runner ? runner->GetSessionId() : 0;
}

std::uint32_t PWCollabClient::GetServerMaxLength() const {
    const auto runner = GetRunner();
    return runner ? runner->GetRouterMaxLength() : 0;
}

std::string PWCollabClient::GetRoomId() const {
    const std::lock_guard lock(mMutex);
    return mRoomId;
}

void PWCollabClient::SetRoomId(const std::string& roomId) {
    {
        const std::lock_guard lock(mMutex);
        mRoomId = roomId;
    }
    if (IsConnected())
        CallController([&](PWCollabController& controller) {
            controller.HandlePacket(PWCollabPacket(msg::kRoomName, roomId, PWCollabDestination::Local));
        });
}

void PWCollabClient::Send(const PWCollabPacket& packet) {
    const auto runner = GetRunner();
    if (!runner || runner->GetSessionId() == 0)
        return;
    const std::uint8_t destination = packet.GetDestination();
    if (!IsPeerDestination(destination))
        throw std::runtime_error("Unhandled destination.");
    const std::vector<std::uint8_t> bytes = WriteCollabPacket(packet);
    std::vector<char> argument(bytes.begin(), bytes.end());
    static constexpr int kKinds[] = {0, 0, 1, 2, 4, 5, 6};
    const int kind = kKinds[destination];
    if (kind == 2 || kind == 6)
        runner->Queue(kind, std::move(argument), packet.GetRecipients());
    else
        runner->Queue(kind, std::move(argument));
}

PWCollabClient::StatusCallback PWCollabClient::GetStatusCallback(const PWPubSubService& runner) const {
    const std::lock_guard lock(mMutex);
    return mRunner.get() == &runner ? mStatusCallback : StatusCallback();
}

void PWCollabClient::Report(const PWPubSubService& runner, PWPubSubStatus status) {
    if (const StatusCallback callback = GetStatusCallback(runner))
        callback(status);
}

bool PWCollabClient::Connect(const PWCollabConnectionParams& params, StatusCallback statusCallback) {
    auto runner = std::make_shared<PWPubSubService>(params, mTimers);
    auto ended = std::make_shared<std::promise<void>>();
    std::shared_ptr<PWPubSubService> unfinished;
    {
        const std::lock_guard lock(mMutex);
        mStatusCallback = std::move(statusCallback);
        runner->SetRoomId(mRoomId);
        if (mConnectionEnded.valid())
            unfinished = mRunner;
        mRunner = runner;
        mConnectionEnded = ended->get_future();
    }
    // A connection that no Disconnect() ended stops now, and says nothing more: the new one is another session's.
    // The new one starts on the thread once that one has ended.
    if (unfinished)
        unfinished->ForceStop();
    std::weak_ptr<PWCollabClientBase> weak = weak_from_this();
    mConnectionThread.Dispatch([weak, runner, ended] {
        if (auto self = std::static_pointer_cast<PWCollabClient>(weak.lock()))
            self->RunConnection(runner);
        ended->set_value();
    });
    return true;
}

void PWCollabClient::RunConnection(std::shared_ptr<PWPubSubService> runner) {
    std::weak_ptr<PWCollabClientBase> weak = weak_from_this();
    const auto client = [weak] { return std::static_pointer_cast<PWCollabClient>(weak.lock()); };
    PWPubSubStatus final = PWPubSubStatus::ConnectFailed;
    try {
        PWPubSubService::Hooks hooks;
        hooks.joined = [client, runner] {
            if (auto self = client()) {
                // The room is known before anyone hears of the join.
                {
                    const std::lock_guard lock(self->mMutex);
                    self->mRoomId = runner->GetRoomId();
                }
                self->Report(*runner, PWPubSubStatus::Joined);
                self->SetRoomId(runner->GetRoomId());
            }
        };
        hooks.event = [client, runner](std::uint64_t publisher, PWCollabTopic topic, std::vector<std::uint8_t> bytes) {
            auto self = client();
            if (!self)
                return false;
            try {
                PWCollabPacket packet = ReadCollabPacket(bytes);
                packet.SetSender(publisher);
                if (self->GetRoomId() != runner->GetRoomId())
                    self->SetRoomId(runner->GetRoomId());
                bool queued = false;
                self->CallController(
                    [&](PWCollabController& controller) { queued = controller.OnPacketReceived(packet, topic); });
                return queued;
            } catch (const std::exception& error) {
                collab::LogLine(std::string("A collaboration packet was dropped: ") + error.what());
                return false;
            }
        };
        hooks.pingLost = [client, runner] {
            auto self = client();
            if (!self)
                return true;
            PWPubSubStatus status = PWPubSubStatus::PingLost;
            if (const StatusCallback callback = self->GetStatusCallback(*runner))
                callback(status);
            return static_cast<int>(status) > static_cast<int>(PWPubSubStatus::KeepSession);
        };
        hooks.inactivity = [client, runner] {
            auto self = client();
            if (!self)
                return false;
            PWPubSubStatus status = PWPubSubStatus::InactivityCheck;
            if (const StatusCallback callback = self->GetStatusCallback(*runner))
                callback(status);
            return status == PWPubSubStatus::StillWorking;
        };
        runner->RunIoLoop(std::move(hooks));
        if (runner->GetSessionId() != 0)
            final = runner->GetState();
    } catch (const std::exception& error) {
        collab::LogLine(std::string("The collaboration connection failed: ") + error.what());
        final = PWPubSubStatus::ConnectFailed;
    }
    if (final != PWPubSubStatus::PingLost && final != PWPubSubStatus::InactivityCheck)
        Report(*runner, final);
}

void PWCollabClient::EndForProtocolFault(const std::string& why) {
    if (auto runner = GetRunner())
        runner->EndForProtocolFault(why);
}

void PWCollabClient::Disconnect() {
    // Of calls that overlap, the first takes the connection and the others find none to end.
    std::future<void> ended;
    std::shared_ptr<PWPubSubService> runner;
    {
        const std::lock_guard lock(mMutex);
        ended = std::move(mConnectionEnded);
        runner = mRunner;
    }
    if (!ended.valid())
        return;
    if (runner) {
        if (runner->GetSessionId() != 0) {
            try {
                const std::shared_future<bool> left = runner->RequestLeave();
                left.wait_for(std::chrono::seconds(kLeaveWaitSeconds));
            } catch (const std::exception& error) {
                collab::LogLine(std::string("Leaving the collaboration session failed: ") + error.what());
            }
        }
        // Whatever the leave did, the runner is stopped now.
        runner->ForceStop();
    }
    WaitForEnd(ended);
}

void PWCollabClient::WaitForEnd(std::future<void>& ended) const {
    // A connection thread left busy when the program ends outlives the TLS library's cleanup at exit; the stopped
    // connection has only to close. On its own thread it cannot end before this returns.
    if (!mConnectionThread.IsWorkerThread())
        ended.wait_for(std::chrono::seconds(kCloseWaitSeconds));
}

std::unique_ptr<PWCollabTimer> PWCollabClient::CreateTimer() {
    return mTimers->MakeTimer();
}

void PWCollabClient::NoteHostBroadcast() {
    const std::lock_guard lock(mPresenceMutex);
    mLastHostBroadcast = PWClock::Now();
}

void PWCollabClient::NoteControlBroadcast() {
    const std::lock_guard lock(mPresenceMutex);
    mLastControlBroadcast = PWClock::Now();
}

void PWCollabClient::NoteParticipant(const PWCollabPacket& packet) {
    const std::lock_guard lock(mPresenceMutex);
    mLastSeen[packet.GetSender()] = PWClock::Now();
}

bool PWCollabClient::IsHostSilent() const {
    const std::lock_guard lock(mPresenceMutex);
    return PWClock::Now() - mLastHostBroadcast > kSilence;
}

bool PWCollabClient::IsControlSilent() const {
    const std::lock_guard lock(mPresenceMutex);
    return PWClock::Now() - mLastControlBroadcast > kSilence;
}

void PWCollabClient::ResetPresence() {
    const std::lock_guard lock(mPresenceMutex);
    mLastHostBroadcast = mLastControlBroadcast = PWClock::Now();
    mLastSeen.clear();
}

void PWCollabClient::DropSilentParticipants() {
    std::vector<std::uint64_t> lost;
    {
        const std::lock_guard lock(mPresenceMutex);
        const PWTicks now = PWClock::Now();
        for (const auto& [writer, seen] : mLastSeen)
            if (now - seen > kSilence)
                lost.push_back(writer);
        for (std::uint64_t writer : lost)
            mLastSeen.erase(writer);
    }
    for (std::uint64_t writer : lost)
        Send(PWCollabPacket(msg::kUserLost, collab::EncodeId(writer), PWCollabDestination::Everyone));
}

void PWCollabClient::InstallPing(bool host) {
    const auto runner = GetRunner();
    if (!runner)
        return;
    std::weak_ptr<PWCollabClientBase> weak = weak_from_this();
    const auto client = [weak] { return std::static_pointer_cast<PWCollabClient>(weak.lock()); };
    auto reset = [client] {
        if (auto self = client())
            self->ResetPresence();
    };
    auto ping = [client, host] {
        auto self = client();
        if (!self)
            return false;
        const bool called = self->CallController([host](PWCollabController& controller) {
            if (!host)
                controller.HandlePacket(PWCollabPacket(msg::kHere, PWCollabDestination::RecipientsQuietly));
            controller.HandlePacket(PWCollabPacket(msg::kBroadcast, PWCollabDestination::EveryoneQuietly));
        });
        if (!called)
            return false;
        if (host) {
            self->DropSilentParticipants();
            return !self->IsControlSilent();
        }
        return !self->IsHostSilent();
    };
    runner->SetPingHooks(std::move(reset), std::move(ping));
}

void PWCollabClient::InstallHostPing() {
    InstallPing(true);
}

void PWCollabClient::InstallParticipantPing() {
    InstallPing(false);
}
