#pragma once

#include "textengine/Types.h"
#include "textengine/layout/Line.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

/// Lines and pages.
///
/// An edit only notes what it made stale. A question lays the text out as far as its answer needs, from the first
/// stale page until a page starts where it did before, and the result always equals that of a fresh layout.
/// Asked from within a layout hook, a question is answered from the pages that are already settled.
namespace textengine {

/// To be called once for each insertion (a positive delta) or deletion at the offset.
void MarkLinesChanged(TextRecord& text, Offset offset, Offset delta);
/// Makes the lines of a range stale, after anything that they depend on has changed.
void InvalidateTextRange(TextRecord& text, Offset begin, Offset end);
/// Makes every line stale.
void InvalidateLayout(TextRecord& text);

/// Changes whenever the text's lines may have changed since it was last asked; see LayoutCache::Revision.
[[nodiscard]] std::uint64_t GetLayoutRevision(TextRecord& text);

/// Lays the text out through the line that holds the offset.
void RelayoutFrom(TextRecord& text, Offset offset);
/// Lays the text out through the page; false when the text ends before it.
bool LayOutUntilPage(TextRecord& text, int page);
/// Whether any line lies on the page after this one. Lays the text out through this page only: where the next line
/// goes tells the rest.
[[nodiscard]] bool HasPageAfter(TextRecord& text, int page);
/// Where the part of the text begins that has yet to be laid out, if there is one.
[[nodiscard]] std::optional<Offset> FirstStaleOffset(TextRecord& text);
/// Brings the document's bounds up to date. Without `layOut`, the height of what is not laid out is an estimate.
void UpdateDocBounds(TextRecord& text, bool layOut);
/// For a text of stacked pages that is not laid out to its end: takes the document's bounds to reach as far as its end
/// is likely to (see LayoutCache::EstimateBounds), having laid out the first stretch of a long text that never was.
/// False, having changed nothing, for a text laid out to its end, one of other pages, or a short one that has never
/// been laid out to its end, whose bounds need the whole layout.
bool EstimateDocBounds(TextRecord& text);

/// The line that holds the offset. Where a line wraps, `trailing` chooses the line that ends at the offset.
[[nodiscard]] Line GetLine(TextRecord& text, Offset offset, bool trailing = false);
[[nodiscard]] OffsetRange GetLineAtOffset(TextRecord& text, Offset offset);
/// Visits the lines from the one that holds the offset on, for as long as the visitor returns true.
void ForEachLine(TextRecord& text, Offset from, const std::function<bool(const Line&)>& visit);
/// Visits, in the order of the text, the lines that reach into the band between two heights.
void ForEachLineInBand(TextRecord& text, int top, int bottom, const std::function<void(const Line&)>& visit);
/// The lines of a page; none for a page beyond the text.
[[nodiscard]] std::vector<Line> GetPageLines(TextRecord& text, int page);
/// The place of each boundary of a record's characters, from its begin to its end, in text coordinates.
[[nodiscard]] std::vector<double> MeasureRunPositions(TextRecord& text, const LineRecord& record);
/// The same into a vector that is kept from record to record, so that its storage serves them all.
void MeasureRunPositions(TextRecord& text, const LineRecord& record, std::vector<double>& positions);

/// Pages count from 0. A text whose pages do not repeat has one.
[[nodiscard]] int GetPageOfOffset(TextRecord& text, Offset offset);
[[nodiscard]] std::optional<OffsetRange> GetPageRange(TextRecord& text, int page);
/// Lays the whole text out.
[[nodiscard]] int GetPageCount(TextRecord& text);
/// Lays nothing out: the pages that the document's bounds reach, as the text was last laid out to its end, or to its
/// estimated end if it never was.
[[nodiscard]] int CountPages(TextRecord& text);
/// The union of all lines.
[[nodiscard]] Rect GetTextBounds(TextRecord& text);

/// These count from 1, and answer 0 unless the text's lines are being counted.
[[nodiscard]] int GetLineNumber(TextRecord& text, Offset offset, bool trailing = false);
[[nodiscard]] int GetParagraphCount(TextRecord& text);
[[nodiscard]] int GetLineCount(TextRecord& text);

/// Moves the chosen areas, and the text with its page area.
void MoveAreasAndBlocks(TextRecord& text, Point by, bool page, bool visible, bool exclusion);
/// Multiplies every length of the text by the ratio.
void RescaleText(TextRecord& text, int numerator, int denominator, bool withPageArea);

/// A value of the owner's on which its layout hooks depend. Setting another makes every line stale, and gives true.
bool SetDisplayValue(TextRecord& text, int value);
[[nodiscard]] int GetDisplayValue(const TextRecord& text);

/// While this is set, line spacing leaves the first line of each paragraph alone, in every text.
void SetLineAdjustFlag(bool on);
[[nodiscard]] bool GetLineAdjustFlag();

} // namespace textengine
