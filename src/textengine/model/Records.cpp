#include "textengine/model/Records.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "textengine/Globals.h"
#include "textengine/TextRecord.h"
#include "textengine/edit/Insert.h"
#include "textengine/model/Blocks.h"
#include "textengine/objects/EmbedRecord.h"

namespace textengine {
namespace {

constexpr int kDefaultSmallCapsPercent = 75;

/// Only `AddSheet` makes a sheet; any other record with a sheet's id was made from it.
template <typename Record>
void NormalizeSheetId(Record& record, RecordMessage message) {
    record.isSheet = message == RecordMessage::AddSheet;
    record.sheetId = record.isSheet ? record.sheetId : -std::abs(record.sheetId);
}

template <typename Record>
RecordIndex AppendRecord(TextRecord& text, Record record, RecordMessage message) {
    if (record.procs.duplicate) {
        record.procs.duplicate(nullptr, text, message, record);
    }
    RecordPool<Record>& pool = text.records->Pool<Record>();
    const RecordIndex index = pool.Append(std::move(record));
    if (pool[index].isSheet) {
        pool.AddUse(index, 1);
    }
    return index;
}

/// A style with small capitals is one user of its companion.
void AdjustCompanionUse(TextRecord& text, const StyleRecord& style, int delta) {
    if (style.Has(StyleAttribute::SmallCaps)) {
        text.records->styles.AddUse(style.companionIndex, delta);
    }
}

RecordIndex AddCompanionStyle(TextRecord& text, StyleRecord style) {
    const int attribute = std::exchange(style[StyleAttribute::SmallCaps], 0);
    const int percent = attribute < 0 ? kDefaultSmallCapsPercent : attribute;
    const int points = (style.pointSize != 0 ? style.pointSize : StyleRecord::kDefaultPointSize) / kFixedOne;
    style.pointSize = std::max(points * percent / 100, 1) * kFixedOne;
    style[StyleAttribute::AllCaps] = style[StyleAttribute::AllLower] = 0;
    style.marker = style.sheetId = 0;
    return FindOrAddStyle(text, std::move(style));
}

/// Fills in what follows from a style's other fields.
void CompleteStyle(TextRecord& text, StyleRecord& style) {
    if (!style.procs.initialize) {
        style.procs = text.globals.defaultStyle.procs;
    }
    if (style.fontIndex < 0 || style.fontIndex >= std::ssize(text.records->fonts)) {
        style.fontIndex = 0;
    }
    style.procs.initialize(text, style, GetFontRecord(text, style.fontIndex));
    style.companionIndex = style.Has(StyleAttribute::SmallCaps) ? AddCompanionStyle(text, style) : 0;
}

void CompleteParagraph(const TextRecord& text, ParRecord& paragraph) {
    if (!paragraph.procs.tab) {
        paragraph.procs = text.globals.defaultParagraph.procs;
    }
    paragraph.leftIndent = std::max(paragraph.leftIndent, 0);
    paragraph.rightIndent = std::max(paragraph.rightIndent, 0);
    paragraph.firstIndent = std::max(paragraph.firstIndent, -paragraph.leftIndent);
    paragraph.tabs.resize(std::min(paragraph.tabs.size(), kMaxTabStops));
}

template <typename Record>
void PurgeUnused(TextRecord& text) {
    RecordPool<Record>& pool = text.records->Pool<Record>();
    for (RecordIndex index = pool.TakeUnused(); index != kNoRecord; index = pool.TakeUnused()) {
        Record record = pool[index];
        pool.Remove(index);
        if constexpr (std::is_same_v<Record, StyleRecord>) {
            AdjustCompanionUse(text, record, -1);
        }
        if (record.procs.dispose) {
            record.procs.dispose(text, RecordMessage::Purge, record);
        }
    }
}

void MergeAttributes(StyleRecord& style, const StyleRecord& sheet) {
    for (std::size_t i = 0; i < style.attributes.size(); ++i) {
        if (sheet.attributes[i] == -1) {
            style.attributes[i] = style.attributes[i] != 0 ? 0 : -1;
        } else if (sheet.attributes[i] != 0) {
            style.attributes[i] = sheet.attributes[i];
        }
    }
}

template <typename Length>
void Scale(Length& length, int numerator, int denominator) {
    length = static_cast<Length>(std::int64_t{length} * numerator / denominator);
}

} // namespace

RecordIndex FindOrAddStyle(TextRecord& text, StyleRecord style, RecordMessage message) {
    NormalizeSheetId(style, message);
    CompleteStyle(text, style);
    if (const RecordIndex found = text.records->styles.FindRecord(style); found != kNoRecord) {
        return found;
    }
    AdjustCompanionUse(text, style, 1);
    return AppendRecord(text, std::move(style), message);
}

RecordIndex FindOrAddParagraph(TextRecord& text, ParRecord paragraph, RecordMessage message) {
    NormalizeSheetId(paragraph, message);
    CompleteParagraph(text, paragraph);
    const RecordIndex found = text.records->paragraphs.FindRecord(paragraph);
    return found != kNoRecord ? found : AppendRecord(text, std::move(paragraph), message);
}

RecordIndex AddUniqueParagraph(TextRecord& text, ParRecord paragraph) {
    NormalizeSheetId(paragraph, RecordMessage::Change);
    CompleteParagraph(text, paragraph);
    return AppendRecord(text, std::move(paragraph), RecordMessage::Change);
}

RecordIndex FindOrAddFont(TextRecord& text, FontRecord font) {
    if (font.name.empty() && font.alternateName.empty()) {
        return kNoRecord;
    }
    auto& fonts = text.records->fonts;
    const auto find = [&] {
        return std::ranges::find_if(fonts, [&](const FontRecord& known) { return FontNamesEqual(known, font); });
    };
    // The hook may change the names, but it asks the system, so a font that is known already goes without.
    if (find() == fonts.end()) {
        text.hooks.initFont(text, font);
    }
    const auto index = static_cast<RecordIndex>(find() - fonts.begin());
    if (index == std::ssize(fonts)) {
        fonts.push_back(std::move(font));
    }
    return index;
}

void ReplaceStyleRecord(TextRecord& text, RecordIndex index, StyleRecord style) {
    CompleteStyle(text, style);
    AdjustCompanionUse(text, style, 1);
    AdjustCompanionUse(text, GetStyleRecord(text, index), -1);
    text.records->styles.Replace(index, std::move(style));
}

void ReplaceParRecord(TextRecord& text, RecordIndex index, ParRecord paragraph) {
    CompleteParagraph(text, paragraph);
    text.records->paragraphs.Replace(index, std::move(paragraph));
}

void AddRecordUse(TextRecord& text, RunKind kind, RecordIndex index, int delta) {
    if (kind == RunKind::Style) {
        text.records->styles.AddUse(index, delta);
    } else {
        text.records->paragraphs.AddUse(index, delta);
    }
}

void CompactRecords(TextRecord& text) {
    if (!text.attributes2.Has(TextAttribute2::NeverPurge)) {
        PurgeUnused<StyleRecord>(text);
        PurgeUnused<ParRecord>(text);
    }
}

const StyleRecord* FindStyleSheetRecord(const TextRecord& text, SheetId id) {
    const RecordIndex index = text.records->styles.FindSheet(id);
    return index == kNoRecord ? nullptr : &GetStyleRecord(text, index);
}

StyleRecord MergeStyleRecord(TextRecord& text, const StyleRecord& style, SheetId sheetId) {
    StyleRecord merged = style;
    const StyleRecord* sheet = FindStyleSheetRecord(text, sheetId != 0 ? sheetId : style[StyleAttribute::AppliedSheet]);
    if (sheet) {
        MergeAttributes(merged, *sheet);
        for (auto field : {&StyleRecord::fontIndex, &StyleRecord::charWidth, &StyleRecord::pointSize,
                           &StyleRecord::extraTop, &StyleRecord::extraBottom, &StyleRecord::spaceExtra,
                           &StyleRecord::charSpacing}) {
            merged.*field = sheet->*field != 0 ? sheet->*field : style.*field;
        }
        for (auto color : {&StyleRecord::textColor, &StyleRecord::backColor}) {
            merged.*color = sheet->*color != Color{} ? sheet->*color : style.*color;
        }
    }
    merged[StyleAttribute::AppliedSheet] = 0;
    merged.companionIndex = 0;
    merged.procs.initialize(text, merged, GetFontRecord(text, merged.fontIndex));
    return merged;
}

void ScaleStyleRecord(StyleRecord& style, int numerator, int denominator) {
    for (std::int32_t* length : {&style.overhang, &style.extraTop, &style.extraBottom}) {
        Scale(*length, numerator, denominator);
    }
    if (EmbedRecord* embed = style.embed.get()) {
        for (std::int32_t* length : {&embed->width, &embed->height, &embed->descent}) {
            Scale(*length, numerator, denominator);
        }
        for (std::int16_t* inset : {&embed->insets.top, &embed->insets.bottom, &embed->insets.left, &embed->insets.right}) {
            Scale(*inset, numerator, denominator);
        }
    }
}

const StyleRecord& GetInsertionStyle(const TextRecord& text) {
    return GetStyleRecord(text, text.insertionStyle);
}

RecordIndex GetInsertionStyleIndex(TextRecord& text) {
    const Offset caret = GetSelectionStart(text);
    return LocateStyleRun(text, IsParagraphStart(text, caret) ? caret : caret - 1).record;
}

void SetInsertionStyleIndex(TextRecord& text, RecordIndex index) {
    text.records->styles.AddUse(index, 1);
    if (const RecordIndex former = std::exchange(text.insertionStyle, index); former != kNoRecord) {
        text.records->styles.AddUse(former, -1);
    }
}

void SetInsertionStyle(TextRecord& text, const StyleRecord* style, const FontRecord* font) {
    StyleRecord chosen = style ? *style : GetInsertionStyle(text);
    if (font) {
        chosen.fontIndex = FindOrAddFont(text, *font);
    }
    SetInsertionStyleIndex(text, FindOrAddStyle(text, std::move(chosen)));
}

void RefreshInsertionStyle(TextRecord& text) {
    if (text.selection.pairCount == 0) {
        SetInsertionStyleIndex(text, GetInsertionStyleIndex(text));
        ResolveInsertionStyle(text);
    }
}

RecordIndex FilterStyle(TextRecord& text, RecordIndex index, Offset offset) {
    StyleRecord style = GetStyleRecord(text, index);
    return style.procs.filter && style.procs.filter(text, style, offset) ? FindOrAddStyle(text, std::move(style)) : index;
}

void ResolveInsertionStyle(TextRecord& text) {
    SetInsertionStyleIndex(text, FilterStyle(text, text.insertionStyle, GetSelectionStart(text)));
}

bool FilterStyleForDisplay(TextRecord& text, StyleRecord& style, Offset /*offset*/) {
    if (!TakesNoRoom(text, style)) {
        return false;
    }
    if (text.attributes.Has(TextAttribute::HideHiddenText)) {
        style[StyleAttribute::Hidden] = 0;
    }
    if (text.attributes.Has(TextAttribute::HidePictures)) {
        style[StyleAttribute::Picture] = 0;
        style.flags.Clear(StyleFlag::HiddenWithPictures);
    }
    return true;
}

} // namespace textengine
