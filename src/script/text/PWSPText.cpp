#include "script/text/PWSPText.h"

#include "core/messaging/PWNotification.h"
#include "core/messaging/PWNotificationCenter.h"
#include "core/messaging/PWNotificationNames.h"
#include "core/streams/PWIStream.h"
#include "core/streams/PWOStream.h"
#include "platform/themes/PWThemes.h"
#include "script/PWScript.h"
#include "script/alternates/PWAltUndoObject.h"
#include "script/dual/PWEmbeddedDualDialogue.h"
#include "script/dual/PWScriptEmbedMsgHandler.h"
#include "script/notes/PWScriptNoteEmbeddedRef.h"
#include "script/notes/PWScriptNoteMgr.h"
#include "script/notes/PWScriptNoteRunsMgr.h"
#include "script/pagination/PWMoreContinued.h"
#include "script/pagination/PWPageMarksWatch.h"
#include "script/revisions/PWActiveRevisionUndoObject.h"
#include "script/revisions/PWDeletionMgr.h"
#include "script/scenes/PWEmbeddedOmittedScene.h"
#include "script/scenes/PWSceneSummaryEmbedRef.h"
#include "script/text/PWSPTextCommandDelegate.h"
#include "script/text/PWSPTextData.h"
#include "script/text/ScriptTextNotifications.h"
#include "script/undo/PWTrackChangesUndoObject.h"
#include "script/undo/ScriptUndoKinds.h"
#include "text/undo/PWUndoMgrDelegate.h"

namespace {

std::unique_ptr<PWEmbeddedRef> LoadDualDialogue(PWStyledText* text, const textengine::EmbedRef& record) {
    return std::make_unique<PWEmbeddedDualDialogue>(dynamic_cast<PWSPText*>(text), record);
}

} // namespace

void PWSPText::RegisterObjectKinds() {
    PWEmbeddedRef::RegisterKind(EmbedKind::DualDialogue, LoadDualDialogue);
    PWEmbeddedRef::RegisterKind(EmbedKind::ScriptNote, [](PWStyledText* text, const textengine::EmbedRef& record) {
        return std::make_unique<PWScriptNoteEmbeddedRef>(record, dynamic_cast<PWSPText*>(text));
    });
    PWEmbeddedRef::RegisterKind(EmbedKind::OmittedScene, [](PWStyledText* text, const textengine::EmbedRef& record) {
        return std::make_unique<PWEmbeddedOmittedScene>(record, text);
    });
    PWEmbeddedRef::RegisterKind(EmbedKind::SceneSummary, [](PWStyledText*, const textengine::EmbedRef& record) {
        return std::make_unique<PWSceneSummaryEmbedRef>(record);
    });
}

PWSPText::PWSPText(PWScript* script, PWUndoMgr* undoMgr)
    : PWMultiPageText(undoMgr), mScript(script), mScriptData(std::make_unique<PWSPTextData>(*this)),
      mMarksWatch(std::make_unique<PWPageMarksWatch>(*this)),
      mOwnCommandDelegate(std::make_unique<PWSPTextCommandDelegate>()), mCommandDelegate(mOwnCommandDelegate.get()) {
    PWEmbeddedRef::RegisterKind(EmbedKind::DualDialogue, LoadDualDialogue);
    SwapEmbedMsgHandler(std::make_unique<PWScriptEmbedMsgHandler>());
    PWMultiPageText::SetParagraphDataMgr(mScriptData->paragraphRuns);
    // Cards of the boards become outline paragraphs of a script; other texts have no place for them.
    AddAcceptedDataType(datatypes::kBoardItems);

    PWNotificationCenter& centre = pw::Notifications();
    centre.AddObserver(this, notifications::kSelectionChanged, this);
    centre.AddObserver(this, notifications::kScriptChanged);
    centre.AddObserver(this, notifications::kThemeChanged);
}

PWSPText::~PWSPText() {
    pw::Notifications().RemoveObserver(this);
    if (mCommandDelegate)
        mCommandDelegate->TextWillBeDestroyed(*this);
    mScriptData->notes->DetachText(this);
}

PWSPParagraphDataMgr& PWSPText::GetParagraphRuns() const {
    return *mScriptData->paragraphRuns;
}

PWRevisionMgr& PWSPText::GetRevisionMgr() const {
    return mScriptData->revisions;
}

PWLockedPageMgr& PWSPText::GetLockedPageMgr() const {
    return mScriptData->lockedPages;
}

PWAltManager& PWSPText::GetAltManager() const {
    return mScriptData->alternates;
}

PWSceneNumberMgr& PWSPText::GetSceneNumberMgr() const {
    return *mScriptData->sceneNumbers;
}

void PWSPText::SetSceneNumberMgr(std::unique_ptr<PWSceneNumberMgr> manager) {
    mScriptData->sceneNumbers = manager ? std::move(manager) : std::make_unique<PWSceneNumberMgr>();
    mScriptData->sceneNumbers->SetText(this);
}

void PWSPText::SetSceneNumberScheme(SceneNumberScheme scheme) {
    GetSceneNumberMgr().SetNumberingScheme(scheme);
}

const std::shared_ptr<PWScriptNoteMgr>& PWSPText::GetScriptNoteMgr() const {
    return mScriptData->notes;
}

const std::shared_ptr<PWScriptNoteRunsMgr>& PWSPText::GetScriptNoteRunsMgr() const {
    return mScriptData->noteRuns;
}

void PWSPText::ShareScriptNoteMgr(std::shared_ptr<PWScriptNoteMgr> manager) {
    if (manager && manager != mScriptData->notes)
        std::exchange(mScriptData->notes, std::move(manager))->DetachText(this);
}

void PWSPText::EndScriptNoteEditing() {
    if (const std::shared_ptr<PWScriptNoteMgr>& notes = GetScriptNoteMgr())
        notes->CloseOmittedSceneWindow();
}

PWElementList* PWSPText::GetElementList() const {
    return mScript ? &mScript->GetElementList() : nullptr;
}

PWDeletionMgr* PWSPText::GetDeletionMgr() const {
    return mScript ? &mScript->GetDeletionMgr() : nullptr;
}

PWMoreContinued* PWSPText::GetMoreContinued() const {
    return mScript ? &mScript->GetMoreContinued() : nullptr;
}

void PWSPText::SetMoreContinued(const PWMoreContinued& settings) {
    PWMoreContinued* own = GetMoreContinued();
    if (!own)
        return;
    *own = settings;
    // A page keeps room at its foot for the marks, so the pages break anew.
    RelayoutRange(PWDocumentRangeSpec());
}

void PWSPText::SetCommandDelegate(PWSPTextCommandDelegate* delegate) {
    if ((delegate == nullptr || delegate->AllowsSpellCheckAsYouType()) != AllowsSpellCheckAsYouType())
        Post(notifications::kSpellCheckAsYouTypeWillChange);
    mCommandDelegate = delegate;
}

PWScopedHandler PWSPText::SuspendCommandDelegate() {
    const bool spelling = AllowsSpellCheckAsYouType();
    PWSPTextCommandDelegate* const suspended = std::exchange(mCommandDelegate, nullptr);
    const std::optional<bool> outer = std::exchange(mSuspendedDelegateSpelling, spelling);
    return PWScopedHandler([this, suspended, outer] {
        mCommandDelegate = suspended;
        mSuspendedDelegateSpelling = outer;
    });
}

bool PWSPText::AllowsSpellCheckAsYouType() const {
    if (mSuspendedDelegateSpelling)
        return *mSuspendedDelegateSpelling;
    return mCommandDelegate == nullptr || mCommandDelegate->AllowsSpellCheckAsYouType();
}

bool PWSPText::IsScriptsOwnText() const {
    return mScript && mScript->GetText() == this;
}

void PWSPText::Read(PWIStream& stream) {
    mDualDialogueEdit = {};
    PWMultiPageText::Read(stream);
    stream >> *mScriptData;
    if (stream.HasMoreData())
        PWScript::ReadSceneSummary(stream);
    if (IsScriptsOwnText()) {
        ConvertCastListElement();
        mScript->InvalidateSceneList();
    }
}

void PWSPText::Write(PWOStream& stream) const {
    PWMultiPageText::Write(stream);
    stream << *mScriptData;
    if (IsScriptsOwnText())
        mScript->WriteSceneSummary(stream);
}

void PWSPText::Notify(const PWNotification& notification) {
    const std::string_view name = notification.GetMessageName();
    if (name == notifications::kSelectionChanged) {
        HandleSelectionChange();
    } else if (name == notifications::kThemeChanged) {
        ApplyColorsToEngine();
    } else if (const PWSubject* sender = notification.GetSender(); sender && (sender == this || sender == mScript)) {
        mScriptChanged = true;
        // The scene list's announcement, in the pause after the edits, tells of nothing that they did not paint.
        if (sender != mScript || !mScript->IsAnnouncingScenes())
            Redraw();
    }
}

std::unique_ptr<PWUndoMgrDelegate> PWSPText::SwapUndoMgrDelegate(std::unique_ptr<PWUndoMgrDelegate> delegate) {
    return std::exchange(mUndoMgrDelegate, std::move(delegate));
}

std::unique_ptr<PWUndoObject> PWSPText::CreateUndoObject(UndoKind kind) {
    if (kind == UndoKind::ActiveRevision)
        return std::make_unique<PWActiveRevisionUndoObject>(*this);
    if (kind == UndoKind::TrackChangesOff || kind == UndoKind::TrackChangesOn)
        return std::make_unique<PWTrackChangesUndoObject>(kind, *this);
    if (PWAltUndoObject::IsAltKind(kind))
        return std::make_unique<PWAltUndoObject>(kind, *this);
    return std::make_unique<PWPenwickEngineUndo>(kind, *this);
}

void PWSPText::OnFormatsChanged(const PWRange& range) {
    if (!IsScriptsOwnText())
        return;
    mScript->OnFormatsChanged(range);
    mMarksWatch->FormatsChanged(range);
}

void PWSPText::OnTextEdited(int offset, int delta, int extra) {
    if (IsScriptsOwnText()) {
        mScript->OnTextChanged(offset, delta);
        // A typed character only lengthens its paragraph; anything else may split, join or embed paragraphs.
        const bool typed = delta == 1 && GetCharAt(offset) >= u' ';
        mMarksWatch->TextEdited(offset, delta, !typed);
    }
    PWMultiPageText::OnTextEdited(offset, delta, extra);
    GetLockedPageMgr().ShiftPositions(delta, offset);
    if (IsScriptsOwnText()) {
        PWDeletionMgr& deletions = mScript->GetDeletionMgr();
        deletions.AdjustForEdit(delta, offset);
        if (delta < 0 && GetRevisionMgr().IsRevisionMode())
            deletions.Add(GetRevisionMgr().GetActiveRevision().GetId(), offset);
    }
    GetScriptNoteRunsMgr()->AdjustRuns(offset, delta);
    AdjustDualDialogueEditRange(offset, delta);
    if (mCommandDelegate)
        mCommandDelegate->TextChanged(*this, offset, delta);
}
