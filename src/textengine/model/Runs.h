#pragma once

#include <functional>
#include <vector>

#include "textengine/Types.h"

/// Which formats hold where. An offset beyond the text gets the last run.
namespace textengine {

/// A stretch of text and the record that formats it.
struct StyleRun {
    OffsetRange range;
    RecordIndex record = 0;
};

/// The character side or the paragraph side of a text's formats.
enum class RunKind : std::uint8_t { Style, Paragraph };

[[nodiscard]] StyleRun LocateStyleRun(const TextRecord& text, Offset offset);
[[nodiscard]] StyleRun LocateParRun(const TextRecord& text, Offset offset);
/// From the run that holds the begin to the last that starts before the end, each cut to the range. Never empty.
[[nodiscard]] std::vector<StyleRun> GetRunsInRange(const TextRecord& text, RunKind kind, OffsetRange range);

[[nodiscard]] const StyleRecord& GetStyleRecordAt(const TextRecord& text, Offset offset);
[[nodiscard]] const ParRecord& GetParRecordAt(const TextRecord& text, Offset offset);
[[nodiscard]] const StyleRecord& GetStyleRecord(const TextRecord& text, RecordIndex index);
[[nodiscard]] const ParRecord& GetParRecord(const TextRecord& text, RecordIndex index);
/// An index that names no font gives the first.
[[nodiscard]] const FontRecord& GetFontRecord(const TextRecord& text, RecordIndex index);

/// Whether the text's attributes hide characters of this style.
[[nodiscard]] bool TakesNoRoom(const TextRecord& text, const StyleRecord& style);

/// Gives every run of the range the record that `change` answers for its present one, and joins runs that become
/// equal. An empty range reaches only the run of an empty last paragraph or of an empty text. True when anything
/// changed; the caller then owes a `FinishFormatChange`.
bool SetRunRange(TextRecord& text, RunKind kind, OffsetRange range,
                 const std::function<RecordIndex(RecordIndex)>& change);
bool SetRunRange(TextRecord& text, RunKind kind, OffsetRange range, RecordIndex record);

/// Moves the runs that start beyond the offset by the delta, and with `boundaryMoves` those that start at it too.
/// The first run stays at 0.
void ShiftRuns(TextRecord& text, RunKind kind, Offset offset, Offset delta, bool boundaryMoves);
/// Makes room in the runs for characters that have been inserted. They take the style before them and join the
/// paragraph that they were put into.
void ShiftRunsForInsertion(TextRecord& text, Offset offset, Offset count);
/// Closes the runs up over characters that have been deleted. Unless those were whole paragraphs, what follows them
/// joins the paragraph in which they began, and takes its format.
void ShiftRunsForDeletion(TextRecord& text, OffsetRange deleted, bool wholeParagraphs);

/// The given range, or else the ranges of the selection, in order and cut to the text. Empty ranges are left out.
[[nodiscard]] RangeList GetRangeList(TextRecord& text, RangeOrSelection range, bool trimBlanks = false);
/// The same, but with nothing selected it holds one empty range, at the given range or the caret.
[[nodiscard]] RangeList GetRangeListOrCaret(TextRecord& text, RangeOrSelection range);
/// Turns reversed ranges round, sorts them and cuts off overlaps.
void SortRangeList(RangeList& ranges);
void ExtendRangesToParagraphs(TextRecord& text, RangeList& ranges);
[[nodiscard]] Offset TrailingBlankCount(TextRecord& text, OffsetRange range);

} // namespace textengine
