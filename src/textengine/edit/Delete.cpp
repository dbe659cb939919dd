#include "textengine/edit/Delete.h"

#include <algorithm>
#include <ranges>

#include "textengine/TextRecord.h"
#include "textengine/characters/Boundaries.h"
#include "textengine/drawing/Drawing.h"
#include "textengine/edit/Insert.h"
#include "textengine/layout/Layout.h"
#include "textengine/model/Blocks.h"
#include "textengine/model/Records.h"
#include "textengine/model/Runs.h"
#include "textengine/selection/Selection.h"

namespace textengine {
namespace {

/// Takes out what of the range lies in the block, and the block itself when that is all of it.
void DeleteFromBlock(TextRecord& text, int block, OffsetRange range) {
    const OffsetRange whole = GetBlockRange(text, block);
    const OffsetRange cut{std::max(whole.begin, range.begin), std::min(whole.end, range.end)};
    if (cut == whole) {
        text.blocks.ValueAt(block) = {};
    } else {
        EditBlockText(text, block).erase(cut.begin - whole.begin, cut.Length());
    }
    text.blocks.ShiftFrom(block + 1, -cut.Length());
    text.size -= cut.Length();
    if (cut == whole) {
        RebalanceBlock(text, block);
    }
}

void DeleteFromBlocks(TextRecord& text, OffsetRange range) {
    const int first = FindTextBlock(text, range.begin);
    const int last = FindTextBlock(text, range.end - 1);
    // Whatever has to be read from a file is read before anything changes.
    (void)GetBlockText(text, first);
    (void)GetBlockText(text, last);
    // From the back, so that the blocks still to do keep their numbers.
    for (int block = last; block >= first; --block) {
        DeleteFromBlock(text, block, range);
    }
}

} // namespace

void DeleteSelection(TextRecord& text, RangeOrSelection range, DrawMode draw) {
    FlushTyping(text);
    const RangeList ranges = GetRangeList(text, range);
    if (ranges.empty()) {
        return;
    }
    ++text.changeCount;
    SetCaretOffset(text, range ? GetSelectionStart(text) : ranges.front().begin);
    text.selection.pendingCaret.reset();
    for (const OffsetRange deleted : ranges | std::views::reverse) {
        DeleteRange(text, deleted);
    }
    Redraw(text, draw);
}

void DeleteRange(TextRecord& text, OffsetRange range) {
    range = {std::max(range.begin, 0), std::min(range.end, text.size)};
    if (range.IsEmpty()) {
        return;
    }
    text.openFormatUndo.reset();
    CallStyleProcs(text, RecordMessage::DeleteText, range);
    const bool wholeParagraphs =
        IsParagraphStart(text, range.begin) && (range.end == text.size || IsParagraphStart(text, range.end));
    const bool formatChanges = LocateParRun(text, range.begin).record != LocateParRun(text, range.end).record;
    const Offset caret = GetSelectionStart(text);
    const bool atCaret = caret >= range.begin && caret <= range.end;
    if (atCaret) {
        SetInsertionStyleIndex(text, LocateStyleRun(text, range.begin).record);
    }

    DeleteFromBlocks(text, range);
    ShiftRunsForDeletion(text, range, wholeParagraphs);
    if (const StyleRun first = LocateStyleRun(text, 0); text.size == 0 && GetStyleRecord(text, first.record).embed) {
        SetRunRange(text, RunKind::Style, {}, FilterStyle(text, first.record, 0)); // the run stays, but not its object
    }
    ShiftOffsets(text, range.begin, -range.Length());
    if (formatChanges) {
        const OffsetRange joined = ParagraphAround(text, range.begin);
        InvalidateTextRange(text, joined.begin, joined.end);
    }
    if (atCaret) {
        ResolveInsertionStyle(text);
    }
    CompactRecords(text);
}

OffsetRange GetKeyDeletionRange(TextRecord& text, Offset caret, int direction) {
    const Offset neighbour = direction < 0 ? caret - 1 : caret;
    if (neighbour < 0 || neighbour >= text.size || TakesNoRoom(text, GetStyleRecordAt(text, neighbour))) {
        return {};
    }
    // A caret may stand inside a character, as once the letter that an accent follows was selected alone; the key
    // takes the whole of it. Hidden text beside the character stays.
    OffsetRange range{SkipClusterBackward(text, neighbour), SkipClusterForward(text, neighbour + 1)};
    if (text.attributes.Has(TextAttribute::CrLfPairs)) {
        range = {MoveByCluster(text, range.begin, -1), MoveByCluster(text, range.end, 1)};
    }
    return range;
}

void RemoveMarkers(TextRecord& text, Offset offset, Offset count) {
    const int first = text.offsetMarks.LowerBound(offset);
    text.offsetMarks.Erase(first, text.offsetMarks.LowerBound(offset + count) - first);
}

void CallStyleProcs(TextRecord& text, RecordMessage message, OffsetRange range) {
    const bool arriving = message == RecordMessage::Copy || message == RecordMessage::Paste;
    for (const StyleRun& run : GetRunsInRange(text, RunKind::Style, range)) {
        const StyleRecord& style = GetStyleRecord(text, run.record);
        const auto procedure = arriving ? style.procs.copyText : style.procs.deleteText;
        if (procedure && style.flags.Has(StyleFlag::HasExtras)) {
            procedure(text, message, style, run.range);
        }
    }
}

} // namespace textengine
