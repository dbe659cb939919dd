#include "textengine/format/FormatChange.h"

#include <algorithm>

#include "textengine/TextRecord.h"
#include "textengine/drawing/Drawing.h"
#include "textengine/edit/Insert.h"
#include "textengine/layout/Layout.h"
#include "textengine/model/Blocks.h"
#include "textengine/model/Records.h"

namespace textengine {
namespace {

/// The index of what `change` and then the record's own procedure make of a record.
template <typename Record>
RecordIndex ChangeRecord(TextRecord& text, RecordIndex index, const std::function<void(Record&)>& change) {
    const Record& from = text.records->Pool<Record>()[index];
    Record to = from;
    change(to);
    if (to == from) {
        return index;
    }
    if (from.procs.change) {
        from.procs.change(text, from, to);
    }
    if constexpr (std::is_same_v<Record, StyleRecord>) {
        return FindOrAddStyle(text, std::move(to));
    } else {
        return FindOrAddParagraph(text, std::move(to));
    }
}

template <typename Record>
bool ChangeRuns(TextRecord& text, RunKind kind, const RangeList& ranges, const std::function<void(Record&)>& change) {
    bool changed = false;
    for (const OffsetRange range : ranges) {
        changed |= SetRunRange(text, kind, range, [&](RecordIndex index) { return ChangeRecord(text, index, change); });
    }
    return changed;
}

bool IsCaret(const TextRecord& text, OffsetRange range) {
    return range.IsEmpty() && range.begin == GetSelectionStart(text);
}

/// Whether the caret takes its style from a character of the range.
bool GovernsCaret(TextRecord& text, OffsetRange range) {
    const Offset caret = GetSelectionStart(text);
    const bool fromNext = caret < text.size && IsParagraphStart(text, caret);
    return text.selection.pairCount == 0 && range.Contains(fromNext ? caret : caret - 1);
}

template <typename Record, typename Mask>
void ChangeMatching(TextRecord& text, const Record& pattern, const Mask& mask,
                    const std::function<void(Record&)>& change, bool invalidate, DrawMode draw) {
    bool matched = false;
    for (const RecordIndex index : text.records->Pool<Record>().Indexes()) {
        if (Record record = text.records->Pool<Record>()[index]; MatchRecord(record, pattern, mask)) {
            change(record);
            if constexpr (std::is_same_v<Record, StyleRecord>) {
                ReplaceStyleRecord(text, index, std::move(record));
            } else {
                ReplaceParRecord(text, index, std::move(record));
            }
            matched = true;
        }
    }
    if (matched && invalidate) {
        FinishFormatChange(text, {0, text.size}, draw);
    } else if (matched) {
        // New procedures may draw the same lines differently.
        Redraw(text, draw);
    }
}

} // namespace

void ChangeStyles(TextRecord& text, RangeOrSelection range, const std::function<void(StyleRecord&)>& change,
                  DrawMode draw) {
    FlushTyping(text);
    RangeList ranges = GetRangeList(text, range, true);
    if (ranges.empty()) {
        ranges = GetRangeListOrCaret(text, range);
    }
    const OffsetRange whole{ranges.front().begin, ranges.back().end};
    bool changed = false;
    if (IsCaret(text, whole)) {
        SetInsertionStyleIndex(text, ChangeRecord(text, text.insertionStyle, change));
        changed = text.size == 0 && !GetInsertionStyle(text).embed &&
                  SetRunRange(text, RunKind::Style, whole, text.insertionStyle);
    } else {
        changed = ChangeRuns(text, RunKind::Style, ranges, change);
        if (changed && GovernsCaret(text, whole)) {
            SetInsertionStyleIndex(text, ChangeRecord(text, text.insertionStyle, change));
            ResolveInsertionStyle(text);
        }
    }
    if (changed) {
        FinishFormatChange(text, whole, draw);
    }
}

void ChangeParagraphs(TextRecord& text, RangeOrSelection range, const std::function<void(ParRecord&)>& change,
                      DrawMode draw) {
    FlushTyping(text);
    RangeList ranges = GetRangeListOrCaret(text, range);
    ExtendRangesToParagraphs(text, ranges);
    if (ChangeRuns(text, RunKind::Paragraph, ranges, change)) {
        FinishFormatChange(text, {ranges.front().begin, ranges.back().end}, draw);
    }
}

std::vector<RecordIndex> GetRecordsInRanges(TextRecord& text, RunKind kind, RangeOrSelection range) {
    const RangeList ranges = GetRangeListOrCaret(text, range);
    if (kind == RunKind::Style && !range && ranges.front().IsEmpty()) {
        return {text.insertionStyle};
    }
    std::vector<RecordIndex> records;
    for (const OffsetRange listed : ranges) {
        std::ranges::transform(GetRunsInRange(text, kind, listed), std::back_inserter(records), &StyleRun::record);
    }
    return records;
}

void ChangeMatchingRecords(TextRecord& text, const StyleRecord& pattern, const StyleMask& mask,
                           const std::function<void(StyleRecord&)>& change, bool invalidate, DrawMode draw) {
    ChangeMatching(text, pattern, mask, change, invalidate, draw);
}

void ChangeMatchingRecords(TextRecord& text, const ParRecord& pattern, const ParMask& mask,
                           const std::function<void(ParRecord&)>& change, bool invalidate, DrawMode draw) {
    ChangeMatching(text, pattern, mask, change, invalidate, draw);
}

void FinishFormatChange(TextRecord& text, OffsetRange changed, DrawMode draw) {
    CompactRecords(text);
    InvalidateTextRange(text, changed.begin, changed.end);
    text.attributes.Set(TextAttribute::FormatChanged);
    ++text.changeCount;
    if (text.hooks.formatsChanged) {
        text.hooks.formatsChanged(text, changed);
    }
    Redraw(text, draw);
}

} // namespace textengine
