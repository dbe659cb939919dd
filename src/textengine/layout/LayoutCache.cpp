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
        return cursor.top.value_or(GetAreaRect(mText, cursor.area).top + mTopInset);
    }
    /// Where the line after the group's would start, or where the group ends if it ends the text.
    [[nodiscard]] int End(const LineGroup& group) const {
        return group.EndsText() ? group.Bottom() : Top(group.Next());
    }

private:
    const TextRecord& mText;
    int mTopInset;
};

HeightRates MeasureRates(const Flow& flow, std::span<const LineGroup> groups) {
    double height = 0;
    double characters = 0;
    double lines = 0;
    double paragraphs = 0;
    // A stale group's lines are of text that has changed since, but they tell what such text takes as well as any.
    // Where one group follows on from another their heights add up to the distance from the first to the last, which
    // spares working out where every page lies.
    for (std::size_t index = 0; index < groups.size(); ++index) {
        const LineGroup& group = groups[index];
        if (index == 0 || group.Start() != groups[index - 1].Next()) {
            height -= flow.Top(group.Start());
        }
        if (index + 1 == groups.size() || groups[index + 1].Start() != group.Next()) {
            height += flow.End(group);
        }
        characters += group.Next().offset - group.Start().offset;
        lines += group.LineCount();
        paragraphs += group.ParagraphCount();
    }
    if (lines <= 0) {
        return {};
    }
    const double perLine = height / lines;
    return {perLine, characters > paragraphs ? (lines - paragraphs) * perLine / (characters - paragraphs) : 0};
}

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
        if (mSettled == mGroups.size() || !mGroups[mSettled].RepositionBlockLines(text, cursor)) {
            const bool moved = BuildBlockLines(text, cursor) && PagesRepeat(text);
            change = {{change ? change->range.begin : cursor.offset, mGroups[mSettled].Next().offset},
                      moved || (change && change->pagesChanged)};
            if (++built >= kGroupsBeforeProgress) {
                ReportProgress(text, cursor.offset);
            }
        }
        mGroups[mSettled].SettleAfter(mSettled > 0 ? mGroups[mSettled - 1].Reach() : -kUnbounded);
        ++mSettled;
    }
    if (IsComplete()) {
        mGroups.erase(mGroups.begin() + static_cast<std::ptrdiff_t>(mSettled), mGroups.end());
        mChangedSinceComplete = 0;
    }
    UpdateBounds(text);
    if (built >= kGroupsBeforeProgress) {
        ReportProgress(text, text.size);
    }
    return change;
}

void LayoutCache::DropSuperseded(const TextRecord& text, const LineCursor& cursor) {
    const auto isAhead = [&](const LineGroup& group) {
        const LineCursor& start = group.Start();
        return start.area > cursor.area ||
               (start.area == cursor.area && (start.offset >= cursor.offset || !IsEndlessArea(text, start.area)));
    };
    const auto first = mGroups.begin() + static_cast<std::ptrdiff_t>(mSettled);
    mGroups.erase(first, std::find_if(first, mGroups.end(), isAhead));
}

bool LayoutCache::BuildBlockLines(TextRecord& text, const LineCursor& cursor) {
    const auto old = mGroups.begin() + static_cast<std::ptrdiff_t>(mSettled);
    const auto good = std::find_if(old, mGroups.end(), [&](const LineGroup& group) {
        return !group.IsStale() && group.Start().offset > cursor.offset;
    });
    LineGroup group(text, cursor, good == mGroups.end() ? -1 : good->Start().offset);

    const bool replaces = old != mGroups.end() && old->Start().area == cursor.area &&
                          (!IsEndlessArea(text, cursor.area) || old->Start().offset < group.Next().offset);
    if (!replaces) {
        mGroups.insert(old, std::move(group));
        return true;
    }
    const bool moved = group.EndsText() != old->EndsText() ||
                       (!group.EndsText() && (old + 1 == mGroups.end() || old[1].Start() != group.Next()));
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
    const HeightRates rates = MeasureRates(flow, mGroups);
    LineCursor next = mSettled > 0 ? mGroups[mSettled - 1].Next() : LineCursor{0, SkipNarrowAreas(text, 0)};
    // How far the lines of the groups gone through have to move to follow those before them.
    double moved = 0;
    for (std::size_t index = mSettled; index < mGroups.size(); ++index) {
        const LineGroup& group = mGroups[index];
        // A group whose text the ones before it have passed holds nothing more. A stale one's lines are of text that
        // has changed since, but their height is the best guess at what its text takes now.
        if (group.Next().offset <= next.offset) {
            continue;
        }
        // A group that starts elsewhere than the one before it ended moves by a distance of its own: it follows the
        // characters between the two, or takes back those that both hold.
        if (group.Start() != next) {
            const Offset start = group.Start().offset;
            const double between =
                EstimateHeight(text, rates, {std::min(start, next.offset), std::max(start, next.offset)});
            moved += flow.Top(next) + (start < next.offset ? -between : between) - flow.Top(group.Start());
        }
        if (group.EndsText()) {
            return group.Bottom() + moved;
        }
        next = group.Next();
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

void LayoutCache::MarkStale(std::size_t index) {
    mGroups[index].MarkStale();
    mSettled = std::min(mSettled, index);
}

void LayoutCache::NoteEdit(Offset offset, Offset delta) {
    NoteLinesMayChange();
    mLatestEdit = offset;
    InvalidateTextMeasures({offset, offset + std::max(-delta, 0)}, delta);
    mChangedSinceComplete += std::abs(delta);
    const OffsetRange touched{offset, offset + std::max(-delta, 0)};
    // A deletion can give the rest of its paragraph another format, however many groups that reaches into.
    bool inTouchedParagraph = false;
    for (std::size_t index = 0; index < mGroups.size(); ++index) {
        LineGroup& group = mGroups[index];
        const bool affected = group.DependsOn(touched) || (inTouchedParagraph && !group.StartsParagraph());
        inTouchedParagraph = affected && delta < 0;
        if (affected) {
            MarkStale(index);
        }
        if (const Offset start = group.Start().offset; start > offset) {
            group.Shift(std::max(delta, offset - start));
            mSettled = std::min(mSettled, index);
        }
    }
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
    for (std::size_t index = 0; index < mGroups.size(); ++index) {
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
        MarkStale(index);
    }
    mChangedSinceComplete += counted;
}

void LayoutCache::Clear() {
    if (!mBusy) {
        NoteLinesMayChange();
        mMeasures.clear();
        mGroups.clear();
        mSettled = 0;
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
