#include "text/processors/PWTextProcessor.h"

#include "core/PWScopedHandler.h"
#include "core/ranges/RangeSpecs.h"
#include "text/PWTextInterface.h"
#include "text/processors/PWTextProcessorList.h"

#include <algorithm>

namespace {

using Range = PWTextProcessor::Range;

/// How far an edit dirties the text on either side of it.
constexpr int kEditReach = 2;
/// Every edit moves all of the dirty ranges, so more than these are joined into one.
constexpr std::size_t kMaxDirtyRanges = 32;

Range Clip(const Range& range, const Range& limits) {
    return {std::max(range.start, limits.start), std::min(range.end, limits.end)};
}

} // namespace

PWTextProcessor::PWTextProcessor(PWTextInterface* text, bool listed) : mText(text) {
    if (listed)
        PWTextProcessorList::GetInstance().Register(*this);
}

PWTextProcessor::~PWTextProcessor() {
    PWTextProcessorList::GetInstance().Remove(*this);
}

void PWTextProcessor::SetText(PWTextInterface* text) {
    mText = text;
    mPending.Clear();
    mPriority.Clear();
}

void PWTextProcessor::SetInvoker(std::unique_ptr<PWPeriodicActionInvoker> invoker) {
    mInvoker = std::move(invoker);
}

void PWTextProcessor::PerformAction() {
    ProcessStep(GetStepBudget());
}

bool PWTextProcessor::WantsIdleTime() const {
    return HasDirtyRanges() && HasWorkWithin(mVisibleOnly ? GetVisibleRange() : kNoRange);
}

bool PWTextProcessor::HasDirtyRanges() const {
    return IsEnabled() && (!mPriority.IsEmpty() || !mPending.IsEmpty());
}

bool PWTextProcessor::HasWorkWithin(const Range& visible) const {
    const Range workable = GetWorkableRange(visible);
    return !workable.IsEmpty() && (mPriority.Intersects(workable) || mPending.Intersects(workable));
}

void PWTextProcessor::AddRange(const Range& range, bool priority) {
    if (mProcessing)
        return;
    PWRangeRegion& region = priority ? mPriority : mPending;
    region.Insert(range);
    if (const std::vector<Range>& ranges = region.GetRanges(); ranges.size() > kMaxDirtyRanges)
        region.Insert({ranges.front().start, ranges.back().end});
}

void PWTextProcessor::TextEdited(int offset, int delta) {
    if (delta > 0) {
        mPending.InsertText(offset, delta);
        mPriority.InsertText(offset, delta);
    } else {
        DeleteRange({offset, offset - delta});
    }
    if (mText)
        AddRange(Clip(GetAffectedRange({offset, offset + std::max(delta, 0)}), GetWholeRange()), true);
}

void PWTextProcessor::DeleteRange(const Range& range) {
    mPending.RemoveText(range.start, range.end);
    mPriority.RemoveText(range.start, range.end);
}

Range PWTextProcessor::GetAffectedRange(const Range& range) const {
    const auto paragraphAt = [&](int offset) { return mText->ResolveRange(PWParagraphRangeSpec(PWRangeSpec(offset))); };
    return Clip({range.start - kEditReach, range.end + kEditReach},
                {paragraphAt(range.start).start, paragraphAt(range.end).end});
}

void PWTextProcessor::ProcessStep(int budget) {
    if (!IsEnabled() || mProcessing || GetActiveRegion().IsEmpty())
        return;
    const PWScopedHandler busy([this] { mProcessing = true; }, [this] { mProcessing = false; });
    PWRangeRegion& active = mPriority.IsEmpty() ? mPending : mPriority;

    // Each piece leaves the region before it is processed, and the next is looked for afterwards, because the
    // processing may edit the text and so move the rest.
    std::vector<Range> requeue;
    int processed = 0;
    while (processed < budget) {
        const PWRangeRegion workable = active.Intersect(GetWorkableRange());
        if (workable.IsEmpty())
            break;
        Range piece = *workable.begin();
        piece.end = piece.start + std::min(piece.GetLength(), budget - processed);
        active.Subtract(piece);
        ProcessRange(piece, requeue);
        processed += piece.GetLength();
    }
    for (const Range& range : requeue)
        active.Insert(range);

    if (processed == 0) {
        for (const Range& range : mPriority)
            mPending.Insert(range);
        mPriority.Clear();
    }
    RedrawIfVisible();
}

Range PWTextProcessor::GetWorkableRange() const {
    return GetWorkableRange(mVisibleOnly ? GetVisibleRange() : kNoRange);
}

Range PWTextProcessor::GetWorkableRange(const Range& visible) const {
    return mVisibleOnly ? Clip(visible, GetWholeRange()) : GetWholeRange();
}

void PWTextProcessor::MarkChanged(const Range& range) {
    mRedrawRange = mRedrawRange.IsEmpty() ? range : mRedrawRange.Union(range);
}

void PWTextProcessor::RedrawIfVisible() {
    if (!mRedrawRange.IsNull() && mRedrawRange.Intersects(GetVisibleRange()))
        mText->Redraw();
    mRedrawRange = kNoRange;
}

Range PWTextProcessor::GetWholeRange() const {
    return mText ? mText->ResolveRange(PWDocumentRangeSpec()) : kNoRange;
}

Range PWTextProcessor::GetVisibleRange() const {
    return mText ? mText->ResolveRange(PWVisibleRangeSpec()) : kNoRange;
}

Range PWTextProcessor::GetSelection() const {
    return mText ? mText->ResolveRange(PWSelectionRangeSpec()) : kNoRange;
}
