#include "collab/text/PWSPTextCollabCommandDelegate.h"

#include "collab/PWCollabConsent.h"
#include "collab/PWCollabController.h"
#include "collab/PWCollabControllerDelegate.h"
#include "collab/PWCollabLog.h"
#include "collab/PWCollabMessages.h"
#include "collab/text/PWCollabEngineMouseListener.h"
#include "collab/text/PWCollabMarks.h"
#include "collab/text/PWReplayedKey.h"
#include "core/PWScopedHandler.h"
#include "core/async/PWAsync.h"
#include "core/input/PWKeyEvent.h"
#include "core/messaging/PWNotificationCenter.h"
#include "core/messaging/PWNotificationNames.h"
#include "core/messaging/messages/PWScriptNoteMessages.h"
#include "core/ranges/PWRangeSpec.h"
#include "core/ranges/RangeSpecs.h"
#include "core/strings/PWStringUtils.h"
#include "core/styles/PWFontDesc.h"
#include "core/styles/PWParagraphDesc.h"
#include "document/PWEngineDocument.h"
#include "editing/clipboard/PWPasteCommand.h"
#include "editing/script/DualDialogueCommands.h"
#include "panes/notes/PWScriptNoteDialogsMgr.h"
#include "panes/text/PWTextDisplay.h"
#include "panes/windows/PWDisplayMgr.h"
#include "panes/windows/SplitViewCommands.h"
#include "platform/dialogs/PWDialogFactory.h"
#include "productivity/PWPeerWordCount.h"
#include "productivity/PWProductivityMgr.h"
#include "script/PWScript.h"
#include "script/alternates/PWAlternateLines.h"
#include "script/elements/PWApplyElementOptions.h"
#include "script/elements/PWElement.h"
#include "script/elements/PWElementList.h"
#include "script/notes/PWScriptNote.h"
#include "script/notes/PWScriptNoteDialogs.h"
#include "script/notes/PWScriptNoteMgr.h"
#include "script/notes/ScriptNoteTypes.h"
#include "script/scenes/PWScene.h"
#include "script/text/PWEmbeddedImageToText.h"
#include "script/text/PWSPScrapText.h"
#include "script/text/PWSPText.h"
#include "script/text/ScriptTokens.h"
#include "spelling/PWSpellCheckDialog.h"
#include "tables/keys/CollabStrings.h"
#include "text/undo/PWUndoMgr.h"
#include "text/undo/PWUndoRecorder.h"
#include "text/writers/PWChangeTracker.h"

#include "textengine/TextRecord.h"
#include "textengine/characters/Boundaries.h"
#include "textengine/drawing/Drawing.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <utility>

namespace msg = collab::messages;
using namespace std::string_view_literals;

namespace {

/// What a "command" packet holds besides its operation: the packet's own framing around its name (the name's length,
/// the destination, the payload's length and the pad), then the selection, the originator and the sequence.
constexpr std::size_t kCommandFraming = 1 + (sizeof(msg::kCommand) - 1) + 1 + 8 + 1 + 4 + 4 + 8 + 8;

/// Credits replayed edits to the writer who made them.
class CollabWriterSource : public PWWriterSessionSource {
public:
    explicit CollabWriterSource(const PWSPTextCollabCommandDelegate& delegate) : mDelegate(delegate) {}
    [[nodiscard]] std::optional<WriterNumber> GetCurrentWriterIndex() const override {
        const WriterNumber number = mDelegate.GetCurrentWriterIndex();
        return number > 0 ? std::optional(number) : std::nullopt;
    }

private:
    const PWSPTextCollabCommandDelegate& mDelegate;
};

/// A format given to the caret alone, for what is typed next: it changes no text, and it travels with each key typed
/// in it.
bool SetsTypingFormat(const PWSPText& text, PWBaseToken& token) {
    using FontToken = PWObjectDelegateToken<PWSPText, const PWFontDesc&, const PWRange&, const bool&>;
    auto* format = dynamic_cast<FontToken*>(&token);
    if (format == nullptr || (token.GetName() != tokens::kFontDesc && token.GetName() != tokens::kTheFontDesc))
        return false;
    const PWRange& range = format->GetParam<1>();
    return range.IsEmpty() && range == text.GetSelectionOffsets();
}

bool IsTypingAidToken(std::string_view name) {
    return name == tokens::kTypewisePreCharTyped || name == tokens::kTypewisePostCharTyped ||
           name == tokens::kTypewiseEnabled;
}

/// These open undo steps of their own, whose kind says what they restore; a step of the text around them would
/// swallow them. A note's operations are undone as steps of the script, and so is the state of tracking. A key opens
/// the step that it opens for a writer alone: Backspace after typing is a step of its own.
bool OpensItsOwnUndoStep(std::string_view name) {
    static constexpr std::string_view kNames[] = {tokens::kInsertScriptNote,         tokens::kDeleteScriptNote,
                                                  tokens::kChangeScriptNoteTitle,    tokens::kChangeScriptNoteType,
                                                  tokens::kChangeScriptNoteBody,     tokens::kChangeScriptNoteColor,
                                                  tokens::kTrackChangesStateChanged, tokens::kAcceptTrackedChanges,
                                                  tokens::kRejectTrackedChanges,     tokens::kAcceptTrackedChange,
                                                  tokens::kRejectTrackedChange,      tokens::kExpandDualDialogue,
                                                  tokens::kBeginEditDualDialogue,    tokens::kCharTyped,
                                                  tokens::kOmitScene};
    return std::ranges::find(kNames, name) != std::end(kNames);
}

/// These may change the script anywhere, not only where their selection or their ranges are: a block of dual
/// dialogue takes in the speeches after its position.
bool ReachesTheWholeText(std::string_view name) {
    return name == tokens::kUndo || name == tokens::kRedo || name == tokens::kAcceptTrackedChanges ||
           name == tokens::kRejectTrackedChanges || name == tokens::kDeleteScriptNote ||
           name == tokens::kInsertDualDialogue || name == tokens::kExpandDualDialogue || name == tokens::kOmitScene;
}

/// What another writer's command does to the words, for the writing statistics; the command's other places are
/// reached as the replay reads them.
std::unique_ptr<PWPeerWordCount> CountOthersWords(const PWSPText& text, std::string_view name,
                                                  const PWRange& selection) {
    const PWProductivityMgrFactory* factory = PWProductivityMgrFactory::GetInstance();
    auto count = std::make_unique<PWPeerWordCount>(factory ? factory->FindProductivityMgr() : nullptr, text,
                                                   ReachesTheWholeText(name) ? PWPeerWordCount::Extent::WholeText
                                                                             : PWPeerWordCount::Extent::Places);
    count->Reach(selection);
    // A block of dual dialogue that is open may be folded by whatever comes next, wherever it is.
    if (const PWDualDialogueEditState& open = text.GetDualDialogueEditState(); open.IsOpen())
        count->Reach(open.range);
    return count;
}

/// These replays leave the selection to the operation.
bool KeepsSelection(std::string_view name) {
    return name == tokens::kStartUndoRecording || name == tokens::kStopUndoRecording ||
           name == tokens::kEndEditDualDialogue;
}

/// The writer whose own operation comes back keeps the caret where the echo left it, as after the same operation
/// outside a session; anyone else's leaves the local caret where it was.
bool AdoptsEchoSelection(std::string_view name) {
    return name == tokens::kCharTyped || name == tokens::kBeginEditDualDialogue;
}

/// The key's own token, whose parameters say what was typed.
using CharTypedToken = PWObjectDelegateToken<PWSPText, const bool&, const bool&, const bool&, const std::string&,
                                             const PWFontDesc&, const std::string&>;

/// The key's token as it would have been written had the key been typed as the aid made it.
std::string EncodeRetypedKey(PWBaseToken& token, const std::string& typed) {
    collab::PayloadWriter bytes;
    auto* key = dynamic_cast<CharTypedToken*>(&token);
    if (key == nullptr) {
        bytes.GetStream() << static_cast<const PWStreamObject&>(token);
        return bytes.GetBytes();
    }
    PWOStream& stream = bytes.GetStream();
    stream.WriteWithLength([&] {
        stream << token.GetName() << key->GetParam<0>() << key->GetParam<1>() << key->GetParam<2>() << typed
               << static_cast<const PWStreamObject&>(key->GetParam<4>()) << key->GetParam<5>();
    });
    return bytes.GetBytes();
}

/// An operation as its token writes itself, for one that is not made here.
template <typename... Params>
std::string EncodeOperation(std::string_view name, const Params&... params) {
    collab::PayloadWriter bytes;
    PWOStream& stream = bytes.GetStream();
    stream.WriteWithLength([&] { ((stream << std::string(name)) << ... << params); });
    return bytes.GetBytes();
}

/// These tell where a writer is, and change nothing of the script.
bool MovesOnlyACursor(std::string_view name) {
    return name == tokens::kSelectionChanged || name == tokens::kDirectSelectionChanged || name == tokens::kScrollTo;
}

/// These change nothing that the script holds: the brackets of a step, what the view shows, who holds a note, and the
/// opening and folding of a block of dual dialogue for editing, which a writer's own copy does not count as a change
/// either.
bool ChangesNothingSaved(std::string_view name) {
    static constexpr std::string_view kNames[] = {tokens::kStartUndoRecording, tokens::kStopUndoRecording,
                                                  tokens::kScrollTo,           tokens::kLockScriptNote,
                                                  tokens::kUnlockScriptNote,   tokens::kBeginEditDualDialogue,
                                                  tokens::kEndEditDualDialogue};
    return std::ranges::find(kNames, name) != std::end(kNames);
}

template <typename Value>
Value ReadValue(PWIStream& stream) {
    Value value{};
    stream >> value;
    return value;
}

/// How many alternates a step moves by, as another writer sends it: any count, but one whose sign can be turned.
int ReadAlternateSteps(PWIStream& stream) {
    constexpr int kMost = std::numeric_limits<int>::max();
    return std::clamp(ReadValue<std::int32_t>(stream), -kMost, kMost);
}

PWRange ReadRange(PWIStream& stream) {
    PWGenericRange<int> range(0, 0);
    stream >> range;
    return {range.start, range.end};
}

template <typename Object>
Object ReadObject(PWIStream& stream) {
    Object object;
    stream >> static_cast<PWStreamObject&>(object);
    return object;
}

/// The alternates of the paragraph that the replayed command's selection is in.
PWAlternateLines AlternatesAtSelection(PWSPText& text) {
    return {text, text.GetSelectionOffsets().start};
}

/// A change of one note's property, replayed on behalf of the writer who made it; a note that is gone is ignored.
template <typename Value>
void ChangeNote(PWIStream& stream, PWSPText& text, const PWWriter& writer,
                bool (PWScriptNote::*change)(const Value&, const PWWriter&, PWSPText&)) {
    const auto id = ReadValue<std::int32_t>(stream);
    Value value{};
    if constexpr (std::is_base_of_v<PWStreamObject, Value>)
        stream >> static_cast<PWStreamObject&>(value);
    else
        stream >> value;
    const auto& notes = text.GetScriptNoteMgr();
    if (const auto note = notes ? notes->GetNote(id) : nullptr)
        ((*note).*change)(value, writer, text);
}

} // namespace

PWSPTextCollabCommandDelegate::PWSPTextCollabCommandDelegate(std::weak_ptr<PWCollabController> controller)
    : mController(std::move(controller)), mWriterSource(std::make_shared<CollabWriterSource>(*this)) {
    BuildReplays();
}

PWSPTextCollabCommandDelegate::~PWSPTextCollabCommandDelegate() {
    RemoveMarks();
    if (mText != nullptr && mText->GetCommandDelegate() == this)
        mText->SetCommandDelegate(mPreviousDelegate);
}

bool PWSPTextCollabCommandDelegate::IsHost(const PWCollabController& controller) const {
    const PWCollabDocumentEntry* entry = const_cast<PWCollabController&>(controller).FindParticipant(0);
    return entry != nullptr && entry->hostId != 0 && entry->hostId == controller.GetSessionId();
}

bool PWSPTextCollabCommandDelegate::IsInSession() const {
    const auto controller = GetController();
    return controller && mText != nullptr && controller->IsInSession();
}

bool PWSPTextCollabCommandDelegate::HostsSession() const {
    return !IsInSession() || IsHost(*GetController());
}

bool PWSPTextCollabCommandDelegate::MayEditInSession() const {
    const auto controller = GetController();
    return !controller || controller->HoldsControlOfShared();
}

// ---- Consent

bool PWSPTextCollabCommandDelegate::ShouldPerform(PWSPText& text) {
    const auto controller = GetController();
    if (PerformsWithoutConsent(controller.get()))
        return true;
    if (!controller->IsDocumentReceived() || controller->FindParticipant(0) == nullptr)
        return false;

    Token* token = GetRegisteringToken();
    if (token == nullptr)
        return true;
    const bool host = IsHost(*controller);
    const bool replaying = mCurrentCommand != nullptr;
    const std::string& name = token->GetName();

    // Completion follows the settings of the writer who types, so it runs only where the key was typed.
    if (IsTypingAidToken(name))
        return !replaying;
    // The host tells the others where its undo left the writer who asked for it; a guest's copy of the undo, which
    // the host sent, tells nobody anything.
    if (name == tokens::kDirectSelectionChanged)
        return (host || !replaying) && Send(text, *token, *controller, host);
    if (token != GetCurrentToken()) {
        if (host && mKeyToken != nullptr && GetCurrentToken() == mKeyToken)
            RecordWithKey(text, *token, controller->GetSessionId());
        return true;
    }
    if (!token->GetFlag())
        return true;
    // While another writer's command is replayed the text holds that writer's selection, and what it says of it is
    // nobody's to hear: neither the other writers, who follow that writer's own, nor this writer's view. (Inside an
    // operation it goes nowhere, and a refusal there would end the operation's own token.)
    if (mHeldViews > 0 && name == tokens::kSelectionChanged)
        return false;
    // Where the host's own undo or redo leaves its caret goes out once the step has run, after the note that it is
    // the undo's (`SendUndoneSelection`).
    if (host && !replaying && name == tokens::kSelectionChanged && text.GetUndoMgr() != nullptr &&
        text.GetUndoMgr()->GetRunningUndoObject() != nullptr)
        return true;
    // A guest keeps their own typing format, which the host would lose with the caret, and which keeps no step.
    if (!host && !replaying && SetsTypingFormat(text, *token))
        return true;
    if (host || !replaying)
        return Send(text, *token, *controller, host);
    return true;
}

bool PWSPTextCollabCommandDelegate::Send(PWSPText& text, Token& token, PWCollabController& controller, bool host) {
    const bool replaying = mCurrentCommand != nullptr;
    const PWRange selection = text.GetSelectionOffsets();
    if (!replaying && token.GetName() == tokens::kSelectionChanged) {
        if (selection.start == GetStoredSelection().start && selection.end == GetStoredSelection().end)
            return false;
        SetStoredSelection(selection);
        StoreOwnCursor(text);
    }
    Outgoing command{selection, host && replaying ? mCurrentCommand->sender : controller.GetSessionId(), {}};
    auto encode = [](const PWBaseToken& done) {
        collab::PayloadWriter bytes;
        bytes.GetStream() << static_cast<const PWStreamObject&>(done);
        return bytes.GetBytes();
    };
    // An edit of this writer's that no packet can carry does not happen: the server would not pass it on, and the
    // host's copy would go on without the others, a guest's edit would come to nothing. A key is never that long.
    if (!replaying && token.GetName() != tokens::kCharTyped) {
        command.token = encode(token);
        if (kCommandFraming + command.token.size() > controller.GetMaxPacketSize()) {
            collab::LogLine("an edit too large to share was not made");
            pw::async::RunOnMainThreadAsync([] { PWDialogFactory::Message(collab::texts::kEditTooLargeToShare); });
            return false;
        }
    }
    if (!host) {
        if (command.token.empty())
            command.token = encode(token);
        SendFromGuest(controller, std::move(command), token.GetName());
        return false;
    }
    // A key, the host's own or one that it replays: the steps that it opens and closes and what the aids do travel
    // with it, in the order in which they happened here.
    const bool key = token.GetName() == tokens::kCharTyped;
    const bool ownKey = key && !replaying;
    if (key) {
        mKeyToken = &token;
        mKeyCommands.clear();
        mKeySlot.reset();
        mKeySeen.reset();
        mKeySelection = selection;
        mKeyDepth = text.GetUndoMgr() != nullptr && text.GetUndoMgr()->HasOpenUndoObject() ? 1 : 0;
        mKeyTaken = false;
        mKeyRetyped.reset();
        mAidToken = nullptr;
    }
    // The host's own opening of a block never comes back as a replay: the host notes here that the block is its.
    const bool opensBlock = !replaying && token.GetName() == tokens::kBeginEditDualDialogue;
    const PWDualDialogueEditState openBefore = text.GetDualDialogueEditState();
    token.SetCompletionHandler([this, &text, command, encode, key, ownKey, opensBlock,
                                openBefore](PWBaseToken& done) mutable {
        const auto owner = GetController();
        if (key)
            mKeyToken = nullptr;
        if (!owner)
            return;
        if (opensBlock)
            NoteDualDialogueEditor(text, command.originator, openBefore);
        command.token = ownKey && mKeyRetyped ? EncodeRetypedKey(done, *mKeyRetyped) : encode(done);
        if (!key) {
            SendNow(*owner, true, command);
            return;
        }
        std::vector<Outgoing> commands = std::exchange(mKeyCommands, {});
        // The key goes where it changed the text, from where the aids before it had left the caret; unless
        // completion took it.
        if (!mKeyTaken) {
            command.selection = mKeySelection;
            command.seen = mKeySeen;
            const std::size_t slot = std::min(mKeySlot.value_or(commands.size()), commands.size());
            commands.insert(commands.begin() + static_cast<std::ptrdiff_t>(slot), std::move(command));
        }
        for (const Outgoing& each : commands)
            if (!each.token.empty())
                SendNow(*owner, true, each);
    });
    return true;
}

void PWSPTextCollabCommandDelegate::RecordWithKey(PWSPText& text, Token& token, std::uint64_t originator) {
    const bool aid = text.IsRunningTypingAid();
    const std::string& name = token.GetName();
    const bool opens = name == tokens::kStartUndoRecording, closes = name == tokens::kStopUndoRecording;
    const auto encode = [](const PWBaseToken& operation) {
        collab::PayloadWriter bytes;
        bytes.GetStream() << static_cast<const PWStreamObject&>(operation);
        return bytes.GetBytes();
    };
    if (closes)
        mKeyDepth = std::max(mKeyDepth - 1, 0);
    // Of what an aid does, only its outermost operations: their replays do the rest. Aids run only where the key
    // was typed, so none runs while another writer's key is replayed.
    bool taken = false;
    if (aid && mAidToken == nullptr && mCurrentCommand == nullptr && token.GetFlag()) {
        mAidToken = &token;
        mAidSlot = mKeyCommands.size();
        mKeyCommands.push_back({text.GetSelectionOffsets(), originator, {}, {}});
        token.SetCompletionHandler([this, encode, &text](PWBaseToken& done) {
            mKeyCommands.at(mAidSlot).token = encode(done);
            mKeyCommands.at(mAidSlot).seen = mHistory.size();
            mAidToken = nullptr;
            if (!mKeySlot)
                mKeySelection = text.GetSelectionOffsets();
        });
        taken = true;
    }
    // The brackets of the steps opened and closed at the outermost level, by the key, by an aid or inside an aid's
    // operation, as this copy decided them: whether a step joins the one before depends on the caret, which is
    // this writer's alone. A step that an aid's operation opens goes before that operation.
    if ((opens || closes) && mKeyDepth == 0 && !taken) {
        Outgoing bracket{text.GetSelectionOffsets(), mCurrentCommand != nullptr ? mCurrentCommand->sender : originator,
                         encode(token), mHistory.size()};
        if (opens && mAidToken != nullptr) {
            mKeyCommands.insert(mKeyCommands.begin() + static_cast<std::ptrdiff_t>(mAidSlot), std::move(bracket));
            ++mAidSlot;
        } else {
            if (closes && !aid && !mKeySlot)
                mKeySlot = mKeyCommands.size();
            mKeyCommands.push_back(std::move(bracket));
        }
    }
    if (opens)
        ++mKeyDepth;
}

void PWSPTextCollabCommandDelegate::SendNow(PWCollabController& controller, bool host, const Outgoing& command) {
    collab::PayloadWriter payload;
    payload << static_cast<std::int32_t>(command.selection.start) << static_cast<std::int32_t>(command.selection.end)
            << command.originator
            << static_cast<std::uint64_t>(command.seen.value_or(host ? mHistory.size() : mBaseSequence));
    std::string bytes = payload.GetBytes() + command.token;
    PWCollabPacket packet(msg::kCommand, bytes, host ? PWCollabDestination::Others : PWCollabDestination::Recipients);
    if (!host)
        if (const PWCollabDocumentEntry* entry = controller.FindParticipant(0))
            packet.SetRecipients({entry->hostId});
    controller.HandlePacket(packet);
}

void PWSPTextCollabCommandDelegate::SendFromGuest(PWCollabController& controller, Outgoing command,
                                                  std::string_view name) {
    if (!mGuestStep || mGuestStep->bracketed) {
        SendNow(controller, false, command);
        return;
    }
    // The changes that the command was made against are those seen as it was made, not as it leaves.
    command.seen = mBaseSequence;
    mGuestStep->held.push_back(std::move(command));
    if (MovesOnlyACursor(name) || ++mGuestStep->operations < 2)
        return;
    mGuestStep->bracketed = true;
    const StepBracket& opening = mGuestStep->bracket;
    SendNow(controller, false,
            {mGuestStep->selection, controller.GetSessionId(),
             EncodeOperation(tokens::kStartUndoRecording, opening.kind, opening.joins), mGuestStep->held.front().seen});
    for (const Outgoing& each : std::exchange(mGuestStep->held, {}))
        SendNow(controller, false, each);
}

void PWSPTextCollabCommandDelegate::GuestOpensStep(const PWSPText& text, UndoKind kind, bool joins) {
    if (mGuestStep) {
        ++mGuestStep->depth;
        return;
    }
    mGuestStep =
        GuestStep{.bracket = {static_cast<std::int32_t>(kind), joins}, .selection = text.GetSelectionOffsets()};
}

bool PWSPTextCollabCommandDelegate::GuestClosesStep() {
    if (!mGuestStep || mCurrentCommand != nullptr)
        return false;
    if (--mGuestStep->depth > 0)
        return true;
    const GuestStep step = std::move(*std::exchange(mGuestStep, std::nullopt));
    const auto controller = GetController();
    if (!controller)
        return true;
    if (step.bracketed)
        SendNow(*controller, false,
                {step.selection, controller->GetSessionId(), EncodeOperation(tokens::kStopUndoRecording), {}});
    for (const Outgoing& each : step.held)
        SendNow(*controller, false, each);
    return true;
}

void PWSPTextCollabCommandDelegate::UnregisterToken(PWSPText& text, Token& token) {
    if (mKeyToken == &token && token.GetName() != tokens::kCharTyped)
        mKeyToken = nullptr;
    PWSPTextCommandDelegate::UnregisterToken(text, token);
}

void PWSPTextCollabCommandDelegate::KeyTakenByTypingAid(PWSPText&) {
    mKeyTaken = true;
}

void PWSPTextCollabCommandDelegate::TypingAidChangedKey(PWSPText&, const PWKey& key) {
    if (mKeyToken != nullptr && mCurrentCommand == nullptr)
        mKeyRetyped = key.GetText();
}

void PWSPTextCollabCommandDelegate::SendUndoneSelection(PWSPText& text) {
    const auto controller = GetController();
    const PWRange selection = text.GetSelectionOffsets();
    const PWGenericRange<int> range(selection.start, selection.end);
    // The note of another writer's undo, replayed on the host, goes out as the step's last command, and with it how
    // many changes the host has made, which the others have now seen too: the "Undo" went before the step ran. It
    // tells nobody of a selection: that writer's caret stays where it was on their copy, and the edits move their
    // cursor alike on every copy.
    if (mCurrentCommand != nullptr) {
        (void)PWScriptToken(text, tokens::kDirectSelectionChanged, range);
        return;
    }
    // A guest's undo runs only as a replay.
    if (!controller || !controller->IsDocumentReceived() || !IsHost(*controller))
        return;
    (void)PWScriptToken(text, tokens::kDirectSelectionChanged, range);
    // The selection follows the note even where the step left it as it was, so that the note never waits for a
    // move of the caret.
    SetStoredSelection(PWRange());
    (void)PWScriptToken(text, tokens::kSelectionChanged, range);
}

bool PWSPTextCollabCommandDelegate::RefusesLocalUndoSteps() const {
    const auto controller = GetController();
    return controller && mCurrentCommand == nullptr && controller->IsDocumentReceived() &&
           controller->FindParticipant(0) != nullptr && !IsHost(*controller);
}

// ---- Following the text

void PWSPTextCollabCommandDelegate::TextChanged(PWSPText& text, int offset, int delta) {
    if (const auto controller = GetController()) {
        if (IsHost(*controller)) {
            mHistory.push_back({offset, delta, text.GetTextLength() - delta,
                                mCurrentCommand != nullptr ? mCurrentCommand->originator : controller->GetSessionId()});
            mBaseSequence = mHistory.size();
            // The key's own first change, which its replay makes: the key goes after what was recorded before it.
            if (mKeyToken != nullptr && GetCurrentToken() == mKeyToken && !text.IsRunningTypingAid()) {
                if (!mKeySlot)
                    mKeySlot = mKeyCommands.size();
                mKeySeen = mHistory.size();
            }
        }
        // The blocks that writers have open move with the text, as the text's own open block does.
        for (auto& [writer, start] : mDualDialogueEditors)
            if (offset < start)
                start = delta >= 0 ? start + delta : std::max(offset, start + delta);
        const std::uint64_t self = controller->GetSessionId();
        // Opening a block moves its writer's cursor into it, which the replay sets itself.
        const std::uint64_t opener =
            mCurrentCommand != nullptr && mCurrentCommand->name == tokens::kBeginEditDualDialogue
                ? mCurrentCommand->originator
                : self;
        for (const auto& [id, user] : controller->GetUsers()) {
            if (id == self || id == opener || !user)
                continue;
            PWCollabCursor cursor = controller->GetCursor(id, 0);
            if (!cursor.IsSet())
                continue;
            const PWRange moved = AdjustSelectionForEdit({cursor.range.start, cursor.range.end}, offset, delta);
            cursor.range = {moved.start, moved.end};
            controller->SetCursor(0, id, cursor);
        }
    }
    if (mOthersWords != nullptr)
        mOthersWords->TextChanged(offset, delta);
    PWSPTextCommandDelegate::TextChanged(text, offset, delta);
}

void PWSPTextCollabCommandDelegate::SelectionChanged(PWSPText& text) {
    if (mCurrentCommand == nullptr)
        StoreOwnCursor(text);
    PWSPTextCommandDelegate::SelectionChanged(text);
}

void PWSPTextCollabCommandDelegate::StoreOwnCursor(PWSPText& text) {
    if (const auto controller = GetController()) {
        const PWRange selection = text.GetSelectionOffsets();
        controller->SetCursor(0, controller->GetSessionId(), {{selection.start, selection.end}, false});
    }
}

bool PWSPTextCollabCommandDelegate::IsSelectionInRange(const PWSPText& text, const PWRange& range,
                                                       const std::optional<PWRange>& selection) const {
    if (PWSPTextCommandDelegate::IsSelectionInRange(text, range, selection))
        return true;
    const auto controller = GetController();
    if (!controller || selection)
        return false;
    // A block of dual dialogue stays open while any writer's cursor is in it. While another writer's operation is
    // replayed the text holds that writer's selection, and the local writer's is the one stored.
    const bool replaying = mCurrentCommand != nullptr;
    for (const auto& [id, user] : controller->GetUsers()) {
        const PWCollabCursor cursor = controller->GetCursor(id, 0);
        if ((replaying || id != controller->GetSessionId()) && cursor.IsSet() &&
            PWSPTextCommandDelegate::IsSelectionInRange(text, range, PWRange(cursor.range.start, cursor.range.end)))
            return true;
    }
    return false;
}

void PWSPTextCollabCommandDelegate::TextWillBeDestroyed(PWSPText& text) {
    const auto controller = GetController();
    if (controller && controller->GetDelegate() && controller->GetDelegate()->CanSendEdits(*controller))
        controller->HandlePacket(PWCollabPacket(
            msg::kDisconnect, collab::EncodeNameAndFlag(controller->GetOwnName(), controller->IsHostOf(0)),
            PWCollabDestination::Others));
    if (mText == &text) {
        mText = nullptr;
        mMarksInstalled = false;
    }
}

PWScopedHandler PWSPTextCollabCommandDelegate::CountingWith(PWPeerWordCount* count) {
    PWPeerWordCount* const outer = std::exchange(mOthersWords, count);
    return PWScopedHandler([this, outer] { mOthersWords = outer; });
}

namespace {

PWRange WithinLength(const PWRange& range, int length) {
    const int start = std::clamp(range.start, 0, length);
    return {start, std::clamp(range.end, start, length)};
}

/// Whether the offset falls between the units of one object, a block of dual dialogue or a note's marker.
bool SplitsAnObject(textengine::TextRecord& text, int offset) {
    return textengine::GetCharInfo(text, offset, textengine::charinfo::kContinuation) != 0;
}

/// No place of the range falls inside an object, where an edit would split it and leave neither half readable: a
/// caret goes to the object's start, and a range draws in to the objects that it holds whole.
PWRange OutsideObjects(textengine::TextRecord& text, const PWRange& range) {
    const auto back = [&](int offset) {
        while (offset > 0 && SplitsAnObject(text, offset))
            --offset;
        return offset;
    };
    const auto forward = [&](int offset) {
        while (offset < text.size && SplitsAnObject(text, offset))
            ++offset;
        return offset;
    };
    const int start = forward(range.start), end = back(range.end);
    if (range.IsEmpty() || start > end) {
        const int caret = back(range.start);
        return {caret, caret};
    }
    return {start, end};
}

} // namespace

PWRange PWSPTextCollabCommandDelegate::WithinText(const PWRange& range) const {
    if (mReplayText == nullptr)
        return range;
    return OutsideObjects(mReplayText->GetEngineRef(), WithinLength(range, mReplayText->GetTextLength()));
}

bool PWSPTextCollabCommandDelegate::WasMadeBeforeOwnEchoCame(const RemoteCommand& command) const {
    if (command.sequence >= mHistory.size())
        return false;
    return std::any_of(mHistory.begin() + static_cast<std::ptrdiff_t>(command.sequence), mHistory.end(),
                       [&](const Change& change) { return change.writer == command.originator; });
}

PWRange PWSPTextCollabCommandDelegate::TransformSelection(const PWRange& selection) const {
    const PWRange moved = WithinText(MoveOverUnseenChanges(selection));
    // The places that a replay reads are where it is about to edit.
    if (mOthersWords != nullptr)
        mOthersWords->Reach(moved);
    return moved;
}

PWRange PWSPTextCollabCommandDelegate::MoveOverUnseenChanges(const PWRange& selection) const {
    const auto controller = GetController();
    if (!controller || !IsHost(*controller) || mCurrentCommand == nullptr ||
        mCurrentCommand->sequence > mHistory.size() || mReplayText == nullptr)
        return WithinText(selection);
    // The sender's places lie in the text as the sender had it, before the changes that it had not seen: a place
    // near its end may lie past the end of the text as it is now.
    const auto unseen = mHistory.begin() + static_cast<std::ptrdiff_t>(mCurrentCommand->sequence);
    PWRange moved =
        WithinLength(selection, unseen != mHistory.end() ? unseen->lengthBefore : mReplayText->GetTextLength());
    for (auto change = unseen; change != mHistory.end(); ++change)
        moved = AdjustSelectionForEdit(moved, change->position, change->delta);
    return moved;
}

WriterNumber PWSPTextCollabCommandDelegate::GetCurrentWriterIndex() const {
    const auto controller = GetController();
    if (!controller || mCurrentCommand == nullptr)
        return kUnlistedWriter;
    // A writer who has left is still the writer of what the host passes on of theirs.
    const std::string writerId = controller->GetWriterIdOf(mCurrentCommand->originator);
    PWDocument* document = controller->GetSharedDocument();
    if (writerId.empty() || document == nullptr)
        return kUnlistedWriter;
    return document->GetWriterManager().FindWriter(writerId);
}

PWWriter PWSPTextCollabCommandDelegate::GetCurrentWriter() const {
    const WriterNumber number = GetCurrentWriterIndex();
    const auto controller = GetController();
    PWDocument* document = controller ? controller->GetSharedDocument() : nullptr;
    // A number that is not listed gives a nameless writer.
    return document != nullptr ? document->GetWriterManager().GetWriter(number) : PWWriter();
}

// ---- Attaching

void PWSPTextCollabCommandDelegate::AttachToDocument(const PWCollabDocumentEntry& entry) {
    const auto document = entry.document.lock();
    auto* engineDocument = dynamic_cast<PWEngineDocument*>(document.get());
    auto* text = engineDocument ? dynamic_cast<PWSPText*>(engineDocument->GetText()) : nullptr;
    if (text == nullptr || text->GetCommandDelegate() == this)
        return;
    mPreviousDelegate = text->GetCommandDelegate();
    mText = text;
    mDocument = document;
    text->SetCommandDelegate(this);
    document->GetWriterManager().SetSessionSource(mWriterSource);
    InstallMarks(*text);
    InstallMouseListener();
}

void PWSPTextCollabCommandDelegate::AttachAndReveal(const PWCollabDocumentEntry& entry) {
    AttachToDocument(entry);
    PWTextDisplay* display = mText != nullptr ? FindDisplayShowing(*mText) : nullptr;
    if (display == nullptr)
        return;
    display->RefreshAll();
    display->SetSelectionAndReveal(RevealMode::Nearest, PWSelectionRangeSpec());
}

void PWSPTextCollabCommandDelegate::TextDidActivate(PWSPText& text) {
    // The script and its boards share one undo history; whichever was activated last decides how Undo travels.
    PWUndoMgr* undo = text.GetUndoMgr();
    if (PWUndoMgrDelegate* delegate = undo != nullptr ? undo->GetDelegate() : nullptr) {
        delegate->PopContext();
        delegate->PushContext(&text);
    }
    if (&text == mText)
        InstallMouseListener();
}

void PWSPTextCollabCommandDelegate::InstallMouseListener() {
    const auto document = mDocument.lock();
    PWDisplayMgr* displays = PWDisplayMgr::GetInstance();
    PWTextDisplay* display = document && displays ? displays->GetTextDisplayOf(*document) : nullptr;
    if (mText == nullptr || display == nullptr || display->GetStyledText() != mText ||
        (mMouse && &display->GetMouseListener() == mMouse.get()))
        return;
    // A window that took the text again since has a listener of its own, which this one now stands in for. The text
    // keeps the listener of the display that has taken it; one that has not will tell it of this one.
    PWEngineMouseListener* former = mText->GetEngineMouseListener();
    const bool textFollowsDisplay = former == &display->GetMouseListener() || (mMouse && former == mMouse.get());
    mMouse.reset();
    mMouse = std::make_shared<PWCollabEngineMouseListener>(*mText);
    mFormerMouse = display->ExchangeMouseListener(mMouse);
    if (!textFollowsDisplay)
        mText->SetMouseListener(former);
}

void PWSPTextCollabCommandDelegate::RemoveMouseListener() {
    if (!mMouse)
        return;
    const auto document = mDocument.lock();
    PWDisplayMgr* displays = PWDisplayMgr::GetInstance();
    if (PWTextDisplay* display = document && displays ? displays->GetTextDisplayOf(*document) : nullptr;
        display != nullptr && &display->GetMouseListener() == mMouse.get()) {
        display->ExchangeMouseListener(mFormerMouse);
        if (mText != nullptr && mText->GetEngineMouseListener() == mMouse.get())
            mText->SetMouseListener(mFormerMouse.get());
    }
    mMouse.reset();
    mFormerMouse.reset();
}

void PWSPTextCollabCommandDelegate::WillMouseDown() {
    if (!mPausedByMouse && GetController()) {
        mPausedByMouse = true;
        SuspendIncomingEdits();
    }
}

void PWSPTextCollabCommandDelegate::DidMouseUp() {
    if (std::exchange(mPausedByMouse, false))
        ResumeIncomingEdits();
}

void PWSPTextCollabCommandDelegate::SuspendIncomingEdits() {
    const auto controller = GetController();
    if (controller && mSuspensions++ == 0)
        controller->PauseDispatch();
}

void PWSPTextCollabCommandDelegate::ResumeIncomingEdits() {
    if (mSuspensions == 0 || --mSuspensions > 0)
        return;
    if (const auto controller = GetController())
        controller->ResumeDispatch();
}

void PWSPTextCollabCommandDelegate::InstallMarks(PWSPText& text) {
    if (mMarksInstalled)
        return;
    textengine::TextRecord& record = text.GetEngineRef();
    mSavedPaintCaret = std::exchange(record.hooks.paintCaret, PWCollabCaretHook);
    mSavedMarkLine = std::exchange(record.hooks.markLine, PWCollabMarkLineHook);
    mMarksInstalled = true;
    textengine::InvalidateArea(record);
}

void PWSPTextCollabCommandDelegate::RemoveMarks() {
    if (!std::exchange(mMarksInstalled, false) || mText == nullptr)
        return;
    textengine::TextRecord& record = mText->GetEngineRef();
    record.hooks.paintCaret = std::move(mSavedPaintCaret);
    record.hooks.markLine = std::move(mSavedMarkLine);
    mSavedPaintCaret = {};
    mSavedMarkLine = {};
    textengine::InvalidateArea(record);
}

void PWSPTextCollabCommandDelegate::RepaintMark(PWSPText& text, const PWCollabCursor& cursor) {
    if (!cursor.IsSet())
        return;
    textengine::TextRecord& record = text.GetEngineRef();
    if (const auto mark = PWCollabWriterMarkRect(record, cursor.range.start))
        textengine::InvalidateArea(record, *mark);
}

void PWSPTextCollabCommandDelegate::RepaintAllMarks() {
    if (mText != nullptr && mMarksInstalled)
        textengine::InvalidateArea(mText->GetEngineRef());
}

void PWSPTextCollabCommandDelegate::DetachFromDocument(const PWCollabDocumentEntry& entry) {
    mReplayUndo.reset();
    mReplayUndoDepth = 0;
    mReplayUndoOwner = 0;
    mGuestStep.reset();
    RemoveMarks();
    RemoveMouseListener();
    DidMouseUp();
    const auto document = entry.document.lock();
    if (mText != nullptr && mText->GetCommandDelegate() == this)
        mText->SetCommandDelegate(mPreviousDelegate);
    mText = nullptr;
    mDocument.reset();
    mPreviousDelegate = nullptr;
    if (document)
        document->GetWriterManager().SetSessionSource({});
}

void PWSPTextCollabCommandDelegate::ResetForSession() {
    mBaseSequence = 0;
    mHistory.clear();
    mReplayUndo.reset();
    mReplayUndoDepth = 0;
    mReplayUndoOwner = 0;
    mGuestStep.reset();
    mNoteLocks.clear();
    mDualDialogueEditors.clear();
}

// ---- Replaying

bool PWSPTextCollabCommandDelegate::ApplyRemoteCommand(const PWCollabPacket& packet, PWSPText& text) {
    collab::PayloadReader payload(packet.GetPayload());
    PWIStream& stream = payload.GetStream();
    RemoteCommand command;
    command.sender = packet.GetSender();
    const auto start = ReadValue<std::int32_t>(stream);
    const auto end = ReadValue<std::int32_t>(stream);
    command.selection = {start, end};
    command.originator = ReadValue<std::uint64_t>(stream);
    command.sequence = ReadValue<std::uint64_t>(stream);
    (void)ReadValue<std::int32_t>(stream); // the token's length
    command.name = ReadValue<std::string>(stream);
    if (!IsSharedOperation(command.name))
        return false;
    const auto controller = GetController();
    if (!controller)
        return true;

    const PWScopedHandler replaying([&] { mCurrentCommand = &command, mReplayText = &text; },
                                    [&] { mCurrentCommand = nullptr, mReplayText = nullptr; });
    // Whatever events the replay makes are the other writer's doing, which holds back none of this writer's pause work.
    const PWEvent::NotInputScope othersInput;
    const bool own = command.originator == controller->GetSessionId();
    // The host hears each guest speak for itself alone: an operation that a guest sends in another writer's name,
    // the host's own among them, is refused. A guest hears only the host, who speaks for everybody.
    if (IsHost(*controller) && command.originator != command.sender) {
        collab::LogLine("ignored \"" + command.name + "\" from " + std::to_string(command.sender) + " in the name of " +
                        std::to_string(command.originator));
        return true;
    }
    if (!IsHost(*controller))
        mBaseSequence = command.sequence;
    // A change of what a window shows concerns no selection.
    if (command.name == tokens::kChangePanelType) {
        ChangePanel(stream, text);
        return true;
    }

    if (command.name == tokens::kSelectionChanged) {
        PWRange range = ReadRange(stream);
        range = own ? WithinText(range) : TransformSelection(range);
        // The selection that an undo's note announced has put the cursor there already; any other is a move.
        const bool announced = mDirectSelection && mDirectSelection->writer == command.originator &&
                               mDirectSelection->range.start == range.start && mDirectSelection->range.end == range.end;
        mDirectSelection.reset();
        if (!announced)
            MoveCursor(text, command.originator, range, own);
        // The host passes the cursor on to the others, and closes the block of dual dialogue that nobody is in.
        if (IsHost(*controller)) {
            (void)PWScriptToken(text, tokens::kSelectionChanged, range);
            // Folding a block that another writer has left is none of this writer's writing.
            const bool folds = !own && text.GetDualDialogueEditState().IsOpen();
            const auto othersWords = folds ? CountOthersWords(text, command.name, range) : nullptr;
            const PWScopedHandler counted = CountingWith(othersWords.get());
            text.EndEditDualDialogue(false);
        }
        return true;
    }
    // The note that the selection which follows is where the sender's own undo or redo left the sender. A host's
    // note of another writer's undo says nothing of where that writer's caret is.
    if (command.name == tokens::kDirectSelectionChanged) {
        mDirectSelection.reset();
        if (command.originator == command.sender) {
            PWRange range = ReadRange(stream);
            range = own ? WithinText(range) : TransformSelection(range);
            mDirectSelection = DirectSelection{command.originator, range};
            MoveCursor(text, command.originator, range, own);
        }
        return true;
    }
    const auto replay = mReplays.find(command.name);
    if (replay == mReplays.end())
        return true;
    CloseStepUnlessOwnedBy(command.originator);

    const PWRange commandSelection = TransformSelection(command.selection);
    SetTrackedSelection1(text.GetSelectionOffsets());
    const bool suspended = text.AreTypingAidsSuspended();
    text.SetTypingAidsSuspended(true);
    const PWScopedHandler aidsBack([&] { text.SetTypingAidsSuspended(suspended); });
    PWTextDisplay* const display = FindDisplayShowing(text);
    // Another writer's command leaves this writer's view and caret alone; scrolling to the selection is what one
    // writer asks of the others' views.
    const PWScopedHandler view =
        own ? PWScopedHandler() : KeepLocalView(text, display, command.name == tokens::kScrollTo);
    mDirectSelection.reset();
    if (!KeepsSelection(command.name))
        text.SetSelection(PWRangeSpec(commandSelection), false);
    // A guest's edit becomes a step of the host's, which every writer then records alike.
    std::unique_ptr<PWUndoRecorder> step;
    if (IsHost(*controller) && !mReplayUndo && !own && !KeepsSelection(command.name) && command.name != tokens::kUndo &&
        command.name != tokens::kRedo && !OpensItsOwnUndoStep(command.name))
        step = std::make_unique<PWUndoRecorder>(text, UndoKind::Typing);
    {
        // What another writer writes is theirs: the writing statistics count what it does to the paragraphs it
        // touches, and leave that out of this writer's words.
        const auto othersWords = own ? nullptr : CountOthersWords(text, command.name, commandSelection);
        const PWScopedHandler counted = CountingWith(othersWords.get());
        replay->second(stream, text, command);
        step.reset();
    }
    if (!KeepsSelection(command.name)) {
        // The writer's own key leaves the caret where the echo put it; anyone else's leaves it where it was.
        // A selection that was let go (the spelling check's own replacement) stays where the replay left it.
        if (!(own && AdoptsEchoSelection(command.name)) && !GetTrackedSelection1().IsNull())
            text.SetSelection(PWRangeSpec(GetTrackedSelection1()), false);
        StoreOwnCursor(text);
        // The window, which a replayed key went through, shows the writer's own selection again.
        if (display != nullptr)
            display->UpdateSelectionDisplay();
    }
    if (!ChangesNothingSaved(command.name))
        NoteReplayedChange(text);
    return true;
}

void PWSPTextCollabCommandDelegate::CloseStepUnlessOwnedBy(std::uint64_t writer) {
    // A writer who opens a step and never closes it, as a broken or hostile copy may, would otherwise have every
    // later edit of everybody join it, and the host's own Undo take them all back. Every copy ends it alike, at the
    // first edit of another writer.
    if (mReplayUndoDepth == 0 || mReplayUndoOwner == writer)
        return;
    collab::LogLine("a step of " + std::to_string(mReplayUndoOwner) + " left open ended before an edit of " +
                    std::to_string(writer));
    mReplayUndoDepth = 0;
    mReplayUndo.reset();
}

void PWSPTextCollabCommandDelegate::WillOpenLocalStep() {
    const auto controller = GetController();
    if (mCurrentCommand == nullptr && controller && IsHost(*controller))
        CloseStepUnlessOwnedBy(controller->GetSessionId());
}

void PWSPTextCollabCommandDelegate::NoteReplayedChange(PWSPText& text) {
    // Some operations change the script where no text changes, as a page's colour: the document hears of them all.
    const auto document = mDocument.lock();
    if (document && !document->HasUnsavedChanges())
        text.Post(notifications::kDocModified);
    // Another writer's edits come in runs, a key at a time or a word of a Replace All at a time: the scene list and
    // all that shows it are made anew once the run is over and the writer pauses, not after each.
    if (PWScript* script = text.GetScript(); script && script->GetText() == &text)
        script->InvalidateSceneListLater();
}

void PWSPTextCollabCommandDelegate::MoveCursor(PWSPText& text, std::uint64_t writer, const PWRange& range, bool own) {
    const auto controller = GetController();
    if (!controller)
        return;
    const PWCollabCursor moved{{range.start, range.end}, false};
    if (!own)
        RepaintMark(text, controller->GetCursor(writer, 0));
    controller->SetCursor(0, writer, moved);
    if (!own)
        RepaintMark(text, moved);
}

PWTextDisplay* PWSPTextCollabCommandDelegate::FindDisplayShowing(const PWSPText& text) const {
    const auto document = mDocument.lock();
    const PWDisplayMgr* displays = PWDisplayMgr::GetInstance();
    PWTextDisplay* display = document && displays ? displays->GetTextDisplayOf(*document) : nullptr;
    return display != nullptr && display->GetStyledText() == &text ? display : nullptr;
}

PWScopedHandler PWSPTextCollabCommandDelegate::KeepLocalView(PWSPText& text, PWTextDisplay* display, bool scrolls) {
    ++mHeldViews;
    const PWPoint scrolled = text.GetScrollPosition();
    const bool horizontal = text.CanScrollHorizontally(), vertical = text.CanScrollVertically();
    if (!scrolls)
        text.SetCanScrollHorizontally(false), text.SetCanScrollVertically(false);
    // The window follows the other writer's caret while the command runs, and tells nobody of it.
    auto quiet =
        std::make_shared<PWScopedHandler>(display != nullptr ? display->HoldSelectionQuiet() : PWScopedHandler());
    return PWScopedHandler([this, &text, scrolled, horizontal, vertical, scrolls, quiet] {
        --mHeldViews;
        quiet->Reset();
        if (scrolls)
            return;
        text.SetCanScrollHorizontally(horizontal), text.SetCanScrollVertically(vertical);
        // Some reveals scroll whatever the settings say: the view goes back to where this writer left it.
        if (text.GetScrollPosition() != scrolled)
            text.SetScrollPosition(scrolled);
    });
}

void PWSPTextCollabCommandDelegate::InsertNote(PWSPText& text, const RemoteCommand& command, bool open, int id) {
    const auto& notes = text.GetScriptNoteMgr();
    const auto controller = GetController();
    if (!notes || !controller)
        return;
    const auto note = notes->GetNote(notes->InsertNote(open, id));
    if (!note)
        return;
    note->SetWriter(GetCurrentWriter());
    // The writer who asked for the note goes on in its body, as after a note of their own.
    if (open && command.originator == controller->GetSessionId())
        if (const auto dialogs = notes->GetDialogsMgr()) {
            dialogs->ShowNoteDialog(note);
            dialogs->FocusCurrentDialogField(note->GetId(), undokinds::kNoteBody);
        }
}

void PWSPTextCollabCommandDelegate::ChangePanel(PWIStream& stream, PWSPText& text) {
    using PaneType = PWSplitViewState::PaneType;
    const auto type = ReadValue<std::int16_t>(stream);
    const auto mode = ReadValue<std::int32_t>(stream);
    // What a peer names is checked: only the kinds of panel that a window can show.
    if (type < static_cast<std::int16_t>(PaneType::Script) || type > static_cast<std::int16_t>(PaneType::BeatBoard))
        return;
    const auto controller = GetController();
    PWDocument* document = controller ? controller->GetSharedDocument() : nullptr;
    const PWDisplayMgr* displays = PWDisplayMgr::GetInstance();
    if (PWSplitView* view = document && displays ? displays->GetSplitViewOf(*document) : nullptr)
        PWChangePanelTypeCommand::ChangePanelType(*view, {static_cast<PaneType>(type), mode}, text);
}

void PWSPTextCollabCommandDelegate::ExpandDualDialogue(PWSPText& text, int position) {
    const auto controller = GetController();
    // Unfolding a block that is open makes the open block plain speeches. The host does so as the command does, and
    // what the command marks besides reaches the others as edits of their own.
    if (int at = position; controller && IsHost(*controller) && text.IsEditingDualDialogue(&at)) {
        text.SetSelection(PWRangeSpec(position), false);
        PWToggleDualDialogueCommand(&text).Execute();
        return;
    }
    text.ExpandDualDialogue(position);
}

void PWSPTextCollabCommandDelegate::BeginEditDualDialogue(PWSPText& text, const RemoteCommand& command, int position) {
    const auto controller = GetController();
    if (!controller)
        return;
    const PWDualDialogueEditState openBefore = text.GetDualDialogueEditState();
    if (IsHost(*controller)) {
        // The host closes the block that is open unless a writer's caret is in it; a caret at its end is outside.
        text.SetSelection(PWRangeSpec(position), false);
        controller->SetCursor(0, command.originator, {{position, position}, false});
        const DualDialogueEdge edge = SetDualDialogueEdgeMode(DualDialogueEdge::End);
        text.EndEditDualDialogue(false);
        SetDualDialogueEdgeMode(edge);
    }
    const PWRange opened = text.BeginEditDualDialogue(PWRangeSpec(position));
    if (!opened.IsNull())
        NoteDualDialogueEditor(text, command.originator, openBefore);
    if (opened.IsNull() || command.originator == controller->GetSessionId())
        return;
    const PWRange caret = text.GetSelectionOffsets();
    controller->SetCursor(0, command.originator, {{caret.start, caret.end}, false});
}

void PWSPTextCollabCommandDelegate::NoteDualDialogueEditor(const PWSPText& text, std::uint64_t writer,
                                                           const PWDualDialogueEditState& openBefore) {
    const PWDualDialogueEditState& open = text.GetDualDialogueEditState();
    if (!open.IsOpen())
        return;
    if (!openBefore.IsOpen() || openBefore.range.start != open.range.start)
        mDualDialogueEditors.clear();
    mDualDialogueEditors[writer] = open.range.start;
}

bool PWSPTextCollabCommandDelegate::IsOwnDualDialogueEdit(const PWSPText& text) const {
    const auto controller = GetController();
    const PWDualDialogueEditState& open = text.GetDualDialogueEditState();
    if (!controller || !open.IsOpen())
        return true;
    const std::uint64_t self = controller->GetSessionId();
    bool own = false;
    for (const auto& [writer, start] : mDualDialogueEditors) {
        if (start != open.range.start)
            continue;
        if (writer == self)
            own = true;
        else if (controller->GetUsers().contains(writer)) // a writer who has left edits nothing
            return false;
    }
    return own;
}

// ---- Notes that writers hold

std::string PWSPTextCollabCommandDelegate::GetOwnWriterId() const {
    const auto controller = GetController();
    std::string id = controller ? controller->GetOwnWriterId() : std::string();
    return id.empty() ? PWWriter::GetCurrentWriter().GetID() : id;
}

bool PWSPTextCollabCommandDelegate::LockScriptNote(PWSPText& text, int noteId, const std::string& writerId) {
    // The note's card asks for the writer of this installation, who takes part under the session's id.
    const bool local = mCurrentCommand == nullptr && writerId == PWWriter::GetCurrentWriter().GetID();
    return LockNote(text, noteId, local ? GetOwnWriterId() : writerId);
}

bool PWSPTextCollabCommandDelegate::LockNote(PWSPText& text, int noteId, const std::string& writerId) {
    const PWScriptToken token(text, tokens::kLockScriptNote, noteId, writerId);
    const bool echo =
        mCurrentCommand != nullptr && GetController() && mCurrentCommand->originator == GetController()->GetSessionId();
    const int shown = echo ? noteId : kNoNoteId;
    const PWScopedHandler announce([shown] {
        if (shown != kNoNoteId)
            pw::Notifications().PostNotification(PWDidShowScriptNoteDialogMessage(shown));
    });
    if (!token.IsAccepted())
        return false;
    std::erase_if(mNoteLocks, [&](const auto& lock) { return lock.second == writerId; });
    const auto& notes = text.GetScriptNoteMgr();
    const auto note = notes ? notes->GetNote(noteId) : nullptr;
    if (!note || mNoteLocks.contains(noteId))
        return false;
    mNoteLocks.emplace(noteId, writerId);
    if (writerId != GetOwnWriterId())
        return false;
    // The lock that a guest asked for has come back: its card, read-only until now, may be edited.
    if (mCurrentCommand != nullptr)
        if (auto* dialogs = dynamic_cast<PWScriptNoteDialogsMgr*>(notes->GetDialogsMgr().get())) {
            if (dialogs->GetCurrentNoteId() == noteId)
                dialogs->OnNoteLockGranted(noteId);
            else
                dialogs->ShowNoteDialog(note, true, true);
        }
    return true;
}

void PWSPTextCollabCommandDelegate::UnlockScriptNote(PWSPText& text, int noteId, const std::string& writerId) {
    const bool local = mCurrentCommand == nullptr && writerId == PWWriter::GetCurrentWriter().GetID();
    UnlockNote(text, noteId, local ? GetOwnWriterId() : writerId);
}

void PWSPTextCollabCommandDelegate::UnlockNote(PWSPText& text, int noteId, const std::string& writerId) {
    const auto lock = mNoteLocks.find(noteId);
    if (lock == mNoteLocks.end() || lock->second != writerId)
        return;
    if (const PWScriptToken token(text, tokens::kUnlockScriptNote, noteId, writerId); token.IsAccepted())
        mNoteLocks.erase(noteId);
}

void PWSPTextCollabCommandDelegate::ReleaseNotesOf(const std::string& writerId) {
    std::erase_if(mNoteLocks, [&](const auto& lock) { return lock.second == writerId; });
}

bool PWSPTextCollabCommandDelegate::IsOriginatorsWriter(const RemoteCommand& command,
                                                        const std::string& writerId) const {
    // A writer takes and lets go of notes for itself alone: a lock in another writer's name would shut that writer
    // out of its note, or open its card.
    const auto controller = GetController();
    if (!controller)
        return false;
    const auto& users = controller->GetUsers();
    const auto user = users.find(command.originator);
    if (user != users.end() && user->second && user->second->writerId == writerId)
        return true;
    collab::LogLine("ignored a note lock from " + std::to_string(command.originator) + " in another writer's name");
    return false;
}

std::string PWSPTextCollabCommandDelegate::GetScriptNoteLockOwner(int noteId) const {
    const auto lock = mNoteLocks.find(noteId);
    return lock != mNoteLocks.end() ? lock->second : std::string();
}

std::string PWSPTextCollabCommandDelegate::GetScriptNoteLockOwnerName(int noteId) const {
    const auto controller = GetController();
    const std::string owner = GetScriptNoteLockOwner(noteId);
    return controller && !owner.empty() ? controller->GetNameForWriterId(owner) : std::string();
}

void PWSPTextCollabCommandDelegate::BuildReplays() {
    auto moved = [this](PWIStream& stream) { return TransformSelection(ReadRange(stream)); };
    const Replay insertImage = [moved](PWIStream& stream, PWSPText& text, const RemoteCommand&) {
        const auto picture = ReadObject<PWEmbeddedImageToText>(stream);
        text.InsertImage(picture.GetImage(), PWRangeSpec(moved(stream)));
    };
    mReplays = {
        {std::string(tokens::kCharTyped),
         [this](PWIStream& stream, PWSPText& text, const RemoteCommand& command) {
             PWReplayedKey key(stream);
             // A guest types ahead of the host's copy of their last edit with the look of their caret from before
             // it: after an Enter on a cue, the cue's. The host's copy, which every other follows, knows better.
             if (const auto controller = GetController();
                 controller && IsHost(*controller) && WasMadeBeforeOwnEchoCame(command))
                 key.KeepOnlyTheFace();
             if (key.IsSharedKey())
                 key.TypeInto(text, FindDisplayShowing(text));
         }},
        {std::string(tokens::kTypeText), [](PWIStream& stream, PWSPText& text,
                                            const RemoteCommand&) { text.TypeText(ReadValue<std::string>(stream)); }},
        {std::string(tokens::kDeleteText),
         [moved](PWIStream& stream, PWSPText& text, const RemoteCommand&) {
             text.DeleteText(PWRangeSpec(moved(stream)));
         }},
        {std::string(tokens::kSetText),
         [this, moved](PWIStream& stream, PWSPText& text, const RemoteCommand& command) {
             const auto characters = ReadValue<std::u16string>(stream);
             const PWRange range = moved(stream);
             text.SetWideText(characters, PWRangeSpec(range), ReadValue<bool>(stream));
             // A replacement of the writer's own spelling check leaves the caret after it, where the check goes on.
             if (const auto controller = GetController();
                 controller && command.originator == controller->GetSessionId())
                 PWSpellCheckDialog::OnCollaborativeReplace(PWStringUtils::GetUTF8FromWideChars(characters));
         }},
        {std::string(tokens::kFontDesc),
         [moved](PWIStream& stream, PWSPText& text, const RemoteCommand&) {
             PWFontDesc font;
             stream >> static_cast<PWStreamObject&>(font);
             const PWRange range = moved(stream);
             bool recordUndo = true;
             stream >> recordUndo;
             text.SetFontDesc(font, PWRangeSpec(range), recordUndo, false);
         }},
        {std::string(tokens::kParagraphDesc),
         [moved](PWIStream& stream, PWSPText& text, const RemoteCommand&) {
             PWParagraphDesc format;
             stream >> static_cast<PWStreamObject&>(format);
             text.SetParagraphSpec(format, PWRangeSpec(moved(stream)));
         }},
        {std::string(tokens::kApplyElement),
         [moved](PWIStream& stream, PWSPText& text, const RemoteCommand&) {
             PWElement sent;
             stream >> static_cast<PWStreamObject&>(sent);
             const PWRange range = moved(stream);
             PWApplyElementOptions options;
             stream >> options.noSideEffects;
             // The element of this script by that name, so that its own formats apply.
             const PWElementList* elements = text.GetElementList();
             const PWElement* element = elements ? elements->FindElementByName(sent.GetName()) : nullptr;
             text.ApplyElementToRange(element ? *element : sent, PWRangeSpec(range), options);
         }},
        {std::string(tokens::kInsertDualDialogue),
         [this](PWIStream& stream, PWSPText& text, const RemoteCommand&) {
             const auto at = ReadValue<std::int32_t>(stream);
             const int position = TransformSelection({at, at}).start;
             text.InsertDualDialogue(PWRangeSpec(position));
         }},
        {std::string(tokens::kTheFontDesc),
         [moved](PWIStream& stream, PWSPText& text, const RemoteCommand&) {
             const auto font = ReadObject<PWFontDesc>(stream);
             const PWRange range = moved(stream);
             bool recordUndo = true;
             stream >> recordUndo;
             text.SetFontSpec(font, PWRangeSpec(range), recordUndo);
         }},
        {std::string(tokens::kBackgroundColor),
         [](PWIStream& stream, PWSPText& text, const RemoteCommand&) {
             text.SetPageColor(ReadValue<PWColor>(stream));
         }},
        {std::string(tokens::kForegroundColor),
         [](PWIStream& stream, PWSPText& text, const RemoteCommand&) {
             text.SetTextColor(ReadValue<PWColor>(stream));
         }},
        {std::string(tokens::kPasteText),
         [moved](PWIStream& stream, PWSPText& text, const RemoteCommand&) {
             PWStyledText pasted;
             stream >> static_cast<PWStreamObject&>(pasted);
             text.PasteText(pasted, PWRangeSpec(moved(stream)));
         }},
        {std::string(tokens::kListItemScrapPaste),
         [moved](PWIStream& stream, PWSPText& text, const RemoteCommand&) {
             PWMemObject items;
             stream >> items;
             items.SetPosition(0);
             text.SetSelection(PWRangeSpec(moved(stream)), false);
             PWPasteCommand(&text).PasteListItems(items);
         }},
        {std::string(tokens::kAddAlt),
         [](PWIStream&, PWSPText& text, const RemoteCommand&) { AlternatesAtSelection(text).Add(); }},
        {std::string(tokens::kRemoveAlt),
         [](PWIStream&, PWSPText& text, const RemoteCommand&) { AlternatesAtSelection(text).Remove(); }},
        {std::string(tokens::kNextAlt),
         [](PWIStream& stream, PWSPText& text, const RemoteCommand&) {
             AlternatesAtSelection(text).Step(ReadAlternateSteps(stream));
         }},
        {std::string(tokens::kPrevAlt),
         [](PWIStream& stream, PWSPText& text, const RemoteCommand&) {
             AlternatesAtSelection(text).Step(-ReadAlternateSteps(stream));
         }},
        {std::string(tokens::kChooseAlt),
         [](PWIStream& stream, PWSPText& text, const RemoteCommand&) {
             text.ChooseAlternate(ReadValue<std::int32_t>(stream));
         }},
        {std::string(tokens::kInsertScriptNote),
         [this](PWIStream& stream, PWSPText& text, const RemoteCommand& command) {
             const auto open = ReadValue<bool>(stream);
             const auto id = ReadValue<std::int32_t>(stream);
             InsertNote(text, command, open, id);
         }},
        {std::string(tokens::kChangeScriptNoteTitle),
         [this](PWIStream& stream, PWSPText& text, const RemoteCommand&) {
             ChangeNote<std::string>(stream, text, GetCurrentWriter(), &PWScriptNote::ChangeTitle);
         }},
        {std::string(tokens::kChangeScriptNoteType),
         [this](PWIStream& stream, PWSPText& text, const RemoteCommand&) {
             ChangeNote<std::string>(stream, text, GetCurrentWriter(), &PWScriptNote::ChangeType);
         }},
        {std::string(tokens::kChangeScriptNoteColor),
         [this](PWIStream& stream, PWSPText& text, const RemoteCommand&) {
             ChangeNote<PWColor>(stream, text, GetCurrentWriter(), &PWScriptNote::ChangeColor);
         }},
        {std::string(tokens::kChangeScriptNoteBody),
         [this](PWIStream& stream, PWSPText& text, const RemoteCommand&) {
             ChangeNote<PWStyledText>(stream, text, GetCurrentWriter(), &PWScriptNote::ChangeBody);
         }},
        {std::string(tokens::kLockScriptNote),
         [this](PWIStream& stream, PWSPText& text, const RemoteCommand& command) {
             const auto id = ReadValue<std::int32_t>(stream);
             if (const auto writerId = ReadValue<std::string>(stream); IsOriginatorsWriter(command, writerId))
                 LockNote(text, id, writerId);
         }},
        {std::string(tokens::kUnlockScriptNote),
         [this](PWIStream& stream, PWSPText& text, const RemoteCommand& command) {
             const auto id = ReadValue<std::int32_t>(stream);
             if (const auto writerId = ReadValue<std::string>(stream); IsOriginatorsWriter(command, writerId))
                 UnlockNote(text, id, writerId);
         }},
        {std::string(tokens::kDeleteScriptNote),
         [](PWIStream& stream, PWSPText& text, const RemoteCommand&) {
             const auto id = ReadValue<std::int32_t>(stream);
             if (const auto& notes = text.GetScriptNoteMgr())
                 notes->DeleteNote(id);
         }},
        {std::string(tokens::kInsertImage), insertImage},
        // A resized picture comes as the picture anew, over the range of the old one.
        {std::string(tokens::kResizeImage), insertImage},
        {std::string(tokens::kInvisiblesColor),
         [](PWIStream& stream, PWSPText& text, const RemoteCommand&) {
             PWColor color;
             stream >> color;
             text.SetInvisiblesColor(color);
         }},
        {std::string(tokens::kShowInvisibles),
         [](PWIStream& stream, PWSPText& text, const RemoteCommand&) {
             text.SetShowInvisibles(ReadValue<bool>(stream));
         }},
        {std::string(tokens::kSmartQuotes),
         [](PWIStream& stream, PWSPText& text, const RemoteCommand&) { text.SetSmartQuotes(ReadValue<bool>(stream)); }},
        {std::string(tokens::kScrapMemoryPaste),
         [moved](PWIStream& stream, PWSPText& text, const RemoteCommand&) {
             PWMemObject memory;
             stream >> memory;
             memory.SetPosition(0);
             text.PasteFromMemory(memory, PWRangeSpec(moved(stream)));
         }},
        {std::string(tokens::kScrapPaste),
         [moved](PWIStream& stream, PWSPText& text, const RemoteCommand&) {
             PWSPScrapText scrap;
             stream >> static_cast<PWStreamObject&>(scrap);
             text.PasteScrap(scrap, PWRangeSpec(moved(stream)));
         }},
        {std::string(tokens::kHideOutline),
         [](PWIStream& stream, PWSPText& text, const RemoteCommand&) {
             text.SetShowHiddenText(ReadValue<bool>(stream));
         }},
        {std::string(tokens::kStartUndoRecording),
         [this](PWIStream& stream, PWSPText& text, const RemoteCommand& command) {
             const auto kind = ReadValue<std::int32_t>(stream);
             const auto append = ReadValue<bool>(stream);
             // Brackets nest as the sender's did: the outermost opens the step. The sender decided whether the
             // step joins the newest one; a record given whole never joins by the caret, which here is this
             // writer's and not the sender's. The host passes the step on as the sender made it.
             const PWScopedHandler relayed(
                 [&] {
                     mReplayedBracket = StepBracket{kind, append};
                 },
                 [&] { mReplayedBracket.reset(); });
             if (mReplayUndoDepth == 0)
                 mReplayUndoOwner = command.originator;
             if (mReplayUndoDepth++ == 0 && !mReplayUndo)
                 mReplayUndo = append ? std::make_unique<PWUndoRecorder>(text, static_cast<UndoKind>(kind), true)
                                      : std::make_unique<PWUndoRecorder>(
                                            text, text.CreateUndoObject(static_cast<UndoKind>(kind)), false);
         }},
        {std::string(tokens::kStopUndoRecording),
         [this](PWIStream&, PWSPText&, const RemoteCommand&) {
             // A close without an open, from a writer who joined within a step, closes nothing.
             mReplayUndoDepth = std::max(mReplayUndoDepth - 1, 0);
             if (mReplayUndoDepth == 0)
                 mReplayUndo.reset();
         }},
        {std::string(tokens::kUndo),
         [](PWIStream&, PWSPText& text, const RemoteCommand&) {
             if (PWUndoMgr* undo = text.GetUndoMgr())
                 undo->Undo();
         }},
        {std::string(tokens::kRedo),
         [](PWIStream&, PWSPText& text, const RemoteCommand&) {
             if (PWUndoMgr* undo = text.GetUndoMgr())
                 undo->Redo();
         }},
        {std::string(tokens::kEndEditDualDialogue),
         [](PWIStream&, PWSPText& text, const RemoteCommand&) { text.EndEditDualDialogue(true); }},
        {std::string(tokens::kExpandDualDialogue),
         [this](PWIStream& stream, PWSPText& text, const RemoteCommand&) {
             const auto at = ReadValue<std::int32_t>(stream);
             ExpandDualDialogue(text, TransformSelection({at, at}).start);
         }},
        {std::string(tokens::kBeginEditDualDialogue),
         [this](PWIStream& stream, PWSPText& text, const RemoteCommand& command) {
             const auto position = ReadValue<std::int32_t>(stream);
             (void)ReadRange(stream); // the folded block as the sender saw it; the position says which
             BeginEditDualDialogue(text, command, TransformSelection({position, position}).start);
         }},
        {std::string(tokens::kOmitScene),
         [this](PWIStream& stream, PWSPText& text, const RemoteCommand&) {
             const auto at = ReadValue<std::int32_t>(stream);
             const int heading = TransformSelection({at, at}).start;
             // Only a heading names a scene; a place anywhere else names none to omit.
             const PWScript* script = text.GetScript();
             if (script == nullptr || script->GetText() != &text)
                 return;
             if (PWScene scene = script->GetScene(script->GetSceneIndexAt(heading));
                 scene.IsValid() && scene.GetHeadingOffset() == heading)
                 scene.ToggleOmitted();
         }},
        {std::string(tokens::kScrollTo),
         [](PWIStream&, PWSPText& text, const RemoteCommand&) {
             // Announced again, so that the host passes it on.
             if (const PWScriptToken token(text, tokens::kScrollTo); token.IsAccepted())
                 text.ScrollRangeIntoView(RevealMode::Nearest, PWRangeSpec(text.GetSelectionOffsets()));
         }},
        {std::string(tokens::kTrackChangesStateChanged),
         [this](PWIStream& stream, PWSPText& text, const RemoteCommand&) {
             const auto state = ReadValue<std::uint8_t>(stream);
             const auto keep = ReadValue<bool>(stream);
             const auto controller = GetController();
             auto* document = controller ? dynamic_cast<PWEngineDocument*>(controller->GetSharedDocument()) : nullptr;
             if (document != nullptr && controller->IsInSession() && document->GetText() == &text)
                 document->SetTrackChanges(state != 0, keep);
         }},
        {std::string(tokens::kAcceptTrackedChanges),
         [](PWIStream&, PWSPText& text, const RemoteCommand&) { text.AcceptTrackedChanges(PWDocumentRangeSpec()); }},
        {std::string(tokens::kRejectTrackedChanges),
         [](PWIStream&, PWSPText& text, const RemoteCommand&) { text.RejectTrackedChanges(PWDocumentRangeSpec()); }},
        {std::string(tokens::kAcceptTrackedChange),
         [this, moved](PWIStream& stream, PWSPText& text, const RemoteCommand&) {
             const PWRange change = moved(stream);
             text.AcceptTrackedChange(change, WithinText(ReadRange(stream)));
         }},
        {std::string(tokens::kRejectTrackedChange),
         [this, moved](PWIStream& stream, PWSPText& text, const RemoteCommand&) {
             const PWRange change = moved(stream);
             text.RejectTrackedChange(change, WithinText(ReadRange(stream)));
         }},
    };
}
