#include "tests/collab/support/FakeCollabNetwork.h"

#include "collab/PWCollabController.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

void FakeCollabTimer::Wait(PWTicks delay, std::function<void(bool)> done) {
    const std::lock_guard lock(mMutex);
    mDelay = delay;
    mDone = std::move(done);
}

void FakeCollabTimer::Cancel() {
    std::function<void(bool)> done;
    {
        const std::lock_guard lock(mMutex);
        done = std::exchange(mDone, nullptr);
    }
    if (done)
        done(false);
}

void FakeCollabTimer::Expire() {
    std::function<void(bool)> done;
    {
        const std::lock_guard lock(mMutex);
        done = std::exchange(mDone, nullptr);
    }
    if (done)
        done(true);
}

std::function<void(bool)> FakeCollabTimer::TakeCallback() {
    const std::lock_guard lock(mMutex);
    return std::exchange(mDone, nullptr);
}

bool FakeCollabTimer::IsWaiting() const {
    const std::lock_guard lock(mMutex);
    return static_cast<bool>(mDone);
}

FakeCollabClient::FakeCollabClient(PWCollabController* controller, FakeCollabNetwork& network,
                                   std::uint64_t sessionId)
    : PWCollabClientBase(controller), mNetwork(network), mSessionId(sessionId) {}

void FakeCollabClient::Send(const PWCollabPacket& packet) {
    if (!mConnected)
        return;
    const std::uint8_t destination = packet.GetDestination();
    if (destination < 1 || destination > 6)
        throw std::runtime_error("Unhandled destination.");
    // Addressed to nobody reaches nobody.
    if ((destination == 3 || destination == 6) && packet.GetRecipients().empty())
        return;
    PWCollabPacket sent = ReadCollabPacket(WriteCollabPacket(packet));
    std::vector<std::uint64_t> recipients = packet.GetRecipients();
    sent.SetRecipients(std::move(recipients));
    mNetwork.Publish(mSessionId, sent);
}

bool FakeCollabClient::Connect(const PWCollabConnectionParams& connectionParams, StatusCallback statusCallback) {
    params = connectionParams;
    mStatusCallback = std::move(statusCallback);
    return true;
}

void FakeCollabClient::Disconnect() {
    if (const auto hook = std::exchange(onDisconnect, nullptr))
        hook();
    ++disconnects;
    mConnected = false;
    mNetwork.Leave(*this);
}

std::unique_ptr<PWCollabTimer> FakeCollabClient::CreateTimer() {
    // The controller owns the timer; the client keeps a way to end it.
    auto timer = std::make_shared<FakeCollabTimer>();
    mTimers.push_back(timer);
    struct Handle : PWCollabTimer {
        std::shared_ptr<FakeCollabTimer> timer;
        void Wait(PWTicks delay, std::function<void(bool)> done) override { timer->Wait(delay, std::move(done)); }
        void Cancel() override { timer->Cancel(); }
        ~Handle() override { timer->Cancel(); }
    };
    auto handle = std::make_unique<Handle>();
    handle->timer = std::move(timer);
    return handle;
}

std::vector<std::shared_ptr<FakeCollabTimer>> FakeCollabClient::GetWaitingTimers() const {
    std::vector<std::shared_ptr<FakeCollabTimer>> waiting;
    for (const auto& weak : mTimers)
        if (auto timer = weak.lock(); timer && timer->IsWaiting())
            waiting.push_back(std::move(timer));
    return waiting;
}

pw::io_service::PWPubSubStatus FakeCollabClient::Report(pw::io_service::PWPubSubStatus status) {
    if (status == pw::io_service::PWPubSubStatus::Joined) {
        mJoined = true;
        mConnected = true;
        mNetwork.Join(*this);
    }
    if (mStatusCallback)
        mStatusCallback(status);
    return status;
}

FakeCollabNetwork::FakeCollabNetwork() {
    PWCollabClientBase::SetMaker([this](PWCollabController* controller) { return MakeClient(controller); });
}

FakeCollabNetwork::~FakeCollabNetwork() {
    PWCollabClientBase::SetMaker({});
}

std::shared_ptr<PWCollabClientBase> FakeCollabNetwork::MakeClient(PWCollabController* controller) {
    const std::lock_guard lock(mMutex);
    auto client = std::make_shared<FakeCollabClient>(controller, *this, mNextId++);
    mClients.push_back(client);
    return client;
}

void FakeCollabNetwork::Join(FakeCollabClient& client) {
    const std::lock_guard lock(mMutex);
    mMembers.push_back(&client);
}

void FakeCollabNetwork::Leave(FakeCollabClient& client) {
    const std::lock_guard lock(mMutex);
    std::erase(mMembers, &client);
}

void FakeCollabNetwork::Publish(std::uint64_t sender, const PWCollabPacket& packet) {
    std::vector<FakeCollabClient*> receivers;
    {
        const std::lock_guard lock(mMutex);
        mPublications.push_back({sender, packet});
        const int destination = packet.GetDestination();
        for (FakeCollabClient* member : mMembers) {
            const std::uint64_t id = member->GetSessionId();
            const bool self = id == sender;
            const bool addressed = std::ranges::find(packet.GetRecipients(), id) != packet.GetRecipients().end();
            const bool receives = destination == 1 || destination == 4   ? true
                                  : destination == 2 || destination == 5 ? !self
                                                                         : addressed;
            if (receives)
                receivers.push_back(member);
        }
    }
    for (FakeCollabClient* receiver : receivers) {
        PWCollabPacket delivered = packet;
        delivered.SetSender(sender);
        delivered.SetRecipients({});
        receiver->CallController([&](PWCollabController& controller) { controller.OnPacketReceived(delivered); });
    }
}

FakeCollabClient& FakeCollabNetwork::ClientOf(const PWCollabController& controller) const {
    const std::lock_guard lock(mMutex);
    for (auto client = mClients.rbegin(); client != mClients.rend(); ++client)
        if ((*client)->GetController() == &controller)
            return **client;
    throw std::logic_error("no client");
}

std::vector<FakeCollabNetwork::Publication> FakeCollabNetwork::GetPublications() const {
    const std::lock_guard lock(mMutex);
    return mPublications;
}

std::vector<std::string> FakeCollabNetwork::GetNames(std::uint64_t sender) const {
    const std::lock_guard lock(mMutex);
    std::vector<std::string> names;
    for (const Publication& publication : mPublications)
        if (sender == 0 || publication.sender == sender)
            names.push_back(publication.packet.GetName());
    return names;
}

void FakeCollabNetwork::ClearPublications() {
    const std::lock_guard lock(mMutex);
    mPublications.clear();
}
