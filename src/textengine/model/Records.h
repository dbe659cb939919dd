#pragma once

#include "textengine/model/FontRecord.h"
#include "textengine/model/ParRecord.h"
#include "textengine/model/Runs.h"
#include "textengine/model/StyleRecord.h"

/// Keeping each format once in a text, for as long as something uses it.
namespace textengine {

/// The index of an equal record, which is added if there is none. It lasts until the next `CompactRecords`
/// unless something takes it into use.
RecordIndex FindOrAddStyle(TextRecord& text, StyleRecord style, RecordMessage message = RecordMessage::Change);
RecordIndex FindOrAddParagraph(TextRecord& text, ParRecord paragraph, RecordMessage message = RecordMessage::Change);
/// The same for a record that no record of the pool can equal, such as one whose identity was drawn just now: it is
/// added without a search.
RecordIndex AddUniqueParagraph(TextRecord& text, ParRecord paragraph);
/// `kNoRecord` for a font without a name.
RecordIndex FindOrAddFont(TextRecord& text, FontRecord font);

/// Changes a record in place for all its runs, without laying out again.
void ReplaceStyleRecord(TextRecord& text, RecordIndex index, StyleRecord style);
void ReplaceParRecord(TextRecord& text, RecordIndex index, ParRecord paragraph);

void AddRecordUse(TextRecord& text, RunKind kind, RecordIndex index, int delta);
/// Disposes of the records that nothing uses any more.
void CompactRecords(TextRecord& text);

[[nodiscard]] const StyleRecord* FindStyleSheetRecord(const TextRecord& text, SheetId id);

/// The style with a sheet laid over it: the given sheet, or else the style's applied one.
[[nodiscard]] StyleRecord MergeStyleRecord(TextRecord& text, const StyleRecord& style, SheetId sheet = 0);

/// Multiplies the lengths of a style, and of its object.
void ScaleStyleRecord(StyleRecord& style, int numerator, int denominator);

/// The style that typed text gets.
[[nodiscard]] const StyleRecord& GetInsertionStyle(const TextRecord& text);
/// The style before the caret, or after it at the start of a paragraph.
[[nodiscard]] RecordIndex GetInsertionStyleIndex(TextRecord& text);
void SetInsertionStyleIndex(TextRecord& text, RecordIndex index);
/// Starts from the given style, or else the present insertion style, and gives it the font if there is one.
void SetInsertionStyle(TextRecord& text, const StyleRecord* style, const FontRecord* font);
/// With a caret, takes the insertion style from the text around it and resolves it.
void RefreshInsertionStyle(TextRecord& text);
/// What the style's filter procedure makes of it for new text at the offset.
[[nodiscard]] RecordIndex FilterStyle(TextRecord& text, RecordIndex index, Offset offset);
/// Lets the insertion style's filter procedure adjust it.
void ResolveInsertionStyle(TextRecord& text);
/// The default filter procedure: what is typed is never hidden.
bool FilterStyleForDisplay(TextRecord& text, StyleRecord& style, Offset offset);

} // namespace textengine
