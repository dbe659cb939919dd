#include "collab/PWCollabController.h"

#include "collab/CollabDocumentNames.h"
#include "collab/PWCollabChatController.h"
#include "collab/PWCollabControllerDelegate.h"
#include "collab/PWCollabFactory.h"
#include "collab/PWCollabLog.h"
#include "collab/PWCollabMessages.h"
#include "core/PWScopedHandler.h"
#include "core/async/JoinOrDetach.h"
#include "core/async/PWAsync.h"
#include "core/errors/PWErrors.h"
#include "document/PWDocument.h"
#include "platform/dialogs/PWDialogFactory.h"
#include "platform/progress/PWProgressDialog.h"
#include "tables/keys/CollabStrings.h"
#include "xml/document/PWXMLDocumentFactory.h"

#include <algorithm>
#include <charconv>
#include <condition_variable>
#include <deque>
#include <iterator>
#include <optional>
#include <thread>
#include <unordered_set>
#include <utility>

namespace msg = collab::messages;
using pw::io_service::PWPubSubStatus;

/// The worker's wait for a turn of packets on the UI thread.
struct PWCollabWorkerHandoff {
    std::mutex mutex;
    std::condition_variable changed;
    bool done = false;
    /// How many of the turn's packets were dispatched, and whether dispatch was paused before the rest.
    std::size_t dispatched = 0;
    bool deferred = false;
    /// The worker's round is over: it waits no longer.
    bool abandoned = false;
};

namespace {

/// Ends the hand-off when the last copy of the posted item goes, whether it ran or the loop dropped it unrun.
struct HandoffCompletion {
    explicit HandoffCompletion(std::shared_ptr<PWCollabWorkerHandoff> handoff) : handoff(std::move(handoff)) {}
    HandoffCompletion(const HandoffCompletion&) = delete;
    HandoffCompletion& operator=(const HandoffCompletion&) = delete;
    ~HandoffCompletion() {
        const std::lock_guard lock(handoff->mutex);
        handoff->done = true;
        handoff->changed.notify_all();
    }
    std::shared_ptr<PWCollabWorkerHandoff> handoff;
};

/// As many packets as the UI thread takes in one turn: those that have arrived while it was busy are handled
/// together, and what they change is drawn once, yet the writer's own keys wait no longer than for a few of them.
constexpr std::size_t kMostPacketsPerTurn = 64;

bool IsRunningState(PWCollabController::SessionState state) {
    return static_cast<unsigned>(state) <= static_cast<unsigned>(PWCollabController::SessionState::Ending);
}

} // namespace

PWCollabController::PWCollabController() {
    mConnection = PWCollabFactory::GetConfiguredConnection();
    mClient = PWCollabClientBase::Make(this);
}

PWCollabController::~PWCollabController() {
    mIncoming.SetState(PWCollabPacketQueue::State::Stopped);
    // The client may outlive this, its connection still ending: from here on its threads find nothing to call.
    if (mClient)
        mClient->DetachController();
    if (mChat)
        mChat->DetachController();
    JoinWorker();
    if (mJoinTimer)
        mJoinTimer->Cancel();
    if (mClient)
        mClient->Disconnect();
}

std::shared_ptr<PWCollabClientBase> PWCollabController::GetClient() const {
    const std::lock_guard lock(mClientMutex);
    return mClient;
}

void PWCollabController::ReplaceClient() {
    auto client = PWCollabClientBase::Make(this);
    std::shared_ptr<PWCollabClientBase> replaced;
    {
        const std::lock_guard lock(mClientMutex);
        replaced = std::exchange(mClient, std::move(client));
    }
    // A replaced client's session has ended, though its connection may not have: it calls up no more.
    if (replaced)
        replaced->DetachController();
}

void PWCollabController::Send(const PWCollabPacket& packet) const {
    if (auto client = GetClient())
        client->Send(packet);
}

void PWCollabController::SendTo(const PWCollabPacket& packet, std::uint64_t recipient) const {
    PWCollabPacket addressed = packet;
    addressed.SetRecipients({recipient});
    Send(addressed);
}

// ---- Receiving

bool PWCollabController::OnPacketReceived(const PWCollabPacket& packet, PWCollabTopic topic) {
    // A packet that claims to stay inside its sender's process, or names no receivers at all, was made by no writer.
    if (!IsPeerDestination(packet.GetDestination())) {
        (void)Refuse(packet, "unknown destination " + std::to_string(packet.GetDestination()));
        return false;
    }
    // Only the service publishes on the broadcast topic, and only its broadcasts: a writer's "bcastMsg" in the room
    // would be shown as the service's, and a writer's packet on the broadcast topic reaches every room.
    const bool broadcast = packet.GetName() == msg::kBroadcastMessage;
    if (broadcast != (topic == PWCollabTopic::Broadcast)) {
        (void)Refuse(packet, broadcast ? "a broadcast of the service in the room" : "not a broadcast of the service");
        return false;
    }
    if (IsPresencePacket(packet)) {
        pw::RunGuarded([&] { Dispatch(packet); });
        return false;
    }
    const PWCollabPacketQueue::PushResult pushed = mIncoming.Push(packet);
    if (pushed == PWCollabPacketQueue::PushResult::Full) {
        // A peer that floods this writer's copy breaks the session as a malformed frame would: the connection
        // ends as for any protocol fault, and the writer is told that it was lost.
        collab::LogLine("too many packets wait to be handled; the last came from " +
                        std::to_string(packet.GetSender()));
        if (auto client = GetClient())
            client->EndForProtocolFault("the incoming packets outgrew their bound");
    }
    return pushed == PWCollabPacketQueue::PushResult::Queued;
}

bool PWCollabController::IsPresencePacket(const PWCollabPacket& packet) {
    static const std::unordered_set<std::string> presence = {msg::kBroadcast, msg::kHostBroadcast,
                                                             msg::kControlBroadcast, msg::kHere};
    const bool answer = presence.contains(packet.GetName());
    return mDelegate ? mDelegate->IsPresencePacket(*this, packet, answer) : answer;
}

void PWCollabController::StartWorker() {
    const std::lock_guard lock(mWorkerMutex);
    if (mWorkerRunning.fetch_or(1) == 1)
        return;
    // A worker of an earlier session, still on its way out, sees that its round has passed and takes nothing more.
    const std::uint64_t round = mIncoming.Restart();
    JoinWorkerLocked();
    mWorkerRunning = 1;
    mWorker = std::thread([this, round] { RunWorker(round); });
}

void PWCollabController::JoinWorker() {
    const std::lock_guard lock(mWorkerMutex);
    JoinWorkerLocked();
}

void PWCollabController::JoinWorkerLocked() {
    // The queue has stopped or moved on by now; a worker that checked it before that waits for the UI thread, and
    // is released here, so the join never waits for the UI thread itself.
    {
        const std::lock_guard lock(mHandoffMutex);
        if (mHandoff) {
            const std::lock_guard handoffLock(mHandoff->mutex);
            mHandoff->abandoned = true;
            mHandoff->changed.notify_all();
        }
    }
    pw::async::JoinOrDetach(mWorker);
}

PWCollabController::Handed PWCollabController::HandOn(std::uint64_t round, std::vector<PWCollabPacket> packets,
                                                      bool mayDefer, std::deque<PWCollabPacket>& deferred) {
    auto handoff = std::make_shared<PWCollabWorkerHandoff>();
    {
        const std::lock_guard lock(mHandoffMutex);
        mHandoff = handoff;
    }
    const PWScopedHandler forget([&] {
        const std::lock_guard lock(mHandoffMutex);
        mHandoff.reset();
    });
    // Looked at once the hand-off can be abandoned: a stop from now on releases the wait below.
    if (!mIncoming.IsCurrent(round))
        return Handed::Stopped;
    // The UI thread keeps its own hold on the packets: a worker that stops waiting goes on without them.
    const auto turn = std::make_shared<const std::vector<PWCollabPacket>>(std::move(packets));
    auto completion = std::make_shared<HandoffCompletion>(handoff);
    pw::async::RunOnMainThreadAsync([weak = weak_from_this(), round, turn, mayDefer, completion] {
        const auto self = weak.lock();
        if (!self)
            return;
        const std::size_t dispatched = self->DispatchTurn(round, *turn, mayDefer);
        const std::lock_guard lock(completion->handoff->mutex);
        completion->handoff->dispatched = dispatched;
        completion->handoff->deferred =
            dispatched < turn->size() && mayDefer && self->mIncoming.GetState() == PWCollabPacketQueue::State::Paused;
    });
    completion.reset();
    std::unique_lock lock(handoff->mutex);
    handoff->changed.wait(lock, [&] { return handoff->done || handoff->abandoned; });
    if (!handoff->done)
        return Handed::Stopped;
    if (!handoff->deferred)
        return Handed::Dispatched;
    for (std::size_t index = handoff->dispatched; index < turn->size(); ++index)
        deferred.push_back((*turn)[index]);
    return Handed::Deferred;
}

std::size_t PWCollabController::DispatchTurn(std::uint64_t round, const std::vector<PWCollabPacket>& packets,
                                             bool mayDefer) {
    // Another writer's commands that arrive together change the script one after another, and it is laid out and
    // drawn once, after the last of them.
    std::optional<PWScopedHandler> drawing;
    std::size_t dispatched = 0;
    for (const PWCollabPacket& packet : packets) {
        // A packet of a session that has ended reaches no other.
        if (!mIncoming.IsCurrent(round))
            break;
        if (mayDefer && mIncoming.GetState() == PWCollabPacketQueue::State::Paused)
            break;
        if (packet.GetName() != msg::kCommand)
            drawing.reset();
        else if (!drawing && mDelegate)
            drawing.emplace(mDelegate->HoldDrawing(*this));
        // A packet that fails is dropped alone, as it was when each had a turn of its own.
        (void)pw::RunGuarded([&] { Dispatch(packet); });
        ++dispatched;
        if (mayDefer && !IsRunningState(GetState()))
            break;
    }
    return dispatched;
}

void PWCollabController::RunWorker(std::uint64_t round) {
    // Packets that reached the UI thread while dispatch was paused; they go first once it resumes.
    std::deque<PWCollabPacket> deferred;
    try {
        for (;;) {
            // Asked before the pop, so that no packet is taken only to be dropped.
            if (!GetClient())
                break;
            PWCollabPacket packet;
            const auto popped = mIncoming.Pop(packet, round, !deferred.empty());
            if (popped == PWCollabPacketQueue::PopResult::Stopped)
                break;
            const bool took = popped == PWCollabPacketQueue::PopResult::Popped;
            // The deferred ones go as soon as dispatch runs again, whether or not another packet came meanwhile.
            if ((took || mIncoming.GetState() == PWCollabPacketQueue::State::Running) &&
                !HandOnDeferred(round, deferred))
                break;
            if (took) {
                std::vector<PWCollabPacket> turn;
                turn.push_back(std::move(packet));
                mIncoming.TakeWaiting(turn, round, kMostPacketsPerTurn - 1);
                if (HandOn(round, std::move(turn), true, deferred) == Handed::Stopped)
                    break;
            }
            if (!IsRunningState(GetState()))
                break;
        }
    } catch (const std::exception& error) {
        collab::LogLine("the packet worker stopped: " + pw::DescribeException(error));
    }
    mWorkerRunning = 0;
}

bool PWCollabController::HandOnDeferred(std::uint64_t round, std::deque<PWCollabPacket>& deferred) {
    while (!deferred.empty()) {
        const std::size_t count = std::min(deferred.size(), kMostPacketsPerTurn);
        std::vector<PWCollabPacket> turn(
            std::make_move_iterator(deferred.begin()),
            std::make_move_iterator(deferred.begin() + static_cast<std::ptrdiff_t>(count)));
        deferred.erase(deferred.begin(), deferred.begin() + static_cast<std::ptrdiff_t>(count));
        if (HandOn(round, std::move(turn), false, deferred) == Handed::Stopped)
            return false;
    }
    return true;
}

void PWCollabController::StopWorker() {
    mIncoming.SetState(PWCollabPacketQueue::State::Stopped);
    JoinWorker();
    if (auto client = GetClient())
        client->Disconnect();
}

void PWCollabController::PauseDispatch() {
    mIncoming.SetState(PWCollabPacketQueue::State::Paused);
}

void PWCollabController::ResumeDispatch() {
    mIncoming.SetState(PWCollabPacketQueue::State::Running);
}

bool PWCollabController::Dispatch(const PWCollabPacket& packet) {
    std::call_once(mHandlersOnce, [this] { BuildHandlerTables(); });
    // A packet that cannot be read, or that its handler cannot use, is dropped alone: the session goes on.
    try {
        const std::string& name = packet.GetName();
        if (const auto found = mImmediateHandlers.find(name); found != mImmediateHandlers.end())
            return found->second(packet);
        if (!mAdmitted && name != msg::kWelcome)
            return true;
        if (const auto found = mSessionHandlers.find(name); found != mSessionHandlers.end())
            if (!found->second(packet, kSharedDocument))
                return false;
        if (name == msg::kCancelJoin)
            return true;
        if (GetSharedDocument() != nullptr) {
            if (const auto found = mDocumentHandlers.find(name); found != mDocumentHandlers.end())
                found->second(packet, kSharedDocument);
        } else if (name == msg::kDocumentTitle && mHeldFromUnknown.contains(msg::kFile)) {
            // The title that follows a script held for its sender waits with it.
            (void)HoldUntilSenderKnown(packet);
        }
        static const std::unordered_set<std::string> changesWriters = {
            msg::kUserAdd,        msg::kUserUpdate,    msg::kUserLost,  msg::kControlChange,
            msg::kControlRequest, msg::kDocumentTitle, msg::kDisconnect};
        if (mChat && changesWriters.contains(name))
            RefreshChatParticipants();
        return true;
    } catch (const std::exception& error) {
        collab::LogLine("dropped \"" + packet.GetName() + "\" from " + std::to_string(packet.GetSender()) + ": " +
                        pw::DescribeException(error));
        return true;
    }
}

// ---- Sending

bool PWCollabController::HoldsControlFromAnyThread() const {
    const auto client = GetClient();
    return !client || !mHasSharedEntry || mSharedEditorId.load() == client->GetSessionId();
}

void PWCollabController::HandlePacket(const PWCollabPacket& packet) {
    try {
        if (mDelegate)
            mDelegate->WillSendPacket(*this, packet);
        const std::string& name = packet.GetName();
        if (name == msg::kSessionStart && GetSharedDocument() != nullptr && HoldsControlOfShared()) {
            ShareDocument(packet);
        } else if (name == msg::kRoomName) {
            if (mChat)
                pw::async::RunOnMainThreadAsync([chat = mChat, packet] { chat->HandlePacket(packet); });
        } else if (name == msg::kDisconnect) {
            collab::PayloadReader payload(packet.GetPayload());
            (void)payload.Read<std::string>();
            EndSession(payload.Read<bool>() ? 1 : 0, false);
        } else if (name == msg::kControlRequest) {
            if (HoldsControlOfShared())
                return;
            if (mDelegate)
                mDelegate->WillRequestControl(*this);
            if (mRequestPermission.exchange(false))
                Send(packet);
        } else if (name == msg::kBroadcast) {
            if (mHosting)
                Send(PWCollabPacket(msg::kHostBroadcast, packet.GetDestination()));
            if (HoldsControlFromAnyThread())
                Send(PWCollabPacket(msg::kControlBroadcast, packet.GetDestination()));
        } else if (name == msg::kHere) {
            if (mHasSharedEntry)
                SendTo(packet, mSharedHostId);
        } else {
            if (mDelegate && name == msg::kChat)
                mDelegate->WillSendChat(*this);
            else if (mDelegate && name == msg::kStatus)
                mDelegate->WillSendStatus(*this);
            Send(packet);
        }
    } catch (const std::exception& error) {
        collab::LogLine("could not send \"" + packet.GetName() + "\": " + pw::DescribeException(error));
    }
}

std::size_t PWCollabController::GetMaxPacketSize() const {
    // The publication that carries a packet adds its request id, options and topic to it.
    constexpr std::size_t kPublicationAllowance = 1024;
    const auto client = GetClient();
    const std::size_t server = client ? client->GetServerMaxLength() : 0;
    if (server == 0)
        return kMaxCollabPacketSize;
    return std::min(kMaxCollabPacketSize, server > kPublicationAllowance ? server - kPublicationAllowance : 0);
}

void PWCollabController::ShareDocument(const PWCollabPacket& request) {
    PWDocument* document = GetSharedDocument();
    if (mDelegate)
        mDelegate->WillShareDocument(*this);

    std::uint64_t recipient = 0;
    const std::string& digits = request.GetPayload();
    std::from_chars(digits.data(), digits.data() + digits.size(), recipient);
    auto addressed = [recipient](const char* name, std::string payload) {
        PWCollabPacket packet(name, payload,
                              recipient != 0 ? PWCollabDestination::Recipients : PWCollabDestination::Others);
        if (recipient != 0)
            packet.SetRecipients({recipient});
        return packet;
    };

    const auto writer = PWXMLDocumentFactory::GetInstance()->CreateWriterFor(*document);
    if (!writer)
        return;
    std::string text = writer->Serialize();
    const PWCollabPacket file = addressed(msg::kFile, std::move(text));
    if (WriteCollabPacket(file).size() > GetMaxPacketSize()) {
        collab::LogLine("the script is too large to share");
        pw::async::RunOnMainThreadAsync([] { PWDialogFactory::Message(collab::texts::kTooLargeToShare); });
        return;
    }
    HandlePacket(file);

    if (mChat)
        mChat->SetTitle(collab::GetDisplayName(*document));
    std::string title;
    if (const std::string file = document->GetFileSpec().GetFileName(); !file.empty()) {
        title = collab::StripExtension(file);
    } else {
        title = document->GetTitle();
        document->SetTitle(title);
        MarkEditor(GetOwnName());
        RefreshChatParticipants();
    }
    HandlePacket(addressed(msg::kDocumentTitle, collab::EncodeTexts({title, GetOwnName()})));

    if (mDelegate)
        mDelegate->DidSendDocument(*this, recipient);
    mDocumentReceived = true;
    if (mChat)
        mChat->RedrawParticipants();
    mHostChosen = false;
}

void PWCollabController::SetDelegate(std::unique_ptr<PWCollabControllerDelegate>& delegate) {
    mDelegate.swap(delegate);
}

void PWCollabController::RefreshChatParticipants() {
    if (mChat)
        mChat->RefreshParticipants();
}

// ---- The shared documents' delegate

void PWCollabController::TitleChanged(PWDocument& /*document*/, const std::string& title) {
    if (!HoldsControlOfShared())
        return;
    const std::string stripped = collab::StripExtension(title);
    Send(PWCollabPacket(msg::kDocumentTitle, collab::EncodeTexts({stripped, GetOwnName()}),
                        PWCollabDestination::Others));
    if (mChat)
        mChat->SetTitle(stripped);
}

bool PWCollabController::AllowsDocumentAction(const PWDocument& /*document*/) {
    if (FindParticipant(kSharedDocument) == nullptr)
        return true;
    if (mDelegate && !mDelegate->CanSendEdits(*this))
        return false;
    if (mDelegate && mChat)
        return mChat->ConfirmLeave();
    return true;
}

bool PWCollabController::MayEditDocument(const PWDocument& /*document*/) {
    return HoldsControlOfShared();
}

// ---- The send batch

bool PWCollabSendBatch::Begin() {
    ++mDepth;
    return true;
}

bool PWCollabSendBatch::Add(const PWCollabPacket& packet) {
    if (mDepth < 1)
        return false;
    mPackets.push_back(packet);
    return true;
}

bool PWCollabSendBatch::End() {
    if (mDepth < 1)
        return false;
    if (--mDepth > 0)
        return true;
    return Flush();
}

bool PWCollabSendBatch::Flush() {
    if (mController == nullptr)
        return false;
    std::list<PWCollabPacket> packets = std::move(mPackets);
    mPackets.clear();
    for (const PWCollabPacket& packet : packets)
        mController->HandlePacket(packet);
    return true;
}
