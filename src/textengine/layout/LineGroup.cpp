#include "textengine/layout/LineGroup.h"

#include "textengine/Globals.h"
#include "textengine/TextRecord.h"
#include "textengine/geometry/Geometry.h"
#include "textengine/layout/LayoutCache.h"
#include "textengine/layout/LineBuilder.h"
#include "textengine/layout/Pages.h"
#include "textengine/layout/ParagraphMeasures.h"
#include "textengine/model/Runs.h"

#include <algorithm>

namespace textengine {
namespace {

/// The size of a group in an area without a bottom, and how far it goes on to meet a group that is still good.
constexpr std::size_t kLinesPerGroup = 32;
constexpr Offset kRejoinReach = 512;

bool TakesRoom(const Line& line) {
    return !line.flags.Has(LineFlag::Hidden);
}

std::vector<const Line*> LinesTakingRoom(const std::vector<Line>& lines) {
    std::vector<const Line*> visible;
    for (const Line& line : lines) {
        if (TakesRoom(line)) {
            visible.push_back(&line);
        }
    }
    return visible;
}

/// Puts lines into one area, and settles where the next area takes over.
class LayoutState {
public:
    LayoutState(TextRecord& text, const LineCursor& start)
        : mText(text), mStart(start), mArea(GetPageRectWithMargins(text, start.area)) {
        mArea.top += start.room;
    }

    /// Lines in an area without a bottom, until a line ends where a group that still holds begins.
    void RebreakChangedLines(Offset rejoin) {
        do {
            mLines.push_back(BuildNext(mText.size));
        } while (!EndsText() && End() != rejoin &&
                 (mLines.size() < kLinesPerGroup || (End() < rejoin && rejoin - End() < kRejoinReach)));
        mNext = {End(), mStart.area, IsAtTop() ? std::nullopt : std::optional(Bottom())};
    }

    void FillToBottom() {
        while (!EndsText() && !mForced) {
            Line line = BuildNext(mText.size);
            mForced = StartsOnNewPage(line);
            if (mForced || !FitLine(line)) {
                break;
            }
            mLines.push_back(std::move(line));
            mForced = HonoursBreaks() && mLines.back().flags.Has(kAreaBreaks);
        }
        if (mText.hooks.pageBreak && PagesRepeat(mText) && !IsAtTop()) {
            OfferBreak();
        }
        AdvanceLine();
    }

    [[nodiscard]] const LineCursor& Next() const { return mNext; }
    [[nodiscard]] Offset Horizon() const {
        return mText.layout.Cache().GetBlockMeasures(mText, mLastLookedAt)->Range().end;
    }
    [[nodiscard]] std::vector<Line> TakeLines() { return std::move(mLines); }

private:
    static constexpr Flags<LineFlag> kAreaBreaks = LineFlag::EndsWithPageBreak | LineFlag::EndsWithContainerBreak;

    [[nodiscard]] Offset End() const { return mLines.empty() ? mStart.offset : mLines.back().end; }
    [[nodiscard]] int Bottom() const {
        return mLines.empty() ? mStart.top.value_or(mArea.top) : mLines.back().rect.bottom;
    }
    [[nodiscard]] bool EndsText() const { return !mLines.empty() && mLines.back().flags.Has(LineFlag::EndsText); }
    [[nodiscard]] bool IsAtTop() const { return !mStart.top && std::ranges::none_of(mLines, TakesRoom); }
    [[nodiscard]] bool HonoursBreaks() const {
        return mText.docInfo.flags.Has(DocFlag::PagesStacked | DocFlag::FixedBottom);
    }
    [[nodiscard]] bool AsksForNewPage(const Line& line) const {
        return line.flags.Has(LineFlag::StartsParagraph) && TakesRoom(line) &&
               GetParRecordAt(mText, line.begin).flags.Has(ParFlag::NewPage);
    }
    [[nodiscard]] bool StartsOnNewPage(const Line& line) const {
        return HonoursBreaks() && AsksForNewPage(line) && std::ranges::any_of(mLines, TakesRoom);
    }

    /// A line that is taller than the whole area stays in it, since the next one would be no better.
    [[nodiscard]] bool FitLine(const Line& line) const {
        return line.rect.bottom <= mArea.bottom || !TakesRoom(line) || std::ranges::none_of(mLines, TakesRoom);
    }

    Line BuildAt(Offset begin, Offset limit) {
        LinePlace place{begin, limit, mStart.area, Bottom(), mArea.left, mArea.right};
        if (place.top < mArea.top && mStart.area > 0) {
            // The line straddles this area and the one above it.
            const Rect above = GetPageRectWithMargins(mText, mStart.area - 1);
            place.left = std::max(place.left, above.left);
            place.right = std::min(place.right, above.right);
        }
        mLastLookedAt = std::max(mLastLookedAt, begin);
        return BuildLine(mText, place);
    }

    Line BuildNext(Offset limit) {
        Line line = BuildAt(End(), limit);
        if (IsAtTop() && !AsksForNewPage(line)) {
            RemoveSpaceBefore(line);
        }
        return line;
    }

    /// Takes the paragraph's space before off a line that opens an area.
    static void RemoveSpaceBefore(Line& line) { line.rect.bottom -= std::exchange(line.spaceBefore, 0); }

    std::vector<Line> LookAhead() {
        std::vector<Line> lines;
        Offset begin = End();
        for (bool more = !EndsText(); more && lines.size() < PageBreak::kLinesAfter;) {
            Line line = BuildAt(begin, mText.size);
            begin = line.end;
            more = !line.flags.Has(LineFlag::EndsText);
            if (TakesRoom(line)) {
                lines.push_back(std::move(line));
            }
        }
        return lines;
    }

    void OfferBreak() {
        const std::vector<Line> following = LookAhead();
        const std::vector<const Line*> before = LinesTakingRoom(mLines);
        const std::vector<const Line*> after = LinesTakingRoom(following);
        if (before.empty()) {
            return;
        }
        const Offset chosen =
            mText.hooks.pageBreak(mText, {PageOfArea(mText, mStart.area), before, after, mStart.offset, End(), mForced});
        if (chosen > before.front()->begin && chosen < End()) {
            CutAt(chosen);
        }
    }

    void CutAt(Offset offset) {
        while (End() > offset) {
            mLines.pop_back();
        }
        while (End() < offset) {
            mLines.push_back(BuildNext(offset));
        }
        mForced = true;
    }

    /// Where the line after the area's last goes: the next area wide enough, or the next page after a page break.
    void AdvanceLine() {
        const int areasPerPage = AreasPerPage(mText);
        const bool toNextPage = PagesRepeat(mText) && mLines.back().flags.Has(LineFlag::EndsWithPageBreak);
        const int area = toNextPage ? (PageOfArea(mText, mStart.area) + 1) * areasPerPage : mStart.area + 1;
        mNext = {End(), SkipNarrowAreas(mText, area)};
        const bool startsPage = PagesRepeat(mText) && mNext.area % areasPerPage == 0;
        if (startsPage && mText.hooks.pageTop && !EndsText()) {
            mNext.room = std::max(mText.hooks.pageTop(mText, PageOfArea(mText, mNext.area), End()), 0);
        }
        const bool contiguous = mNext.area == mStart.area + 1 && mNext.area % areasPerPage != 0 &&
                                GetAreaRect(mText, mNext.area).top == mArea.bottom;
        if (contiguous && !mForced) {
            mNext.top = Bottom();
        }
    }

    TextRecord& mText;
    LineCursor mStart;
    Rect mArea;
    std::vector<Line> mLines;
    LineCursor mNext;
    Offset mLastLookedAt = 0;
    bool mForced = false;
};

} // namespace

LineGroup::LineGroup(TextRecord& text, const LineCursor& start, Offset rejoin) : mStart(start) {
    LayoutState state(text, start);
    if (IsEndlessArea(text, start.area)) {
        state.RebreakChangedLines(rejoin);
    } else {
        state.FillToBottom();
    }
    mNext = state.Next();
    mHorizon = std::max(state.Horizon(), mNext.offset);
    mLines = std::make_shared<std::vector<Line>>(state.TakeLines());
    mTop = mLines->front().rect.top;
    mBottom = mLines->back().rect.bottom;
    mStartsParagraph = mLines->front().flags.Has(LineFlag::StartsParagraph);
    mEndsText = mLines->back().flags.Has(LineFlag::EndsText);
    CountBlockLines();
}

void LineGroup::CountBlockLines() {
    mLineCount = mParagraphCount = 0;
    for (const Line& line : *mLines) {
        mLineCount += IsCountedLine(line) ? 1 : 0;
        mParagraphCount += IsCountedLine(line) && line.flags.Has(LineFlag::StartsParagraph) ? 1 : 0;
    }
}

std::shared_ptr<const std::vector<Line>> LineGroup::Lines() {
    if (mPendingShift != 0 || mPendingDrop != 0) {
        for (Line& line : *mLines) {
            line.begin += mPendingShift;
            line.end += mPendingShift;
            line.rect = OffsetRect(line.rect, 0, mPendingDrop);
            for (LineRecord& record : line.records) {
                record.begin += mPendingShift;
                record.end += mPendingShift;
            }
        }
        mPendingShift = mPendingDrop = 0;
    }
    return mLines;
}

bool LineGroup::RepositionBlockLines(const TextRecord& text, const LineCursor& cursor) {
    if (mStale || cursor.offset != mStart.offset || cursor.area != mStart.area || cursor.room != mStart.room) {
        return false;
    }
    if (cursor.top == mStart.top) {
        return true;
    }
    if (!cursor.top || !mStart.top || !IsEndlessArea(text, cursor.area) || !IsShapeEmpty(text.exclusionArea)) {
        return false;
    }
    const int drop = *cursor.top - *mStart.top;
    for (int* height : {&*mStart.top, &*mNext.top, &mTop, &mBottom, &mPendingDrop}) {
        *height += drop;
    }
    return true;
}

bool IsEndlessArea(const TextRecord& text, int area) {
    return !PagesRepeat(text) && area == AreasPerPage(text) - 1;
}

int SkipNarrowAreas(const TextRecord& text, int area) {
    for (int candidate = area; candidate < area + AreasPerPage(text); ++candidate) {
        if (IsEndlessArea(text, candidate) || GetAreaRect(text, candidate).Width() >= text.globals.minimumWidth) {
            return candidate;
        }
    }
    return area;
}

bool IsCountedLine(const Line& line) {
    return TakesRoom(line) && line.end > line.begin;
}

} // namespace textengine
