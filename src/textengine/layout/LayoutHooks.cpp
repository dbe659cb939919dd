// The default answers to what layout asks of a text's hooks and a paragraph's procedures.

#include "textengine/TextRecord.h"
#include "textengine/characters/Boundaries.h"
#include "textengine/geometry/Geometry.h"
#include "textengine/hooks/HookSet.h"
#include "textengine/layout/Layout.h"
#include "textengine/layout/LineBuilder.h"
#include "textengine/model/Blocks.h"
#include "textengine/model/Runs.h"

#include <algorithm>
#include <cmath>

namespace textengine {
namespace {

using namespace charinfo;

/// A position that has reached a tab stop but for rounding is past it.
constexpr double kTabTolerance = 1e-4;

int SpaceBefore(TextRecord& text, const Line& line, const ParRecord& paragraph) {
    if (!line.flags.Has(LineFlag::StartsParagraph) || line.begin == 0) {
        return 0;
    }
    if (!paragraph.flags.Has(ParFlag::NewPage)) {
        return paragraph.spaceBefore;
    }
    const auto& records = text.records->paragraphs;
    const RecordIndex sheet = records.FindSheet(std::abs(GetParRecordAt(text, line.begin - 1).sheetId));
    return sheet != kNoRecord && records[sheet].flags.Has(ParFlag::NewPage) ? paragraph.spaceBefore : 0;
}

void AddSpacing(TextRecord& text, Line& line, const ParRecord& paragraph) {
    int height = line.rect.Height();
    if (paragraph.lineSpacing > 0 && !(GetLineAdjustFlag() && line.flags.Has(LineFlag::StartsParagraph))) {
        height = LimitLength(FixedMultiply(height, paragraph.lineSpacing));
    }
    const int after = line.flags.Has(LineFlag::EndsParagraph) ? std::max(LimitLength(paragraph.spaceAfter), 0) : 0;
    line.spaceBefore = std::max(LimitLength(SpaceBefore(text, line, paragraph)), 0);
    line.descent += after;
    line.rect.bottom =
        RoundCoordinate(static_cast<double>(line.rect.top) + line.spaceBefore + std::max(height, 1) + after);
}

void MoveRecords(Line& line, double distance) {
    for (LineRecord& record : line.records) {
        record.left += distance;
        record.right += distance;
    }
}

/// Widens the blanks between the words that follow the line's last tab.
void Justify(TextRecord& text, Line& line, double room) {
    const auto isTab = [](const LineRecord& record) { return record.flags.Has(LineFlag::Tab); };
    const std::span stretched(std::find_if(line.records.rbegin(), line.records.rend(), isTab).base(),
                              line.records.end());
    const auto blanksIn = [&](const LineRecord& record, Offset end) {
        const std::u16string characters = CopyText(text, {record.begin, std::clamp(end, record.begin, record.end)});
        return record.flags.Has(LineFlag::Hidden) ? 0.0 : static_cast<double>(std::ranges::count(characters, u' '));
    };
    Offset lastWordEnd = line.end;
    while (lastWordEnd > line.begin && CharAt(text, lastWordEnd - 1) == u' ') {
        --lastWordEnd;
    }
    double gaps = 0;
    std::vector<LineRecord*> fromLeft;
    for (LineRecord& record : stretched) {
        gaps += blanksIn(record, lastWordEnd);
        fromLeft.push_back(&record);
    }
    if (gaps == 0) {
        return;
    }
    std::ranges::stable_sort(fromLeft, {}, &LineRecord::left);
    double shift = 0;
    for (LineRecord* record : fromLeft) {
        record->blankExtra = room / gaps;
        record->left += shift;
        shift += record->blankExtra * blanksIn(*record, record->end);
        record->right += shift;
    }
}

bool Is(TextRecord& text, Offset offset, CharInfo bits) {
    return GetCharInfo(text, offset, bits) != 0;
}

/// Asks about the characters of one line, as `GetCharInfo` does, keeping the style run and the storage block found
/// last: a break is looked for among the few characters before a line's overflow.
class LineCharReader {
public:
    explicit LineCharReader(TextRecord& text) : mText(text) {}

    const StyleRecord& StyleAt(Offset offset) {
        if (!mRun.range.Contains(offset)) {
            mRun = LocateStyleRun(mText, offset);
        }
        return GetStyleRecord(mText, mRun.record);
    }

    /// None at the end of the text.
    CharInfo InfoAt(Offset offset, CharInfo asked) {
        if (offset >= mText.size) {
            return 0;
        }
        const StyleRecord& style = StyleAt(offset);
        const char16_t here = UnitAt(offset);
        // Inside the block, with the whole block around it, as `GetCharInfo` asks.
        if (const auto index = static_cast<std::size_t>(offset - mBlock.begin);
            index > 0 && index + 1 < mBlockText.size()) {
            return style.procs.charInfo(mText, {style, mBlockText, index, offset - mRun.range.begin}, asked);
        }
        const char16_t neighbourhood[] = {UnitAt(offset - 1), here, UnitAt(offset + 1)};
        const CharQuery query{style, {neighbourhood, std::size(neighbourhood)}, 1, offset - mRun.range.begin};
        return style.procs.charInfo(mText, query, asked);
    }

private:
    /// The unit at the offset; 0 outside the text.
    char16_t UnitAt(Offset offset) {
        if (offset < 0 || offset >= mText.size) {
            return 0;
        }
        if (!mBlock.Contains(offset)) {
            const int block = FindTextBlock(mText, offset);
            mBlock = GetBlockRange(mText, block);
            mBlockText = GetBlockText(mText, block);
        }
        return mBlockText[offset - mBlock.begin];
    }

    TextRecord& mText;
    StyleRun mRun;
    OffsetRange mBlock;
    std::u16string_view mBlockText;
};

/// The last place before the overflow where a line may break; the line's begin when there is none.
Offset FindBreakChance(TextRecord& text, Offset begin, Offset overflow) {
    const auto isOnePiece = [&](StyleFlags flags) {
        return flags.Has(StyleFlag::KeepTogether) && !flags.Has(StyleFlag::BreakAnywhere);
    };
    LineCharReader reader(text);
    const bool overflowsInPiece = overflow > begin && isOnePiece(reader.StyleAt(overflow - 1).flags);
    const CharInfo chances =
        kLineBreakChance | (text.attributes.Has(TextAttribute::NoSoftHyphenBreaks) ? 0 : kSoftHyphen);

    for (Offset offset = overflow - 1; offset >= begin; --offset) {
        const StyleRecord& style = reader.StyleAt(offset);
        if (isOnePiece(style.flags) && !overflowsInPiece) {
            return offset + 1;
        }
        if (style.flags.Has(StyleFlag::KeepTogether | StyleFlag::BreakAnywhere) || TakesNoRoom(text, style)) {
            continue;
        }
        const CharInfo info = reader.InfoAt(offset, chances | kBlank | kBreakAfter | kContinuation);
        if ((info & kContinuation) != 0 || (info & chances) == 0) {
            continue;
        }
        if ((info & (kBlank | kSoftHyphen)) == kBlank) {
            // Even blanks that open the line are a place to break: a word that does not fit after them starts the next.
            return offset + 1;
        }
        const Offset chance = (info & kBreakAfter) != 0 ? SkipClusterForward(text, offset + 1) : offset;
        if (chance <= overflow) {
            return chance;
        }
    }
    return begin;
}

/// How many lines at the end of the page, and at the start of the next, belong to the paragraph that the break divides.
std::pair<int, int> CountDividedLines(const PageBreak& pageBreak) {
    const auto starts = [](const Line* line) { return line->flags.Has(LineFlag::StartsParagraph); };
    const auto first = std::find_if(pageBreak.before.rbegin(), pageBreak.before.rend(), starts);
    return {static_cast<int>(first - pageBreak.before.rbegin()) + 1,
            static_cast<int>(std::ranges::find_if(pageBreak.after, starts) - pageBreak.after.begin())};
}

} // namespace

void AdjustLine(TextRecord& text, const LineAdjustment& adjustment) {
    Line& line = adjustment.line;
    AddSpacing(text, line, adjustment.paragraph);

    const double right = std::ranges::max(line.records, {}, &LineRecord::right).right - adjustment.hangingWidth;
    const double room = std::max(adjustment.right - right, 0.0);
    switch (adjustment.paragraph.alignment) {
    case Alignment::Center:
        MoveRecords(line, room / 2);
        break;
    case Alignment::Right:
        MoveRecords(line, room);
        break;
    case Alignment::Justify:
        if (!line.EndsWithBreak() && !line.flags.Has(LineFlag::EndsText)) {
            Justify(text, line, room);
        }
        break;
    default:
        return;
    }
    RecomputeLineExtent(line);
}

Offset FindWordBreak(TextRecord& text, Offset begin, Offset overflow) {
    Offset end = FindBreakChance(text, begin, overflow);
    while (end > begin && (Is(text, end - 1, kNeverEndsLine) || Is(text, end, kNeverStartsLine))) {
        end = SkipClusterBackward(text, end - 1, begin);
    }
    if (end == begin) {
        end = SkipClusterBackward(text, overflow, begin);
    }
    return end > begin ? end : SkipClusterForward(text, begin + 1);
}

Offset DefaultPageBreakHook(TextRecord& text, const PageBreak& pageBreak) {
    if (pageBreak.forced || pageBreak.after.empty()) {
        return pageBreak.offset;
    }
    const auto isKept = [&](const Line* line) {
        return GetParRecordAt(text, line->begin).flags.Has(ParFlag::KeepTogether);
    };
    const auto& before = pageBreak.before;
    if (isKept(pageBreak.after.front()) && isKept(before.back())) {
        return (*std::find_if_not(before.rbegin(), before.rend(), isKept).base())->begin;
    }

    const auto [above, below] = CountDividedLines(pageBreak);
    if (below == 0) {
        return pageBreak.offset;
    }
    int moved = std::cmp_less(below, PageBreak::kLinesAfter) ? std::max(text.docInfo.minLinesAfterBreak - below, 0) : 0;
    if (above - moved < std::max<int>(text.docInfo.minLinesBeforeBreak, 0)) {
        moved = above;
    }
    return moved > 0 && std::cmp_less(moved, before.size()) ? before[before.size() - moved]->begin : pageBreak.offset;
}

TabResult DefaultTabProc(TextRecord& text, const TabQuery& query) {
    const ParRecord& paragraph = query.paragraph;
    const double spacing = std::max(paragraph.defaultTabSpacing, 1);
    if (text.attributes.Has(TextAttribute::FixedTabWidth)) {
        return {query.position + spacing};
    }
    double base = text.tabOrigin;
    if (text.tabOrigin < 0) {
        base = text.tabOrigin == kTabsFromPageArea ? text.pageArea.Bounds().left : query.lineLeft;
    }
    const double reached = query.position - base + kTabTolerance;

    const TabStop* next = nullptr;
    for (const TabStop& stop : paragraph.tabs) {
        if (stop.position > reached && (!next || stop.position < next->position)) {
            next = &stop;
        }
    }
    const double indent = static_cast<double>(paragraph.leftIndent) + std::max(paragraph.firstIndent, 0);
    if (indent > reached && (!next || indent < next->position)) {
        return {base + indent};
    }
    if (!next) {
        return {base + (std::floor(reached / spacing) + 1) * spacing};
    }
    double before = query.followingWidth;
    switch (next->kind) {
    case TabKind::Left:
        before = 0;
        break;
    case TabKind::Center:
        before /= 2;
        break;
    case TabKind::Decimal:
        before = query.widthToDecimalPoint;
        break;
    default:
        break;
    }
    return {std::max(base + next->position - before, query.position), static_cast<char16_t>(next->leader)};
}

} // namespace textengine
