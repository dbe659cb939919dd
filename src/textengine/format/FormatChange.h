#pragma once

#include <functional>

#include "textengine/model/ParRecord.h"
#include "textengine/model/Runs.h"
#include "textengine/model/StyleRecord.h"

namespace textengine {

/// Gives each run of the ranges the record that `change` makes of its own, and finishes the change. With only a
/// caret, it is the insertion style that changes.
void ChangeStyles(TextRecord& text, RangeOrSelection range, const std::function<void(StyleRecord&)>& change,
                  DrawMode draw);
/// The same for the paragraphs that the ranges touch.
void ChangeParagraphs(TextRecord& text, RangeOrSelection range, const std::function<void(ParRecord&)>& change,
                      DrawMode draw);

/// Gives each style record that matches the pattern, in the fields of the mask, what `change` makes of it. When one
/// matched, the whole text is laid out again if `invalidate` asks it, and otherwise only redrawn.
void ChangeMatchingRecords(TextRecord& text, const StyleRecord& pattern, const StyleMask& mask,
                           const std::function<void(StyleRecord&)>& change, bool invalidate, DrawMode draw);
/// The same for the paragraph records.
void ChangeMatchingRecords(TextRecord& text, const ParRecord& pattern, const ParMask& mask,
                           const std::function<void(ParRecord&)>& change, bool invalidate, DrawMode draw);

/// The record of every run that the ranges touch, in order; for a caret, that of its paragraph or the insertion style.
[[nodiscard]] std::vector<RecordIndex> GetRecordsInRanges(TextRecord& text, RunKind kind, RangeOrSelection range);

/// Ends a change of the formats of a range: drops the records that fell out of use, has the range laid out again,
/// counts the change and tells the formats-changed hook.
void FinishFormatChange(TextRecord& text, OffsetRange changed, DrawMode draw);

} // namespace textengine
