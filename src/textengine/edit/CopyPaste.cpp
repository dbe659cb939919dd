#include "textengine/edit/CopyPaste.h"

#include <algorithm>
#include <unordered_map>

#include "textengine/Text.h"
#include "textengine/characters/CharInfo.h"
#include "textengine/drawing/Drawing.h"
#include "textengine/edit/Delete.h"
#include "textengine/edit/HotRanges.h"
#include "textengine/edit/Insert.h"
#include "textengine/format/CharacterFormat.h"
#include "textengine/format/FormatChange.h"
#include "textengine/format/StyleSheets.h"
#include "textengine/model/Blocks.h"
#include "textengine/model/Records.h"
#include "textengine/selection/Selection.h"

namespace textengine {
namespace {

/// Copies and pastes of more units than this report their progress.
constexpr Offset kProgressThreshold = 24000;

/// The destination's id for one of the source's character sheets. A sheet keeps its id where it can, since owners
/// tell equal sheets apart by it.
SheetId AddForeignSheet(TextRecord& destination, const TextRecord& source, SheetId id) {
    std::optional<StyleRecord> sheet = GetCharacterSheet(source, id);
    if (!sheet || destination.records == source.records) {
        return id;
    }
    sheet->fontIndex = CopyFontFrom(source, destination, sheet->fontIndex);
    const StyleRecord* namesake = FindStyleSheetRecord(destination, id);
    if (!namesake) {
        FindOrAddStyle(destination, *sheet, RecordMessage::AddSheet);
        return id;
    }
    if (MatchRecord(*namesake, *sheet, StyleMask::All().Without({StyleField::CompanionIndex}))) {
        return id;
    }
    const SheetId equal = FindCharacterSheet(destination, *sheet);
    return equal != 0 ? equal : AddCharacterSheet(destination, *sheet);
}

/// Only copying and pasting make a record a new one in the eyes of its procedure.
template <typename Record>
void AnnounceArrival(TextRecord& destination, TextRecord& source, Record& record, RecordMessage message) {
    if (record.procs.duplicate && (message == RecordMessage::Copy || message == RecordMessage::Paste)) {
        record.procs.duplicate(&source, destination, message, record);
    }
}

/// One range of a source on its way into a destination.
struct Transfer {
    TextRecord& source;
    TextRecord& destination;
    OffsetRange from;
    Offset to;
    RecordMessage message;

    [[nodiscard]] OffsetRange Moved(OffsetRange range) const {
        return {range.begin - from.begin + to, range.end - from.begin + to};
    }
    [[nodiscard]] OffsetRange Target() const { return Moved(from); }
};

/// Which of the paragraphs that a transfer reaches take the source's formats.
enum class ParagraphRule { Whole, WholeAndFirst, All };

/// Source style records and the destination's records for them.
using StyleMap = std::unordered_map<RecordIndex, RecordIndex>;

/// The destination's record for a source style: the one that the map knows, or else a new one that it learns.
RecordIndex TranslateStyle(TextRecord& source, TextRecord& destination, RecordMessage message, StyleMap& map,
                           RecordIndex index) {
    const auto [entry, isNew] = map.try_emplace(index);
    if (isNew) {
        entry->second = AddForeignStyle(destination, source, index, message);
    }
    return entry->second;
}

void CopyStyleRuns(const Transfer& transfer) {
    StyleMap translated;
    for (const StyleRun& run : GetRunsInRange(transfer.source, RunKind::Style, transfer.from)) {
        SetRunRange(transfer.destination, RunKind::Style, transfer.Moved(run.range),
                    TranslateStyle(transfer.source, transfer.destination, transfer.message, translated, run.record));
    }
}

void CopyParagraphFormats(const Transfer& transfer, ParagraphRule rule) {
    TextRecord& destination = transfer.destination;
    const OffsetRange target = transfer.Target();
    for (const StyleRun& run : GetRunsInRange(transfer.source, RunKind::Paragraph, transfer.from)) {
        const OffsetRange moved = transfer.Moved(run.range);
        const OffsetRange first = ParagraphAround(destination, moved.begin);
        const OffsetRange last = ParagraphAround(destination, moved.end - 1);
        const bool takesFirst = first.begin == moved.begin || rule != ParagraphRule::Whole;
        const bool takesLast = last.end <= target.end || rule == ParagraphRule::All;
        const OffsetRange taken{takesFirst ? first.begin : first.end, takesLast ? last.end : last.begin};
        if (!taken.IsEmpty()) {
            SetRunRange(destination, RunKind::Paragraph, taken,
                        AddForeignParagraph(destination, transfer.source, run.record, transfer.message));
        }
    }
}

void CopyLinkRanges(const Transfer& transfer, HotRangeKind kind) {
    for (HotRange& hot : GetHotRangesWithin(GetHotRanges(transfer.source, kind), transfer.from)) {
        hot.currentStyle = AddForeignSheet(transfer.destination, transfer.source, hot.currentStyle);
        for (SheetId& style : hot.stateStyles) {
            style = AddForeignSheet(transfer.destination, transfer.source, style);
        }
        AddHotRange(transfer.destination, kind, transfer.Moved(hot.range), hot, {}, DrawMode::None);
    }
}

/// Ends a transfer that may have changed the paragraphs at its two ends as well.
void Finish(const Transfer& transfer) {
    TextRecord& destination = transfer.destination;
    RangeList paragraphs{transfer.Target()};
    ExtendRangesToParagraphs(destination, paragraphs);
    FinishFormatChange(destination, paragraphs.front(), DrawMode::None);
}

void InsertWithFormats(const Transfer& transfer, ParagraphRule rule) {
    TextRecord& destination = transfer.destination;
    InsertStyled(destination, CopyText(transfer.source, transfer.from), transfer.to, RecordSet::kDefault);
    CopyStyleRuns(transfer);
    CopyParagraphFormats(transfer, rule);
    CopyLinkRanges(transfer, HotRangeKind::Source);
    CopyLinkRanges(transfer, HotRangeKind::Target);
    CallStyleProcs(destination, transfer.message, transfer.Target());
    Finish(transfer);
}

bool HasIdeographsOrUnits(TextRecord& text, const StyleRun& run) {
    const StyleRecord& style = GetStyleRecord(text, run.record);
    const std::u16string characters = CopyText(text, run.range);
    const Offset runBegin = LocateStyleRun(text, run.range.begin).range.begin;
    for (std::size_t index = 0; index < characters.size(); ++index) {
        const Offset placeInRun = run.range.begin + static_cast<Offset>(index) - runBegin;
        if (style.procs.charInfo(text, {style, characters, index, placeInRun}, charinfo::kIdeographic | charinfo::kInUnit) !=
            0) {
            return true;
        }
    }
    return false;
}

bool PassesFilter(TextRecord& text, const StyleRun& run, PlainTextFilter filter) {
    const StyleRecord& style = GetStyleRecord(text, run.record);
    const bool single = style.UnitsPerCharacter() == 1;
    const bool takesRoom = !TakesNoRoom(text, style);
    switch (filter) {
    case PlainTextFilter::SingleUnits:
        return single;
    case PlainTextFilter::NoIdeographs:
        return !HasIdeographsOrUnits(text, run);
    case PlainTextFilter::TakingRoom:
        return takesRoom;
    case PlainTextFilter::TakingRoomSingle:
        return takesRoom && single;
    case PlainTextFilter::TakingRoomNoIdeographs:
        return takesRoom && !HasIdeographsOrUnits(text, run);
    default:
        return true;
    }
}

void ReportProgress(TextRecord& text, ProgressPhase phase, Offset done, Offset total) {
    if (total > kProgressThreshold && text.hooks.progress) {
        text.hooks.progress(text, phase, done, total);
    }
}

} // namespace

TextRef CopyRangeToRef(TextRecord& text, RangeOrSelection range) {
    TextRef copy = NewEmptyText(text.globals);
    return CopyRangeInto(text, *copy, range) ? copy : nullptr;
}

bool CopyRangeInto(TextRecord& text, TextRecord& destination, RangeOrSelection range) {
    FlushTyping(text);
    RangeList ranges = GetRangeList(text, range);
    if (ranges.empty()) {
        return false;
    }
    const OffsetRange whole{ranges.front().begin, ranges.back().end};
    const bool wasEmpty = destination.size == 0;
    for (OffsetRange& piece : ranges) {
        ReportProgress(text, ProgressPhase::Copy, piece.begin - whole.begin, whole.Length());
        InsertWithFormats({text, destination, piece, destination.size, RecordMessage::Copy}, ParagraphRule::Whole);
        piece = {piece.begin - whole.begin, piece.end - whole.begin};
    }
    ReportProgress(text, ProgressPhase::Copy, whole.Length(), whole.Length());
    if (wasEmpty) {
        destination.copiedRanges = std::move(ranges);
    }
    return true;
}

TextRef CutRangeToRef(TextRecord& text, RangeOrSelection range, DrawMode draw) {
    TextRef copy = CopyRangeToRef(text, range);
    DeleteSelection(text, range, draw);
    return copy;
}

void PasteRef(TextRecord& text, TextRecord& source, Offset offset, bool textOnly, DrawMode draw) {
    PasteRefEx(text, source, offset, textOnly, draw, false);
}

void PasteRefEx(TextRecord& text, TextRecord& source, Offset offset, bool textOnly, DrawMode draw, bool exactStart) {
    if (&text == &source) {
        if (const TextRef copy = CopyRangeToRef(source, OffsetRange{0, source.size})) {
            PasteRefEx(text, *copy, offset, textOnly, draw, exactStart);
        }
        return;
    }
    FlushTyping(text);
    const std::int32_t changeCount = text.changeCount + 1;
    DeleteSelection(text);

    ParagraphRule rule = exactStart ? ParagraphRule::WholeAndFirst : ParagraphRule::Whole;
    if ((source.attributes2 | text.attributes2).Has(TextAttribute2::UndoInProgress)) {
        rule = ParagraphRule::All;
    }
    Offset done = 0;
    for (const OffsetRange piece : GetPasteRanges(source, NormalizeOffset(text, offset), text.size)) {
        ReportProgress(text, ProgressPhase::Paste, done, source.size);
        const Transfer transfer{source, text, {done, done + piece.Length()}, piece.begin, RecordMessage::Paste};
        if (textOnly || piece.IsEmpty()) {
            InsertIntoBlock(text, CopyText(source, transfer.from), piece.begin);
        } else {
            InsertWithFormats(transfer, rule);
        }
        done += piece.Length();
    }
    text.changeCount = changeCount;
    Redraw(text, draw);
    // The last step before the end is reported once the text is in, while the redraw still counts as work.
    ReportProgress(text, ProgressPhase::Paste, done - 1, source.size);
    ReportProgress(text, ProgressPhase::Paste, done, source.size);
}

std::u16string CopyPlainText(TextRecord& text, RangeOrSelection range, PlainTextFilter filter) {
    std::u16string copied;
    for (const OffsetRange listed : GetRangeList(text, range)) {
        for (const StyleRun& run : GetRunsInRange(text, RunKind::Style, listed)) {
            if (PassesFilter(text, run, filter)) {
                copied += CopyText(text, run.range);
            }
        }
    }
    return copied;
}

RangeList GetPasteRanges(const TextRecord& source, Offset offset, Offset textSize) {
    if (source.copiedRanges.size() < 2) {
        return {{offset, offset + source.size}};
    }
    RangeList pieces;
    for (const OffsetRange copied : source.copiedRanges) {
        const Offset begin = std::min(offset + copied.begin, textSize);
        pieces.push_back({begin, begin + copied.Length()});
        textSize += copied.Length();
    }
    return pieces;
}

void CopyFormats(TextRecord& source, TextRecord& destination, OffsetRange range) {
    const Offset size = std::min(source.size, destination.size);
    range = {std::clamp(range.begin, 0, size), std::clamp(range.end, 0, size)};
    const Transfer transfer{source, destination, range, range.begin, RecordMessage::Change};
    CopyStyleRuns(transfer);
    if (!range.IsEmpty()) {
        CopyParagraphFormats(transfer, ParagraphRule::All);
    }
    const RecordIndex atEnd = LocateParRun(source, range.end).record;
    SetRunRange(destination, RunKind::Paragraph, ParagraphAround(destination, range.end),
                AddForeignParagraph(destination, source, atEnd, transfer.message));
    FinishFormatChange(destination,
                       {ParagraphAround(destination, range.begin).begin, ParagraphAround(destination, range.end).end},
                       DrawMode::None);
}

RecordIndex AddForeignStyle(TextRecord& destination, TextRecord& source, RecordIndex index, RecordMessage message) {
    StyleRecord style = GetStyleRecord(source, index);
    style.fontIndex = CopyFontFrom(source, destination, style.fontIndex);
    style.sheetId = AddForeignSheet(destination, source, -style.sheetId);
    style[StyleAttribute::AppliedSheet] =
        static_cast<std::int16_t>(AddForeignSheet(destination, source, style[StyleAttribute::AppliedSheet]));
    AnnounceArrival(destination, source, style, message);
    return FindOrAddStyle(destination, std::move(style));
}

RecordIndex AddForeignParagraph(TextRecord& destination, TextRecord& source, RecordIndex index, RecordMessage message) {
    ParRecord paragraph = GetParRecord(source, index);
    const SheetId id = -paragraph.sheetId;
    if (message != RecordMessage::Paste && destination.records->paragraphs.FindSheet(id) == kNoRecord) {
        if (const std::optional<ParRecord> sheet = GetParagraphSheet(source, id)) {
            FindOrAddParagraph(destination, *sheet, RecordMessage::AddSheet);
        }
    }
    AnnounceArrival(destination, source, paragraph, message);
    return FindOrAddParagraph(destination, std::move(paragraph));
}

} // namespace textengine
