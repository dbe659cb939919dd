// Keeping, finding and numbering the notes.

#include "script/notes/PWScriptNoteMgr.h"

#include "core/messaging/PWNotificationCenter.h"
#include "core/messaging/messages/PWScriptNoteMessages.h"
#include "core/streams/PWStreamObjectVector.h"
#include "core/strings/PWStringUtils.h"
#include "platform/dialogs/Filter.h"
#include "platform/dialogs/PWDialogFactory.h"
#include "platform/prefs/PWPreference.h"
#include "script/PWScript.h"
#include "script/dual/PWEmbeddedDualDialogue.h"
#include "script/notes/PWScriptNoteDialogs.h"
#include "script/notes/PWScriptNoteRunsMgr.h"
#include "script/text/PWSPScrapText.h"
#include "script/text/ScriptTokens.h"
#include "tables/keys/ScriptStrings.h"
#include "text/undo/PWUndoRecorder.h"
#include "text/writers/PWWriterManager.h"

#include <algorithm>
#include <limits>

using Note = PWScriptNoteMgr::Note;

namespace {

constexpr std::string_view kScreenReaderKey = "Accessibility:Is Running";
constexpr std::string_view kReadNotesKey = "Accessibility:ScriptNotes";
/// A stored id above this is replaced, so that the counter always has room.
constexpr int kHighestStoredId = std::numeric_limits<int>::max() / 2;

int gNextNoteId = 1;

void ReserveId(int id) {
    if (id <= kHighestStoredId)
        gNextNoteId = std::max(gNextNoteId, id) + 1;
}

/// The offsets come from the clipboard, and are believed only as far as the text goes.
PWRange PlaceAnchor(const PWSPScrapNoteScrapItem& item, const PWRange& pasted) {
    const int start = pasted.start + std::clamp(item.anchorOffset, 0, pasted.GetLength());
    return {start, start + std::clamp(item.anchorLength, 0, std::max(pasted.end - start, 0))};
}

PWScriptNote UnpackNote(const PWSPScrapNoteScrapItem& item) {
    PWScriptNote note = item.note;
    note.SetWriter(item.writer);
    note.SetCreationDate(PWStringUtils::GetDateTimeFromString(item.createdText));
    note.SetModificationDate(PWStringUtils::GetDateTimeFromString(item.modifiedText));
    return note;
}

/// A pasted block of dual dialogue keeps the places of its notes, but knows them by the ids that they had.
void BindToBlock(PWSPText& text, PWScriptNoteRun& run, int formerId) {
    text.ChangeDualDialogue(run.GetRange().start, [&](PWEmbeddedDualDialogue& block) {
        for (const DualColumn column : {DualColumn::Left, DualColumn::Right}) {
            for (PWSPScrapNoteScrapItem& item : block.GetScrap(column).GetNoteItems()) {
                if (item.note.GetId() == formerId) {
                    item.note = *run.GetNote();
                    run.SetInDualDialogue(true);
                }
            }
        }
    });
}

} // namespace

PWScriptNoteMgr::PWScriptNoteMgr(PWSPText* text) : mText(text) {
    using namespace notifications;
    for (const std::string_view name : {kUndoOccurred, kScriptChanged, kActiveDocumentWasMarkedDirty,
                                        kActiveDocumentChanged, kCurrentWriterReset, kScriptIsLoaded})
        pw::Notifications().AddObserver(this, name);
}

PWScriptNoteMgr::~PWScriptNoteMgr() {
    pw::RunGuarded([this] { DetachText(mText); });
}

void PWScriptNoteMgr::DetachText(const PWSPText* text) {
    if (text != mText)
        return;
    pw::Notifications().RemoveObserver(this);
    // First, so that the window has no dying text to store its scene in.
    mText = nullptr;
    CloseOmittedSceneWindow();
    mNotes.clear();
}

PWScript* PWScriptNoteMgr::GetScript() const {
    return mText ? mText->GetScript() : nullptr;
}

PWScriptNoteRunsMgr* PWScriptNoteMgr::GetRuns() const {
    return mText ? mText->GetScriptNoteRunsMgr().get() : nullptr;
}

void PWScriptNoteMgr::PostFromScript(std::string_view name) const {
    if (const PWScript* script = GetScript())
        script->Post(name);
}

// ---- Finding

Note PWScriptNoteMgr::GetNote(int id) const {
    const auto found = mNotes.find(id);
    return found == mNotes.end() ? nullptr : found->second;
}

Note PWScriptNoteMgr::GetNoteAt(int index) const {
    return index >= 0 && index < GetNoteCount() ? std::next(mNotes.begin(), index)->second : nullptr;
}

std::vector<Note> PWScriptNoteMgr::GetAllNotes() const {
    std::vector<Note> notes;
    for (const auto& [id, note] : mNotes)
        notes.push_back(note);
    return notes;
}

PWStyledText* PWScriptNoteMgr::GetNoteBody(int id) const {
    const Note note = GetNote(id);
    return note ? note->GetText() : nullptr;
}

std::vector<Note> PWScriptNoteMgr::GetReplies(const PWUUID& parent) const {
    const auto found = mReplies.find(parent);
    return found == mReplies.end() ? std::vector<Note>() : found->second;
}

int PWScriptNoteMgr::GetNotePosition(int id) const {
    const auto run = mText ? GetRuns()->GetRun(id) : nullptr;
    return run ? run->GetRange().start : kNoPosition;
}

Note PWScriptNoteMgr::GetFirstNote() const {
    return mText ? GetRuns()->GetNoteAt(0) : nullptr;
}

int PWScriptNoteMgr::GetNextNoteId(const PWScriptNote& note) const {
    return mText ? GetRuns()->GetNextNoteId(note) : kNoNoteId;
}

int PWScriptNoteMgr::GetPreviousNoteId(const PWScriptNote& note) const {
    return mText ? GetRuns()->GetPreviousNoteId(note) : kNoNoteId;
}

int PWScriptNoteMgr::GetNoteIdByNumber(int number) const {
    for (const auto& [id, note] : mNotes) {
        if (note->HasNumber() && note->GetNumber() == number)
            return id;
    }
    return kNoNoteId;
}

void PWScriptNoteMgr::SetNotesMap(const NotesMap& notes) {
    mNotes = notes;
    mNeedsUpdate = true;
}

// ---- What a writer does

int PWScriptNoteMgr::InsertNote(bool anchored, int id) {
    PWScript* script = GetScript();
    if (!script)
        return kNoNoteId;
    const PWScriptToken token(*mText, tokens::kInsertScriptNote, anchored, id);
    if (!token.IsAccepted())
        return kNoNoteId;
    const PWNotificationCenter::ScopedIgnore letThrough(false);
    const PWUndoRecorder step(*script, undokinds::kInsertNote);

    const Note note = CreateNote(id);
    script->Post(notifications::kWillInsertScriptNote);
    script->PrepareUndo(preparekinds::kInsertedNote, AddNoteAt(note, mText->GetSelectionOffsets()));
    script->InvalidateSceneList();
    script->Post(notifications::kAllScriptNoteDataUpdated);
    // The token is sent when it ends, so collaborators file the note under the id it got here.
    id = note->GetId();
    return id;
}

void PWScriptNoteMgr::DeleteNote(int id) {
    PWScript* script = GetScript();
    if (!script || !mNotes.contains(id))
        return;
    const PWScriptToken token(*mText, tokens::kDeleteScriptNote, id);
    if (!token.IsAccepted())
        return;
    const PWNotificationCenter::ScopedIgnore letThrough(false);
    const PWUndoRecorder step(*script, undokinds::kDeleteNote);

    script->PrepareUndo(preparekinds::kNoteToDelete, id);
    RemoveNote(id);
    mText->Post(notifications::kDocModified);
    mText->Post(notifications::kScriptChanged);
}

bool PWScriptNoteMgr::ChangeNoteType(PWScriptNote& note, const std::string& type) {
    if (!mText || GetTypeDisplayName(type) == GetTypeDisplayName(note.GetType()))
        return false;
    const std::optional<std::string> chosen = type == kNewTypeName ? PromptForNewType() : type;
    return chosen && note.ChangeType(*chosen == kNoTypeName ? "" : *chosen, PWWriter::GetCurrentWriter(), *mText);
}

// ---- Filing and removing

int PWScriptNoteMgr::NextNoteId() {
    return gNextNoteId++;
}

int PWScriptNoteMgr::TakeFreeId() const {
    int id = NextNoteId();
    while (mNotes.contains(id))
        id = NextNoteId();
    return id;
}

Note PWScriptNoteMgr::CreateNote(int id) const {
    auto note = std::make_shared<PWScriptNote>(id);
    FormatNoteBody(*note->GetText());
    return note;
}

int PWScriptNoteMgr::AddNote(const Note& note, const Properties& properties) {
    const bool isReply = !properties.parentId.IsNil();
    const int id = note->GetId();
    if (id < 0 || id > kHighestStoredId || (!isReply && mNotes.contains(id) && GetNote(id) != note))
        note->SetId(TakeFreeId());
    else if (properties.reserveId)
        ReserveId(id);

    note->SetColor(properties.color);
    note->SetName(properties.title);
    note->SetType(properties.type);
    note->SetCreationDate(properties.created);
    note->SetModificationDate(properties.modified);
    note->SetWriter(properties.writer);
    note->SetRefId(properties.refId);
    note->SetParentId(properties.parentId);
    if (isReply)
        mReplies[properties.parentId].push_back(note);
    else
        RegisterNote(note->GetId(), note, properties.range);
    return note->GetId();
}

int PWScriptNoteMgr::AddNoteAt(const Note& note, const PWRange& range) {
    return AddNote(note, {.range = range,
                          .refId = note->GetRefId(),
                          .color = mLastColor,
                          .type = mLastType,
                          .writer = PWWriter::GetCurrentWriter()});
}

Note PWScriptNoteMgr::MakeCopy(const PWScriptNote& source, bool newId) const {
    const int id = source.GetId();
    const Note copy = CreateNote(newId || id < 0 || mNotes.contains(id) ? TakeFreeId() : id);
    copy->SetText(*source.GetText());
    copy->SetColor(source.GetColor());
    copy->SetName(source.GetName());
    copy->SetType(source.GetType());
    copy->SetWriter(source.GetWriter());
    copy->SetLegacyFlag(source.GetLegacyFlag());
    copy->SetMarkerNumber(source.GetMarkerNumber());
    copy->SetCreationDate(source.GetCreationDate());
    copy->SetModificationDate(source.GetModificationDate());
    return copy;
}

int PWScriptNoteMgr::AddCopiedNote(const PWScriptNote& source, const PWRange& range, bool newId) {
    if (!mText)
        return kNoNoteId;
    // A copy under a new id passes one id over.
    if (newId)
        static_cast<void>(NextNoteId());
    const Note copy = MakeCopy(source, newId);
    RegisterNote(copy->GetId(), copy, range);
    return copy->GetId();
}

void PWScriptNoteMgr::File(int id, const Note& note, const PWRange& range) {
    AddNoteType(note->GetType());
    mNotes.emplace(id, note);
    GetRuns()->SetRun(range, id);
    mNeedsUpdate = true;
}

void PWScriptNoteMgr::Unfile(int id) {
    // Gone first, so that its card closes without writing into it.
    mNotes.erase(id);
    pw::Notifications().PostNotification(PWCloseScriptNotePopoverMessage(id));
    GetRuns()->RemoveRun(id);
    mNeedsUpdate = true;
    pw::Notifications().PostNotification(PWScriptNoteDeletedMessage(id));
}

void PWScriptNoteMgr::RegisterNote(int id, const Note& note, const PWRange& range) {
    if (!mText)
        return;
    File(id, note, range);
    RenumberNotes();
    mText->InvalidateAll();
}

void PWScriptNoteMgr::ReinsertNote(const PWScriptNote& note, const PWRange& range) {
    RegisterNote(note.GetId(), std::make_shared<PWScriptNote>(note), range);
}

void PWScriptNoteMgr::RemoveNote(int id) {
    if (!mText || !mNotes.contains(id))
        return;
    Unfile(id);
    RenumberNotes();
    mText->InvalidateAll();
    PostFromScript(notifications::kAllScriptNoteDataUpdated);
}

// ---- Notes that travel with text

std::vector<PWSPScrapNoteScrapItem> PWScriptNoteMgr::CopyNotes(const PWRange& range) const {
    std::vector<PWSPScrapNoteScrapItem> items;
    if (!mText)
        return items;
    for (const auto& run : GetRuns()->GetRunsWhollyIn(range)) {
        if (const Note note = GetNote(run->GetNoteId())) {
            items.emplace_back(*note, mText->GetOffsetInParagraph(PWTextPosition(range.start)),
                               run->GetRange().start - range.start, run->GetRange().GetLength());
        }
    }
    return items;
}

void PWScriptNoteMgr::RemoveNotesIn(const PWRange& range) {
    if (!mText)
        return;
    for (const auto& run : GetRuns()->GetRunsWhollyIn(range)) {
        if (const Note note = GetNote(run->GetNoteId()))
            mTakenNotes[note->GetRefId()] = note;
        Unfile(run->GetNoteId());
    }
}

void PWScriptNoteMgr::PasteNotes(const std::vector<PWSPScrapNoteScrapItem>& items, const PWRange& pasted) {
    if (!mText || items.empty())
        return;
    for (const PWSPScrapNoteScrapItem& item : items) {
        const auto taken = mTakenNotes.find(item.note.GetRefId());
        const bool comesBack = taken != mTakenNotes.end() && !mNotes.contains(taken->second->GetId());
        const Note note = comesBack ? taken->second : MakeCopy(UnpackNote(item), true);
        File(note->GetId(), note, PlaceAnchor(item, pasted));
        BindToBlock(*mText, *GetRuns()->GetRun(note->GetId()), item.note.GetId());
    }
    PostFromScript(notifications::kAllScriptNoteDataUpdated);
}

// ---- Types

bool PWScriptNoteMgr::CompareTypeNames::operator()(const std::string& a, const std::string& b) const {
    if (a == kNoTypeName || b == kNoTypeName)
        return b != kNoTypeName;
    return PWStringUtils::CompareNoCase(a, b) < 0;
}

void PWScriptNoteMgr::AddNoteType(const std::string& type) {
    if (!type.empty())
        mTypes.insert(type);
}

std::string PWScriptNoteMgr::GetTypeDisplayName(const std::string& type) {
    return type.empty() ? kNoTypeName : type;
}

std::string PWScriptNoteMgr::TrimTypeName(std::string_view name) {
    constexpr std::u16string_view kTrimmed = u"\t\r .…";
    std::u16string wide = PWStringUtils::GetWStringFromUTF8(name);
    PWStringUtils::TrimLeft(wide, kTrimmed);
    PWStringUtils::TrimRight(wide, kTrimmed);
    return PWStringUtils::GetUTF8FromWideChars(wide);
}

std::optional<std::string> PWScriptNoteMgr::PromptForNewType() {
    const InputResponse response = PWDialogFactory::Input("Enter Type:", "New ScriptNote Type", {}, "OK", Filter());
    std::string type = TrimTypeName(response.text);
    if (response.button != DialogResponse::OK || type.empty())
        return std::nullopt;
    return type;
}

// ---- Showing

bool PWScriptNoteMgr::IsHidingNotes() const {
    const PWPreference preferences;
    return mHidingNotes || (preferences.Get(kScreenReaderKey, false) && !preferences.Get(kReadNotesKey, false));
}

void PWScriptNoteMgr::SetHidingNotes(bool hiding) {
    if (PWPreference preferences; preferences.Get(kScreenReaderKey, false) && preferences.HasKey(kReadNotesKey))
        preferences.Save(kReadNotesKey, !hiding);
    mHidingNotes = hiding;
}

int PWScriptNoteMgr::SelectNote(const PWScriptNote& note) {
    const int position = GetNotePosition(note.GetId());
    if (position < 0)
        return kNoPosition;
    mText->SetEngineSelection({position, std::min(position + 1, mText->GetLength())});
    return position;
}

PWRect PWScriptNoteMgr::GetNoteMarkerRect(const PWScriptNote& note) {
    const int position = GetNotePosition(note.GetId());
    if (position < 0) {
        ClosePopover(note);
        return {};
    }
    // Hidden notes have no marker to click, but a card opened from a list or by undo still stands by its note.
    return GetRuns()->GetRun(note.GetId())->GetMarkerPlace(*mText);
}

void PWScriptNoteMgr::ClosePopover(const PWScriptNote& note) {
    pw::Notifications().PostNotification(PWCloseScriptNotePopoverMessage(note.GetId()));
}

std::shared_ptr<PWScriptNoteDialogs> PWScriptNoteMgr::GetDialogsMgr() {
    if (!mDialogs)
        mDialogs = PWScriptNoteDialogs::Make(shared_from_this());
    return mDialogs;
}

// ---- Numbering

void PWScriptNoteMgr::RenumberNotes() {
    if (mNotes.empty() || !GetScript() || !GetScript()->IsLoaded())
        return;
    for (const auto& [id, note] : mNotes) {
        note->SetNumber(PWScriptNote::kNoNumber);
        note->SetPageLabel({});
        note->SetSceneLabel({});
    }
    const PWScript& script = *GetScript();
    int number = 0;
    for (const auto& run : GetRuns()->GetRuns()) {
        const Note note = GetNote(run->GetNoteId());
        if (!note)
            continue;
        const int offset = std::clamp(run->GetRange().start, 0, mText->GetLength());
        note->SetNumber(++number);
        note->SetPageLabel(mText->GetLineLabel(PWTextPosition(offset)));
        note->SetSceneLabel(script.GetScene(script.GetSceneIndexAt(offset)).GetSceneNumber());
    }
    mNeedsUpdate = false;
    if (!std::exchange(mDataPosted, true)) {
        const PWNotificationCenter::ScopedIgnore letThrough(false);
        script.Post(notifications::kAllScriptNoteDataUpdated);
    }
}

void PWScriptNoteMgr::PerformAction() {
    if (mNeedsUpdate)
        RenumberNotes();
}

void PWScriptNoteMgr::Notify(const PWNotification& notification) {
    mNeedsUpdate = true;
    const std::string_view name = notification.GetMessageName();
    if (name == notifications::kActiveDocumentChanged)
        mDataPosted = false;
    else if (name == notifications::kScriptIsLoaded && notification.GetSender() == GetScript())
        RenumberNotes();
    else if (name == notifications::kCurrentWriterReset)
        OnCurrentWriterReset();
}

void PWScriptNoteMgr::OnCurrentWriterReset() {
    const PWWriter& current = PWWriter::GetCurrentWriter();
    for (const auto& [id, note] : mNotes) {
        if (note->GetWriter().IsSameWriter(current))
            note->SetWriter(current);
    }
}

// ---- Markers

const PWNoteMarker* PWScriptNoteMgr::FindMarkerByNumber(int number) const {
    const auto found = std::ranges::find(mMarkers, number, &PWNoteMarker::GetNumber);
    return found == mMarkers.end() ? nullptr : &*found;
}

void PWScriptNoteMgr::AddDefaultMarker() {
    PWNoteMarker& marker = mMarkers.emplace_back();
    marker.SetName(strings::kNoteMarkerDefault.GetString());
    marker.SetMarkerChar('!');
}

int PWScriptNoteMgr::GetCurrentMarkerIndex() {
    if (mMarkers.empty())
        AddDefaultMarker();
    if (mCurrentMarker < 0 || mCurrentMarker >= std::ssize(mMarkers))
        mCurrentMarker = 0;
    return mCurrentMarker;
}

void PWScriptNoteMgr::SetCurrentMarkerIndex(int index) {
    if (index >= 0 && index < std::ssize(mMarkers))
        mCurrentMarker = index;
}

void PWScriptNoteMgr::Read(PWIStream& stream) {
    PWStreamObjectVector<PWNoteMarker> markers(&mMarkers);
    stream.ReadObject(markers);
    stream >> mCurrentMarker >> mHidingNotes;
}

void PWScriptNoteMgr::Write(PWOStream& stream) const {
    stream.WriteObject(PWStreamObjectVector<PWNoteMarker>(&mMarkers));
    stream << mCurrentMarker << mHidingNotes;
}
