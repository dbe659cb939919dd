#pragma once

#include "textengine/model/FontRecord.h"
#include "textengine/model/ParRecord.h"
#include "textengine/model/Runs.h"
#include "textengine/model/StyleRecord.h"

/// A sheet is a format with a number. Text formatted from it follows when it is replaced, except in the fields that
/// were changed locally. Character sheets and paragraph sheets are numbered separately; an unknown id does nothing.
namespace textengine {

SheetId AddParagraphSheet(TextRecord& text, const ParRecord& paragraph);
[[nodiscard]] std::optional<ParRecord> GetParagraphSheet(const TextRecord& text, SheetId id);
void ReplaceParagraphSheet(TextRecord& text, SheetId id, const ParRecord& paragraph, DrawMode draw);
void ApplyParagraphSheet(TextRecord& text, RangeOrSelection range, SheetId id, DrawMode draw);
/// The first sheet whose masked fields equal the record's, or 0. Ids are never compared.
[[nodiscard]] SheetId FindParagraphSheet(const TextRecord& text, const ParRecord& paragraph,
                                         const ParMask& mask = ParMask::All());

/// Without a font the style keeps its font index.
SheetId AddCharacterSheet(TextRecord& text, const StyleRecord& style, const FontRecord* font = nullptr);
[[nodiscard]] std::optional<StyleRecord> GetCharacterSheet(const TextRecord& text, SheetId id);
void ReplaceCharacterSheet(TextRecord& text, SheetId id, const StyleRecord& style, const FontRecord* font,
                           DrawMode draw);
/// Objects in the range stay what they are.
void ApplyCharacterSheet(TextRecord& text, RangeOrSelection range, SheetId id, DrawMode draw);
/// The first sheet whose masked fields equal the record's, or 0. Ids and measured fields are never compared.
[[nodiscard]] SheetId FindCharacterSheet(const TextRecord& text, const StyleRecord& style,
                                         const StyleMask& mask = StyleMask::All());

/// The fields in which a record formatted from a sheet still agrees with it, and so follows it when the sheet is
/// replaced; none for a record of no sheet. A record kept aside for later can follow a change of the sheet meanwhile
/// with `FollowSheet`.
[[nodiscard]] ParMask GetSheetFollowingFields(const TextRecord& text, const ParRecord& paragraph);
[[nodiscard]] StyleMask GetSheetFollowingFields(const TextRecord& text, const StyleRecord& style);
/// Copies the record's sheet, as it is now, into the given fields; nothing when the text no longer has the sheet.
void FollowSheet(TextRecord& text, ParRecord& paragraph, ParMask fields);
void FollowSheet(TextRecord& text, StyleRecord& style, const StyleMask& fields);

void RemoveSheet(TextRecord& text, RunKind kind, SheetId id);
/// How many sheets of a kind a text has, and the largest of their ids (0 for none).
struct SheetCount {
    int count = 0;
    SheetId largest = 0;

    bool operator==(const SheetCount&) const = default;
};
[[nodiscard]] SheetCount CountStyleSheets(const TextRecord& text);
[[nodiscard]] SheetCount CountParagraphSheets(const TextRecord& text);
/// In ascending order.
[[nodiscard]] std::vector<SheetId> GetSheetIds(const TextRecord& text, RunKind kind);
/// The sheet that the whole range was formatted from (0 for none); nothing when the range is mixed.
[[nodiscard]] std::optional<SheetId> GetSheetInEffect(TextRecord& text, RunKind kind, RangeOrSelection range);
/// From the first to the last run that was formatted from the sheet.
[[nodiscard]] std::optional<OffsetRange> GetSheetRange(const TextRecord& text, RunKind kind, SheetId id);

} // namespace textengine
