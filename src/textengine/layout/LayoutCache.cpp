#include "textengine/layout/LayoutCache.h"

#include "core/PWScopedHandler.h"
#include "textengine/TextRecord.h"
#include "textengine/geometry/Geometry.h"
#include "textengine/layout/Layout.h"
#include "textengine/layout/Pages.h"
#include "textengine/layout/ParagraphMeasures.h"
#include "textengine/model/Blocks.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace textengine {
namespace {

/// Fewer changed characters than this seldom move the end of the text by more than a page.
constexpr std::int64_t kMostChangesForEstimate = 1024;
/// The paragraphs nearest the latest edit whose measures a long layout leaves kept: more than a page holds, so the
/// next key finds those of the writer's page, which it lays out again.
constexpr std::size_t kKeptAroundEdit = 64;
/// Paragraphs whose measures are kept at most. Those beyond the writer's page are few, since every edit moves them.
constexpr std::size_t kKeptMeasures = kKeptAroundEdit + 8;
/// A pass reports its progress once it has built this many groups.
constexpr int kGroupsBeforeProgress = 4;
/// Of the characters whose height is estimated, those read for their paragraph breaks: a few pages' worth. The rest are
/// taken to hold breaks as often.
constexpr Offset kMostReadForBreaks = 16 * 1024;

constexpr TextAttributes kLayoutAttributes = TextAttribute::NoWrap | TextAttribute::CrLfPairs |
                                             TextAttribute::HideHiddenText | TextAttribute::HidePictures |
                                             TextAttribute::NoSoftHyphenBreaks | TextAttribute::FixedTabWidth;

void ReportProgress(TextRecord& text, Offset done) {
    if (text.hooks.progress) {
        text.hooks.progress(text, ProgressPhase::Layout, done, text.size);
    }
}

/// Handed out to every cache and every change of one, so that a revision is never seen twice.
std::atomic<std::uint64_t> gLastRevision{0};

std::uint64_t NextRevision() {
    return gLastRevision.fetch_add(1, std::memory_order_relaxed) + 1;
}

/// What the lines laid out tell of the height that other characters will take.
struct HeightRates {
    /// A line's height, with its share of the space between paragraphs and of the pages' feet.
    double perLine = 0;
    /// What a character other than a paragraph break adds on average, by making lines wrap.
    double perWrappingCharacter = 0;
};

/// Heights down the stacked pages of a text. The page margins are taken as those of the first page for every page, so
/// that an estimate asks for them once.
class Flow {
public:
    explicit Flow(TextRecord& text)
        : mText(text), mTopInset(GetPageRectWithMargins(text, 0).top - GetAreaRect(text, 0).top) {}

    /// Where the line that goes at the cursor starts.
    [[nodiscard]] int Top(const LineCursor& cursor) const {
        return cursor.top.value_or(GetAreaRect(mText, cursor.area).top + mTopInset + cursor.room);
    }
    /// Where the line after the group's would start, or where the group ends if it ends the text.
    [[nodiscard]] int End(const LineGroup& group) const {
        return group.EndsText() ? group.Bottom() : Top(group.Next());
    }

private:
    const TextRecord& mText;
    int mTopInset;
};

/// Adds up the heights of stretches of groups, each of whose groups follows on from the one before it, in order: where
/// one stretch follows on from another, their heights add up to the distance from the first to the last, which spares
/// working out where every page lies. A stale group's lines are of text that has changed since, but they tell what such
/// text takes as well as any.
class RateSums {
public:
    explicit RateSums(const Flow& flow) : mFlow(flow) {}

    /// The stretch from `start` to the end of `last`, which ends at `next` (moved along from `last`'s own).
    void Add(const LineCursor& start, const LineCursor& next, const LineGroup& last, std::int64_t characters,
             std::int64_t lines, std::int64_t paragraphs) {
        if (!mLast || start != mNext) {
            if (mLast) {
                mHeight += mFlow.End(*mLast);
            }
            mHeight -= mFlow.Top(start);
        }
        mNext = next;
        mLast = &last;
        mCharacters += characters;
        mLines += lines;
        mParagraphs += paragraphs;
    }

    [[nodiscard]] HeightRates Rates() const {
        if (mLines <= 0) {
            return {};
        }
        // Whole numbers all, so the order in which they were added up is of no account.
        const std::int64_t height = mHeight + (mLast ? mFlow.End(*mLast) : 0);
        const double perLine = static_cast<double>(height) / static_cast<double>(mLines);
        return {perLine, mCharacters > mParagraphs ? static_cast<double>(mLines - mParagraphs) * perLine /
                                                         static_cast<double>(mCharacters - mParagraphs)
                                                   : 0};
    }

private:
    const Flow& mFlow;
    LineCursor mNext;
    const LineGroup* mLast = nullptr;
    std::int64_t mHeight = 0;
    std::int64_t mCharacters = 0;
    std::int64_t mLines = 0;
    std::int64_t mParagraphs = 0;
};

/// How many paragraph breaks the range holds, reading no more than a stretch of it.
double CountBreaks(TextRecord& text, OffsetRange range) {
    const Offset end = std::min(range.end, range.begin + kMostReadForBreaks);
    std::int64_t breaks = 0;
    for (Offset offset = range.begin; offset < end;) {
        const std::u16string_view characters = GetTextPointer(text, offset);
        if (characters.empty()) {
            break;
        }
        const std::u16string_view read = characters.substr(0, static_cast<std::size_t>(end - offset));
        breaks += std::ranges::count(read, chars::kParagraphBreak);
        offset += static_cast<Offset>(read.size());
    }
    return end > range.begin ? static_cast<double>(breaks) * range.Length() / (end - range.begin) : 0;
}

/// The height that the characters of the range are likely to take: a line for each paragraph they start, and what
/// their length makes wrap.
double EstimateHeight(TextRecord& text, const HeightRates& rates, OffsetRange range) {
    if (range.Length() <= 0) {
        return 0;
    }
    const double breaks = CountBreaks(text, range);
    return breaks * rates.perLine + (range.Length() - breaks) * rates.perWrappingCharacter;
}

/// Lines that an estimate puts below the last area of a page go at the top of the next page.
double CarryOverPageFoot(TextRecord& text, double bottom) {
    const int advance = GetPageOffset(text, 1).v;
    const int page = static_cast<int>(std::max(bottom - text.pageArea.Bounds().top, 0.0) / std::max(advance, 1));
    const int lastArea = (page + 1) * AreasPerPage(text) - 1;
    const int foot = GetPageRectWithMargins(text, lastArea).bottom;
    return bottom > foot ? GetPageRectWithMargins(text, lastArea + 1).top + (bottom - foot) : bottom;
}

void MoveLastBottom(Shape& area, int bottom) {
    std::vector<Rect> rects(area.Rects().begin(), area.Rects().end());
    rects.back().bottom = std::max(bottom, rects.back().top + 1);
    area = Shape(std::move(rects));
}

} // namespace

TextLayout::TextLayout() : mCache(std::make_unique<LayoutCache>()) {}

TextLayout::~TextLayout() = default;

LayoutCache::LayoutCache() : mRevision(NextRevision()) {}

std::uint64_t LayoutCache::Revision(const TextRecord& text) {
    // A new setting is only found when it is next compared.
    CheckDrawEnvironment(text);
    return mRevision;
}

void LayoutCache::NoteLinesMayChange() {
    mRevision = NextRevision();
}

LayoutCache::Setting LayoutCache::SettingOf(const TextRecord& text) {
    const DocInfo& info = text.docInfo;
    Setting setting{.areas = {text.pageArea.Rects().begin(), text.pageArea.Rects().end()},
                    .docFlags = info.flags & (kRepeatingPages | DocFlag::FixedBottom),
                    .attributes = text.attributes & kLayoutAttributes,
                    .values = {info.verticalPageGap, info.horizontalPageGap, info.minLinesBeforeBreak,
                               info.minLinesAfterBreak, text.tabOrigin, text.defaultDirection, GetLineAdjustFlag()}};
    if (!PagesRepeat(text)) {
        setting.areas.back().bottom = kUnbounded;
    }
    if (!IsShapeEmpty(text.exclusionArea)) {
        setting.exclusions.assign(text.exclusionArea.Rects().begin(), text.exclusionArea.Rects().end());
    }
    return setting;
}

void LayoutCache::CheckDrawEnvironment(const TextRecord& text) {
    if (Setting setting = SettingOf(text); !mBusy && setting != mSetting) {
        Clear();
        mSetting = std::move(setting);
    }
}

std::span<LineGroup> LayoutCache::Settled(TextRecord& text) {
    CheckDrawEnvironment(text);
    return std::span(mGroups).first(mSettled);
}

std::span<LineGroup> LayoutCache::Settle(TextRecord& text, const Enough& enough) {
    if (const auto change = LayoutTextBlock(text, enough); change && text.hooks.laidOut) {
        text.hooks.laidOut(text, *change);
        // Whoever was told may have made lines stale again.
        std::ignore = LayoutTextBlock(text, enough);
    }
    return std::span(mGroups).first(mSettled);
}

std::optional<LayoutChange> LayoutCache::LayoutTextBlock(TextRecord& text, const Enough& enough) {
    const auto isDone = [&] { return IsComplete() || (mSettled > 0 && enough(mGroups[mSettled - 1])); };
    std::ignore = Settled(text);
    if (mBusy || isDone()) {
        return std::nullopt;
    }
    mBusy = true;
    const PWScopedHandler endPass([this] { mBusy = false; });

    std::optional<LayoutChange> change;
    int built = 0;
    while (!isDone()) {
        const LineCursor cursor = mSettled > 0 ? mGroups[mSettled - 1].Next() : LineCursor{0, SkipNarrowAreas(text, 0)};
        DropSuperseded(text, cursor);
        TakeUpTail();
        if (mSettled == mGroups.size() || !mGroups[mSettled].RepositionBlockLines(text, cursor)) {
            const bool moved = BuildBlockLines(text, cursor) && PagesRepeat(text);
            change = {{change ? change->range.begin : cursor.offset, mGroups[mSettled].Next().offset},
                      moved || (change && change->pagesChanged)};
            if (++built >= kGroupsBeforeProgress) {
                ReportProgress(text, cursor.offset);
            }
        }
        SettleNext();
    }
    if (IsComplete()) {
        mGroups.erase(mGroups.begin() + static_cast<std::ptrdiff_t>(mSettled), mGroups.end());
        mTail = mGroups.size();
        mTailShift = 0;
        mTailSums = {};
        mChangedSinceComplete = 0;
    }
    UpdateBounds(text);
    if (built >= kGroupsBeforeProgress) {
        ReportProgress(text, text.size);
    }
    return change;
}

void LayoutCache::DropSuperseded(const TextRecord& text, const LineCursor& cursor) {
    const auto isAhead = [&](std::size_t index) {
        const LineCursor start = StartOf(index);
        return start.area > cursor.area ||
               (start.area == cursor.area && (start.offset >= cursor.offset || !IsEndlessArea(text, start.area)));
    };
    std::size_t end = mSettled;
    while (end < mGroups.size() && !isAhead(end)) {
        ++end;
    }
    if (end == mSettled) {
        return;
    }
    if (end > mTail) {
        // The tail loses its first groups.
        for (std::size_t index = mTail; index < end; ++index) {
            mTailSums.Subtract(mGroups[index]);
        }
        mTail = end;
    }
    mGroups.erase(mGroups.begin() + static_cast<std::ptrdiff_t>(mSettled),
                  mGroups.begin() + static_cast<std::ptrdiff_t>(end));
    mTail -= end - mSettled;
    if (mTail == mGroups.size()) {
        mTailShift = 0;
        mTailSums = {};
    }
}

bool LayoutCache::BuildBlockLines(TextRecord& text, const LineCursor& cursor) {
    const auto old = mGroups.begin() + static_cast<std::ptrdiff_t>(mSettled);
    std::size_t good = mSettled;
    while (good < mGroups.size() && (mGroups[good].IsStale() || StartOf(good).offset <= cursor.offset)) {
        ++good;
    }
    LineGroup group(text, cursor, good == mGroups.size() ? -1 : StartOf(good).offset);

    // The group to replace is never one of the tail's, which is taken up before.
    const bool replaces = old != mGroups.end() && old->Start().area == cursor.area &&
                          (!IsEndlessArea(text, cursor.area) || old->Start().offset < group.Next().offset);
    if (!replaces) {
        mGroups.insert(old, std::move(group));
        ++mTail;
        return true;
    }
    const bool moved = group.EndsText() != old->EndsText() ||
                       (!group.EndsText() && (mSettled + 1 == mGroups.size() || StartOf(mSettled + 1) != group.Next()));
    *old = std::move(group);
    return moved;
}

bool LayoutCache::HasFairEstimate() const {
    return !mGroups.empty() && mGroups.back().EndsText() && mChangedSinceComplete < kMostChangesForEstimate;
}

bool LayoutCache::EstimateBounds(TextRecord& text) const {
    if (!text.docInfo.flags.Has(DocFlag::PagesStacked) || mGroups.empty() || IsComplete()) {
        return false;
    }
    UpdateBounds(text);
    if (const EndEstimate::From from{mRevision, mSettled, Covered()}; !mEndEstimate || mEndEstimate->from != from) {
        mEndEstimate = EndEstimate{from, EstimateEnd(text)};
    }
    // The end lies on a page, and never above what is laid out.
    Rect& bounds = text.docBounds;
    const int reached = mSettled > 0 ? mGroups[mSettled - 1].Reach() : bounds.top;
    bounds.bottom = static_cast<int>(
        std::clamp<double>(std::round(CarryOverPageFoot(text, mEndEstimate->bottom)), reached, kUnbounded));
    return true;
}

double LayoutCache::EstimateEnd(TextRecord& text) const {
    const Flow flow(text);
    const std::size_t count = mGroups.size();
    const std::size_t middleEnd = std::min(mTail, count);
    // The settled groups and the tail each follow on from one another, and keep their sums.
    RateSums sums(flow);
    if (mSettled > 0) {
        const Sums& settled = mRunning.back();
        sums.Add(mGroups.front().Start(), mGroups[mSettled - 1].Next(), mGroups[mSettled - 1], settled.characters,
                 settled.lines, settled.paragraphs);
    }
    for (std::size_t index = mSettled; index < middleEnd; ++index) {
        const LineGroup& group = mGroups[index];
        sums.Add(group.Start(), group.Next(), group, group.Next().offset - group.Start().offset, group.LineCount(),
                 group.ParagraphCount());
    }
    if (mTail < count) {
        sums.Add(StartOf(mTail), NextOf(count - 1), mGroups[count - 1], mTailSums.characters, mTailSums.lines,
                 mTailSums.paragraphs);
    }
    const HeightRates rates = sums.Rates();

    LineCursor next = mSettled > 0 ? mGroups[mSettled - 1].Next() : LineCursor{0, SkipNarrowAreas(text, 0)};
    // How far the lines of the groups gone through have to move to follow those before them.
    double moved = 0;
    std::optional<double> end;
    // Whether the group, moved along by `shift`, was gone through.
    const auto goThrough = [&](std::size_t index, Offset shift) {
        const LineGroup& group = mGroups[index];
        // A group whose text the ones before it have passed holds nothing more. A stale one's lines are of text that
        // has changed since, but their height is the best guess at what its text takes now.
        if (group.Next().offset + shift <= next.offset) {
            return false;
        }
        // A group that starts elsewhere than the one before it ended moves by a distance of its own: it follows the
        // characters between the two, or takes back those that both hold.
        const LineCursor& groupStart = group.Start();
        if (groupStart.offset + shift != next.offset || groupStart.area != next.area || groupStart.top != next.top ||
            groupStart.room != next.room) {
            LineCursor start = groupStart;
            start.offset += shift;
            const double between =
                EstimateHeight(text, rates, {std::min(start.offset, next.offset), std::max(start.offset, next.offset)});
            moved += flow.Top(next) + (start.offset < next.offset ? -between : between) - flow.Top(start);
        }
        if (group.EndsText()) {
            end = group.Bottom() + moved;
        }
        next = group.Next();
        next.offset += shift;
        return true;
    };
    for (std::size_t index = mSettled; index < middleEnd && !end; ++index) {
        std::ignore = goThrough(index, 0);
    }
    if (mTail < count && !end) {
        // Within the tail each group follows on from the one before it, so past its first one nothing moves until
        // its last, unless a group between holds nothing or ends the text.
        const bool through = goThrough(mTail, mTailShift);
        const LineGroup& last = mGroups[count - 1];
        const bool plain =
            through && count - mTail >= 2 &&
            mTailSums.irregular - (mGroups[mTail].IsEmptyOrEndsText() ? 1 : 0) - (last.IsEmptyOrEndsText() ? 1 : 0) ==
                0;
        if (plain) {
            next = NextOf(count - 2);
        }
        for (std::size_t index = plain ? count - 1 : mTail + 1; index < count && !end; ++index) {
            std::ignore = goThrough(index, mTailShift);
        }
    }
    if (end) {
        return *end;
    }
    return flow.Top(next) + moved + EstimateHeight(text, rates, {next.offset, text.size});
}

void LayoutCache::UpdateBounds(TextRecord& text) const {
    Rect bounds = text.pageArea.Bounds();
    bounds.bottom = bounds.top;
    if (!mGroups.empty()) {
        bounds.bottom = std::max(mGroups.back().Bottom(), mSettled > 0 ? mGroups[mSettled - 1].Reach() : bounds.top);
        bounds.right = GetPageRect(text, PageOfArea(text, mGroups.back().Start().area)).right;
    }
    if (!PagesRepeat(text) && !text.docInfo.flags.Has(DocFlag::FixedBottom) && !mGroups.empty()) {
        MoveLastBottom(text.pageArea, bounds.bottom);
    }
    if (text.attributes.Has(TextAttribute::BoundsIncludeExclusion) && !IsShapeEmpty(text.exclusionArea)) {
        bounds = UnionRect(bounds, text.exclusionArea.Bounds());
    }
    text.docBounds = bounds;
}

void LayoutCache::UnsettleFrom(std::size_t index) {
    if (index < mSettled) {
        mSettled = index;
        mRunning.resize(mSettled);
    }
}

void LayoutCache::SettleNext() {
    LineGroup& group = mGroups[mSettled];
    group.SettleAfter(mSettled > 0 ? mGroups[mSettled - 1].Reach() : -kUnbounded);
    Sums sums = mSettled > 0 ? mRunning[mSettled - 1] : Sums{};
    sums.Add(group);
    mRunning.resize(mSettled);
    mRunning.push_back(sums);
    ++mSettled;
}

void LayoutCache::Sums::Add(const LineGroup& group) {
    horizon = std::max(horizon, group.Horizon());
    characters += group.Next().offset - group.Start().offset;
    lines += group.LineCount();
    paragraphs += group.ParagraphCount();
    irregular += group.IsEmptyOrEndsText() ? 1 : 0;
}

void LayoutCache::Sums::Subtract(const LineGroup& group) {
    characters -= group.Next().offset - group.Start().offset;
    lines -= group.LineCount();
    paragraphs -= group.ParagraphCount();
    irregular -= group.IsEmptyOrEndsText() ? 1 : 0;
}

LineCursor LayoutCache::StartOf(std::size_t index) const {
    LineCursor start = mGroups[index].Start();
    start.offset += index >= mTail ? mTailShift : 0;
    return start;
}

LineCursor LayoutCache::NextOf(std::size_t index) const {
    LineCursor next = mGroups[index].Next();
    next.offset += index >= mTail ? mTailShift : 0;
    return next;
}

void LayoutCache::TakeUpTail() {
    if (mTail != mSettled || mTail >= mGroups.size()) {
        return;
    }
    LineGroup& group = mGroups[mTail];
    group.Shift(mTailShift);
    mTailSums.Subtract(group);
    if (++mTail == mGroups.size()) {
        mTailShift = 0;
        mTailSums = {};
    }
}

void LayoutCache::DissolveTail() {
    for (std::size_t index = mTail; index < mGroups.size(); ++index) {
        mGroups[index].Shift(mTailShift);
    }
    mTail = mGroups.size();
    mTailShift = 0;
    mTailSums = {};
}

std::pair<std::vector<LayoutCache::GroupState>, std::size_t> LayoutCache::States() const {
    std::vector<GroupState> states;
    states.reserve(mGroups.size());
    for (std::size_t index = 0; index < mGroups.size(); ++index) {
        const Offset shift = index >= mTail ? mTailShift : 0;
        const LineGroup& group = mGroups[index];
        states.push_back({StartOf(index), NextOf(index), group.Horizon() + shift, group.IsStale(),
                          group.StartsParagraph(), group.EndsText(), group.Bottom(), group.Reach(), group.LineCount(),
                          group.ParagraphCount()});
    }
    return {std::move(states), mSettled};
}

std::pair<std::size_t, std::size_t> LayoutCache::SettledReaching(OffsetRange range) const {
    const auto settled = std::span(mGroups).first(mSettled);
    const auto after = static_cast<std::size_t>(
        std::ranges::partition_point(settled,
                                     [&](const LineGroup& group) { return group.Start().offset <= range.end; }) -
        settled.begin());
    const auto running = std::span(mRunning).first(after);
    const auto from = static_cast<std::size_t>(
        std::ranges::partition_point(running, [&](const Sums& sums) { return sums.horizon < range.begin; }) -
        running.begin());
    return {from, after};
}

std::size_t LayoutCache::NoteEditIn(std::size_t first, std::size_t last, Offset offset, Offset delta,
                                    bool& inTouchedParagraph) {
    const OffsetRange touched{offset, offset + std::max(-delta, 0)};
    std::size_t reached = last;
    for (std::size_t index = first; index < last; ++index) {
        LineGroup& group = mGroups[index];
        const bool affected = group.DependsOn(touched) || (inTouchedParagraph && !group.StartsParagraph());
        inTouchedParagraph = affected && delta < 0;
        if (affected) {
            group.MarkStale();
            reached = std::min(reached, index);
        }
        if (const Offset start = group.Start().offset; start > offset) {
            group.Shift(std::max(delta, offset - start));
            reached = std::min(reached, index);
        }
    }
    return reached;
}

void LayoutCache::NoteEdit(Offset offset, Offset delta) {
    NoteLinesMayChange();
    mLatestEdit = offset;
    InvalidateTextMeasures({offset, offset + std::max(-delta, 0)}, delta);
    mChangedSinceComplete += std::abs(delta);
    const Offset touchedEnd = offset + std::max(-delta, 0);
    // Every group is looked at as though one walk went through them all in order: a group is stale when the touched
    // text had a say in it, and a deletion can give the rest of its paragraph another format, however many groups
    // that reaches into; a group after the edit moves with it, or to the edit if the deletion took its start.
    //
    // The settled groups start in order, each where the one before it ends, so those that start after the touched
    // text, past the groups that its paragraph reaches, all move alike, and the earliest that the touched text had a
    // say in is the first whose horizon, or any before it, reaches the edit.
    const std::size_t settled = mSettled;
    const auto [from, after] = SettledReaching({offset, touchedEnd});
    bool inTouchedParagraph = false;
    std::size_t reached = mGroups.size();
    std::size_t alike = from;
    for (; alike < settled && (alike < after || inTouchedParagraph); ++alike) {
        reached = std::min(reached, NoteEditIn(alike, alike + 1, offset, delta, inTouchedParagraph));
    }
    const bool noTail = mTail == mGroups.size();
    if (alike < settled) {
        reached = std::min(reached, alike);
        if (noTail && settled == mGroups.size()) {
            // All of them settled: those that move alike become the tail, and their move is held back.
            mTail = alike;
            mTailShift = delta;
            mTailSums = mRunning[settled - 1];
            if (alike > 0) {
                const Sums& before = mRunning[alike - 1];
                mTailSums.characters -= before.characters;
                mTailSums.lines -= before.lines;
                mTailSums.paragraphs -= before.paragraphs;
                mTailSums.irregular -= before.irregular;
            }
            UnsettleFrom(reached);
            return;
        }
        for (std::size_t index = alike; index < settled; ++index) {
            mGroups[index].Shift(delta);
        }
    }
    const std::size_t middleEnd = std::min(mTail, mGroups.size());
    reached = std::min(reached, NoteEditIn(settled, middleEnd, offset, delta, inTouchedParagraph));
    if (mTail < mGroups.size()) {
        if (inTouchedParagraph || StartOf(mTail).offset <= touchedEnd) {
            DissolveTail();
            reached = std::min(reached, NoteEditIn(middleEnd, mGroups.size(), offset, delta, inTouchedParagraph));
        } else {
            // The tail starts after the touched text, and every group of it after the one before: all move alike.
            mTailShift += delta;
            reached = std::min(reached, mTail);
        }
    }
    UnsettleFrom(reached);
}

void LayoutCache::Invalidate(OffsetRange range) {
    if (mBusy) {
        return;
    }
    NoteLinesMayChange();
    InvalidateTextMeasures(range);
    // Text that is already waiting to be laid out again has been counted once; saying so again changes nothing more.
    Offset counted = range.Length();
    Offset covered = range.begin;
    // The settled groups are none of them stale, start in order and hold the furthest horizon up to each; of the
    // rest, the tail starts in order too.
    const auto [from, after] = SettledReaching(range);
    std::size_t reached = mGroups.size();
    for (std::size_t index = from; index < after; ++index) {
        if (mGroups[index].DependsOn(range)) {
            mGroups[index].MarkStale();
            reached = std::min(reached, index);
        }
    }
    if (mTail < mGroups.size() && StartOf(mTail).offset <= range.end) {
        DissolveTail();
    }
    for (std::size_t index = mSettled; index < std::min(mTail, mGroups.size()); ++index) {
        LineGroup& group = mGroups[index];
        if (!group.DependsOn(range)) {
            continue;
        }
        if (group.IsStale()) {
            const Offset begin = std::max(covered, group.Start().offset);
            const Offset end = std::min(range.end, group.Next().offset);
            counted -= std::max(end - begin, 0);
            covered = std::max(covered, end);
        }
        group.MarkStale();
        reached = std::min(reached, index);
    }
    UnsettleFrom(reached);
    mChangedSinceComplete += counted;
}

void LayoutCache::Clear() {
    if (!mBusy) {
        NoteLinesMayChange();
        mMeasures.clear();
        mGroups.clear();
        mRunning.clear();
        mSettled = 0;
        mTail = 0;
        mTailShift = 0;
        mTailSums = {};
    }
}

std::vector<std::shared_ptr<ParagraphMeasures>>::const_iterator LayoutCache::FindCachedMeasures(Offset offset) const {
    // The last paragraph that begins at or before the offset is the only one that may hold it.
    const auto after =
        std::ranges::upper_bound(mMeasures, offset, {}, [](const auto& kept) { return kept->Range().begin; });
    if (after == mMeasures.begin() || !(*std::prev(after))->Holds(offset)) {
        return mMeasures.end();
    }
    return std::prev(after);
}

std::shared_ptr<const ParagraphMeasures> LayoutCache::GetBlockMeasures(TextRecord& text, Offset offset) {
    if (const auto kept = FindCachedMeasures(offset); kept != mMeasures.end()) {
        return *kept;
    }
    auto measures = std::make_shared<ParagraphMeasures>(text, offset);
    if (mMeasures.size() >= kKeptMeasures) {
        DropMeasuresAwayFromEdit();
    }
    const OffsetRange range = measures->Range();
    const auto before =
        std::ranges::lower_bound(mMeasures, range.begin, {}, [](const auto& kept) { return kept->Range().begin; });
    // Kept measures that this paragraph overlaps were left behind by a change that no edit told of.
    auto end = before;
    while (end != mMeasures.end() && (*end)->Range().begin < std::max(range.end, range.begin + 1)) {
        ++end;
    }
    auto first = before;
    if (first != mMeasures.begin() && (*std::prev(first))->Range().end > range.begin) {
        --first;
    }
    const auto place = mMeasures.erase(first, end);
    return *mMeasures.insert(place, std::move(measures));
}

void LayoutCache::DropMeasuresAwayFromEdit() {
    // A layout that reaches further than the kept paragraphs goes on with the paragraph it is at. One that runs through
    // the rest of the text once the writer pauses would otherwise leave only the text's last paragraphs kept, and the
    // next key would measure its whole page again.
    if (!mLatestEdit) {
        mMeasures.clear();
        return;
    }
    const auto at =
        std::ranges::lower_bound(mMeasures, *mLatestEdit, {}, [](const auto& kept) { return kept->Range().begin; });
    const auto size = static_cast<std::ptrdiff_t>(mMeasures.size());
    const auto kept = static_cast<std::ptrdiff_t>(kKeptAroundEdit);
    const std::ptrdiff_t last = std::min(size, std::max(at - mMeasures.begin(), kept / 2) + kept / 2);
    const std::ptrdiff_t first = std::max<std::ptrdiff_t>(0, last - kept);
    mMeasures.erase(mMeasures.begin() + last, mMeasures.end());
    mMeasures.erase(mMeasures.begin(), mMeasures.begin() + first);
}

void LayoutCache::InvalidateTextMeasures(OffsetRange range, Offset delta) {
    std::erase_if(mMeasures, [&](const std::shared_ptr<ParagraphMeasures>& kept) {
        const OffsetRange held = kept->Range();
        // Measures that somebody still reads are not moved under them.
        return (held.begin <= range.end && held.end >= range.begin) ||
               (delta != 0 && held.begin > range.begin && kept.use_count() > 1);
    });
    if (delta == 0) {
        return;
    }
    for (const std::shared_ptr<ParagraphMeasures>& kept : mMeasures) {
        if (kept->Range().begin > range.begin) {
            kept->Shift(delta);
        }
    }
}

} // namespace textengine
