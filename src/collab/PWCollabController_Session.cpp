#include "collab/CollabDocumentNames.h"
#include "collab/PWCollabChatController.h"
#include "collab/PWCollabController.h"
#include "collab/PWCollabControllerDelegate.h"
#include "collab/PWCollabFactory.h"
#include "collab/PWCollabLog.h"
#include "collab/PWCollabMessages.h"
#include "collab/PWCollabPalette.h"
#include "core/PWScopedHandler.h"
#include "core/async/PWAsync.h"
#include "core/errors/PWErrors.h"
#include "core/messaging/PWNotificationCenter.h"
#include "platform/dialogs/PWDialogFactory.h"
#include "platform/progress/PWProgressDialog.h"
#include "tables/keys/CollabStrings.h"

#include <ctime>
#include <stdexcept>

namespace msg = collab::messages;
using pw::io_service::PWPubSubStatus;

namespace notifications {
inline constexpr char kCollabSessionStarted[] = "collab session started";
inline constexpr char kCollaborationButtonDefault[] = "Collaboration Button Default";
} // namespace notifications

namespace {

/// Puts the texts in place of the "%s" marks, in order.
std::string FormatTexts(std::string text, std::initializer_list<std::string> values) {
    std::size_t at = 0;
    for (const std::string& value : values) {
        at = text.find("%s", at);
        if (at == std::string::npos)
            break;
        text.replace(at, 2, value);
        at += value.size();
    }
    return text;
}

/// The local time that many seconds from now, as asctime() writes it, without its line end.
std::string DescribeTimeFromNow(int seconds) {
    const std::time_t when = std::time(nullptr) + seconds;
    std::tm local{};
    localtime_r(&when, &local);
    char buffer[64] = {};
    std::strftime(buffer, sizeof buffer, "%a %b %e %H:%M:%S %Y", &local);
    return buffer;
}

} // namespace

bool PWCollabController::IsInSession() const {
    return static_cast<unsigned>(GetState()) <= static_cast<unsigned>(SessionState::Ending);
}

std::string PWCollabController::GetVersionString() const {
    const PWCollabFactory* factory = PWCollabFactory::GetInstance();
    return factory != nullptr ? factory->GetVersionString() : std::string();
}

bool PWCollabController::IsCompatibleVersion(const std::string& version) {
    if (mDelegate)
        return mDelegate->IsCompatibleVersion(*this, version);
    return version == GetVersionString();
}

void PWCollabController::ShowVersionMismatch(const std::string& hostVersion, const std::string& guestVersion) {
    // One of the versions came from another writer, and a question of megabytes would take long to lay out.
    const auto shown = [](const std::string& version) { return collab::CutToShow(version, kMaxShownVersionBytes); };
    PWMessageRequest request;
    request.text = FormatTexts(strings::kCollabVersionMismatch.GetString(),
                               {shown(hostVersion), shown(guestVersion), strings::kCollabCheckForUpdates.GetString()});
    request.choices = DialogChoices::OKCancel;
    request.type = kWarningDialogType;
    request.defaultLabel = strings::kCollabCheckForUpdates.GetString();
    request.cancelLabel = strings::kCollabCancel.GetString();
    if (PWDialogFactory::Message(request) == DialogResponse::OK && mDelegate)
        mDelegate->CheckForUpdates(*this);
}

// ---- Preparing

bool PWCollabController::RunSessionDialog(const std::function<void(std::shared_ptr<PWDocument>&)>& onHost) {
    ResetSession();
    PWCollabFactory* factory = PWCollabFactory::GetInstance();
    if (factory == nullptr)
        return false;
    PWCollabSessionParameters parameters;
    parameters.connection = mConnection;
    parameters.userName = GetOwnName();
    parameters.sessionId = GetRoomId();
    factory->GetSessionParameters(parameters);

    using Mode = PWCollabSessionParameters::Mode;
    if (parameters.mode == Mode::Host) {
        RefreshOwnUser(parameters.userName);
        if (onHost)
            onHost(parameters.script);
        mHosting = true;
        mHostChosen = true;
    } else if (parameters.mode == Mode::Join) {
        RefreshOwnUser(parameters.userName);
        if (!parameters.sessionId.empty())
            SetRoomId(parameters.sessionId);
        mHosting = false;
        mHostChosen = false;
    } else {
        mHosting = false;
        mChat.reset();
        return false;
    }
    mConnection = std::move(parameters.connection);
    if (mChat)
        mChat->ShowDialog(!mHostChosen, parameters.sessionId);
    return true;
}

bool PWCollabController::PrepareJoin(const std::string& roomId, const std::string& userName) {
    ResetSession();
    SetRoomId(roomId);
    // A link names the room; the writer goes by the name of this installation unless it names one too.
    RefreshOwnUser(userName.empty() ? PWWriter::GetCurrentWriter().GetName() : userName);
    if (!mHosting && roomId.empty())
        return false;
    if (mChat)
        mChat->ShowDialog(!mHostChosen, roomId);
    return true;
}

// ---- Starting

bool PWCollabController::StartSession(PWCollabSessionStart start) {
    if (GetState() != SessionState::Idle || mLeaving)
        throw std::runtime_error(collab::texts::kSessionInProgress);
    const auto client = GetClient();
    if (!client) {
        FailToStart(nullptr);
        return false;
    }
    const std::uint64_t session = ++mSession;
    mWorkerRunning = 0;
    StartWorker();
    mState = SessionState::Starting;
    mHostChosen = start.host;
    mHosting = start.host;
    mDocumentReceived = false;
    mDocumentOpening = false;
    if (GetOwnName().empty())
        RefreshOwnUser(PWWriter::GetCurrentWriter().GetName());

    using Kind = PWCollabControllerDelegate::StartKind;
    const int kind = (start.rejoin ? 2 : 0) + (mHostChosen ? 0 : 1);
    if (mDelegate)
        mDelegate->SessionDidStart(*this, start.tag, start.document, static_cast<Kind>(kind));

    pw::async::RunOnMainThreadAsync([weak = weak_from_this(), session] {
        if (auto self = weak.lock(); self && self->IsCurrentSession(session) && self->IsInSession())
            self->mWaitDialog = PWDialogFactory::Get().CreateIndeterminateProgressDialogEx(
                collab::texts::kConnectingTitle, collab::texts::kConnectingMessage, {});
    });
    // A connection that outlives its session may still report its end, once another session has begun.
    client->Connect(mConnection, [weak = weak_from_this(), start, session](PWPubSubStatus& status) {
        if (auto self = weak.lock(); self && self->IsCurrentSession(session))
            self->OnStatusChanged(session, start, status);
    });
    return GetState() == SessionState::InSession;
}

void PWCollabController::FailToStart(const char* text) {
    if (mDelegate)
        mDelegate->AttachSharedDocument(*this, false);
    PWDialogFactory::Message(text != nullptr ? std::string(text) : strings::kCollabStartFailed.GetString());
    LeaveSession();
}

void PWCollabController::LeaveSession() {
    if (mChat)
        mChat->Leave();
    else
        EndSession(0, false);
}

// ---- The client's statuses, on its threads

void PWCollabController::OnStatusChanged(std::uint64_t session, const PWCollabSessionStart& start,
                                         PWPubSubStatus& status) {
    pw::async::RunOnMainThreadAsync([weak = weak_from_this(), session] {
        if (auto self = weak.lock(); self && self->IsCurrentSession(session))
            self->mWaitDialog.reset();
    });
    if (mHosting && (!start.document || start.document->IsClosing()) && status != PWPubSubStatus::Left &&
        status != PWPubSubStatus::ConnectFailed)
        status = PWPubSubStatus::ConnectFailed;

    if (status == PWPubSubStatus::Joined) {
        // The writers and documents belong to the UI thread; the client's thread does not wait for it.
        pw::async::RunOnMainThreadAsync([weak = weak_from_this(), session, start, hosting = mHosting.load()] {
            if (auto self = weak.lock(); self && self->IsCurrentSession(session) && self->IsInSession())
                hosting ? self->OnHostJoined(start) : self->OnGuestJoined(start);
        });
        mState = SessionState::InSession;
    } else if (status == PWPubSubStatus::PingLost) {
        const auto client = GetClient();
        const bool hostSilent = !client || client->IsHostSilent();
        const bool controlSilent = !client || client->IsControlSilent();
        if (!(hostSilent && controlSilent)) {
            if (!mHosting) {
                if (!hostSilent)
                    return;
                status = PWPubSubStatus::EndSession;
            } else if (!hostSilent) {
                // The host is fine: it is the writer holding control who fell silent.
                if (mHasSharedEntry && client)
                    client->Send(PWCollabPacket(msg::kUserLost, collab::EncodeId(mSharedEditorId),
                                                PWCollabDestination::Everyone));
                status = PWPubSubStatus::KeepSession;
                return;
            }
        }
    }
    if (start.onStatus)
        start.onStatus();

    // The answer may wait for the writer, so it is not given on the client's thread.
    mStatusThread.Dispatch([weak = weak_from_this(), session, start, copy = status]() mutable {
        const auto self = weak.lock();
        if (!self || !self->IsCurrentSession(session))
            return;
        Reconnection reconnection;
        try {
            reconnection = self->HandleStatus(session, 0, copy);
        } catch (const std::exception& error) {
            collab::LogLine(std::string("status handling failed: ") + error.what());
        }
        if (!reconnection.roomId.empty())
            self->Reconnect(std::move(start), reconnection);
    });
}

void PWCollabController::OnHostJoined(const PWCollabSessionStart& start) {
    const auto client = GetClient();
    if (!client)
        return;
    mAdmitted = true;
    const std::uint64_t self = client->GetSessionId();
    SetDocumentEntry(kSharedDocument, {start.document, start.tag, self, self, self});
    std::vector<PWWriter> writers = start.document ? start.document->GetWriterManager().GetWriters()
                                                   : std::vector<PWWriter>();
    if (writers.empty())
        writers.push_back(PWWriter::GetCurrentWriter());
    PWCollabPacket welcome(msg::kWelcome,
                           collab::EncodeWelcome(GetVersionString(), GetOwnName(), collab::kHostColor, writers),
                           PWCollabDestination::Recipients);
    welcome.SetRecipients({self});
    welcome.SetSender(self);
    Dispatch(welcome);
    SetEditor(kSharedDocument, self);
    client->InstallHostPing();

    if (!mChat)
        return;
    PWDocument* document = GetSharedDocument();
    if (document == nullptr || document->IsClosing()) {
        EndSession(1, true);
        return;
    }
    mChat->SetTitle(collab::GetDisplayName(*document));
    mChat->SessionDidStart();
}

void PWCollabController::OnGuestJoined(const PWCollabSessionStart& start) {
    const auto client = GetClient();
    if (!client)
        return;
    SetDocumentEntry(kSharedDocument, {start.document, start.tag, 0, 0, 0});
    client->Send(PWCollabPacket(start.rejoin ? msg::kRejoinRequest : msg::kJoinRequest,
                                collab::EncodeTexts({GetVersionString(), GetOwnName()}),
                                PWCollabDestination::Everyone));
    mAdmitted = false;
    StartAdmissionWait();
}

void PWCollabController::StartAdmissionWait() {
    const auto client = GetClient();
    if (!client)
        return;
    mWaitDialog = PWDialogFactory::Get().CreateIndeterminateProgressDialogEx(
        collab::texts::kConnectingTitle, collab::texts::kWaitingForHost, [weak = weak_from_this()] {
            if (auto self = weak.lock()) {
                const SessionState previous = self->mState.exchange(SessionState::JoinCancelled);
                self->EndSession(static_cast<int>(previous), false);
            }
        });
    mJoinTimer = client->CreateTimer();
    if (!mJoinTimer)
        return;
    // A wait that runs out as the writer gives up answers after the end, perhaps once another join waits.
    mJoinTimer->Wait(kAnswerSeconds * PWClock::kTicksPerSecond,
                     [weak = weak_from_this(), session = mSession.load()](bool expired) {
                         if (!expired)
                             return; // the answer came first and ended the wait
                         pw::async::RunOnMainThreadAsync([weak, session] {
                             if (auto self = weak.lock(); self && self->IsCurrentSession(session))
                                 self->OnJoinAnswer(false);
                         });
                     });
}

void PWCollabController::OnJoinAnswer(bool accepted) {
    if (!mJoinTimer)
        return;
    mJoinTimer->Cancel();
    mJoinTimer.reset();
    mWaitDialog.reset();

    const SessionState state = GetState();
    if (state == SessionState::Refused || state == SessionState::VersionMismatch) {
        mAdmitted = false;
        if (state == SessionState::Refused)
            PWDialogFactory::Message(collab::texts::kHostDenied);
        else
            ShowVersionMismatch(mPeerVersion, GetVersionString());
        LeaveSession();
    } else if (accepted) {
        mAdmitted = true;
        if (const auto client = GetClient())
            client->InstallParticipantPing();
        if (mChat)
            mChat->SessionDidStart();
    } else {
        mAdmitted = false;
        FailToStart(collab::texts::kJoinFailed);
    }
}

// ---- Answering the statuses, on the status thread

PWCollabController::Reconnection PWCollabController::HandleStatus(std::uint64_t session, int reason,
                                                                  PWPubSubStatus status) {
    auto onUI = [weak = weak_from_this(), session](auto work) {
        pw::async::RunOnMainThreadAsync([weak, session, work] {
            if (auto self = weak.lock(); self && self->IsCurrentSession(session))
                work(*self);
        });
    };
    switch (status) {
    case PWPubSubStatus::TransportConnected:
        return {};
    case PWPubSubStatus::Left:
        // Our own leave ends so too, once the session is ending or over; in a running session it is the router that
        // said goodbye, and the session is over here as well.
        return AskToReconnect(session, {}, true);
    case PWPubSubStatus::Joined:
        onUI([](PWCollabController& self) {
            pw::Notifications().PostGenericNotification(notifications::kCollabSessionStarted, nullptr);
            if (self.mDelegate)
                self.mDelegate->AttachSharedDocument(self, true);
        });
        return {};
    case PWPubSubStatus::ConnectFailed:
    case PWPubSubStatus::JoinFailed:
    case PWPubSubStatus::SubscribeFailed:
    case PWPubSubStatus::SendFailed:
        onUI([](PWCollabController& self) {
            if (self.IsInSession())
                self.FailToStart(nullptr);
        });
        return {};
    case PWPubSubStatus::PingLost:
        if (mDelegate)
            mDelegate->SessionLost(*this);
        return AskToReconnect(session);
    case PWPubSubStatus::InactivityCheck:
        if (mDelegate)
            mDelegate->SessionTimedOut(*this);
        return AskIfStillWorking(session);
    case PWPubSubStatus::JoinRefused:
        onUI([](PWCollabController& self) { self.FailToStart(collab::texts::kJoinFailed); });
        return {};
    case PWPubSubStatus::ProtocolError:
    case PWPubSubStatus::LoopError: {
        if (IsCurrentSession(session))
            mState = SessionState::ConnectionLost;
        // Ending the session replaces the client, and the room with it: Reconnect goes back to the room noted first.
        std::optional<Reconnection> ended;
        pw::async::RunOnMainThread([&] {
            if (!IsCurrentSession(session))
                return;
            ended = NoteReconnection();
            EndSession(reason, false);
        });
        return AskToReconnect(session, std::move(ended));
    }
    case PWPubSubStatus::EndSession:
        if (IsCurrentSession(session))
            mState = SessionState::ConnectionLost;
        onUI([](PWCollabController& self) { self.EndSession(1, false); });
        return {};
    default:
        collab::LogLine("Unhandled status: " + std::to_string(static_cast<int>(status)));
        return {};
    }
}

PWCollabController::Reconnection
PWCollabController::AskToReconnect(std::uint64_t session, std::optional<Reconnection> ended, bool onlyWhileRunning) {
    Reconnection reconnection;
    pw::async::RunOnMainThread([&] {
        if (!IsCurrentSession(session))
            return;
        if (onlyWhileRunning) {
            const SessionState state = GetState();
            if (state != SessionState::Starting && state != SessionState::InSession)
                return;
            if (mDelegate)
                mDelegate->SessionLost(*this);
        }
        pw::RunGuarded([&] {
            mState = SessionState::ConnectionLost;
            const Reconnection noted = ended ? *ended : NoteReconnection();
            StopWorker();
            const DialogResponse answer = PWDialogFactory::Message(
                strings::kCollabConnectionLost.GetString(), {}, DialogChoices::YesNo, kQuestionDialogType);
            LeaveSession();
            if (answer == DialogResponse::Yes)
                reconnection = noted;
        });
    });
    return reconnection;
}

PWCollabController::Reconnection PWCollabController::AskIfStillWorking(std::uint64_t session) {
    bool keepWorking = false;
    bool current = true;
    pw::async::RunOnMainThread([&] {
        current = IsCurrentSession(session);
        if (!current)
            return;
        pw::RunGuarded([&] {
            std::string text = collab::texts::kStillWorking;
            text.replace(text.find("%d"), 2, std::to_string(kAnswerSeconds));
            text = FormatTexts(text, {DescribeTimeFromNow(kAnswerSeconds)});
            // The question closes itself when the countdown runs out, and only itself: not a message that opened
            // over it, nor the question that follows it. A countdown that runs out as the writer answers is
            // already on its way on the timer's thread, which stopping it does not wait for: what it dismisses
            // outlives this question.
            const auto dismissal = std::make_shared<PWMessageDismissal>();
            const auto client = GetClient();
            std::unique_ptr<PWCollabTimer> countdown = client ? client->CreateTimer() : nullptr;
            if (countdown)
                countdown->Wait(kAnswerSeconds * PWClock::kTicksPerSecond, [dismissal](bool ranOut) {
                    if (ranOut)
                        PWDialogFactory::StopModal(*dismissal);
                });
            PWMessageRequest request;
            request.text = text;
            request.type = kQuestionDialogType;
            request.defaultLabel = collab::texts::kKeepWorking;
            request.dismissal = dismissal;
            const DialogResponse answer = PWDialogFactory::Message(request);
            countdown.reset();
            keepWorking = answer == DialogResponse::OK && !dismissal->IsDismissed();
        });
    });
    if (!current)
        return {};
    if (!keepWorking)
        return AskToReconnect(session);
    if (mDelegate)
        mDelegate->SessionTimeOutContinued(*this);
    pw::async::RunOnMainThread([&] {
        if (IsCurrentSession(session))
            HandlePacket(PWCollabPacket(msg::kVersionAnswer, GetVersionString(), PWCollabDestination::Others));
    });
    return {};
}

PWCollabController::Reconnection PWCollabController::NoteReconnection() const {
    Reconnection noted{GetRoomId(), GetOwnName(), {}};
    if (const auto shared = mDocuments.find(kSharedDocument); shared != mDocuments.end())
        noted.script = shared->second.document;
    return noted;
}

void PWCollabController::Reconnect(PWCollabSessionStart start, const Reconnection& reconnection) {
    if (mDelegate)
        mDelegate->SessionReconnected(*this);
    pw::async::RunOnMainThreadAsync([weak = weak_from_this(), start = std::move(start), reconnection]() mutable {
        const auto self = weak.lock();
        if (!self || self->GetState() != SessionState::Idle)
            return;
        self->SetRoomId(reconnection.roomId);
        self->RefreshOwnUser(reconnection.name);
        if (self->mChat)
            self->mChat->ShowDialog(!start.host, reconnection.roomId);
        // The host's script comes again in place of the guest's copy, which holds nothing that the host's lacks (a
        // guest's edit is applied only as the host sends it back): in a second window the stale copy stayed beside it.
        if (!start.host)
            if (std::shared_ptr<PWDocument> script = reconnection.script.lock())
                start.document = std::move(script);
        start.rejoin = true;
        pw::RunGuarded([&] { self->StartSession(std::move(start)); });
    });
}

// ---- Ending

void PWCollabController::DisconnectClient(const std::shared_ptr<PWCollabClientBase>& client) {
    if (!client)
        return;
    // The orderly leave may take seconds; the window goes on painting meanwhile.
    if (pw::async::IsMainThread())
        pw::async::RunMainLoopWhile([&](std::atomic<bool>& done) {
            client->Disconnect();
            done = true;
        });
    else
        client->Disconnect();
}

void PWCollabController::EndSession(int reason, bool connectionLost) {
    if (connectionLost)
        mState = SessionState::ConnectionLost;
    const SessionState state = GetState();
    if (state == SessionState::Ending || state == SessionState::Idle) {
        ResetSession();
        return;
    }
    const bool lost = static_cast<int>(state) < 0;
    mState = SessionState::Ending;
    if (mDelegate)
        mDelegate->SessionWillEnd(*this, reason, lost);
    if (mJoinTimer)
        mJoinTimer->Cancel();
    mJoinTimer.reset();
    mWaitDialog.reset();

    if (!lost) {
        const std::string name = GetOwnName();
        if (state == SessionState::JoinCancelled) {
            Send(PWCollabPacket(msg::kCancelJoin, collab::EncodeTexts({name}), PWCollabDestination::Others));
        } else {
            for (const auto& [number, entry] : mDocuments) {
                if (IsHostOf(number) || !HoldsControl(number))
                    continue;
                if (mChat)
                    mChat->Refresh(false);
                Send(PWCollabPacket(msg::kControlRelease, collab::EncodeFlag(false), PWCollabDestination::Others));
            }
            Send(PWCollabPacket(msg::kDisconnect, collab::EncodeNameAndFlag(name, IsHostOf(kSharedDocument)),
                                PWCollabDestination::Others));
            Send(PWCollabPacket(msg::kStatus, collab::EncodeTexts({name, msg::kDisconnect}),
                                PWCollabDestination::Others));
        }
    }

    mState = SessionState::Idle;
    mIncoming.SetState(PWCollabPacketQueue::State::Stopped);
    // The session's worker ends with it, so that the next session's has the queue to itself.
    JoinWorker();
    // The window goes on working while the client leaves. A session asked for then is refused: it would take this
    // client, and the steps below would end it. A status of this one's connection that came meanwhile is over.
    {
        mLeaving = true;
        const PWScopedHandler left([this] { mLeaving = false; });
        DisconnectClient(GetClient());
    }
    mState = SessionState::Idle;
    mHostChosen = false;
    if (mChat)
        mChat->CloseDialog();
    mChat.reset();
    ReplaceClient();
    for (const auto& [number, entry] : mDocuments)
        if (const auto document = entry.document.lock())
            document->SetDocumentDelegate(nullptr);
    ResetSession();
    mAdmitted = false;
    mHosting = false;
    mPeerVersion.clear();
    pw::async::RunOnMainThreadAsync([] {
        pw::Notifications().PostGenericNotification(notifications::kCollabSessionStarted, nullptr);
        pw::Notifications().PostGenericNotification(notifications::kCollaborationButtonDefault, nullptr);
    });
    if (mDelegate)
        mDelegate->SessionDidEnd(*this);
}

void PWCollabController::ResetSession() {
    mDocuments.clear();
    PublishSharedEntry();
    mUsers.clear();
    mUsers.rehash(8);
    mFormerWriterIds.clear();
    // Admission is for one session: a writer let into the last one is asked again in the next.
    mAdmittedWriters.clear();
    mHeldFromUnknown.clear();
    if (mChat)
        mChat->CloseDialog();
    mChat = std::make_shared<PWCollabChatController>(this, GetOwnName());
    mChat->CreateDialog();
}
