#pragma once

#include "collab/PWCollabClientBase.h"
#include "collab/PWCollabPacketHandler.h"
#include "collab/PWCollabPacketQueue.h"
#include "collab/PWCollabSendBatch.h"
#include "collab/PWCollabTopic.h"
#include "collab/PWCollabTypes.h"
#include "core/async/SerialWorker.h"
#include "document/PWDocumentDelegate.h"
#include "text/writers/PWWriter.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

class PWCollabChatController;
class PWCollabControllerDelegate;
class PWIndeterminateProgressDlg;
struct PWCollabWorkerHandoff;

/// Runs the collaboration sessions of the process, one at a time: their start and end, the writers and shared
/// documents, and the packets both ways. Outgoing packets pass HandlePacket(); received ones come through
/// OnPacketReceived() and a worker thread to the UI thread, where the handlers run one at a time in arrival order.
/// Writers, documents and handlers belong to the UI thread; what the client's threads read is kept in atomics.
class PWCollabController : public PWCollabPacketHandler,
                           public PWDocumentDelegate,
                           public std::enable_shared_from_this<PWCollabController> {
public:
    enum class SessionState : int {
        VersionMismatch = -3,
        Refused = -2,
        ConnectionLost = -1,
        Starting = 0,
        InSession = 1,
        Ending = 2,
        Idle = 3,
        JoinCancelled = 4,
    };

    /// The shared script's document number.
    static constexpr unsigned kSharedDocument = 0;
    /// The admission wait and the inactivity question's countdown.
    static constexpr int kAnswerSeconds = 60;
    /// How much of a program version a writer is shown.
    static constexpr std::size_t kMaxShownVersionBytes = 64;

    PWCollabController();
    ~PWCollabController() override;
    PWCollabController(const PWCollabController&) = delete;
    PWCollabController& operator=(const PWCollabController&) = delete;

    // ---- Packets

    /// The outgoing entry: a few names are handled here, the rest go to the client.
    void HandlePacket(const PWCollabPacket& packet) override;
    /// The incoming entry, on the client's thread: true when the packet was queued, false when handled at once or
    /// refused. The service's broadcasts are taken only from its broadcast topic, and nothing else from there.
    bool OnPacketReceived(const PWCollabPacket& packet, PWCollabTopic topic = PWCollabTopic::Room);
    /// Runs the handlers of one packet.
    bool Dispatch(const PWCollabPacket& packet);
    [[nodiscard]] virtual bool IsPresencePacket(const PWCollabPacket& packet);
    void StartWorker();
    void StopWorker();
    /// Received packets wait while paused.
    void PauseDispatch();
    void ResumeDispatch();

    /// Received and not yet handed to the UI thread.
    [[nodiscard]] std::size_t GetQueuedPacketCount() const { return mIncoming.GetSize(); }

    PWCollabSendBatch batch{this};

    // ---- Sessions

    /// The host/join sheet; onHost gets the script that the writer chose to share.
    virtual bool RunSessionDialog(const std::function<void(std::shared_ptr<PWDocument>&)>& onHost);
    /// Joining from a link or the command line.
    virtual bool PrepareJoin(const std::string& roomId, const std::string& userName);
    /// Throws std::runtime_error "Session already in progress." unless idle, and while the last one's client leaves.
    virtual bool StartSession(PWCollabSessionStart start);
    /// The client's leave lets events through.
    virtual void EndSession(int reason, bool connectionLost);
    virtual void ResetSession();
    /// The end of a guest's wait for admission.
    void OnJoinAnswer(bool accepted);
    [[nodiscard]] bool IsCompatibleVersion(const std::string& version);
    void ShowVersionMismatch(const std::string& hostVersion, const std::string& guestVersion);

    [[nodiscard]] SessionState GetState() const { return mState.load(); }
    [[nodiscard]] bool IsInSession() const;
    /// While the client of a session that has ended is leaving; no session starts till it has left.
    [[nodiscard]] bool IsLeaving() const { return mLeaving; }
    [[nodiscard]] bool IsAdmitted() const { return mAdmitted.load(); }
    [[nodiscard]] bool IsHosting() const { return mHosting.load(); }
    [[nodiscard]] bool IsDocumentReceived() const { return mDocumentReceived; }
    [[nodiscard]] bool IsDocumentOpening() const { return mDocumentOpening; }
    void SetRequestPermission(bool allowed) { mRequestPermission.exchange(allowed); }

    void SetDelegate(std::unique_ptr<PWCollabControllerDelegate>& delegate);
    [[nodiscard]] PWCollabControllerDelegate* GetDelegate() const { return mDelegate.get(); }
    [[nodiscard]] std::shared_ptr<PWCollabChatController> GetChatController() const { return mChat; }
    [[nodiscard]] std::shared_ptr<PWCollabClientBase> GetClient() const;

    // ---- Writers

    [[nodiscard]] std::uint64_t GetSessionId() const;
    [[nodiscard]] std::string GetOwnName() const;
    [[nodiscard]] PWColor GetOwnColour() const;
    [[nodiscard]] std::string GetOwnWriterId() const;
    void SetOwnUser(const std::string& name, const PWColor& colour, const std::string& writerId);
    /// A writer's name as the session keeps it: no longer than a writer is shown, without leading blanks.
    [[nodiscard]] static std::string KeepName(const std::string& name);
    void RefreshOwnUser(const std::string& name);
    /// The name with a number appended when another writer has it already.
    [[nodiscard]] std::string MakeUniqueName(const std::string& name) const;
    [[nodiscard]] const std::unordered_map<std::uint64_t, std::shared_ptr<PWSessionUser>>& GetUsers() const {
        return mUsers;
    }
    [[nodiscard]] PWColor GetColourForWriterId(const std::string& writerId) const;
    /// The colour that the session gives the writer, unset when none; run drawing asks for it.
    [[nodiscard]] PWColor GetWriterColor(const std::string& writerId) const { return GetColourForWriterId(writerId); }
    [[nodiscard]] std::string GetNameForWriterId(const std::string& writerId) const;
    /// The writer id of a writer of this session, one who has left it included; empty for a session id never seen.
    [[nodiscard]] std::string GetWriterIdOf(std::uint64_t sessionId) const;
    [[nodiscard]] PWCollabCursor GetCursor(std::uint64_t sessionId, unsigned number) const;
    void SetCursor(unsigned number, std::uint64_t sessionId, const PWCollabCursor& cursor);
    void MarkEditor(const std::string& name);
    [[nodiscard]] std::vector<PWWriter>& GetWriters() { return mWriters; }
    void RefreshWriters();

    // ---- Documents and control

    /// The longest packet that reaches the others: ours, or less when the server takes less.
    [[nodiscard]] std::size_t GetMaxPacketSize() const;
    [[nodiscard]] PWCollabDocumentEntry* FindParticipant(const unsigned& number);
    [[nodiscard]] PWDocument* GetDocument(const unsigned& number) const;
    [[nodiscard]] PWDocument* GetSharedDocument() const { return GetDocument(kSharedDocument); }
    void SetDocumentEntry(const unsigned& number, const PWCollabDocumentEntry& entry);
    void SetEditor(const unsigned& number, const std::uint64_t& editorId);
    [[nodiscard]] virtual bool IsSharedDocument(PWDocument* document) const;
    /// True outside a session, so that editing works there.
    [[nodiscard]] bool HoldsControl(const unsigned& number) const;
    [[nodiscard]] bool HoldsControlOfShared() const { return HoldsControl(kSharedDocument); }
    [[nodiscard]] bool IsEditor(const unsigned& number, const std::uint64_t& sessionId) const;
    [[nodiscard]] bool IsHostOf(const unsigned& number) const;
    [[nodiscard]] bool IsConnected() const;
    [[nodiscard]] std::string GetRoomId() const;
    void SetRoomId(const std::string& roomId);
    [[nodiscard]] bool ConfirmLeave();
    [[nodiscard]] bool IsShareableDocument(PWDocument* document);

    // ---- PWDocumentDelegate

    void TitleChanged(PWDocument& document, const std::string& title) override;
    [[nodiscard]] bool AllowsDocumentAction(const PWDocument& document) override;
    [[nodiscard]] bool MayEditDocument(const PWDocument& document) override;

private:
    using PacketHandler = std::function<bool(const PWCollabPacket&)>;
    using DocumentHandler = std::function<bool(const PWCollabPacket&, const unsigned&)>;
    /// The room and name to reconnect with; no room for no reconnection.
    struct Reconnection {
        std::string roomId;
        std::string name;
        /// The script that the lost session shared here: a guest receives the host's again into its window.
        std::weak_ptr<PWDocument> script;
    };

    /// How a packet that the worker handed to the UI thread fared.
    enum class Handed { Dispatched, Deferred, Stopped };

    // Threads and packets.
    void RunWorker(std::uint64_t round);
    /// Has the UI thread dispatch the packets in order in one turn, or, when mayDefer, defer those that come while
    /// dispatch is paused, which go onto the end of `deferred`; and waits for the answer. Stopped, without waiting
    /// any longer, once the worker's round is over.
    [[nodiscard]] Handed HandOn(std::uint64_t round, std::vector<PWCollabPacket> packets, bool mayDefer,
                                std::deque<PWCollabPacket>& deferred);
    /// On the UI thread: dispatches the packets in order until the round is over, or, when mayDefer, until dispatch
    /// is paused or the session has ended. How many it dispatched.
    std::size_t DispatchTurn(std::uint64_t round, const std::vector<PWCollabPacket>& packets, bool mayDefer);
    /// Dispatches the deferred packets in order; false once the round is over.
    [[nodiscard]] bool HandOnDeferred(std::uint64_t round, std::deque<PWCollabPacket>& deferred);
    /// For a queue that was stopped or restarted: ends the worker's wait for the UI thread, and the worker.
    void JoinWorker();
    void JoinWorkerLocked();
    void BuildHandlerTables();
    void Send(const PWCollabPacket& packet) const;
    void SendTo(const PWCollabPacket& packet, std::uint64_t recipient) const;
    void ShareDocument(const PWCollabPacket& request);
    [[nodiscard]] bool HoldsControlFromAnyThread() const;
    void PublishSharedEntry();
    void ReplaceClient();

    // Session steps.
    /// A session's steps carry its number: what arrives for a session that another has followed is dropped.
    [[nodiscard]] bool IsCurrentSession(std::uint64_t session) const { return mSession.load() == session; }
    /// Whether that session still runs, after a question that let events through: it may have ended meanwhile.
    [[nodiscard]] bool IsStillSession(std::uint64_t session) const {
        return IsCurrentSession(session) && GetState() == SessionState::InSession;
    }
    void OnStatusChanged(std::uint64_t session, const PWCollabSessionStart& start,
                         pw::io_service::PWPubSubStatus& status);
    void OnHostJoined(const PWCollabSessionStart& start);
    void OnGuestJoined(const PWCollabSessionStart& start);
    void StartAdmissionWait();
    /// On the status thread, which may wait for the UI thread.
    [[nodiscard]] Reconnection HandleStatus(std::uint64_t session, int reason, pw::io_service::PWPubSubStatus status);
    /// `ended` names the room and writer of a session already ended, whose new client no longer knows them. With
    /// `onlyWhileRunning`, for a connection that ended without a failure, only a session still starting or running
    /// was lost (and the delegate is told): one that this writer ended is not.
    [[nodiscard]] Reconnection AskToReconnect(std::uint64_t session, std::optional<Reconnection> ended = {},
                                              bool onlyWhileRunning = false);
    [[nodiscard]] Reconnection AskIfStillWorking(std::uint64_t session);
    void Reconnect(PWCollabSessionStart start, const Reconnection& reconnection);
    /// What a reconnection to this session would take; read before the session ends.
    [[nodiscard]] Reconnection NoteReconnection() const;
    void FailToStart(const char* text);
    void LeaveSession();
    void DisconnectClient(const std::shared_ptr<PWCollabClientBase>& client);
    [[nodiscard]] std::string GetVersionString() const;

    // Handlers of the catalogue.
    bool HandleChat(const PWCollabPacket& packet);
    bool HandleStatusMessage(const PWCollabPacket& packet);
    bool HandleBroadcastMessage(const PWCollabPacket& packet);
    bool HandleDenied(const PWCollabPacket& packet);
    bool HandleVersionAnswer(const PWCollabPacket& packet);
    bool HandleHere(const PWCollabPacket& packet);
    bool HandleJoinRequest(const PWCollabPacket& packet);
    bool HandleWelcome(const PWCollabPacket& packet);
    bool HandleUserAdd(const PWCollabPacket& packet);
    bool HandleUserUpdate(const PWCollabPacket& packet);
    bool HandleUserLost(const PWCollabPacket& packet);
    bool HandleDisconnect(const PWCollabPacket& packet);
    bool HandleCancelJoin(const PWCollabPacket& packet);
    bool HandleFile(const PWCollabPacket& packet, unsigned number);
    bool HandleVideoEvent(const PWCollabPacket& packet);
    bool HandleDocumentTitle(const PWCollabPacket& packet);
    bool HandleControlRequest(const PWCollabPacket& packet);
    bool HandleControlRelease(const PWCollabPacket& packet);
    bool HandleControlChange(const PWCollabPacket& packet);
    bool HandleCommand(const PWCollabPacket& packet);
    bool HandleSessionStart(const PWCollabPacket& packet);
    /// Whether the packet's sender may say this: the host of the shared script, the writer holding control, an
    /// admitted writer. Refused packets are logged.
    [[nodiscard]] bool IsFromHost(const PWCollabPacket& packet) const;
    [[nodiscard]] bool IsFromEditor(const PWCollabPacket& packet) const;
    [[nodiscard]] bool IsFromWriter(const PWCollabPacket& packet) const;
    [[nodiscard]] bool IsFromControlHolder(const PWCollabPacket& packet) const;
    /// Keeps a script or title from a writer not yet known, for a newcomer that has not heard who holds control.
    [[nodiscard]] bool HoldUntilSenderKnown(const PWCollabPacket& packet);
    /// Dispatches, in order, what was kept from that writer, now known as a writer of the session.
    void TakeHeldFrom(std::uint64_t writer);
    /// Whether a "welcome", "denied" or "connAck" answers this guest's waiting join request as the host answers it:
    /// from another writer, addressed to this one alone, and from the host once it is known. Refusals are logged.
    [[nodiscard]] bool IsAnswerToJoin(const PWCollabPacket& packet) const;
    /// Whether the sender of a "userAdd" or "userUpd" goes by its own name: on the host the one it was let in under;
    /// elsewhere one that it has not changed and that neither the host nor this writer goes by, nor, unless the
    /// sender announces itself and so replaces a lost connection's entry, any other writer. Refusals are logged.
    [[nodiscard]] bool GoesByOwnName(const PWCollabPacket& packet, const std::string& name, bool announces) const;
    /// Whether the sender of a "userAdd" or "userUpd" keeps to its own writer id, under which change tracking records
    /// its edits: one that it has not changed, and, when it announces its record, an id, whose record another writer
    /// of the session does not hold differently. Refusals are logged.
    [[nodiscard]] bool KeepsOwnWriter(const PWCollabPacket& packet, const std::string& name,
                                      const std::string& writerId, const PWWriter* record = nullptr) const;
    /// Whether a status line from the network that names a writer speaks for its sender; refusals are logged.
    [[nodiscard]] bool SpeaksForItself(const PWCollabPacket& packet, const std::string& name) const;
    [[nodiscard]] bool Refuse(const PWCollabPacket& packet, std::string_view why) const;
    /// Gives the writer's entry, made if there is none, this name, colour and writer id, and refreshes the writers.
    void UpdateUser(std::uint64_t sessionId, const std::string& name, const PWColor& colour,
                    const std::string& writerId);
    void RemoveUser(std::uint64_t sessionId, std::string* name = nullptr);
    void ShowLocalStatus(const std::string& name, const std::string& event);
    void RefreshChatParticipants();

    std::shared_ptr<PWCollabClientBase> mClient;
    mutable std::mutex mClientMutex;
    std::shared_ptr<PWCollabChatController> mChat;
    PWCollabConnectionParams mConnection;
    bool mHostChosen = false;
    std::atomic<SessionState> mState = SessionState::Idle;
    bool mLeaving = false;
    /// Counts the sessions started; the current one's number.
    std::atomic<std::uint64_t> mSession = 0;
    std::string mPeerVersion;
    bool mDocumentReceived = false;
    bool mDocumentOpening = false;
    std::unique_ptr<PWCollabControllerDelegate> mDelegate;
    std::once_flag mHandlersOnce;
    std::unordered_map<std::string, PacketHandler> mImmediateHandlers;
    std::unordered_map<std::string, DocumentHandler> mSessionHandlers;
    std::unordered_map<std::string, DocumentHandler> mDocumentHandlers;
    std::unordered_map<std::uint64_t, std::shared_ptr<PWSessionUser>> mUsers;
    /// The writer ids of the writers who have left this session, by session id: the host passes on what they did
    /// before, which may come after their leaving and is still theirs.
    std::unordered_map<std::uint64_t, std::string> mFormerWriterIds;
    std::vector<PWWriter> mWriters;
    /// On the host: the writers it let into this session, and the name that it gave each.
    std::unordered_map<std::uint64_t, std::string> mAdmittedWriters;
    /// A newcomer's script and title, by message name, from a sender not yet known as a writer of the session.
    std::unordered_map<std::string, PWCollabPacket> mHeldFromUnknown;
    /// How many writers the host has let in, which picks each one's colour.
    std::size_t mAdmittedCount = 0;
    std::map<unsigned, PWCollabDocumentEntry> mDocuments;
    PWCollabPacketQueue mIncoming;
    std::atomic<int> mWorkerRunning = 0;
    std::atomic<bool> mAdmitted = false;
    std::unique_ptr<PWCollabTimer> mJoinTimer;
    std::shared_ptr<PWIndeterminateProgressDlg> mWaitDialog;
    /// The worker of the current session, or the one that ended last; joined before another starts.
    std::thread mWorker;
    /// Serialises starting and joining the worker.
    std::mutex mWorkerMutex;
    /// What the worker waits for on the UI thread, if it waits.
    std::shared_ptr<PWCollabWorkerHandoff> mHandoff;
    std::mutex mHandoffMutex;
    std::atomic<bool> mRequestPermission = true;
    std::atomic<bool> mHosting = false;
    /// The shared script's host and editor as the client's threads see them; 0 while there is no entry.
    std::atomic<bool> mHasSharedEntry = false;
    std::atomic<std::uint64_t> mSharedHostId = 0;
    std::atomic<std::uint64_t> mSharedEditorId = 0;
    /// Answers the client's statuses one after another, each holding the controller while it is answered; last,
    /// so that it goes first.
    pw::async::SerialWorker mStatusThread;
};
