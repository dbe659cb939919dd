// What the manager does to the notes' own texts.

#include "core/strings/PWStringUtils.h"
#include "core/strings/WordReplacements.h"
#include "platform/prefs/PWPreference.h"
#include "script/elements/PWElementList.h"
#include "script/notes/PWScriptNoteEmbeddedRef.h"
#include "script/notes/PWScriptNoteMgr.h"
#include "script/text/PWSPText.h"
#include "textengine/format/StyleSheets.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace {

constexpr double kPointsPerCharacter = 7.2;

/// How far an element moves left in a note, in points. A note's body asks for every element of the script, and each
/// answer is a look into the settings, so the three settings are read once for a body.
class Outdents {
public:
    int operator()(ElementType type) {
        const Setting setting = type == ElementType::Dialogue    ? Setting{0, "EditorDialogueIndent", "20"}
                                : type == ElementType::Character ? Setting{1, "EditorCharacterIndent", "25"}
                                                                 : Setting{2, "EditorIndent", "15"};
        std::optional<int>& points = mPoints[setting.slot];
        if (!points) {
            const int characters =
                PWStringUtils::ParseLong(PWPreference().Get(setting.key, std::string(setting.fallback)));
            points = static_cast<int>(std::lround(characters * kPointsPerCharacter));
        }
        return *points;
    }

private:
    struct Setting {
        std::size_t slot;
        std::string_view key;
        std::string_view fallback;
    };
    std::array<std::optional<int>, 3> mPoints;
};

/// Replaces a word, or a phrase, wherever it stands whole. Curly quotation marks match straight ones.
class WordReplacer {
public:
    WordReplacer(std::string oldText, std::string newText) : mOld(std::move(oldText)), mNew(std::move(newText)) {
        PWStringUtils::MakeStraightQuotes(mOld);
    }

    [[nodiscard]] std::string Replace(const std::string& text) const {
        std::u16string wide = PWStringUtils::GetWStringFromUTF8(text);
        for (const Edit& edit : FindEdits(text))
            wide.replace(edit.range.start, edit.range.GetLength(), edit.text);
        return PWStringUtils::GetUTF8FromWideChars(wide);
    }

    /// Whether anything changed. The new words look as the old did.
    bool ReplaceIn(PWStyledText& text) const {
        const std::vector<Edit> edits = FindEdits(text.GetText(PWDocumentRangeSpec()));
        for (const Edit& edit : edits)
            text.SetWideText(edit.text, edit.range, true);
        return !edits.empty();
    }

private:
    struct Edit {
        PWRange range;
        std::u16string text;
    };

    /// From the last to the first.
    [[nodiscard]] std::vector<Edit> FindEdits(std::string text) const {
        PWStringUtils::MakeStraightQuotes(text);
        const std::string_view source = text;
        std::vector<Edit> edits;
        for (const auto& [bytes, replacement] :
             PWStringUtils::FindWordReplacements(source, mOld, mNew, true, true, true)) {
            if (source.substr(bytes.start, bytes.GetLength()) == replacement)
                continue;
            const PWRange units(PWStringUtils::GetUTF16Length(source.substr(0, bytes.start)),
                                PWStringUtils::GetUTF16Length(source.substr(0, bytes.end)));
            edits.push_back({units, PWStringUtils::GetWStringFromUTF8(replacement)});
        }
        std::ranges::reverse(edits);
        return edits;
    }

    std::string mOld;
    std::string mNew;
};

} // namespace

void PWScriptNoteMgr::FormatNoteBody(PWStyledText& body) const {
    const PWElementList* elements = mText ? mText->GetElementList() : nullptr;
    if (!elements)
        return;
    Outdents outdent;
    for (const PWElement& element : *elements) {
        PWParagraphSpec paragraph = element.GetParagraphSpec();
        if (textengine::GetParagraphSheet(body.EngineRef(), paragraph.GetStyleSheetID().GetParagraphStyleID()))
            continue;
        paragraph.SetStyleSheetID({});
        paragraph.SetLeftIndent(std::max(paragraph.GetLeftIndent() - outdent(element.GetElementType()), 0));
        body.SetDefaultFormat(element.GetFontSpec(), paragraph, true);
    }
}

void PWScriptNoteMgr::ReplaceTextInNotes(const std::string& oldText, const std::string& newText) {
    const WordReplacer replacer(oldText, newText);
    for (const auto& [id, note] : mNotes) {
        if (const std::string title = replacer.Replace(note->GetName()); title != note->GetName())
            note->SetName(title);
        if (const std::string type = replacer.Replace(note->GetType()); type != note->GetType()) {
            if (note->GetType() != kNoTypeName)
                mTypes.erase(note->GetType());
            AddNoteType(type);
            note->SetType(type);
        }
        if (replacer.ReplaceIn(*note->GetText()))
            note->SetModificationDate(GetCurrentDateTime());
    }
}

void PWScriptNoteMgr::ConvertLegacyNotes() {
    if (!mText)
        return;
    const PWRange selection = mText->GetSelectionOffsets();
    for (int offset = 0;;) {
        const PWEmbeddedRef found = mText->FindEmbeddedRef(WalkDirection::Forward, offset, EmbedKind::ScriptNote);
        if (!found.IsValid())
            break;
        const PWScriptNoteEmbeddedRef object(found.GetEngineRecord(), mText);
        const Note note = CreateNote(TakeFreeId());
        note->SetText(*object.GetText());
        if (const PWNoteMarker* marker = FindMarkerByNumber(object.GetMarkerChar()))
            note->SetType(marker->GetName());
        mText->RemoveRange({offset, offset + PWEmbeddedRef::kLength});
        File(note->GetId(), note, {offset, offset});
    }
    RenumberNotes();
    mText->SetSelection(mText->GetRangeOffsets(selection), false);
}
