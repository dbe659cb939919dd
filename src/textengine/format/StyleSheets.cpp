#include "textengine/format/StyleSheets.h"

#include <algorithm>
#include <cstdlib>

#include "textengine/TextRecord.h"
#include "textengine/format/FormatChange.h"
#include "textengine/format/ParagraphFormat.h"
#include "textengine/model/Records.h"

namespace textengine {
namespace {

/// The fields that tell a sheet from others, or that follow from the rest.
StyleMask StyleBookkeeping() {
    return {StyleField::SheetId, StyleField::NamedStyleIndex, StyleField::CompanionIndex, StyleField::Ascent,
            StyleField::Descent, StyleField::Leading,         StyleField::Overhang};
}

/// All that a sheet may change of an object's style.
StyleMask ObjectSheetFields() {
    StyleMask mask{StyleField::FontIndex, StyleField::SheetId,     StyleField::TextColor,  StyleField::BackColor,
                   StyleField::ExtraTop,  StyleField::ExtraBottom, StyleField::SpaceExtra, StyleField::CharSpacing,
                   FieldOf(StyleAttribute::TrackedDeletion)};
    return (mask |= AttributeMask(~0ULL)).Without({FieldOf(StyleAttribute::AppliedSheet)});
}

const std::map<SheetId, RecordIndex>& SheetsOf(const TextRecord& text, RunKind kind) {
    return kind == RunKind::Style ? text.records->styles.Sheets() : text.records->paragraphs.Sheets();
}

SheetCount CountSheets(const TextRecord& text, RunKind kind) {
    SheetCount counted;
    for (const auto& [id, index] : SheetsOf(text, kind)) {
        if (id > 0) {
            counted = {counted.count + 1, id};
        }
    }
    return counted;
}

SheetId NextSheetId(const TextRecord& text, RunKind kind) {
    return CountSheets(text, kind).largest + 1;
}

SheetId SheetOfRecord(const TextRecord& text, RunKind kind, RecordIndex index) {
    return std::abs(kind == RunKind::Style ? GetStyleRecord(text, index).sheetId : GetParRecord(text, index).sheetId);
}

template <typename Record>
std::optional<Record> GetSheet(const RecordPool<Record>& pool, SheetId id) {
    const RecordIndex index = pool.FindSheet(id);
    return index == kNoRecord ? std::nullopt : std::optional(pool[index]);
}

template <typename Record>
SheetId FindSheet(const RecordPool<Record>& pool, const Record& pattern, const auto& mask) {
    for (const auto& [id, index] : pool.Sheets()) {
        if (MatchRecord(pool[index], pattern, mask)) {
            return id;
        }
    }
    return 0;
}

template <typename Record>
Record InPlaceOfSheet(Record record, const Record& former) {
    record.isSheet = true;
    record.sheetId = former.sheetId;
    record.namedStyleIndex = former.namedStyleIndex;
    return record;
}

template <typename Record>
void RemoveSheetFrom(RecordPool<Record>& pool, SheetId id) {
    const RecordIndex index = pool.FindSheet(id);
    Record ordinary = pool[index];
    ordinary.isSheet = false;
    ordinary.sheetId = 0;
    pool.Replace(index, std::move(ordinary));
    pool.AddUse(index, -1);
}

void FinishSheetChange(TextRecord& text, RunKind kind, SheetId id, DrawMode draw) {
    if (const std::optional<OffsetRange> range = GetSheetRange(text, kind, id)) {
        FinishFormatChange(text, *range, draw);
    } else {
        ++text.changeCount;
    }
}

} // namespace

SheetId AddParagraphSheet(TextRecord& text, const ParRecord& paragraph) {
    ParRecord sheet = paragraph;
    sheet.sheetId = NextSheetId(text, RunKind::Paragraph);
    FindOrAddParagraph(text, sheet, RecordMessage::AddSheet);
    ++text.changeCount;
    return sheet.sheetId;
}

std::optional<ParRecord> GetParagraphSheet(const TextRecord& text, SheetId id) {
    return GetSheet(text.records->paragraphs, id);
}

void ReplaceParagraphSheet(TextRecord& text, SheetId id, const ParRecord& paragraph, DrawMode draw) {
    const std::optional<ParRecord> former = GetParagraphSheet(text, id);
    if (!former) {
        return;
    }
    const RecordPool<ParRecord>& pool = text.records->paragraphs;
    ReplaceParRecord(text, pool.FindSheet(id), InPlaceOfSheet(paragraph, *former));

    for (const RecordIndex index : pool.Indexes()) {
        if (pool[index].sheetId == -id) {
            ParRecord derived = pool[index];
            ParMask following = BuildRecordMask(*former, derived).Clear(ParField::SheetId);
            if (const ParRecord& sheet = pool[pool.FindSheet(id)]; sheet.procs.merge) {
                sheet.procs.merge(text, sheet, derived, following);
            }
            FollowSheet(text, derived, following);
            ReplaceParRecord(text, index, std::move(derived));
        }
    }
    FinishSheetChange(text, RunKind::Paragraph, id, draw);
}

void ApplyParagraphSheet(TextRecord& text, RangeOrSelection range, SheetId id, DrawMode draw) {
    std::optional<ParRecord> sheet = GetParagraphSheet(text, id);
    if (!sheet) {
        return;
    }
    if (sheet->procs.apply) {
        sheet->procs.apply(text, *sheet);
    }
    SetParagraphFormat(text, range, *sheet, ParMask::All(), draw);
}

SheetId FindParagraphSheet(const TextRecord& text, const ParRecord& paragraph, const ParMask& mask) {
    const ParMask compared = mask.Without({ParField::SheetId, ParField::NamedStyleIndex, ParField::Procs});
    return FindSheet(text.records->paragraphs, paragraph, compared);
}

SheetId AddCharacterSheet(TextRecord& text, const StyleRecord& style, const FontRecord* font) {
    StyleRecord sheet = style;
    sheet.sheetId = NextSheetId(text, RunKind::Style);
    if (font) {
        sheet.fontIndex = FindOrAddFont(text, *font);
    }
    FindOrAddStyle(text, sheet, RecordMessage::AddSheet);
    ++text.changeCount;
    return sheet.sheetId;
}

std::optional<StyleRecord> GetCharacterSheet(const TextRecord& text, SheetId id) {
    return GetSheet(text.records->styles, id);
}

void ReplaceCharacterSheet(TextRecord& text, SheetId id, const StyleRecord& style, const FontRecord* font,
                           DrawMode draw) {
    const std::optional<StyleRecord> former = GetCharacterSheet(text, id);
    if (!former) {
        return;
    }
    const RecordPool<StyleRecord>& pool = text.records->styles;
    StyleRecord replacement = InPlaceOfSheet(style, *former);
    if (font) {
        replacement.fontIndex = FindOrAddFont(text, *font);
    }
    ReplaceStyleRecord(text, pool.FindSheet(id), std::move(replacement));

    for (const RecordIndex index : pool.Indexes()) {
        if (pool[index].sheetId == -id && !pool[index].embed) {
            StyleRecord derived = pool[index];
            FollowSheet(text, derived, BuildRecordMask(*former, derived));
            ReplaceStyleRecord(text, index, std::move(derived));
        }
    }
    FinishSheetChange(text, RunKind::Style, id, draw);
}

void ApplyCharacterSheet(TextRecord& text, RangeOrSelection range, SheetId id, DrawMode draw) {
    const std::optional<StyleRecord> sheet = GetCharacterSheet(text, id);
    if (!sheet) {
        return;
    }
    const auto change = [&](StyleRecord& style) {
        // What differs from the former sheet was set by hand, and outlasts it.
        const StyleRecord* former = FindStyleSheetRecord(text, -style.sheetId);
        StyleMask mask = former ? BuildRecordMask(*former, style) : StyleMask::All();
        if (style.embed) {
            mask &= ObjectSheetFields();
        }
        CopyMaskedFields(style, *sheet, mask);
        style.sheetId = -id;
    };
    ChangeStyles(text, range, change, draw);
}

SheetId FindCharacterSheet(const TextRecord& text, const StyleRecord& style, const StyleMask& mask) {
    return FindSheet(text.records->styles, style, mask.Without(StyleBookkeeping().Set(StyleField::Procs)));
}

ParMask GetSheetFollowingFields(const TextRecord& text, const ParRecord& paragraph) {
    const RecordPool<ParRecord>& pool = text.records->paragraphs;
    const RecordIndex sheet = paragraph.sheetId < 0 ? pool.FindSheet(-paragraph.sheetId) : kNoRecord;
    return sheet == kNoRecord ? ParMask() : BuildRecordMask(pool[sheet], paragraph);
}

StyleMask GetSheetFollowingFields(const TextRecord& text, const StyleRecord& style) {
    const StyleRecord* sheet = style.sheetId < 0 && !style.embed ? FindStyleSheetRecord(text, -style.sheetId) : nullptr;
    return sheet ? BuildRecordMask(*sheet, style) : StyleMask();
}

void FollowSheet(TextRecord& text, ParRecord& paragraph, ParMask fields) {
    const RecordPool<ParRecord>& pool = text.records->paragraphs;
    const RecordIndex index = paragraph.sheetId < 0 ? pool.FindSheet(-paragraph.sheetId) : kNoRecord;
    if (index == kNoRecord) {
        return;
    }
    CopyMaskedFields(paragraph, pool[index], fields.Clear(ParField::SheetId));
}

void FollowSheet(TextRecord& text, StyleRecord& style, const StyleMask& fields) {
    if (const StyleRecord* sheet = style.sheetId < 0 ? FindStyleSheetRecord(text, -style.sheetId) : nullptr) {
        CopyMaskedFields(style, *sheet, StyleMask(fields).Clear(StyleField::SheetId));
    }
}

void RemoveSheet(TextRecord& text, RunKind kind, SheetId id) {
    if (!SheetsOf(text, kind).contains(id)) {
        return;
    }
    if (kind == RunKind::Style) {
        RemoveSheetFrom(text.records->styles, id);
    } else {
        RemoveSheetFrom(text.records->paragraphs, id);
    }
    ++text.changeCount;
}

SheetCount CountStyleSheets(const TextRecord& text) {
    return CountSheets(text, RunKind::Style);
}

SheetCount CountParagraphSheets(const TextRecord& text) {
    return CountSheets(text, RunKind::Paragraph);
}

std::vector<SheetId> GetSheetIds(const TextRecord& text, RunKind kind) {
    std::vector<SheetId> ids;
    for (const auto& [id, index] : SheetsOf(text, kind)) {
        ids.push_back(id);
    }
    return ids;
}

std::optional<SheetId> GetSheetInEffect(TextRecord& text, RunKind kind, RangeOrSelection range) {
    const std::vector<RecordIndex> records = GetRecordsInRanges(text, kind, range);
    const SheetId first = SheetOfRecord(text, kind, records.front());
    const auto agrees = [&](RecordIndex index) { return SheetOfRecord(text, kind, index) == first; };
    return std::ranges::all_of(records, agrees) ? std::optional(first) : std::nullopt;
}

std::optional<OffsetRange> GetSheetRange(const TextRecord& text, RunKind kind, SheetId id) {
    std::optional<OffsetRange> range;
    for (const StyleRun& run : GetRunsInRange(text, kind, {0, text.size + 1})) {
        if (SheetOfRecord(text, kind, run.record) == id) {
            range = {range.value_or(run.range).begin, run.range.end};
        }
    }
    return range;
}

} // namespace textengine
