#include "textengine/layout/Layout.h"

#include "textengine/TextRecord.h"
#include "textengine/geometry/Geometry.h"
#include "textengine/layout/LayoutCache.h"
#include "textengine/layout/Pages.h"
#include "textengine/layout/ParagraphMeasures.h"
#include "textengine/model/Records.h"
#include "textengine/selection/Selection.h"

#include <algorithm>
#include <numeric>
#include <set>

namespace textengine {
namespace {

using Groups = std::span<LineGroup>;
using SharedLines = std::shared_ptr<const std::vector<Line>>;

bool gFirstLinesKeepTheirHeight = false;

/// A text's first characters, enough for several screens, that are laid out before its end is estimated.
constexpr Offset kStretchBeforeEstimate = 64 * 1024;

Groups SettleAll(TextRecord& text) {
    return text.layout.Cache().Settle(text, [](const LineGroup&) { return false; });
}

/// The groups up to the one that holds the offset.
Groups SettleThrough(TextRecord& text, Offset offset) {
    const Groups groups =
        text.layout.Cache().Settle(text, [&](const LineGroup& last) { return last.Next().offset > offset; });
    const auto beyond = std::ranges::partition_point(groups, [&](auto& g) { return g.Start().offset <= offset; });
    return {groups.begin(), beyond};
}

Groups GroupsOfPage(TextRecord& text, int page) {
    const auto pageOf = [&](const LineGroup& group) { return PageOfArea(text, group.Start().area); };
    const Groups groups = text.layout.Cache().Settle(
        text, [&](const LineGroup& last) { return PageOfArea(text, last.Next().area) > page; });
    return std::ranges::equal_range(groups, page, {}, pageOf);
}

std::vector<Line>::const_iterator FindLine(const std::vector<Line>& lines, Offset offset) {
    return std::upper_bound(lines.begin() + 1, lines.end(), offset,
                            [](Offset value, const Line& line) { return value < line.begin; }) -
           1;
}

/// Nothing that follows the cursor lies above this.
int HighestAfter(const TextRecord& text, const LineCursor& cursor) {
    if (text.docInfo.flags.Has(DocFlag::PagesStacked)) {
        return GetPageRect(text, PageOfArea(text, cursor.area)).top;
    }
    return IsEndlessArea(text, cursor.area) ? cursor.top.value_or(-kUnbounded) : -kUnbounded;
}

int Sum(Groups groups, int (LineGroup::*count)() const) {
    return std::accumulate(groups.begin(), groups.end(), 0,
                           [&](int sum, auto& group) { return sum + (group.*count)(); });
}

bool CountsLines(const TextRecord& text) {
    return text.attributes.Has(TextAttribute::CountLines);
}

void RescaleParRecord(ParRecord& paragraph, int scale, int origin) {
    for (int* place : {&paragraph.leftIndent, &paragraph.rightIndent, &paragraph.firstIndent}) {
        *place = ScaleLength(scale, origin, *place);
    }
    for (TabStop& tab : paragraph.tabs) {
        tab.position = ScaleLength(scale, origin, tab.position);
    }
    for (int* length :
         {&paragraph.defaultTabSpacing, &paragraph.spaceBefore, &paragraph.spaceAfter, &paragraph.extraLeading,
          &paragraph.atLeastHeight, &paragraph.minLineHeight, &paragraph.leftAdjust, &paragraph.rightAdjust}) {
        *length = ScaleLength(scale, 0, *length);
    }
}

/// An object that several styles show is scaled only once.
void RescaleStyles(TextRecord& text, int numerator, int denominator) {
    std::set<EmbedRef> scaledObjects;
    for (const RecordIndex index : text.records->styles.Indexes()) {
        StyleRecord style = text.records->styles[index];
        const EmbedRef object = style.embed;
        if (!scaledObjects.insert(object).second) {
            style.embed = nullptr;
        }
        ScaleStyleRecord(style, numerator, denominator);
        style.embed = object;
        ReplaceStyleRecord(text, index, std::move(style));
    }
}

} // namespace

void MarkLinesChanged(TextRecord& text, Offset offset, Offset delta) {
    text.layout.Cache().NoteEdit(offset, delta);
}

void InvalidateTextRange(TextRecord& text, Offset begin, Offset end) {
    text.attributes.Set(TextAttribute::LayoutDirty);
    text.layout.Cache().Invalidate({std::max(std::min(begin, end), 0), std::max(begin, end)});
}

void InvalidateLayout(TextRecord& text) {
    text.attributes.Set(TextAttribute::LayoutDirty);
    text.layout.Cache().Clear();
}

std::uint64_t GetLayoutRevision(TextRecord& text) {
    return text.layout.Cache().Revision(text);
}

void RelayoutFrom(TextRecord& text, Offset offset) {
    SettleThrough(text, NormalizeOffset(text, offset));
}

bool LayOutUntilPage(TextRecord& text, int page) {
    return !GroupsOfPage(text, page).empty();
}

bool HasPageAfter(TextRecord& text, int page) {
    const auto pageOf = [&](const LineGroup& group) { return PageOfArea(text, group.Start().area); };
    const Groups groups = text.layout.Cache().Settle(
        text, [&](const LineGroup& last) { return PageOfArea(text, last.Next().area) > page; });
    if (groups.empty()) {
        return false;
    }
    if (const auto later = std::ranges::upper_bound(groups, page, {}, pageOf); later != groups.end()) {
        return pageOf(*later) == page + 1;
    }
    // The next group, once it is built, begins where the last one ends.
    const LineGroup& last = groups.back();
    return !last.EndsText() && PageOfArea(text, last.Next().area) == page + 1;
}

std::optional<Offset> FirstStaleOffset(TextRecord& text) {
    const Groups groups = text.layout.Cache().Settled(text);
    if (groups.empty()) {
        return 0;
    }
    return groups.back().EndsText() ? std::nullopt : std::optional(groups.back().Next().offset);
}

void UpdateDocBounds(TextRecord& text, bool layOut) {
    std::ignore = layOut ? SettleAll(text) : text.layout.Cache().Settled(text);
    text.layout.Cache().UpdateBounds(text);
}

bool EstimateDocBounds(TextRecord& text) {
    LayoutCache& cache = text.layout.Cache();
    if (!text.docInfo.flags.Has(DocFlag::PagesStacked) || cache.IsComplete()) {
        return false;
    }
    // A long text is laid out as far as its first stretch once, and its end estimated from that on; a short one is
    // laid out whole.
    if (!cache.HasReachedEnd()) {
        if (text.size <= kStretchBeforeEstimate) {
            return false;
        }
        if (cache.Covered() < kStretchBeforeEstimate) {
            std::ignore = SettleThrough(text, kStretchBeforeEstimate);
        }
    }
    if (!cache.EstimateBounds(text)) {
        cache.UpdateBounds(text);
    }
    return true;
}

Line GetLine(TextRecord& text, Offset offset, bool trailing) {
    offset = NormalizeOffset(text, offset);
    if (trailing && offset > 0) {
        if (Line before = GetLine(text, offset - 1); before.end == offset && !before.EndsWithBreak()) {
            return before;
        }
    }
    const Groups groups = SettleThrough(text, offset);
    if (groups.empty()) {
        return {.begin = offset, .end = offset, .records = {{offset, offset}}};
    }
    return *FindLine(*groups.back().Lines(), offset);
}

OffsetRange GetLineAtOffset(TextRecord& text, Offset offset) {
    const Line line = GetLine(text, offset);
    return {line.begin, line.end};
}

void ForEachLine(TextRecord& text, Offset from, const std::function<bool(const Line&)>& visit) {
    for (Offset offset = NormalizeOffset(text, from);;) {
        const Groups groups = SettleThrough(text, offset);
        if (groups.empty() || (groups.back().Next().offset <= offset && !groups.back().EndsText())) {
            return;
        }
        const SharedLines lines = groups.back().Lines();
        if (!std::all_of(FindLine(*lines, offset), lines->end(), visit) ||
            lines->back().flags.Has(LineFlag::EndsText)) {
            return;
        }
        offset = lines->back().end;
    }
}

void ForEachLineInBand(TextRecord& text, int top, int bottom, const std::function<void(const Line&)>& visit) {
    const auto isBelow = [&](const LineGroup& last) { return HighestAfter(text, last.Next()) >= bottom; };
    const Groups groups = text.layout.Cache().Settle(text, isBelow);
    std::vector<SharedLines> touched;
    for (auto group = std::ranges::partition_point(groups, [&](auto& g) { return g.Reach() <= top; });
         group != groups.end() && HighestAfter(text, group->Start()) < bottom; ++group) {
        touched.push_back(group->Lines());
    }
    for (const SharedLines& lines : touched) {
        for (const Line& line : *lines) {
            if (line.rect.top < bottom && line.rect.bottom > top && !line.flags.Has(LineFlag::Hidden)) {
                visit(line);
            }
        }
    }
}

std::vector<Line> GetPageLines(TextRecord& text, int page) {
    std::vector<Line> lines;
    for (LineGroup& group : GroupsOfPage(text, page)) {
        std::ranges::copy(*group.Lines(), std::back_inserter(lines));
    }
    return lines;
}

std::vector<double> MeasureRunPositions(TextRecord& text, const LineRecord& record) {
    std::vector<double> positions;
    MeasureRunPositions(text, record, positions);
    return positions;
}

void MeasureRunPositions(TextRecord& text, const LineRecord& record, std::vector<double>& positions) {
    const bool backwards = record.flags.Has(LineFlag::RightToLeft);
    positions.clear();
    positions.reserve(static_cast<std::size_t>(std::max(record.end - record.begin, 0)) + 1);
    positions.push_back(backwards ? record.right : record.left);
    if (record.end - record.begin > 1 && record.evenAdvance != 0 && record.blankExtra == 0) {
        const double advance = backwards ? -record.evenAdvance : record.evenAdvance;
        for (Offset offset = record.begin; offset < record.end - 1; ++offset) {
            positions.push_back(positions.back() + advance);
        }
    } else if (record.end - record.begin > 1) {
        const auto measures = text.layout.Cache().GetBlockMeasures(text, record.begin);
        for (Offset offset = record.begin; offset < record.end - 1; ++offset) {
            double advance = 0;
            if (measures->Range().Contains(offset)) {
                advance = measures->AdvanceAt(offset) + (measures->CharAt(offset) == u' ' ? record.blankExtra : 0);
            }
            positions.push_back(positions.back() + (backwards ? -advance : advance));
        }
    }
    if (record.end > record.begin) {
        positions.push_back(backwards ? record.left : record.right);
    }
}

int GetPageOfOffset(TextRecord& text, Offset offset) {
    const Groups groups = SettleThrough(text, NormalizeOffset(text, offset));
    return groups.empty() ? 0 : PageOfArea(text, groups.back().Start().area);
}

std::optional<OffsetRange> GetPageRange(TextRecord& text, int page) {
    const Groups groups = GroupsOfPage(text, page);
    if (groups.empty()) {
        return std::nullopt;
    }
    return OffsetRange{groups.front().Start().offset, groups.back().Next().offset};
}

int GetPageCount(TextRecord& text) {
    return GetPageOfOffset(text, text.size) + 1;
}

int CountPages(TextRecord& text) {
    UpdateDocBounds(text, false);
    // Pages as they stood are those of the last whole layout; a text that has never had one counts to its estimated
    // end, not only the pages laid out so far.
    if (LayoutCache& cache = text.layout.Cache(); !cache.HasReachedEnd()) {
        std::ignore = cache.EstimateBounds(text);
    }
    return GetDocumentExtent(text, {kUnbounded, kUnbounded}) + 1;
}

Rect GetTextBounds(TextRecord& text) {
    Rect bounds{};
    ForEachLine(text, 0, [&](const Line& line) {
        bounds = UnionRectPoints(bounds, line.rect);
        return true;
    });
    return bounds;
}

int GetLineNumber(TextRecord& text, Offset offset, bool trailing) {
    offset = NormalizeOffset(text, offset);
    if (trailing && offset > 0) {
        --offset;
    }
    const Groups groups = CountsLines(text) ? SettleThrough(text, offset) : Groups{};
    if (groups.empty()) {
        return 0;
    }
    const SharedLines lines = groups.back().Lines();
    return Sum(groups.first(groups.size() - 1), &LineGroup::LineCount) +
           static_cast<int>(std::count_if(lines->begin(), FindLine(*lines, offset), IsCountedLine)) + 1;
}

int GetParagraphCount(TextRecord& text) {
    return CountsLines(text) ? Sum(SettleAll(text), &LineGroup::ParagraphCount) : 0;
}

int GetLineCount(TextRecord& text) {
    return CountsLines(text) ? Sum(SettleAll(text), &LineGroup::LineCount) : 0;
}

void MoveAreasAndBlocks(TextRecord& text, Point by, bool page, bool visible, bool exclusion) {
    OffsetShape(text.pageArea, page ? by : Point{});
    OffsetShape(text.visibleArea, visible ? by : Point{});
    OffsetShape(text.exclusionArea, exclusion ? by : Point{});
    UpdateDocBounds(text, false);
}

void RescaleText(TextRecord& text, int numerator, int denominator, bool withPageArea) {
    if (numerator == denominator || numerator == 0 || denominator == 0) {
        return;
    }
    const ScaleRecord scaling{text.device.origin, ScaleWord(numerator, denominator)};
    if (withPageArea) {
        ScaleShape(text.pageArea, scaling);
    }
    ScaleShape(text.exclusionArea, scaling);
    RescaleStyles(text, numerator, denominator);
    for (const RecordIndex index : text.records->paragraphs.Indexes()) {
        ParRecord paragraph = text.records->paragraphs[index];
        RescaleParRecord(paragraph, scaling.scale, scaling.origin.h);
        text.records->paragraphs.Replace(index, std::move(paragraph));
    }
    InvalidateLayout(text);
    UpdateDocBounds(text, false);
}

bool SetDisplayValue(TextRecord& text, int value) {
    if (std::exchange(text.layout.displayValue, value) == value) {
        return false;
    }
    InvalidateLayout(text);
    return true;
}

int GetDisplayValue(const TextRecord& text) {
    return text.layout.displayValue;
}

void SetLineAdjustFlag(bool on) {
    gFirstLinesKeepTheirHeight = on;
}

bool GetLineAdjustFlag() {
    return gFirstLinesKeepTheirHeight;
}

} // namespace textengine
