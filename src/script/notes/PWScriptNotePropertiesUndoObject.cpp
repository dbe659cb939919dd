#include "script/notes/PWScriptNotePropertiesUndoObject.h"

#include "core/messaging/PWNotificationCenter.h"
#include "core/messaging/messages/PWScriptNoteMessages.h"
#include "script/PWScript.h"
#include "script/notes/PWScriptNoteDialogs.h"
#include "script/notes/PWScriptNoteMgr.h"
#include "script/notes/PWScriptNoteRunsMgr.h"
#include "script/text/PWSPText.h"
#include "tables/keys/UndoStrings.h"

#include <optional>

namespace {

constexpr std::pair<UndoKind, PWStringID> kNames[] = {
    {undokinds::kNoteBody, strings::kUndoNoteEdit},     {undokinds::kNoteTitle, strings::kUndoNoteTitle},
    {undokinds::kNoteColor, strings::kUndoNoteColor},   {undokinds::kNoteType, strings::kUndoNoteType},
    {undokinds::kDeleteNote, strings::kUndoNoteDelete}, {undokinds::kInsertNote, strings::kUndoNoteInsert},
    {undokinds::kNoteAnchor, strings::kUndoNoteAnchor},
};

/// A change to one property of a note, which the kind names. The writer and the date come back with it.
class PWScriptNoteChangeUndoObject : public PWScriptNotePropertiesUndoObject {
public:
    using PWScriptNotePropertiesUndoObject::PWScriptNotePropertiesUndoObject;

    void PrepareUndo(PrepareKind kind, const PWUndoData& data) override {
        if (kind == ToPrepareKind(GetKind()) || kind == preparekinds::kNoteToMove)
            TakeSnapshot(data.AsInt());
    }

    std::unique_ptr<PWUndoObject> Undo() override {
        auto inverse = std::make_unique<PWScriptNoteChangeUndoObject>(GetKind(), GetScript());
        inverse->TakeSnapshot(GetNoteId());

        const PWNotificationCenter::ScopedIgnore letThrough(false);
        // The card opens first, so that the change below refreshes it and the cursor lands where the change was.
        const auto dialogs = GetNoteMgr().GetDialogsMgr();
        if (dialogs)
            dialogs->ShowNoteDialogById(GetNoteId(), GetKind());
        if (const auto note = GetNote(); note && mSaved) {
            ApplyToNote(*note);
            note->SetModificationDate(mSaved->GetModificationDate());
            note->SetWriter(mSaved->GetWriter());
            note->PostDataUpdated(*GetScript().GetText());
        }
        GetScript().GetText()->InvalidateAll();
        GetScript().Post(notifications::kDocModified);
        GetScript().Post(notifications::kGeneralRefreshNavigator);
        if (dialogs)
            dialogs->FocusCurrentDialogField(GetNoteId(), GetKind());
        if (GetKind() == undokinds::kNoteBody)
            pw::Notifications().PostGenericNotification(notifications::kScriptNotePerformedUndoOrRedo);
        return inverse;
    }

private:
    void TakeSnapshot(int id) {
        SetNoteId(id);
        const auto note = GetNote();
        if (!note)
            return;
        mSaved = *note;
        mSavedRange = GetRunRange();
        if (GetKind() == undokinds::kNoteBody)
            mSavedBody = std::make_shared<PWStyledText>(*note->GetText(), false);
    }

    void ApplyToNote(PWScriptNote& note) const {
        if (GetKind() == undokinds::kNoteBody)
            note.SetText(*mSavedBody);
        else if (GetKind() == undokinds::kNoteTitle)
            note.SetName(mSaved->GetName());
        else if (GetKind() == undokinds::kNoteColor)
            note.SetColor(mSaved->GetColor());
        else if (GetKind() == undokinds::kNoteType)
            note.SetType(mSaved->GetType());
        else
            GetNoteMgr().RegisterNote(GetNoteId(), GetNote(), mSavedRange);
    }

    std::optional<PWScriptNote> mSaved;
    /// Apart, since the copy of the note shares its body with the note.
    std::shared_ptr<PWStyledText> mSavedBody;
    PWRange mSavedRange;
};

/// The insertion or the deletion of a note. A record that holds the note puts it back; any other takes it away.
class PWScriptNotePresenceUndoObject : public PWScriptNotePropertiesUndoObject {
public:
    using PWScriptNotePropertiesUndoObject::PWScriptNotePropertiesUndoObject;

    void PrepareUndo(PrepareKind kind, const PWUndoData& data) override {
        if (kind == preparekinds::kInsertedNote)
            SetNoteId(data.AsInt());
        else if (kind == preparekinds::kNoteToDelete)
            Hold(data.AsInt());
        else if (kind == preparekinds::kNoteToSelectAfterUndo)
            mSelectAfterId = data.AsInt();
    }

    std::unique_ptr<PWUndoObject> Undo() override {
        const PWNotificationCenter::ScopedIgnore letThrough(false);
        auto inverse = std::make_unique<PWScriptNotePresenceUndoObject>(GetKind(), GetScript());
        inverse->mSelectAfterId = mSelectAfterId;
        if (mNote) {
            inverse->SetNoteId(GetNoteId());
            PutBack();
        } else {
            inverse->Hold(GetNoteId());
            GetNoteMgr().RemoveNote(GetNoteId());
        }
        GetScript().Post(notifications::kScriptChanged);
        pw::Notifications().PostNotification(PWSelectScriptNoteMessage(mNote ? GetNoteId() : mSelectAfterId));
        return inverse;
    }

private:
    void Hold(int id) {
        SetNoteId(id);
        mNote = GetNote();
        mRange = GetRunRange();
        const auto run = GetScript().GetText()->GetScriptNoteRunsMgr()->GetRun(id);
        mInFoldedBlock = run && run->IsInDualDialogue();
        mOpenBlock = GetScript().GetText()->GetDualDialogueEditState().range;
    }

    /// The range counts as the text did then, so the same block of dual dialogue, or none, has to be open.
    void PutBack() {
        PWSPText& text = *GetScript().GetText();
        const PWRange openBlock = text.GetDualDialogueEditState().range;
        PWScopedHandler reopen;
        if (openBlock.start != mOpenBlock.start) {
            reopen = PWScopedHandler([&text, openBlock, selection = text.GetSelectionOffsets()] {
                OpenOnly(text, openBlock);
                text.SetSelection(selection);
            });
            OpenOnly(text, mOpenBlock);
        }
        GetNoteMgr().RegisterNote(GetNoteId(), mNote, mRange);
        // A note of a folded block of dual dialogue has its words in the block, which takes it back when unfolded.
        if (const auto run = text.GetScriptNoteRunsMgr()->GetRun(GetNoteId()); run && mInFoldedBlock)
            run->SetInDualDialogue(true);
        GetScript().Post(notifications::kAllScriptNoteDataUpdated);
    }

    static void OpenOnly(PWSPText& text, const PWRange& block) {
        text.EndEditDualDialogue();
        if (!block.IsEmpty())
            text.BeginEditDualDialogue(PWRangeSpec(block.start));
    }

    /// The note itself and not a copy: the records of the text's edits hold it too.
    std::shared_ptr<PWScriptNote> mNote;
    PWRange mRange;
    bool mInFoldedBlock = false;
    PWRange mOpenBlock;
    int mSelectAfterId = kNoNoteId;
};

const PWStringID* FindName(UndoKind kind) {
    for (const auto& [named, name] : kNames) {
        if (named == kind)
            return &name;
    }
    return nullptr;
}

} // namespace

std::unique_ptr<PWUndoObject> PWScriptNotePropertiesUndoObject::Create(UndoKind kind, PWScript& script) {
    if (kind == undokinds::kInsertNote || kind == undokinds::kDeleteNote)
        return std::make_unique<PWScriptNotePresenceUndoObject>(kind, script);
    return FindName(kind) ? std::make_unique<PWScriptNoteChangeUndoObject>(kind, script) : nullptr;
}

PWScriptNotePropertiesUndoObject::PWScriptNotePropertiesUndoObject(UndoKind kind, PWScript& script)
    : PWScriptUndo(kind, &script), mScript(script) {}

std::string PWScriptNotePropertiesUndoObject::GetName() const {
    const PWStringID* name = FindName(GetKind());
    return name ? name->GetString() : std::string();
}

PWScriptNoteMgr& PWScriptNotePropertiesUndoObject::GetNoteMgr() const {
    return *mScript.GetText()->GetScriptNoteMgr();
}

std::shared_ptr<PWScriptNote> PWScriptNotePropertiesUndoObject::GetNote() const {
    return GetNoteMgr().GetNote(mNoteId);
}

PWRange PWScriptNotePropertiesUndoObject::GetRunRange() const {
    const auto run = mScript.GetText()->GetScriptNoteRunsMgr()->GetRun(mNoteId);
    return run ? run->GetRange() : PWRange();
}
