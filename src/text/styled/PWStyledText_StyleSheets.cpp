#include "text/PWStyledText.h"

#include "core/PWScopedHandler.h"
#include "core/messaging/PWNotificationCenter.h"
#include "core/messaging/PWNotificationNames.h"
#include "text/engine/PWEngineConversions.h"
#include "text/styled/PWStyleWalker.h"
#include "text/styled/PWStyledTextInternals.h"
#include "textengine/Globals.h"
#include "textengine/TextRecord.h"
#include "textengine/device/Fonts.h"
#include "textengine/format/CharacterFormat.h"
#include "textengine/format/ParagraphFormat.h"
#include "textengine/format/StyleSheets.h"
#include "textengine/model/Records.h"
#include "textengine/model/Runs.h"

#include <cstdlib>

using textengine::DrawMode;
using textengine::FontRecord;
using textengine::ParRecord;
using textengine::StyleRecord;
using textengine::TextRecord;

namespace {

int LineHeightOf(const StyleRecord& style) {
    return style.ascent + style.descent;
}

/// A sheet gives text its look; it carries none of the marks.
StyleRecord MakeCharacterSheet(TextRecord& text, const PWFontSpec& spec, const FontRecord& font) {
    const PWFontSpec look(spec.GetName(), spec.GetSize(), spec.GetStyle(), spec.GetTextColor(), spec.GetBackColor());
    const PWEngineStyle converted = PWFontDescToEngineStyle(look);
    StyleRecord style = text.globals.defaultStyle;
    textengine::CopyMaskedFields(style, converted.record, converted.mask);
    textengine::SelectStyleFont(text, style, font);
    return style;
}

ParRecord MakeParagraphSheet(const TextRecord& text, const PWParagraphSpec& spec, int lineHeight) {
    ParRecord paragraph = text.globals.defaultParagraph;
    PWMergeEngineParagraph(paragraph, PWParagraphDescToEngineStyle(text, spec));
    paragraph.spaceBefore *= lineHeight;
    paragraph.identity = {};
    return paragraph;
}

/// The engine numbers the two kinds of sheet apart, and pictures and pastes bring single ones.
PWStyleSheetID AddSheetsWithOneNumber(TextRecord& text, const StyleRecord& style, const FontRecord& font,
                                      const ParRecord& paragraph) {
    textengine::SheetId characterSheet = textengine::AddCharacterSheet(text, style, &font);
    textengine::SheetId paragraphSheet = textengine::AddParagraphSheet(text, paragraph);
    while (characterSheet < paragraphSheet)
        characterSheet = textengine::AddCharacterSheet(text, style, &font);
    while (paragraphSheet < characterSheet)
        paragraphSheet = textengine::AddParagraphSheet(text, paragraph);
    return PWStyleSheetID(paragraphSheet);
}

} // namespace

PWStyleSheetID PWStyledText::GetStyleSheetID(const PWRangeSpec& range) const {
    const PWRange offsets = GetRangeOffsets(range);
    if (offsets.IsNull())
        return {0, 0, false};
    return {GetCharacterStyleSheetAt(offsets), GetParagraphStyleSheetAt(offsets.start),
            IsSingleParagraphFormat(offsets)};
}

int PWStyledText::GetCharacterStyleSheetAt(const PWRange& range) const {
    const bool isCaret = range.IsEmpty() && range == GetSelectionOffsets();
    const TextRecord& text = EngineRef();
    return std::abs(
        (isCaret ? textengine::GetInsertionStyle(text) : textengine::GetStyleRecordAt(text, range.start)).sheetId);
}

int PWStyledText::GetParagraphStyleSheetAt(int offset) const {
    return std::abs(textengine::GetParRecordAt(EngineRef(), std::max(offset, 0)).sheetId);
}

bool PWStyledText::IsSingleParagraphFormat(const PWRange& range) const {
    return textengine::LocateParRun(EngineRef(), range.start).range.end >= range.end;
}

bool PWStyledText::RangeHasStyleSheet(int characterSheet, const PWRangeSpec& range) const {
    for (PWStyleWalker run(*this, range); run.Current();) {
        if (run.GetStyleSheetID().GetStyleID() == std::abs(characterSheet))
            return true;
    }
    return false;
}

void PWStyledText::SetDefaultFormat(const PWFontSpec& font, PWParagraphSpec& paragraph, bool replaceFont) {
    // The twin needs the same sheets under the same numbers, which following the formats alone would not give it.
    if (PWStyledText* linked = GetLinkedText()) {
        PWParagraphSpec copy = paragraph;
        linked->SetDefaultFormat(font, copy, replaceFont);
    }
    BeginDrawPrep();
    TextRecord& text = EngineRef();
    const FontRecord face = PWFontNameToEngineFont(text, font.GetName());
    const StyleRecord style = MakeCharacterSheet(text, font, face);
    const ParRecord sheet = MakeParagraphSheet(text, paragraph, LineHeightOf(style));

    if (const PWStyleSheetID id = paragraph.GetStyleSheetID(); id.IsEmpty()) {
        paragraph.SetStyleSheetID(AddSheetsWithOneNumber(text, style, face, sheet));
    } else {
        const int characterSheet = std::abs(id.GetStyleID());
        const int paragraphSheet = std::abs(id.GetParagraphStyleID());
        mInternals->sheetChange = {
            .oldLineHeight = LineHeightOf(textengine::GetCharacterSheet(text, characterSheet).value_or(StyleRecord())),
            .newLineHeight = LineHeightOf(style),
            .oldSpaceBefore = textengine::GetParagraphSheet(text, paragraphSheet).value_or(sheet).spaceBefore};
        const PWScopedHandler forget([this] { mInternals->sheetChange = {}; });
        if (replaceFont)
            textengine::ReplaceCharacterSheet(text, characterSheet, style, &face, DrawMode::None);
        textengine::ReplaceParagraphSheet(text, paragraphSheet, sheet, GetEffectiveDrawMode());
    }
    Post(notifications::kParagraphStyleChanged);
    Post(notifications::kCheckMaxScroll);
}

void PWStyledText::SetStyleSheetID(const PWStyleSheetID& id, const PWRangeSpec& range) {
    BeginDrawPrep();
    const PWRange offsets = GetRangeOffsets(range);
    if (offsets.IsNull())
        return;
    PrepareFormatUndo(offsets.start, offsets.end);
    // The paragraph first: a screenplay fits the format for typing to the paragraph's element.
    textengine::ApplyParagraphSheet(EngineRef(), ToEngineTarget(offsets), std::abs(id.GetParagraphStyleID()),
                                    DrawMode::None);
    textengine::ApplyCharacterSheet(EngineRef(), ToEngineTarget(offsets), std::abs(id.GetStyleID()),
                                    GetEffectiveDrawMode());
    Post(notifications::kParagraphStyleIdChanged);
}

void PWStyledText::ApplyStyleSheetID(const PWStyleSheetID& id, const PWRangeSpec& range, bool keepSoftBreaks) {
    const PWRange offsets = GetRangeOffsets(range);
    if (offsets.IsNull())
        return;
    const PWRange paragraph = GetParagraphRange(keepSoftBreaks ? offsets.start : IsolateLineAt(offsets.start));
    SetStyleSheetID(id, paragraph);
    if (!paragraph.IsEmpty())
        ReapplyCaret();
    pw::Notifications().PostGenericNotification(notifications::kFontChanged);
}

/// Turns the line breaks on either side of the offset into paragraph marks. Returns where the offset then lies.
int PWStyledText::IsolateLineAt(int offset) {
    const PWRange paragraph = GetParagraphRange(offset);
    const std::u16string characters = GetWideText(paragraph);
    const std::size_t index = offset - paragraph.start;
    const std::size_t after = characters.find(textengine::chars::kLineBreak, index);
    const std::size_t before =
        index == 0 ? characters.npos : characters.rfind(textengine::chars::kLineBreak, index - 1);
    if (before == characters.npos && after == characters.npos)
        return offset;

    PWRange selection = GetSelectionOffsets();
    for (const std::size_t found : {after, before}) {
        if (found == characters.npos)
            continue;
        const int lineBreak = paragraph.start + static_cast<int>(found);
        const int oldLength = GetLength();
        SetText("\r", {lineBreak, lineBreak + 1});
        // A tracked replacement leaves the old break standing.
        for (int* position : {&offset, &selection.start, &selection.end})
            *position += *position > lineBreak ? GetLength() - oldLength : 0;
    }
    SetSelection(selection, false);
    return offset;
}

void PWStyledText::ClearStyleSheetIDs(const PWRangeSpec& range) {
    BeginDrawPrep();
    const PWRange offsets = GetRangeOffsets(range);
    if (offsets.IsNull())
        return;
    PrepareFormatUndo(offsets.start, offsets.end);
    const textengine::RangeOrSelection target = ToEngineTarget(offsets);
    textengine::SetCharacterFormat(EngineRef(), target, {}, {textengine::StyleField::SheetId}, DrawMode::None);
    textengine::SetParagraphFormat(EngineRef(), target, {}, {textengine::ParField::SheetId}, GetEffectiveDrawMode());
}

int PWStyledText::FindParagraphWithStyleSheet(const PWStyleSheetID& id, const PWTextPosition& from, bool skipCurrent,
                                              const PWStyleSheetID& other, bool* passedOther) const {
    if (passedOther)
        *passedOther = false;
    const PWRange current = GetParagraphRange(Accept(from));
    const int lastStart = GetParagraphRange(GetLength()).start;
    if (skipCurrent && current.start == lastStart)
        return kNotFound;
    for (int start = skipCurrent ? current.end : current.start; start <= lastStart;) {
        const PWStyleSheetID sheet(GetParagraphStyleSheetAt(start));
        if (sheet == id)
            return start;
        if (passedOther && sheet == other)
            *passedOther = true;
        start = std::max(textengine::LocateParRun(EngineRef(), start).range.end, start + 1);
    }
    return kNotFound;
}

int PWStyledText::FindNextParagraphWithStyleSheet(const PWStyleSheetID& id, std::string& paragraphText,
                                                  const PWTextPosition& from) const {
    const int start = FindParagraphWithStyleSheet(id, from);
    if (start == kNotFound || Accept(from) >= GetLength())
        return kNotFound;
    paragraphText = GetText(GetParagraphRange(start));
    return start;
}

int PWStyledText::FindPreviousParagraphWithStyleSheet(const PWStyleSheetID& id, const PWTextPosition& from) const {
    int mark = GetParagraphRange(Accept(from)).start - 1;
    while (mark >= 0 && PWStyleSheetID(GetParagraphStyleSheetAt(mark)) != id)
        mark = textengine::LocateParRun(EngineRef(), mark).range.begin - 1;
    return mark >= 0 ? mark : kNotFound;
}
