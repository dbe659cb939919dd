#pragma once

#include "collab/PWCollabTypes.h"
#include "core/PWScopedHandler.h"
#include "core/geometry/PWGenericRange.h"
#include "script/dual/PWDualDialogueEditState.h"
#include "script/text/PWSPTextCommandDelegate.h"
#include "text/undo/UndoKind.h"
#include "text/writers/PWWriterManager.h"
#include "textengine/hooks/HookSet.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class PWCollabController;
class PWCollabEngineMouseListener;
class PWDocument;
class PWMouseListener;
class PWCollabPacket;
class PWIStream;
class PWPeerWordCount;
class PWTextDisplay;
class PWUndoRecorder;
struct PWCollabDocumentEntry;

/// Keeps every writer's copy of a shared script the same. The host orders all edits: its own run at once and go
/// to the others when done; a guest's go to the host instead of running, and run on the guest when the host's copy
/// comes back. The host moves a guest's positions over the changes that the guest had not seen yet.
///
/// A replayed key is typed without the aids that follow the receiving writer's settings; what an aid changes where
/// the key was typed travels with the key as edits of its own, inside the key's undo steps, in the order made.
class PWSPTextCollabCommandDelegate : public PWSPTextCommandDelegate {
public:
    /// A "command" as it arrived.
    struct RemoteCommand {
        std::uint64_t sender = 0;
        std::uint64_t originator = 0;
        std::uint64_t sequence = 0;
        std::string name;
        PWRange selection;
        unsigned document = 0;
    };

    /// The other writers' carets and selections show wherever they are.
    [[nodiscard]] bool DrawsAcrossLines() const override { return true; }

    explicit PWSPTextCollabCommandDelegate(std::weak_ptr<PWCollabController> controller);
    ~PWSPTextCollabCommandDelegate() override;

    bool ShouldPerform(PWSPText& text) override;
    [[nodiscard]] bool IsInSession() const override;
    [[nodiscard]] bool MayEditInSession() const override;
    [[nodiscard]] bool HostsSession() const override;
    void UnregisterToken(PWSPText& text, Token& token) override;
    /// While the writer holds the mouse button down in the shared script, the other writers' edits wait.
    void WillMouseDown() override;
    void DidMouseUp() override;
    /// The others' edits wait until as many resumes have come; a write of the script holds them too.
    void SuspendIncomingEdits() override;
    void ResumeIncomingEdits() override;
    /// The shared script's window, which may come after the session took the text, gets the session's mouse.
    void TextDidActivate(PWSPText& text) override;
    void TextChanged(PWSPText& text, int offset, int delta) override;
    void SelectionChanged(PWSPText& text) override;
    void TextWillBeDestroyed(PWSPText& text) override;
    void KeyTakenByTypingAid(PWSPText& text) override;
    void TypingAidChangedKey(PWSPText& text, const PWKey& key) override;
    /// Each copy would mark by its own writer's dictionary, and a mark is a change of format that would travel: a
    /// shared script has none for as long as the session holds it.
    [[nodiscard]] bool AllowsSpellCheckAsYouType() const override { return false; }
    /// A block opened for one writer's search would open under the others' carets too.
    [[nodiscard]] bool MayExpandDualDialogueAt(PWSPText&, int) override { return false; }
    /// A writer holds at most one note. The host decides: a guest's request is granted when the host's copy of
    /// it comes back, and the guest's card of the note turns editable then.
    bool LockScriptNote(PWSPText& text, int noteId, const std::string& writerId) override;
    void UnlockScriptNote(PWSPText& text, int noteId, const std::string& writerId) override;
    [[nodiscard]] std::string GetScriptNoteLockOwner(int noteId) const override;
    /// Lets go, on this copy alone, of every note that the writer holds: each copy hears of a leaving writer itself.
    void ReleaseNotesOf(const std::string& writerId);
    [[nodiscard]] std::string GetScriptNoteLockOwnerName(int noteId) const override;
    [[nodiscard]] bool IsSelectionInRange(const PWSPText& text, const PWRange& range,
                                          const std::optional<PWRange>& selection = {}) const override;
    [[nodiscard]] bool IsOwnDualDialogueEdit(const PWSPText& text) const override;

    /// Replays a received "command" on the text; false when it was not the text's to take.
    bool ApplyRemoteCommand(const PWCollabPacket& packet, PWSPText& text);
    /// Becomes, or stops being, the command delegate of the entry's script text.
    void AttachToDocument(const PWCollabDocumentEntry& entry);
    void DetachFromDocument(const PWCollabDocumentEntry& entry);
    /// Attaches, then has the entry's window, if it has one, drawn afresh with the text's selection in view: a
    /// script that has just arrived shows where its caret is, and the other writers' carets with it.
    void AttachAndReveal(const PWCollabDocumentEntry& entry);
    /// A new session: nothing seen, nothing recorded.
    void ResetForSession();
    /// Has the shared text repaint all it shows, as when writers come or go.
    void RepaintAllMarks();

    /// While a command is replayed: the writer who made it, by place in the session's writer list from 1.
    [[nodiscard]] WriterNumber GetCurrentWriterIndex() const;
    /// That writer, or a default one.
    [[nodiscard]] PWWriter GetCurrentWriter() const;
    [[nodiscard]] std::uint64_t GetBaseSequence() const { return mBaseSequence; }
    /// After the host's own undo or redo: tells the others that the selection which follows is where the step left
    /// the host, and then sends it. The selection's own announcement waits while the step runs.
    void SendUndoneSelection(PWSPText& text);
    /// A guest's own edits run only when the host's copy comes back, so they open no undo step of their own.
    [[nodiscard]] bool RefusesLocalUndoSteps() const;
    /// The host's own step is about to open: a step that another writer opened and has not closed ends first.
    void WillOpenLocalStep();
    /// A guest's step that did not open here, and its close: the step's operations go to the host as one step.
    void GuestOpensStep(const PWSPText& text, UndoKind kind, bool joins);
    /// False when the close is none of a guest's own steps.
    bool GuestClosesStep();
    /// While a step's opening that came from another writer is replayed: its kind and whether it joins the newest
    /// step, as that writer decided them.
    struct StepBracket {
        std::int32_t kind = 0;
        bool joins = false;
    };
    [[nodiscard]] const std::optional<StepBracket>& GetReplayedBracket() const { return mReplayedBracket; }
    [[nodiscard]] std::size_t GetHistorySize() const { return mHistory.size(); }

private:
    /// A change of the host's text: a length change at a position.
    struct Change {
        int position = 0;
        int delta = 0;
        /// The text's length before it.
        int lengthBefore = 0;
        /// The writer whose operation made it.
        std::uint64_t writer = 0;
    };
    /// A command built here, waiting for the operation that it belongs to.
    struct Outgoing {
        PWRange selection;
        std::uint64_t originator = 0;
        std::string token;
        /// How much of the history a copy has once it has replayed this: a command of a key's goes out with the
        /// others of the key, and a guest typing between them places its key by the changes it has made. None: all of
        /// the history as the command goes out.
        std::optional<std::uint64_t> seen;
    };
    using Replay = std::function<void(PWIStream&, PWSPText&, const RemoteCommand&)>;

    [[nodiscard]] std::shared_ptr<PWCollabController> GetController() const { return mController.lock(); }
    [[nodiscard]] bool IsHost(const PWCollabController& controller) const;
    bool Send(PWSPText& text, Token& token, PWCollabController& controller, bool host);
    /// On the host, while a key is typed: what runs inside it that its replay does not make by itself.
    void RecordWithKey(PWSPText& text, Token& token, std::uint64_t originator);
    void SendNow(PWCollabController& controller, bool host, const Outgoing& command);
    /// A guest's command, which waits while the guest's step is open until it is clear whether the step holds more
    /// than one operation.
    void SendFromGuest(PWCollabController& controller, Outgoing command, std::string_view name);
    /// The replayed command changed what the script holds: it has unsaved changes, and its scene list is remade.
    void NoteReplayedChange(PWSPText& text);
    /// A replayed step is one writer's: it ends before anybody else's edit, closed or not.
    void CloseStepUnlessOwnedBy(std::uint64_t writer);
    /// Has the changes of the text told to the count, if any, until the handler ends.
    [[nodiscard]] PWScopedHandler CountingWith(PWPeerWordCount* count);
    /// Moved over the changes that the sender had not seen, and kept within the text.
    [[nodiscard]] PWRange TransformSelection(const PWRange& selection) const;
    /// On the host: the command's writer had not yet seen a change of their own when they made it.
    [[nodiscard]] bool WasMadeBeforeOwnEchoCame(const RemoteCommand& command) const;
    /// Within the text being replayed on: a peer may name any place, and the text has only so many.
    [[nodiscard]] PWRange WithinText(const PWRange& range) const;
    [[nodiscard]] PWRange MoveOverUnseenChanges(const PWRange& selection) const;
    void BuildReplays();
    void InsertNote(PWSPText& text, const RemoteCommand& command, bool open, int id);
    bool LockNote(PWSPText& text, int noteId, const std::string& writerId);
    void UnlockNote(PWSPText& text, int noteId, const std::string& writerId);
    /// Whether the writer id is that of the writer whose command is replayed.
    [[nodiscard]] bool IsOriginatorsWriter(const RemoteCommand& command, const std::string& writerId) const;
    /// The id under which this writer takes part in the session.
    [[nodiscard]] std::string GetOwnWriterId() const;
    /// The panel of the shared script's window that is active shows what the sender's showed.
    void ChangePanel(PWIStream& stream, PWSPText& text);
    void ExpandDualDialogue(PWSPText& text, int position);
    /// The window of the shared script, when it shows the text.
    [[nodiscard]] PWTextDisplay* FindDisplayShowing(const PWSPText& text) const;
    /// Until the handler ends, another writer's command leaves this writer's view where it is, unless it `scrolls`,
    /// and neither the window nor the text tells anybody, a screen reader or the other writers, of the other
    /// writer's caret. What the text says of its own changes still goes out.
    [[nodiscard]] PWScopedHandler KeepLocalView(PWSPText& text, PWTextDisplay* display, bool scrolls);
    /// Opens the block at the position for editing; its writer's cursor goes where the opening leaves the caret.
    void BeginEditDualDialogue(PWSPText& text, const RemoteCommand& command, int position);
    /// Notes that the writer has the block that the text has open; a block opened afresh is nobody else's.
    void NoteDualDialogueEditor(const PWSPText& text, std::uint64_t writer, const PWDualDialogueEditState& openBefore);
    void StoreOwnCursor(PWSPText& text);
    /// While attached, the text paints its caret in the local writer's colour and the others where they are.
    void InstallMarks(PWSPText& text);
    void RemoveMarks();
    void InstallMouseListener();
    void RemoveMouseListener();
    /// The writer's cursor on this copy goes to the range.
    void MoveCursor(PWSPText& text, std::uint64_t writer, const PWRange& range, bool own);
    /// Has the text repaint where another writer's mark is, before and after it moves.
    static void RepaintMark(PWSPText& text, const PWCollabCursor& cursor);

    std::weak_ptr<PWCollabController> mController;
    std::unordered_map<std::string, Replay> mReplays;
    const RemoteCommand* mCurrentCommand = nullptr;
    /// The text that the current command is replayed on.
    const PWSPText* mReplayText = nullptr;
    /// While another writer's command is replayed: what it does to the words, for the writing statistics.
    PWPeerWordCount* mOthersWords = nullptr;
    std::unique_ptr<PWUndoRecorder> mReplayUndo;
    std::optional<StepBracket> mReplayedBracket;
    /// A guest's own step while it is open. One operation goes to the host alone, which makes it a step of its own
    /// there; once there are two, the step's opening goes ahead of them and its close follows them, so that every
    /// copy makes one step of them all.
    struct GuestStep {
        StepBracket bracket;
        int depth = 1;
        int operations = 0;
        bool bracketed = false;
        PWRange selection;
        std::vector<Outgoing> held;
    };
    std::optional<GuestStep> mGuestStep;
    /// How deep the replayed brackets of undo steps are nested, and whose the outermost is.
    int mReplayUndoDepth = 0;
    std::uint64_t mReplayUndoOwner = 0;
    std::uint64_t mBaseSequence = 0;
    std::deque<Change> mHistory;
    /// Where a writer's own undo or redo left them, as its note said; the writer's selection that follows is that
    /// one.
    struct DirectSelection {
        std::uint64_t writer = 0;
        PWRange range;
    };
    std::optional<DirectSelection> mDirectSelection;
    /// While above 0, another writer's command is being replayed with this writer's view held.
    int mHeldViews = 0;
    /// Which writer holds which note, by note id.
    std::unordered_map<int, std::string> mNoteLocks;
    /// The start of the block of dual dialogue that each writer opened last, by session id, kept in step with the
    /// text. Only one block is open at a time, so a start that is not the open block's is a block since closed.
    std::unordered_map<std::uint64_t, int> mDualDialogueEditors;
    PWSPTextCommandDelegate* mPreviousDelegate = nullptr;
    PWSPText* mText = nullptr;
    std::shared_ptr<PWWriterSessionSource> mWriterSource;
    /// The text's own painters, put back when the session lets the text go.
    decltype(textengine::HookSet::paintCaret) mSavedPaintCaret;
    decltype(textengine::HookSet::markLine) mSavedMarkLine;
    bool mMarksInstalled = false;
    /// The shared document, whose window's mouse holds back the others' edits while its button is down.
    std::weak_ptr<PWDocument> mDocument;
    std::shared_ptr<PWCollabEngineMouseListener> mMouse;
    std::shared_ptr<PWMouseListener> mFormerMouse;
    bool mPausedByMouse = false;
    /// How many holds on the others' edits are open: the mouse's, a write's.
    int mSuspensions = 0;

    /// On the host, while a key is typed, its own or a guest's: the brackets of its outermost steps and what typing
    /// aids did for it, in order, sent with the key once the key is done.
    Token* mKeyToken = nullptr;
    std::vector<Outgoing> mKeyCommands;
    /// Where among those the key's own change came, and the selection from which it was made.
    std::optional<std::size_t> mKeySlot;
    /// The history once the key's own changes were made. An aid that changes the text does so before the key's
    /// first change of length (completion before the key, autocorrection before its character goes in) or not at all
    /// (completion after the key only offers), so this counts the changes of the aids sent before the key and no other.
    std::optional<std::uint64_t> mKeySeen;
    PWRange mKeySelection;
    /// How deep the undo brackets were nested, as the key went on.
    int mKeyDepth = 0;
    bool mKeyTaken = false;
    /// What an aid made of the key, when it made it another.
    std::optional<std::string> mKeyRetyped;
    /// The typing aid's operation being captured, while it runs, and its place among the key's commands.
    Token* mAidToken = nullptr;
    std::size_t mAidSlot = 0;
};
