#include "textengine/edit/Undo.h"

#include <algorithm>
#include <ranges>

#include "textengine/Text.h"
#include "textengine/characters/Boundaries.h"
#include "textengine/drawing/Drawing.h"
#include "textengine/edit/CopyPaste.h"
#include "textengine/edit/Delete.h"
#include "textengine/edit/Insert.h"
#include "textengine/edit/UndoRecord.h"
#include "textengine/model/Blocks.h"
#include "textengine/model/Records.h"
#include "textengine/objects/EmbedRecord.h"
#include "textengine/selection/Selection.h"

namespace textengine {
namespace {

UndoRef NewRecord(TextRecord& text, UndoVerb verb) {
    auto record = std::make_shared<UndoRecord>();
    record->verb = verb;
    record->selection = GetRangeListOrCaret(text, kSelection);
    return record;
}

/// Notes that the ranges will be deleted, from the last to the first, and `length` units put in the first one's place.
void RecordReplacement(TextRecord& text, UndoRecord& record, const RangeList& ranges, Offset length) {
    for (const OffsetRange range : ranges | std::views::reverse) {
        record.steps.push_back({TextSnapshot::OfContent(text, range)});
    }
    record.steps.back().inserted = length;
}

void RecordInsertion(TextRecord& text, UndoRecord& record, Offset offset, Offset length) {
    offset = NormalizeOffset(text, offset);
    RecordReplacement(text, record, {{offset, offset}}, length);
}

void RecordPaste(TextRecord& text, UndoRecord& record, const TextRecord& pasted) {
    Offset size = text.size;
    for (const OffsetRange range : record.selection) {
        size -= range.Length();
    }
    const RangeList pieces = GetPasteRanges(pasted, record.selection.front().begin, size);
    RecordReplacement(text, record, record.selection, pieces.front().Length());
    for (const OffsetRange piece : pieces | std::views::drop(1)) {
        record.steps.push_back({TextSnapshot::OfNothing(piece.begin), piece.Length()});
    }
}

void RecordFormats(TextRecord& text, const UndoRef& record, RangeOrSelection range) {
    if (!range) {
        text.openFormatUndo = record;
        return;
    }
    text.openFormatUndo.reset();
    RangeList paragraphs = GetRangeListOrCaret(text, range);
    ExtendRangesToParagraphs(text, paragraphs);
    record->steps.push_back({TextSnapshot::OfFormats(text, paragraphs.front())});
}

SavedAreas SaveAreas(const TextRecord& text, UndoVerb verb) {
    switch (verb) {
    case UndoVerb::PageArea:
        return {.page = text.pageArea};
    case UndoVerb::VisibleArea:
        return {.visible = text.visibleArea};
    case UndoVerb::ExclusionArea:
        return {.exclusion = text.exclusionArea};
    case UndoVerb::DocInfo:
        return {.page = text.pageArea, .docInfo = text.docInfo};
    default:
        return {};
    }
}

void RestoreAreas(TextRecord& text, const SavedAreas& areas) {
    const auto given = [](const std::optional<Shape>& shape) { return shape ? &*shape : nullptr; };
    if (areas.docInfo) {
        SetDocInfo(text, *areas.docInfo, true);
    }
    SetAreas(text, {given(areas.visible), given(areas.page), given(areas.exclusion)});
}

/// The character that the key would delete at the caret; empty if there is none, or it is hidden.
OffsetRange RangeUnderKey(TextRecord& text, UndoVerb verb) {
    return GetKeyDeletionRange(text, GetSelectionStart(text), verb == UndoVerb::Backspace ? -1 : 1);
}

UndoRef RecordKeystroke(TextRecord& text, UndoVerb verb, const UndoRef& previous) {
    const bool hasRange = text.selection.pairCount > 0;
    const bool continues = !hasRange && GetUndoVerb(previous) == verb && !previous->isRedo &&
                           GetUndoRange(*previous).end == GetSelectionStart(text);
    const UndoRef record = continues ? previous : NewRecord(text, verb);
    if (verb == UndoVerb::Typing && continues) {
        ExtendUndo(*record, 1);
    } else if (verb == UndoVerb::Typing || hasRange) {
        RecordReplacement(text, *record, record->selection, verb == UndoVerb::Typing ? 1 : 0);
    } else if (const OffsetRange deleted = RangeUnderKey(text, verb); !deleted.IsEmpty()) {
        RecordReplacement(text, *record, {deleted}, 0);
    } else {
        return previous;
    }
    return record;
}

UndoRef RecordAction(TextRecord& text, UndoVerb verb, const UndoArgument& argument) {
    const UndoRef record = NewRecord(text, verb);
    const OffsetRange range = argument.range.value_or(record->selection.front());
    switch (verb) {
    case UndoVerb::Delete:
        if (const RangeList ranges = GetRangeList(text, argument.range); !ranges.empty()) {
            RecordReplacement(text, *record, ranges, 0);
            return record;
        }
        return nullptr;
    case UndoVerb::Paste:
        if (!argument.pasted) {
            return nullptr;
        }
        RecordPaste(text, *record, *argument.pasted);
        return record;
    case UndoVerb::Format:
        RecordFormats(text, record, argument.range);
        return record;
    case UndoVerb::Insert:
        RecordReplacement(text, *record, record->selection, argument.length);
        return record;
    case UndoVerb::InsertObject:
        if (text.selection.pairCount > 0) {
            RecordReplacement(text, *record, record->selection, EmbedRecord::kUnits);
        } else {
            RecordInsertion(text, *record, range.begin, EmbedRecord::kUnits);
        }
        return record;
    case UndoVerb::InsertAt:
        RecordInsertion(text, *record, range.begin, range.Length());
        return record;
    default:
        record->areas = SaveAreas(text, verb);
        return record;
    }
}

/// Whether every step will find the range that it works on.
bool Fits(const TextRecord& text, const UndoRecord& record) {
    Offset size = text.size;
    for (const UndoStep& step : record.steps | std::views::reverse) {
        const OffsetRange needed = step.before.HasContent() ? step.InsertedRange() : step.before.Range();
        if (needed.Length() < 0 || needed.end > size) {
            return false;
        }
        size += step.before.HasContent() ? step.before.Range().Length() - step.inserted : 0;
    }
    return true;
}

/// The step that reverses the given one, taken just before that is applied.
UndoStep OppositeStep(TextRecord& text, const UndoStep& step) {
    if (!step.before.HasContent()) {
        return {TextSnapshot::OfFormats(text, step.before.Range())};
    }
    return {TextSnapshot::OfContent(text, step.InsertedRange()), step.before.Range().Length()};
}

void ApplyStep(TextRecord& text, const UndoStep& step) {
    DeleteRange(text, step.InsertedRange());
    step.before.Restore(text);
}

/// Applies the steps and returns their opposites. If one fails, the text is put back before the failure goes on.
std::vector<UndoStep> ApplySteps(TextRecord& text, const std::vector<UndoStep>& steps) {
    std::vector<UndoStep> opposites;
    opposites.reserve(steps.size());
    try {
        for (const UndoStep& step : steps | std::views::reverse) {
            UndoStep& opposite = opposites.emplace_back(OppositeStep(text, step));
            const Offset kept = text.size - step.inserted;
            try {
                ApplyStep(text, step);
            } catch (...) {
                opposite.inserted = text.size - kept; // however far the step got
                throw;
            }
        }
    } catch (...) {
        for (const UndoStep& opposite : opposites | std::views::reverse) {
            ApplyStep(text, opposite);
        }
        throw;
    }
    return opposites;
}

/// What was selected right after the action: a caret behind the last edit, or else what was selected before it.
RangeList SelectionAfter(const UndoRecord& record) {
    if (!record.selectionAfter.empty()) {
        return record.selectionAfter;
    }
    if (record.steps.empty() || !record.steps.back().before.HasContent()) {
        return record.selection;
    }
    const Offset caret = record.steps.back().InsertedRange().end;
    return {{caret, caret}};
}

void Select(TextRecord& text, const RangeList& ranges) {
    if (ranges.size() == 1) {
        SetSelectionRange(text, ranges.front().begin, ranges.front().end);
    } else {
        SetSelectionList(text, ranges);
    }
}

} // namespace

UndoRef PrepareUndo(TextRecord& text, UndoVerb verb, const UndoArgument& argument) {
    FlushTyping(text);
    const bool isKeystroke = verb == UndoVerb::Typing || verb == UndoVerb::Backspace || verb == UndoVerb::ForwardDelete;
    const UndoRef record = isKeystroke ? RecordKeystroke(text, verb, argument.previous) : RecordAction(text, verb, argument);
    if (record && text.hooks.undo) {
        text.hooks.undo(text, *record, false);
    }
    return record;
}

UndoRef PerformUndo(TextRecord& text, UndoRecord& record, bool makeRedo, DrawMode draw) {
    FlushTyping(text);
    text.openFormatUndo.reset();
    if (!Fits(text, record)) {
        Fail(ErrorCode::OutOfRange);
    }
    const std::int32_t changeCount = text.changeCount + (record.isRedo ? 1 : -1);
    auto opposite = std::make_shared<UndoRecord>(UndoRecord{.verb = record.verb,
                                                            .isRedo = !record.isRedo,
                                                            .areas = SaveAreas(text, record.verb),
                                                            .selection = SelectionAfter(record),
                                                            .selectionAfter = record.selection});
    {
        const ScopedFlag undoing(text.attributes2, TextAttribute2::UndoInProgress);
        opposite->steps = ApplySteps(text, record.steps);
        RestoreAreas(text, record.areas);
        Select(text, record.selection);
    }
    text.changeCount = changeCount;
    if (text.hooks.undo) {
        text.hooks.undo(text, record, true);
    }
    Redraw(text, draw);
    return makeRedo ? opposite : nullptr;
}

UndoVerb GetUndoVerb(const UndoRef& record) {
    return record ? record->verb : UndoVerb::None;
}

bool IsRedo(const UndoRecord& record) {
    return record.isRedo;
}

OffsetRange GetUndoRange(const UndoRecord& record) {
    return record.steps.empty() ? OffsetRange{} : record.steps.back().InsertedRange();
}

void ExtendUndo(UndoRecord& record, Offset count) {
    if (!record.steps.empty() && record.steps.back().before.HasContent()) {
        record.steps.back().inserted += count;
    }
}

std::int32_t GetUndoUserValue(const UndoRecord& record) {
    return record.userValue;
}

void SetUndoUserValue(UndoRecord& record, std::int32_t value) {
    record.userValue = value;
}

void SaveFormatsForUndo(TextRecord& text, OffsetRange range) {
    if (const UndoRef record = text.openFormatUndo.lock()) {
        record->steps.push_back({TextSnapshot::OfFormats(text, range)});
    }
}

} // namespace textengine
