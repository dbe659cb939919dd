#include "script/undo/PWPenwickEngineUndo.h"

#include "script/PWScript.h"
#include "script/ScriptNotifications.h"
#include "script/notes/PWScriptNotePropertiesUndoObject.h"
#include "script/tags/PWTagsUndo.h"
#include "script/tags/TagTypes.h"
#include "script/text/PWSPText.h"
#include "script/undo/PWScriptSideData.h"
#include "script/undo/ScriptUndoKinds.h"
#include "tables/keys/UndoStrings.h"
#include "text/undo/PWUndoMgr.h"
#include "text/undo/PWUndoRecorder.h"

#include <algorithm>
#include <array>
#include <optional>

namespace {

using namespace undokinds;

constexpr auto kStepNames = std::to_array<std::pair<UndoKind, PWStringID>>({
    {UndoKind::Clear, strings::kUndoClear},
    {UndoKind::DragAndDrop, strings::kUndoDragAndDrop},
    {UndoKind::Move, strings::kUndoFormat},
    {UndoKind::ParagraphFormat, strings::kUndoParagraphFormat},
    {UndoKind::Replace, strings::kUndoReplace},
    {UndoKind::PageBreak, strings::kUndoPageBreak},
    {UndoKind::SpaceBefore, strings::kUndoSpaceBefore},
    {UndoKind::TrackChangesOff, strings::kUndoTrackChangesOff},
    {UndoKind::TrackChangesOn, strings::kUndoTrackChangesOn},
    {kClearScene, strings::kUndoClearScene},
    {kInsertScene, strings::kUndoInsertScene},
    {kMoveScenes, strings::kUndoMoveScenes},
    {kCutScene, strings::kUndoCutScene},
    {kPasteScene, strings::kUndoPasteScene},
    {kDualDialogue, strings::kUndoDualDialogue},
    {kElement, strings::kUndoChangeElement},
    {kReformat, strings::kUndoReformat},
    {kMarkRevised, strings::kUndoMarkRevised},
    {kRevertToElement, strings::kUndoRevertToElement},
    {kSceneTitle, strings::kUndoSceneTitle},
    {kSceneSummary, strings::kUndoSceneSummary},
    {kSceneColor, strings::kUndoSceneColor},
    {kSceneCastList, strings::kUndoSceneCastList},
    {kRemoveNonSpeaking, strings::kUndoRemoveNonSpeaking},
    {kOmitScene, strings::kUndoOmitScene},
    {kArcBeat, strings::kUndoArcBeat},
    {kAcceptChange, strings::kUndoAcceptChange},
    {kRejectChange, strings::kUndoRejectChange},
    {kAcceptAllChanges, strings::kUndoAcceptAllChanges},
    {kRejectAllChanges, strings::kUndoRejectAllChanges},
});

/// What the script posts when a step of the kind has been undone, in order.
constexpr auto kStepNews = std::to_array<std::pair<UndoKind, std::string_view>>({
    {kDualDialogue, notifications::kScriptChanged},
    {kDualDialogueScriptNote, notifications::kScriptChanged},
    {kSceneTitle, notifications::kScriptChanged},
    {kSceneTitle, notifications::kScenePropertiesChanged},
    {kSceneColor, notifications::kScriptChanged},
    {kSceneColor, notifications::kSceneColorChanged},
    {kElementColor, notifications::kScriptChanged},
    {kElementColor, notifications::kSceneColorChanged},
    {kSceneCastList, notifications::kScriptChanged},
    {kSceneCastList, notifications::kScenePropertiesChanged},
    {kArcBeat, notifications::kScriptChanged},
    {kArcBeat, notifications::kScenePropertiesChanged},
    {kRemoveNonSpeaking, notifications::kCastListChanged},
});

/// These change paragraph data only where they change the text, and must cost the same in a script of any length.
constexpr std::array kKeystrokeKinds{UndoKind::Typing,
                                     UndoKind::Backspace,
                                     UndoKind::ForwardDelete,
                                     UndoKind::Navigation,
                                     UndoKind::TrackedBackspace,
                                     UndoKind::TrackedForwardDelete,
                                     UndoKind::AutoCorrect,
                                     kMacro,
                                     kElement};

bool IsKeystroke(UndoKind kind) {
    return std::ranges::find(kKeystrokeKinds, kind) != kKeystrokeKinds.end();
}

} // namespace

PWPenwickEngineUndo::PWPenwickEngineUndo(UndoKind kind, PWSPText& text) : PWEngineUndo(kind, text), mScriptText(text) {
    Begin();
}

PWPenwickEngineUndo::~PWPenwickEngineUndo() = default;

void PWPenwickEngineUndo::Begin() {
    mEditBefore = mEditAfter = mScriptText.GetDualDialogueEditState();
    mSideData.reset();
    if (!IsKeystroke(GetKind()))
        mSideData = std::make_unique<PWScriptSideData>(mScriptText, mScriptText.GetWholeRange());
}

void PWPenwickEngineUndo::Pause() {
    if (!std::exchange(mRecording, false))
        return;
    mEditAfter = mScriptText.GetDualDialogueEditState();
    mFoldedAfter = mScriptText.FindOpenSpeeches();
    if (mSideData)
        mSideData->Settle();
}

PWPenwickEngineUndo& PWPenwickEngineUndo::Resume() {
    if (mSequel)
        return mSequel->Resume();
    if (!mRecording && IsEmpty()) {
        Begin();
    } else if (!mRecording && (mEditAfter != mScriptText.GetDualDialogueEditState() || !IsKeystroke(GetKind()))) {
        mSequel = std::make_unique<PWPenwickEngineUndo>(GetKind(), mScriptText);
        return *mSequel;
    }
    mRecording = true;
    return *this;
}

PWPenwickEngineUndo& PWPenwickEngineUndo::GetLast() {
    return mSequel ? mSequel->GetLast() : *this;
}

PWScopedHandler PWPenwickEngineUndo::Interrupt(PWSPText& text) {
    PWUndoMgr* history = text.GetUndoMgr();
    auto* open = history ? dynamic_cast<PWPenwickEngineUndo*>(history->GetOpenUndoObject()) : nullptr;
    if (open)
        open->GetLast().Pause();
    return PWScopedHandler([open, suspender = std::make_shared<PWUndoSuspender>(history)]() mutable {
        suspender.reset();
        if (open)
            open->Resume();
    });
}

void PWPenwickEngineUndo::PrepareUndo(PrepareKind kind, const PWUndoData& data) {
    PWPenwickEngineUndo& record = Resume();
    record.CoverChange(kind, data);
    if (kind == ToPrepareKind(kDualDialogueScriptNote))
        record.RegisterRestoreCallback({data.AsInt(), data.AsInt() + PWEmbeddedRef::kLength});
    else if (PWTagsUndo::IsTableChange(kind) || kind == ToPrepareKind(kNoteBody))
        record.PrepareScriptChange(kind, data);
    else
        record.PWEngineUndo::PrepareUndo(kind, data);
    if (const auto* typed = data.Get<std::u16string>(); typed && typed->ends_with(u'\r'))
        mEndsParagraph = true;
}

void PWPenwickEngineUndo::PrepareScriptChange(PrepareKind kind, const PWUndoData& data) {
    if (PWScript* script = mScriptText.GetScript()) {
        std::unique_ptr<PWUndoObject> atom = PWTagsUndo::IsTableChange(kind)
                                                 ? std::make_unique<PWTagsUndo>(kTagsOfTextEdit, *script)
                                                 : PWScriptNotePropertiesUndoObject::Create(kNoteBody, *script);
        atom->PrepareUndo(kind, data);
        AppendAtom(std::move(atom));
    }
}

void PWPenwickEngineUndo::CoverChange(PrepareKind kind, const PWUndoData& data) {
    PWRange range;
    switch (kind) {
    case PrepareKind::RemovalStart:
    case PrepareKind::RemovalEnd:
    case PrepareKind::InsertionOffset:
    case PrepareKind::EmbedInsertion:
    case PrepareKind::FormatStart:
    case PrepareKind::FormatEnd:
        range = {data.AsInt(), data.AsInt()};
        break;
    default:
        range = kind == ToPrepareKind(kSceneCastList) ? PWRange(data.AsInt(), data.AsInt())
                                                      : mScriptText.GetSelectionOffsets();
    }
    if (!mSideData) {
        const int start = std::clamp(range.start, 0, mScriptText.GetLength());
        mSideData = std::make_unique<PWScriptSideData>(mScriptText, PWRange(start, start));
    }
    mSideData->Cover(range);
}

void PWPenwickEngineUndo::DidCloseGroup() {
    PWEngineUndo::DidCloseGroup();
    Pause();
    if (!mSequel)
        return;
    mSequel->DidCloseGroup();
    if (mSequel->IsEmpty())
        mSequel.reset();
}

bool PWPenwickEngineUndo::IsEmpty() const {
    return PWEngineUndo::IsEmpty() && !mSequel && mEditBefore == mEditAfter && !(mSideData && mSideData->HasChanged());
}

bool PWPenwickEngineUndo::Accepts(UndoKind kind, const PWUndoable* owner) {
    const bool isOver = mEndsParagraph || mSequel || mEditAfter != mScriptText.GetDualDialogueEditState();
    return (kind == UndoKind::Any || !isOver) && PWEngineUndo::Accepts(kind, owner);
}

std::string PWPenwickEngineUndo::GetName() const {
    if (GetKind() == kElementColor)
        return "Color Change";
    if (GetKind() == kDualDialogueScriptNote)
        return "Delete";
    const auto named = std::ranges::find(kStepNames, GetKind(), &std::pair<UndoKind, PWStringID>::first);
    return named != kStepNames.end() ? named->second.GetString() : PWEngineUndo::GetName();
}

std::unique_ptr<PWUndoObject> PWPenwickEngineUndo::Undo() {
    if (!mSequel)
        return UndoOwnChanges();

    // The inverses are undone in the opposite order, so this record's becomes the sequel's sequel.
    std::unique_ptr<PWUndoObject> inverse = mSequel->Undo();
    std::unique_ptr<PWUndoObject> own = UndoOwnChanges();
    dynamic_cast<PWPenwickEngineUndo&>(*inverse).GetLast().mSequel.reset(
        &dynamic_cast<PWPenwickEngineUndo&>(*own.release()));
    return inverse;
}

std::unique_ptr<PWUndoObject> PWPenwickEngineUndo::UndoOwnChanges() {
    const PWScopedHandler keepOpen = mScriptText.KeepDualDialogueOpen();
    mScriptText.SwitchDualDialogueEdit(mEditAfter, mFoldedAfter);

    std::unique_ptr<PWUndoObject> inverse = PWEngineUndo::Undo();
    if (mSideData)
        mSideData->Restore();
    mScriptText.SetDualDialogueEditState(mEditBefore);
    // A note on a block that was open while the side data came back is on the folded block only now.
    if (mSideData)
        mSideData->MarkNotesInDualDialogue();

    auto& opposite = dynamic_cast<PWPenwickEngineUndo&>(*inverse);
    opposite.mEditAfter = mEditBefore;
    opposite.mFoldedAfter = mScriptText.FindOpenSpeeches();
    opposite.mRecording = false;

    mScriptText.Redraw();
    for (const auto& [kind, name] : kStepNews) {
        if (kind == GetKind() && mScriptText.GetScript())
            mScriptText.GetScript()->Post(name);
    }
    return inverse;
}

void PWPenwickEngineUndo::DidCreateInverse(PWUndoObject& inverse) {
    auto& opposite = dynamic_cast<PWPenwickEngineUndo&>(inverse);
    opposite.mSideData = mSideData ? std::make_unique<PWScriptSideData>(mSideData->CaptureOpposite()) : nullptr;
}
