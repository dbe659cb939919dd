#include "textengine/layout/LayoutCache.h"

#include "core/PWScopedHandler.h"
#include "textengine/TextRecord.h"
#include "textengine/geometry/Geometry.h"
#include "textengine/layout/Layout.h"
#include "textengine/layout/Pages.h"
#include "textengine/layout/ParagraphMeasures.h"

#include <algorithm>
#include <atomic>

namespace textengine {
namespace {

/// Fewer changed characters than this seldom move the end of the text by more than a page.
constexpr std::int64_t kMostChangesForEstimate = 1024;
/// Paragraphs whose measures are kept: more than a page holds.
constexpr std::size_t kKeptMeasures = 96;
/// A pass reports its progress once it has built this many groups.
constexpr int kGroupsBeforeProgress = 4;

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
        mSizeWhenComplete = text.size;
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

bool LayoutCache::EstimateBoundsFromLastEnd(TextRecord& text) const {
    if (!PagesRepeat(text) || IsComplete() || !HasReachedEnd() || mSizeWhenComplete <= 0) {
        return false;
    }
    UpdateBounds(text);
    // The last group is the one that ended the text when it was last laid out whole; it stands where it stood then.
    Rect& bounds = text.docBounds;
    const std::int64_t height = mGroups.back().Bottom() - bounds.top;
    const std::int64_t stretched = height * text.size / mSizeWhenComplete;
    const std::int64_t reached = mSettled > 0 ? mGroups[mSettled - 1].Reach() : bounds.top;
    bounds.bottom = static_cast<int>(std::clamp<std::int64_t>(bounds.top + stretched, reached, kUnbounded));
    return true;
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
    // A layout that reaches further than the kept paragraphs starts afresh with the paragraph it is at.
    if (mMeasures.size() >= kKeptMeasures) {
        mMeasures.clear();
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
