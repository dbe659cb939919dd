#include "textengine/model/Runs.h"

#include <algorithm>
#include <utility>

#include "textengine/TextRecord.h"
#include "textengine/edit/UndoRecord.h"
#include "textengine/model/Blocks.h"
#include "textengine/model/Records.h"
#include "textengine/selection/Selection.h"

namespace textengine {
namespace {

/// Edits one run list and keeps the use counts of its records right.
class RunEditor {
public:
    RunEditor(TextRecord& text, RunKind kind)
        : mText(text), mKind(kind), mRuns(kind == RunKind::Style ? text.styleRuns : text.parRuns) {
        ++text.contentEdits;
    }

    /// Whether a run may start at the offset: inside the text, or at an empty last paragraph.
    [[nodiscard]] bool CanStartAt(Offset offset) const {
        return offset < mText.size || offset == 0 || (mKind == RunKind::Paragraph && IsParagraphStart(mText, offset));
    }

    /// Makes a run start at the offset, and returns its index.
    int SplitAt(Offset offset) {
        const int index = mRuns.Find(offset);
        if (mRuns.OffsetAt(index) == offset) {
            return index;
        }
        mRuns.Insert(index + 1, offset, mRuns.ValueAt(index));
        AddRecordUse(mText, mKind, mRuns.ValueAt(index), 1);
        return index + 1;
    }

    /// Gives the record to a range that lies within one run.
    void Assign(OffsetRange range, RecordIndex record) {
        const int index = SplitAt(range.begin);
        if (!range.IsEmpty() && CanStartAt(range.end)) {
            SplitAt(range.end);
        }
        ChangeRunRecord(index, record);
        JoinAround(index);
    }

    /// Takes a deleted range out, so that the record from its end goes on at its begin.
    void CloseUp(OffsetRange deleted, bool keepResumed) {
        const int last = mRuns.Find(deleted.end);
        const RecordIndex resumed = mRuns.ValueAt(last);
        const int first = mRuns.Find(deleted.begin) + 1;
        Erase(first, last + 1 - first);
        mRuns.ShiftFrom(first, -deleted.Length());

        if (keepResumed && CanStartAt(deleted.begin)) {
            const int index = SplitAt(deleted.begin);
            ChangeRunRecord(index, resumed);
            JoinAround(index);
        } else if (!CanStartAt(deleted.begin) && mRuns.OffsetAt(first - 1) == deleted.begin) {
            Erase(first - 1, 1);
        }
    }

private:
    /// Points a run at another record; the use counts of both follow.
    void ChangeRunRecord(int index, RecordIndex record) {
        AddRecordUse(mText, mKind, record, 1);
        AddRecordUse(mText, mKind, std::exchange(mRuns.ValueAt(index), record), -1);
    }

    void Erase(int first, int count) {
        for (int index = first; index < first + count; ++index) {
            AddRecordUse(mText, mKind, mRuns.ValueAt(index), -1);
        }
        mRuns.Erase(first, count);
    }

    void JoinAround(int index) {
        for (const int later : {index + 1, index}) {
            if (later > 0 && later < mRuns.Count() && mRuns.ValueAt(later) == mRuns.ValueAt(later - 1)) {
                Erase(later, 1);
            }
        }
    }

    TextRecord& mText;
    RunKind mKind;
    RunList& mRuns;
};

StyleRun Locate(const TextRecord& text, const RunList& runs, Offset offset) {
    const int index = runs.Find(offset);
    return {runs.RangeAt(index, text.size), runs.ValueAt(index)};
}

OffsetRange Ordered(OffsetRange range) {
    return {std::min(range.begin, range.end), std::max(range.begin, range.end)};
}

OffsetRange CutToText(const TextRecord& text, OffsetRange range) {
    return Ordered({NormalizeOffset(text, range.begin), NormalizeOffset(text, range.end)});
}

bool WasSelectedByUnits(const TextRecord& text) {
    return std::ranges::any_of(text.selection.points,
                               [](const SelectionPoint& point) { return point.flags.Has(PointFlag::ByUnits); });
}

} // namespace

StyleRun LocateStyleRun(const TextRecord& text, Offset offset) {
    return Locate(text, text.styleRuns, offset);
}

StyleRun LocateParRun(const TextRecord& text, Offset offset) {
    return Locate(text, text.parRuns, offset);
}

std::vector<StyleRun> GetRunsInRange(const TextRecord& text, RunKind kind, OffsetRange range) {
    const RunList& runs = kind == RunKind::Style ? text.styleRuns : text.parRuns;
    std::vector<StyleRun> found;
    int index = runs.Find(range.begin);
    do {
        const OffsetRange whole = runs.RangeAt(index, text.size);
        found.push_back({{std::max(whole.begin, range.begin), std::min(whole.end, range.end)}, runs.ValueAt(index)});
    } while (++index < runs.Count() && runs.OffsetAt(index) < range.end);
    return found;
}

const StyleRecord& GetStyleRecordAt(const TextRecord& text, Offset offset) {
    return GetStyleRecord(text, LocateStyleRun(text, offset).record);
}

const ParRecord& GetParRecordAt(const TextRecord& text, Offset offset) {
    return GetParRecord(text, LocateParRun(text, offset).record);
}

const StyleRecord& GetStyleRecord(const TextRecord& text, RecordIndex index) {
    return text.records->styles[index];
}

const ParRecord& GetParRecord(const TextRecord& text, RecordIndex index) {
    return text.records->paragraphs[index];
}

const FontRecord& GetFontRecord(const TextRecord& text, RecordIndex index) {
    const auto& fonts = text.records->fonts;
    return fonts[index > 0 && index < std::ssize(fonts) ? index : 0];
}

bool TakesNoRoom(const TextRecord& text, const StyleRecord& style) {
    return (text.attributes.Has(TextAttribute::HideHiddenText) && style.Has(StyleAttribute::Hidden)) ||
           (text.attributes.Has(TextAttribute::HidePictures) &&
            (style.Has(StyleAttribute::Picture) || style.flags.Has(StyleFlag::HiddenWithPictures)));
}

bool SetRunRange(TextRecord& text, RunKind kind, OffsetRange range,
                 const std::function<RecordIndex(RecordIndex)>& change) {
    RunEditor editor(text, kind);
    if (range.IsEmpty() && (range.begin != text.size || !editor.CanStartAt(range.begin))) {
        return false;
    }
    // The procedures of records run first, while the runs are as they were.
    std::vector<StyleRun> changed;
    for (const StyleRun& run : GetRunsInRange(text, kind, range)) {
        if (const RecordIndex record = change(run.record); record != run.record) {
            changed.push_back({run.range, record});
        }
    }
    if (changed.empty()) {
        return false;
    }
    SaveFormatsForUndo(text, range);
    for (const StyleRun& run : changed) {
        editor.Assign(run.range, run.record);
    }
    return true;
}

bool SetRunRange(TextRecord& text, RunKind kind, OffsetRange range, RecordIndex record) {
    if (!range.IsEmpty()) {
        const RunList& runs = kind == RunKind::Style ? text.styleRuns : text.parRuns;
        const int index = runs.Find(range.begin);
        const OffsetRange whole = runs.RangeAt(index, text.size);
        if (whole.end >= range.end) {
            // Characters appended in the style before them, as a document is read, lie within a run that has it
            // already. A range within one run of another record, the other common case, needs no list of runs.
            if (runs.ValueAt(index) == record) {
                return false;
            }
            RunEditor editor(text, kind);
            SaveFormatsForUndo(text, range);
            editor.Assign({std::max(whole.begin, range.begin), range.end}, record);
            return true;
        }
    }
    return SetRunRange(text, kind, range, [record](RecordIndex) { return record; });
}

void ShiftRuns(TextRecord& text, RunKind kind, Offset offset, Offset delta, bool boundaryMoves) {
    RunList& runs = kind == RunKind::Style ? text.styleRuns : text.parRuns;
    ++text.contentEdits;
    runs.ShiftFrom(std::max(boundaryMoves ? runs.LowerBound(offset) : runs.UpperBound(offset), 1), delta);
}

void ShiftRunsForInsertion(TextRecord& text, Offset offset, Offset count) {
    // A style that starts at the offset starts after the new characters; a paragraph that starts there takes them.
    ShiftRuns(text, RunKind::Style, offset, count, true);
    ShiftRuns(text, RunKind::Paragraph, offset, count, false);
}

void ShiftRunsForDeletion(TextRecord& text, OffsetRange deleted, bool wholeParagraphs) {
    const bool textFollows = deleted.begin < text.size;
    RunEditor(text, RunKind::Style).CloseUp(deleted, textFollows);

    const RecordIndex first = LocateParRun(text, deleted.begin).record;
    const bool joins = !wholeParagraphs && LocateParRun(text, deleted.end).record != first;
    RunEditor paragraphs(text, RunKind::Paragraph);
    paragraphs.CloseUp(deleted, textFollows || wholeParagraphs);
    if (joins && textFollows) {
        paragraphs.Assign({deleted.begin, ParagraphAround(text, deleted.begin).end}, first);
    }
}

RangeList GetRangeList(TextRecord& text, RangeOrSelection range, bool trimBlanks) {
    RangeList ranges = range ? RangeList{CutToText(text, *range)} : GetSelectionRanges(text);
    if (trimBlanks && !range && WasSelectedByUnits(text) && !text.attributes.Has(TextAttribute::WordsWithoutBlanks)) {
        for (OffsetRange& selected : ranges) {
            selected.end -= TrailingBlankCount(text, selected);
        }
    }
    SortRangeList(ranges);
    std::erase_if(ranges, [](OffsetRange listed) { return listed.IsEmpty(); });
    return ranges;
}

RangeList GetRangeListOrCaret(TextRecord& text, RangeOrSelection range) {
    RangeList ranges = GetRangeList(text, range);
    if (ranges.empty()) {
        ranges.push_back(CutToText(text, range.value_or(OffsetRange{kAtSelection, kAtSelection})));
    }
    return ranges;
}

void SortRangeList(RangeList& ranges) {
    std::ranges::transform(ranges, ranges.begin(), Ordered);
    std::ranges::sort(ranges, {}, &OffsetRange::begin);
    Offset covered = 0;
    for (OffsetRange& range : ranges) {
        range.begin = std::max(range.begin, covered);
        covered = range.end = std::max(range.end, range.begin);
    }
}

void ExtendRangesToParagraphs(TextRecord& text, RangeList& ranges) {
    for (OffsetRange& range : ranges) {
        range = {ParagraphAround(text, range.begin).begin,
                 ParagraphAround(text, range.IsEmpty() ? range.end : range.end - 1).end};
    }
}

Offset TrailingBlankCount(TextRecord& text, OffsetRange range) {
    Offset end = range.end;
    while (end > range.begin && CharAt(text, end - 1) <= u' ') {
        --end;
    }
    return range.end - end;
}

} // namespace textengine
