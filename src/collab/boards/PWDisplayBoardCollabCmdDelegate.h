#pragma once

#include "boards/collab/PWDisplayBoardCmdDelegate.h"
#include "collab/boards/PWReceivedCommand.h"
#include "core/values/PWUUID.h"
#include "text/undo/PWUndoRecorder.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>

class PWCollabController;
class PWDisplayBoard;
class PWScriptBoard;
class PWBaseToken;

/// Keeps the Beat Board and the Story Map of a shared script alike for every writer of the session. Each board
/// operation runs here and goes to the others once done, or, for a choice of card by a writer who does not host,
/// goes to the host, who decides: the first request that the host handles wins the card. The cards that other writers
/// hold show in their colour and take no click here.
class PWDisplayBoardCollabCmdDelegate : public PWDisplayBoardCmdDelegate {
public:
    /// Where a packet goes: every other writer, or those named (the host alone, a writer who joins).
    enum class Destination : std::uint8_t { Others = 2, Host = 3, Recipients = 3 };

    explicit PWDisplayBoardCollabCmdDelegate(std::weak_ptr<PWCollabController> controller);
    ~PWDisplayBoardCollabCmdDelegate() override;
    PWDisplayBoardCollabCmdDelegate(const PWDisplayBoardCollabCmdDelegate&) = delete;
    PWDisplayBoardCollabCmdDelegate& operator=(const PWDisplayBoardCollabCmdDelegate&) = delete;

    [[nodiscard]] bool IsApplyingRemoteEdit() const override;
    void BoardWillBeDestroyed(PWDisplayBoard& board) override;
    [[nodiscard]] bool IsStandalone() const override { return false; }
    void BoardDidActivate(PWDisplayBoard& board) override;
    bool BeginBatch() override;
    bool EndBatch() override;
    [[nodiscard]] std::shared_ptr<PWCollabController> GetController() const { return mController.lock(); }

    /// This writer has joined the session, or opened it: the boards of the shared script answer to this delegate.
    void JoinSession(std::uint64_t sessionId);
    /// This writer leaves: the boards get their own delegates back.
    void LeaveSession();
    /// On the host: the writer who has just been sent the script learns which cards are held.
    void ParticipantJoined(PWCollabController& controller, std::uint64_t sessionId);
    /// What the writer held is free again.
    void ParticipantLeft(std::uint64_t sessionId);
    /// Replays another writer's board operation. Anything that it cannot be is dropped.
    void HandleCommand(std::unique_ptr<PWReceivedCommand> command);

    /// The writer who holds the card, by session id; 0 when no other writer does.
    [[nodiscard]] std::uint64_t GetHolder(const PWUUID& item) const;
    [[nodiscard]] const std::unordered_map<PWUUID, std::uint64_t>& GetHeldItems() const { return mHeld; }

protected:
    bool ShouldPerform(PWScriptBoard& board) override;

private:
    using Handler = std::function<void()>;

    struct Sender {
        PWDisplayBoardCollabCmdDelegate* delegate = nullptr;
        std::uint64_t sender = 0;
        std::uint64_t host = 0;
        Destination destination = Destination::Others;
        std::weak_ptr<PWCollabController> controller;
        /// The operation ran on this copy before it went.
        bool ranHere = false;
        void operator()(PWBaseToken& token) const;
    };

    [[nodiscard]] static bool IsHostSetName(const std::string& name);
    /// The shared script has changed by the operation, and asks to be saved.
    static void MarkModified(PWCollabController& controller, const std::string& name);
    /// `recipient` is the only one for `Destination::Recipients`.
    static void SendOperation(PWCollabController& controller, const PWBaseToken& token, std::uint64_t sender,
                              std::uint64_t recipient, Destination destination);
    /// On the host: a guest's operation, replayed here, goes on to the other guests.
    static void SendToOtherGuests(PWCollabController& controller, const PWBaseToken& token, std::uint64_t guest,
                                  std::uint64_t host);
    void BuildHandlers();
    [[nodiscard]] std::shared_ptr<PWDisplayBoard> FindSharedBoard(int type) const;
    void InstallOn(int type);
    void RestoreOn(int type);
    void RefreshItems(PWDisplayBoard& board, bool giveDelegate) const;
    /// Records the card as held by the operation's writer, unless someone holds it, or it is this writer's own, or
    /// that writer has left the session.
    void HoldForOriginator(const PWUUID& id);
    /// On the host, a step of the history for the replayed operation; none elsewhere.
    [[nodiscard]] std::unique_ptr<PWUndoRecorder> HostStep(UndoKind kind) const;
    /// The list item tells the boards that show it that it changed.
    void NotifyItemChanged(const PWUUID& id) const;
    [[nodiscard]] std::uint64_t OwnSessionId() const;
    [[nodiscard]] bool OwnsCurrentCommand() const;

    void ReplaySelections();
    void ReplaySelectItem();
    void ReplayUnSelectItem();
    void ReplayAddItem();
    void ReplayAddItems();
    void ReplayRemoveItem();
    void ReplayPasteItems();
    void ReplayPasteItem();
    void ReplaySetItemRect();
    void ReplayMoveItemRect();
    void ReplaySnapToGrid();
    void ReplaySetColor();
    void ReplaySetString();
    void ReplaySetScrap();
    void ReplaySetPageGoal();
    void ReplaySetDisplay();
    void ReplayPanelCommand();
    void ReplayUpdateLane();
    void ReplayUpdateLanes();
    void ReplayStartUndo();
    void ReplayStopUndo();

    std::unique_ptr<PWReceivedCommand> mCommand;
    std::weak_ptr<PWCollabController> mController;
    std::unique_ptr<PWUndoRecorder> mRemoteUndo;
    std::unordered_map<std::string, Handler> mHandlers;
    std::unordered_map<PWUUID, PWDisplayBoardCmdDelegate*> mSaved;
    std::unordered_map<PWUUID, std::uint64_t> mHeld;
    /// The writers who have left this session. What the host passes on of theirs may come after their leaving, and
    /// holds nothing for them: each writer comes back under a session id of its own.
    std::unordered_set<std::uint64_t> mLeft;
    /// The boards that this delegate answers for, so that nothing is asked of a board that has gone.
    std::unordered_map<PWUUID, std::weak_ptr<PWDisplayBoard>> mBoards;
    /// Whether a send batch of the session stands open for operations issued together.
    bool mBatchSourceInstalled = false;
};
