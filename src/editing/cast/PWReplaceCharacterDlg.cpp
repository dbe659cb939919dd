#include "editing/cast/PWReplaceCharacterDlg.h"

#include "core/messaging/PWNotificationCenter.h"
#include "core/messaging/PWNotificationNames.h"
#include "core/strings/PWStringUtils.h"
#include "platform/dialogs/PWDialogFactory.h"
#include "platform/dialogs/PWWaitCursor.h"
#include "script/PWScript.h"
#include "script/ScriptNotifications.h"
#include "script/cast/PWCharacterHighlightList.h"
#include "script/cast/PWTraitManager.h"
#include "script/dual/PWEmbeddedDualDialogue.h"
#include "script/notes/PWScriptNote.h"
#include "script/notes/PWScriptNoteMgr.h"
#include "script/scenes/PWSceneCharacterUtils.h"
#include "script/text/PWSPText.h"
#include "script/text/PWSPTextData.h"
#include "script/typewise/PWTypewiseMgr.h"
#include "text/PWTextUpdateBlocker.h"
#include "text/undo/PWUndoRecorder.h"

#include <unicode/uchar.h>

using namespace PWStringUtils;

namespace {

/// A place where the name stands, and whether it shows in capitals there.
struct Mention {
    PWRange range;
    bool inCapitals;
};

/// Unit for unit, so that offsets hold.
std::u16string Folded(std::u16string text) {
    MakeStraightQuotes(text);
    ToUpperRange(text, 0);
    return text;
}

bool IsStruckOut(const PWStyledText& text, int offset) {
    return text.GetFontDesc(PWRange(offset, offset + 1)).GetTrackedDeletionNumber() != 0;
}

/// The last one first, so that replacing one does not move the others.
std::vector<Mention> FindMentions(const PWStyledText& text, const PWRange& searched, const std::string& name) {
    const std::u16string shown = text.GetWideText(searched, {.applyCase = true});
    const std::u16string folded = Folded(shown);
    const std::u16string wanted = Folded(GetWStringFromUTF8(name));
    const auto isLetterAt = [&](std::size_t at) { return at < shown.size() && u_isalnum(shown[at]); };

    std::vector<Mention> mentions;
    for (auto at = folded.find(wanted); at != folded.npos; at = folded.find(wanted, at + wanted.size())) {
        const int start = searched.start + static_cast<int>(at);
        const PWRange range(start, start + static_cast<int>(wanted.size()));
        const std::string words = GetUTF8FromWideChars(shown.substr(at, wanted.size()));
        const bool isWhole = (at == 0 || !isLetterAt(at - 1)) && !isLetterAt(at + wanted.size());
        if (isWhole && (IsUpperCase(words) || words != Lowercased(words)) && !IsStruckOut(text, range.start))
            mentions.push_back({range, IsUpperCase(words)});
    }
    std::ranges::reverse(mentions);
    return mentions;
}

/// As it was typed, unless that was all in one case.
std::string AsProperName(std::string name) {
    if (IsUpperCase(name) || name == Lowercased(name))
        ToTitle(name);
    return name;
}

void ReplaceMentions(PWStyledText& text, const PWRange& range, const std::string& oldName, const std::string& newName) {
    for (const Mention& mention : FindMentions(text, range, oldName))
        text.SetText(mention.inCapitals ? Uppercased(newName) : AsProperName(newName), mention.range, true);
}

void ReplaceInDualDialogue(PWSPText& text, const std::string& oldName, const std::string& newName) {
    text.ForEachEmbeddedRef(WalkDirection::Backward, text.GetWholeRange(), [&](const PWEmbeddedRef& object, int at) {
        if (object.GetKind() != EmbedKind::DualDialogue)
            return;
        const PWEmbeddedDualDialogue block(&text, object);
        const auto mentions = [&](const PWStyledText* column) {
            return !FindMentions(*column, column->GetWholeRange(), oldName).empty();
        };
        if (!mentions(block.GetLeftText()) && !mentions(block.GetRightText()))
            return;
        // Unfolded, the speeches keep their notes in place, and get revision marks and tracked changes like any others.
        const PWRange speeches = text.ExpandDualDialogue(at);
        if (speeches.IsNull())
            return;
        ReplaceMentions(text, speeches, oldName, newName);
        text.InsertDualDialogue(PWRangeSpec(speeches.start), true);
    });
}

/// Every name that holds the old one, as typed, gets an entry under the new one, even when only part of a word matched
/// and the name comes out the same. Their own stay, in case the renaming is undone.
void AddRenamedHighlights(PWCharacterHighlightList& highlights, const std::string& oldName,
                          const std::string& newName) {
    for (PWCharacterHighlight entry : PWCharacterHighlightList(highlights)) {
        if (entry.name.find(oldName) == std::string::npos)
            continue;
        ReplaceWords(entry.name, oldName, Uppercased(newName), false, true, true);
        highlights.Add(entry);
    }
}

/// A note as far as a renaming can change it.
struct NoteWords {
    int id;
    std::string title;
    std::string type;
    std::shared_ptr<const PWStyledText> body;
    PWDateTime modified;

    static NoteWords Of(const PWScriptNote& note) {
        return {note.GetId(), note.GetName(), note.GetType(), std::make_shared<PWStyledText>(*note.GetText(), false),
                note.GetModificationDate()};
    }

    [[nodiscard]] bool IsIn(const PWScriptNote& note) const {
        return note.GetName() == title && note.GetType() == type &&
               note.GetText()->GetText(note.GetText()->GetWholeRange()) == body->GetText(body->GetWholeRange());
    }

    void PutInto(PWScriptNoteMgr& notes, const PWSPText& text) const {
        const PWScriptNoteMgr::Note note = notes.GetNote(id);
        if (!note || IsIn(*note))
            return;
        note->SetName(title);
        note->SetType(type);
        notes.AddNoteType(type);
        note->SetText(*body);
        note->SetModificationDate(modified);
        note->PostDataUpdated(text);
    }
};

/// What a script keeps of its characters beside the text: their traits, the table columns named after them, the
/// words of its notes and the names that Typewise offers.
struct CharacterRecords {
    PWTraitManager traits;
    PWTableSettingsStore tables;
    std::vector<NoteWords> notes;
    PWTypewiseLists typewise;

    static CharacterRecords Of(const PWScript& script) {
        CharacterRecords records{script.GetTraitManager(), script, {}, script.GetText()->GetData()};
        for (const auto& [id, note] : script.GetScriptNoteMgr()->GetNotesMap())
            records.notes.push_back(NoteWords::Of(*note));
        return records;
    }

    void PutInto(PWScript& script) const {
        script.GetTraitManager() = traits;
        static_cast<PWTableSettingsStore&>(script) = tables;
        for (const NoteWords& note : notes)
            note.PutInto(*script.GetScriptNoteMgr(), *script.GetText());
        PWTypewiseMgr::RestoreLists(*script.GetText(), typewise);
    }
};

/// Undoing a renaming gives the characters back the records they had, so that a character's traits do not stay
/// with a name that no longer stands in the script and the notes say again what the text says; redoing it takes
/// them on again.
PWUndoObject::Action RestoreRecords(PWScript& script, CharacterRecords records, std::string from, std::string to) {
    return [&script, records = std::move(records), from = std::move(from), to = std::move(to)](PWUndoObject& /*self*/,
                                                                                               PWUndoObject& inverse) {
        CharacterRecords current = CharacterRecords::Of(script);
        records.PutInto(script);
        pw::Notifications().PostNotification(PWCharacterNameChangeMessage(from, to), &script);
        inverse.SetAction(RestoreRecords(script, std::move(current), to, from));
    };
}

} // namespace

PWReplaceCharacterDlg::PWReplaceCharacterDlg(PWScript& script) : mScript(script) {
    script.GetText()->EndEditDualDialogue();
    mCast = PWSceneCharacterUtils(script).GetAllCharacters();
}

std::vector<std::string> PWReplaceCharacterDlg::GetNames() const {
    std::vector<std::string> names = PWSceneCharacterUtils::GetNames(mCast);
    std::ranges::sort(names, LessNoCase);
    return names;
}

bool PWReplaceCharacterDlg::Rename(const std::string& oldName, const std::string& typedName) {
    const std::string newName = Trimmed(typedName);
    if (oldName.empty() || newName.empty() || EqualsNoCase(oldName, newName))
        return true;
    const bool exists = mCast.Contains(Uppercased(newName));
    if (exists &&
        PWDialogFactory::Message("A character with that name already exists in your script. Continuing with the rename "
                                 "may result in loss of data.",
                                 {}, DialogChoices::OKCancel, kErrorDialogType) != DialogResponse::OK)
        return false;

    // A character who is there already keeps the highlight of its own.
    PWCharacterHighlightList highlights = mScript.GetCharacterHighlights();
    if (!exists)
        AddRenamedHighlights(highlights, oldName, newName);
    ReplaceCharacter(oldName, newName, mScript);
    mScript.SetCharacterHighlights(highlights);
    return true;
}

void PWReplaceCharacterDlg::ReplaceCharacter(const std::string& oldName, const std::string& newName, PWScript& script) {
    PWSPText& text = *script.GetText();
    const PWWaitCursor wait;
    {
        // Asking how far the text scrolls would lay it out after every replacement.
        const PWNotificationCenter::ScopedIgnore once(false, {std::string(notifications::kCheckMaxScroll)});
        const PWTextUpdateBlocker blocker(text);
        const PWUndoRecorder step(text, UndoKind::Replace);
        // The records change after the text, outside this step; undoing it puts them back all the same.
        auto records = std::make_shared<PWUndoObject>();
        records->SetAction(
            RestoreRecords(script, CharacterRecords::Of(script), Uppercased(newName), Uppercased(oldName)));
        text.PrepareUndo(PrepareKind::Record, records);
        const int caret = text.GetSelectionOffsets().start;
        // First, so that a character's arc goes along with the name.
        for (PWScene& scene : script.GetScenes()) {
            if (PWSceneCharacterUtils::IsInCastList(oldName, scene))
                scene.RenameCastMember(Uppercased(oldName), Uppercased(newName));
        }
        ReplaceMentions(text, text.GetWholeRange(), oldName, newName);
        ReplaceInDualDialogue(text, oldName, newName);
        text.SetEngineSelection(PWRangeSpec(std::min(caret, text.GetLength())));
    }
    script.GetScriptNoteMgr()->ReplaceTextInNotes(oldName, AsProperName(newName));
    PWTypewiseMgr::ReplaceInCharacterNames(oldName, Uppercased(newName), text);
    PWTypewiseMgr::ReplaceInLists(oldName, Uppercased(newName), text);
    script.RenameCharacter(oldName, newName);
    script.Post(notifications::kCastListSortOrderChanged);
    text.PostTextChanged();
    text.Post(notifications::kCheckMaxScroll);
}
