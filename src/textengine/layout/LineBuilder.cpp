#include "textengine/layout/LineBuilder.h"

#include "textengine/Globals.h"
#include "textengine/TextRecord.h"
#include "textengine/characters/Boundaries.h"
#include "textengine/geometry/Geometry.h"
#include "textengine/layout/LayoutCache.h"
#include "textengine/layout/ParagraphMeasures.h"
#include "textengine/model/Blocks.h"
#include "textengine/model/Runs.h"

#include <algorithm>
#include <unicode/ubidi.h>

namespace textengine {
namespace {

/// Sixty advances of 7.2 points fill 432 points, whichever way their sum was rounded.
constexpr double kFitTolerance = 1e-4;

/// The format that the lines of the paragraph that begins there are laid out by.
const ParRecord& LineFormatAt(TextRecord& text, Offset paragraphBegin) {
    const ParRecord* format = text.hooks.lineFormat ? text.hooks.lineFormat(text, paragraphBegin) : nullptr;
    return format ? *format : GetParRecordAt(text, paragraphBegin);
}

/// A horizontal stretch that text may fill.
struct Segment {
    int left = 0;
    int right = 0;
};

/// Builds the part of a line that lies in one segment; without an exclusion area that is the whole line.
class LineBuilder {
public:
    LineBuilder(TextRecord& text, const LinePlace& place, Segment segment)
        : mText(text), mPlace(place), mMeasures(text.layout.Cache().GetBlockMeasures(text, place.begin)),
          mParagraph(LineFormatAt(text, mMeasures->Range().begin)),
          mLimit(std::min(place.limit, mMeasures->Range().end)) {
        ApplyIndents(segment);
    }

    [[nodiscard]] Line Build() const {
        Line line{.begin = mPlace.begin, .end = FindEnd(), .area = mPlace.area};
        AddRecords(line);
        ReorderRightToLeft(line);
        NoteHowItEnds(line);
        line.rect.top = line.rect.bottom = mPlace.top;
        RecomputeLineExtent(line);
        if (!line.flags.Has(LineFlag::Hidden)) {
            MeasureLineHeight(line);
            mText.hooks.adjustLine(mText, {line, mParagraph, mLeft, mRight, HangingWidth(line)});
        }
        return line;
    }

private:
    [[nodiscard]] bool PairsLineFeeds() const { return mText.attributes.Has(TextAttribute::CrLfPairs); }

    [[nodiscard]] bool StartsParagraph() const {
        const Offset first = mMeasures->Range().begin;
        return mPlace.begin == first || (PairsLineFeeds() && first > 0 && mPlace.begin == first + 1 &&
                                         mMeasures->CharAt(first) == chars::kLineBreak);
    }

    /// A page area without a width sets no margin to wrap at.
    [[nodiscard]] bool Wraps() const {
        return !mText.attributes.Has(TextAttribute::NoWrap) && mPlace.right > mPlace.left;
    }

    void ApplyIndents(Segment segment) {
        const int first = StartsParagraph() ? mParagraph.firstIndent : 0;
        const double left = static_cast<double>(mParagraph.leftIndent) + mParagraph.leftAdjust + first;
        const double right = static_cast<double>(mParagraph.rightIndent) + mParagraph.rightAdjust;
        mLeft = std::max<double>(mPlace.left + std::max(left, 0.0), segment.left);
        mRight = std::min<double>(mPlace.right - std::max(right, 0.0), segment.right);
    }

    [[nodiscard]] bool IsControl(Offset offset) const {
        if (mMeasures->CharAt(offset) >= u' ') {
            return false;
        }
        const ParagraphMeasures::Piece& piece = mMeasures->PieceAt(offset);
        return piece.plain && !piece.hidden;
    }

    /// How the character ends a line, if it does.
    [[nodiscard]] Flags<LineFlag> BreakAt(Offset offset) const {
        if (offset + 1 == mMeasures->Range().end && mMeasures->EndsWithBreak()) {
            return LineFlag::EndsParagraph;
        }
        switch (IsControl(offset) ? mMeasures->CharAt(offset) : u' ') {
        case chars::kLineBreak:
            return PairsLineFeeds() ? Flags<LineFlag>{} : LineFlag::EndsWithLineBreak;
        case chars::kPageBreak:
            return LineFlag::EndsWithPageBreak;
        case chars::kContainerBreak:
            return LineFlag::EndsWithContainerBreak;
        default:
            return {};
        }
    }

    [[nodiscard]] bool IsTab(Offset offset) const {
        return mMeasures->CharAt(offset) == chars::kTab && IsControl(offset);
    }

    [[nodiscard]] bool IsBlank(Offset offset) const {
        const char16_t unit = mMeasures->CharAt(offset);
        if (unit <= chars::kForwardDelete) {
            return unit == u' ' && mMeasures->PieceAt(offset).plain;
        }
        return GetCharInfo(mText, offset, charinfo::kBlank) != 0;
    }

    [[nodiscard]] TabResult TabAt(Offset offset, double position) const {
        OffsetRange following{offset + 1, offset + 1};
        std::optional<Offset> decimalPoint;
        for (; following.end < mMeasures->Range().end && !IsControl(following.end); ++following.end) {
            if (!decimalPoint && mMeasures->CharAt(following.end) == mText.globals.characters.decimalPoint) {
                decimalPoint = following.end;
            }
        }
        const TabQuery query{mParagraph, position, static_cast<double>(mPlace.left), mMeasures->Width(following),
                             mMeasures->Width({following.begin, decimalPoint.value_or(following.end)})};
        TabResult tab = mParagraph.procs.tab(mText, query);
        tab.end = std::max(tab.end, position);
        return tab;
    }

    [[nodiscard]] Offset FindEnd() const {
        const double margin = Wraps() ? std::max(mRight, mLeft) + kFitTolerance : kUnbounded;
        double position = mLeft;
        for (Offset offset = mPlace.begin; offset < mLimit; ++offset) {
            const bool printable = mMeasures->CharAt(offset) >= u' ';
            if (!printable && BreakAt(offset).Any()) {
                return offset + 1;
            }
            position =
                !printable && IsTab(offset) ? TabAt(offset, position).end : position + mMeasures->AdvanceAt(offset);
            if (position > margin) {
                return WrapAt(offset);
            }
        }
        return mLimit;
    }

    /// Blanks hang past the margin, and a break character right after them still belongs to the line.
    [[nodiscard]] Offset WrapAt(Offset overflow) const {
        Offset end = overflow;
        if (!IsBlank(overflow) && !IsTab(overflow)) {
            end = mText.hooks.wordBreak(mText, mPlace.begin, overflow);
        }
        end = std::clamp(end, mPlace.begin + 1, mLimit);
        while (end < mLimit && IsBlank(end)) {
            ++end;
        }
        return end < mLimit && BreakAt(end).Any() ? end + 1 : end;
    }

    [[nodiscard]] LineRecord RecordAt(Offset begin, Offset lineEnd, double left) const {
        const ParagraphMeasures::Piece& piece = mMeasures->PieceAt(begin);
        LineRecord record{.begin = begin, .end = begin, .left = left, .right = left};
        record.flags.Set(LineFlag::Hidden, piece.hidden);
        record.flags.Set(LineFlag::RightToLeft, piece.level % 2 != 0);
        if (begin < lineEnd && IsControl(begin)) {
            ++record.end;
            record.flags.Set(LineFlag::Special);
            if (IsTab(begin)) {
                const TabResult tab = TabAt(begin, left);
                record.flags.Set(LineFlag::Tab);
                record.right = tab.end;
                record.leader = tab.leader;
            }
            return record;
        }
        for (const Offset end = std::min(piece.range.end, lineEnd); record.end < end && !IsControl(record.end);) {
            record.right += mMeasures->AdvanceAt(record.end++);
        }
        record.evenAdvance = EvenAdvance(record);
        return record;
    }

    [[nodiscard]] double EvenAdvance(const LineRecord& record) const {
        if (record.end - record.begin < 2) {
            return 0;
        }
        const double first = mMeasures->AdvanceAt(record.begin);
        for (Offset offset = record.begin + 1; offset < record.end - 1; ++offset) {
            if (mMeasures->AdvanceAt(offset) != first) {
                return 0;
            }
        }
        return first;
    }

    void AddRecords(Line& line) const {
        line.records.reserve(2);
        line.records.push_back(RecordAt(line.begin, line.end, mLeft));
        while (line.records.back().end < line.end) {
            line.records.push_back(RecordAt(line.records.back().end, line.end, line.records.back().right));
        }
    }

    /// The records stay in the order of the text; only their places change.
    void ReorderRightToLeft(Line& line) const {
        if (!LineHasRightToLeft(line.records)) {
            return;
        }
        std::vector<UBiDiLevel> levels;
        for (const LineRecord& record : line.records) {
            levels.push_back(mMeasures->PieceAt(record.begin).level);
        }
        std::vector<std::int32_t> fromLeft(levels.size());
        ubidi_reorderVisual(levels.data(), static_cast<int>(levels.size()), fromLeft.data());
        double position = mLeft;
        for (const std::int32_t index : fromLeft) {
            LineRecord& record = line.records[index];
            record.right += position - record.left;
            record.left = std::exchange(position, record.right);
        }
        line.flags.Set(LineFlag::RightToLeft);
    }

    void NoteHowItEnds(Line& line) const {
        line.flags.Set(LineFlag::Hidden, AllTextHidden(line.records));
        line.flags.Set(LineFlag::StartsParagraph, StartsParagraph());
        if (line.end > line.begin) {
            line.flags.Set(BreakAt(line.end - 1));
            line.flags.Set(LineFlag::Hyphenated, line.end < mMeasures->Range().end && IsControl(line.end - 1) &&
                                                     mMeasures->CharAt(line.end - 1) == chars::kSoftHyphen);
        }
        if (line.flags.Has(LineFlag::EndsParagraph) && PairsLineFeeds() &&
            CharAt(mText, line.end) == chars::kLineBreak) {
            const double right = line.records.back().right;
            line.records.push_back({line.end, line.end + 1, right, right, 0, LineFlag::Special});
            line.flags.Set(LineFlag::EndsWithLineBreak);
            ++line.end;
        }
        line.flags.Set(LineFlag::EndsText, line.end == mText.size && !line.EndsWithBreak());
    }

    void MeasureLineHeight(Line& line) const {
        ParagraphMeasures::Height most;
        for (const LineRecord& record : line.records) {
            if (!record.flags.Has(LineFlag::Hidden)) {
                const ParagraphMeasures::Height& height = mMeasures->PieceAt(record.begin).height;
                most = {std::max(most.ascent, height.ascent), std::max(most.descent, height.descent),
                        std::max(most.leading, height.leading)};
            }
        }
        const int natural = most.ascent + most.descent + most.leading;
        const bool raised = mParagraph.minLineHeight > natural;
        line.rect.bottom +=
            LimitLength(raised ? mParagraph.minLineHeight : std::max(natural, mParagraph.atLeastHeight));
        line.descent = most.descent + (raised ? 0 : most.leading);
    }

    [[nodiscard]] double HangingWidth(const Line& line) const {
        OffsetRange blanks{line.end, line.end};
        if (!line.EndsWithBreak() && !line.flags.Has(LineFlag::EndsText)) {
            while (blanks.begin > line.begin && IsBlank(blanks.begin - 1)) {
                --blanks.begin;
            }
        }
        return mMeasures->Width(blanks);
    }

    TextRecord& mText;
    const LinePlace& mPlace;
    std::shared_ptr<const ParagraphMeasures> mMeasures;
    const ParRecord& mParagraph;
    Offset mLimit;
    double mLeft = 0;
    double mRight = 0;
};

/// The parts of the exclusion area within the band, from left to right; not those anchored at the line's start.
std::vector<Rect> GetExclusionInRect(const TextRecord& text, const Rect& band, Offset lineBegin) {
    std::vector<Rect> obstacles(text.exclusionArea.Rects().begin(), text.exclusionArea.Rects().end());
    const auto& marks = text.offsetMarks;
    for (int mark = marks.LowerBound(lineBegin); mark < marks.UpperBound(lineBegin); ++mark) {
        if (const auto index = static_cast<std::size_t>(marks.ValueAt(mark)); index < obstacles.size()) {
            obstacles[index] = {};
        }
    }
    std::erase_if(obstacles, [&](const Rect& rect) { return !SectRect(rect, band); });
    std::ranges::sort(obstacles, {}, &Rect::left);
    return obstacles;
}

std::vector<Segment> LineSegmentsAroundExclusion(const std::vector<Rect>& obstacles, Segment whole, int minimumWidth) {
    std::vector<Segment> segments;
    for (const Rect& obstacle : obstacles) {
        segments.push_back({whole.left, obstacle.left});
        whole.left = std::max(whole.left, obstacle.right);
    }
    segments.push_back(whole);
    std::erase_if(segments, [&](Segment segment) { return segment.right - segment.left < minimumWidth; });
    return segments;
}

/// Joins the part that follows an obstacle to the line, on one baseline.
void AppendPart(Line& line, const Line& part) {
    const int baseline = std::max(line.Baseline(), part.Baseline());
    line.descent = std::max(line.descent, part.descent);
    line.rect.bottom = baseline + line.descent;
    line.end = part.end;
    line.flags = (line.flags & LineFlag::StartsParagraph) | part.flags.Without(LineFlag::Hidden);
    line.records.insert(line.records.end(), part.records.begin(), part.records.end());
    RecomputeLineExtent(line);
}

Line BuildInSegments(TextRecord& text, LinePlace place, std::span<const Segment> segments) {
    Line line = LineBuilder(text, place, segments.front()).Build();
    for (const Segment segment : segments.subspan(1)) {
        if (line.EndsWithBreak() || line.end >= place.limit) {
            break;
        }
        place.begin = line.end;
        AppendPart(line, LineBuilder(text, place, segment).Build());
    }
    return line;
}

Line FlowAroundExclusion(TextRecord& text, LinePlace place, int height) {
    for (;;) {
        const Rect band{place.top, place.left, place.top + height, place.right};
        const std::vector<Rect> obstacles = GetExclusionInRect(text, band, place.begin);
        if (obstacles.empty()) {
            return LineBuilder(text, place, {place.left, place.right}).Build();
        }
        const auto segments =
            LineSegmentsAroundExclusion(obstacles, {band.left, band.right}, text.globals.minimumWidth);
        if (!segments.empty()) {
            return BuildInSegments(text, place, segments);
        }
        place.top = std::ranges::min(obstacles, {}, &Rect::bottom).bottom;
    }
}

} // namespace

Line BuildLine(TextRecord& text, const LinePlace& place) {
    LinePlace limited = place;
    if (const Offset most = text.hooks.lineLimit ? text.hooks.lineLimit(text, place.begin) : 0; most > 0) {
        limited.limit = place.begin + std::min(most, place.limit - place.begin);
    }
    Line line = LineBuilder(text, limited, {place.left, place.right}).Build();
    if (IsShapeEmpty(text.exclusionArea)) {
        return line;
    }
    return FlowAroundExclusion(text, limited, line.rect.Height());
}

int LimitLength(int length) {
    return std::clamp(length, -kMaxDeviceCoordinate, kMaxDeviceCoordinate);
}

std::pair<double, double> LineExtent(std::span<const LineRecord> records) {
    if (records.empty()) {
        return {0, 0};
    }
    return {std::ranges::min(records, {}, &LineRecord::left).left,
            std::ranges::max(records, {}, &LineRecord::right).right};
}

bool AllTextHidden(std::span<const LineRecord> records) {
    const auto hidden = [](const LineRecord& record) { return record.flags.Has(LineFlag::Hidden); };
    return std::ranges::all_of(records, hidden);
}

bool LineHasRightToLeft(std::span<const LineRecord> records) {
    return std::ranges::any_of(records,
                               [](const LineRecord& record) { return record.flags.Has(LineFlag::RightToLeft); });
}

void RecomputeLineExtent(Line& line) {
    const auto [left, right] = LineExtent(line.records);
    line.rect.left = RoundCoordinate(left);
    line.rect.right = RoundCoordinate(right);
}

} // namespace textengine
