#include "productivity/PWPeerWordCount.h"

#include "core/ranges/PWRangeSpec.h"
#include "core/ranges/RangeSpecs.h"
#include "productivity/PWProductivityMgr.h"
#include "script/PWScriptUtils.h"
#include "text/PWStyledText.h"

#include <algorithm>
#include <iterator>
#include <optional>

PWPeerWordCount::PWPeerWordCount(PWProductivityMgr* statistics, const PWStyledText& text, Extent extent)
    : mStatistics(statistics && statistics->FollowsWordsOf(text) ? statistics : nullptr), mText(text),
      mWhole(extent == Extent::WholeText) {
    if (mStatistics && mWhole)
        mWordsBefore = PWScriptUtils::CountWords(mText);
}

PWPeerWordCount::~PWPeerWordCount() {
    if (!mStatistics || !mChanged)
        return;
    std::optional<int> words;
    if (mWhole) {
        words = PWScriptUtils::CountWords(mText) - mWordsBefore;
    } else if (!mEscaped) {
        int after = 0;
        for (const Stretch& stretch : mCounted)
            after += Count(stretch.start, stretch.end);
        words = after - mWordsBefore;
    }
    mStatistics->AddOthersWords(mText, words);
}

void PWPeerWordCount::Reach(PWGenericRange<int> range) {
    if (!mStatistics || mWhole || mEscaped)
        return;
    const int length = mText.GetTextLength();
    const int from = std::clamp(std::min(range.start, range.end), 0, length);
    const int to = std::clamp(std::max(range.start, range.end), 0, length);
    const auto paragraphAt = [&](int offset) { return mText.ResolveRange(PWParagraphRangeSpec(PWRangeSpec(offset))); };
    Stretch reached{paragraphAt(from).start, std::max(paragraphAt(to).end, to)};
    if (reached.start > 0)
        reached.start = paragraphAt(reached.start - 1).start;
    if (reached.end < length)
        reached.end = paragraphAt(reached.end).end;

    // Only what no stretch holds yet is counted; it is unchanged as yet, or the edit would have left the stretches.
    // The new stretch swallows those that it overlaps or touches.
    const auto first = std::ranges::find_if(mCounted, [&](const Stretch& s) { return s.end >= reached.start; });
    auto last = first;
    int uncounted = reached.start;
    for (; last != mCounted.end() && last->start <= reached.end; ++last) {
        mWordsBefore += Count(uncounted, last->start);
        uncounted = std::max(uncounted, last->end);
    }
    mWordsBefore += Count(uncounted, reached.end);
    if (first != last) {
        reached.start = std::min(reached.start, first->start);
        reached.end = std::max(reached.end, std::prev(last)->end);
    }
    mCounted.insert(mCounted.erase(first, last), reached);
}

void PWPeerWordCount::TextChanged(int offset, int delta) {
    if (!mStatistics || delta == 0)
        return;
    mChanged = true;
    if (mWhole || mEscaped)
        return;
    // A change may reach a stretch's last paragraph mark only where the text ends there: taking it out would join
    // the paragraph after, which was not counted, and what comes after it is that paragraph's.
    const int lengthBefore = mText.GetTextLength() - delta;
    const int last = delta < 0 ? offset - delta : offset;
    const auto within = std::ranges::find_if(mCounted, [&](const Stretch& s) {
        return s.start <= offset && (last < s.end || (s.end == lengthBefore && last == s.end));
    });
    if (within == mCounted.end()) {
        mEscaped = true;
        return;
    }
    within->end += delta;
    for (auto after = std::next(within); after != mCounted.end(); ++after) {
        after->start += delta;
        after->end += delta;
    }
}

int PWPeerWordCount::Count(int start, int end) const {
    end = std::min(end, mText.GetTextLength());
    return start < end ? PWScriptUtils::CountWords(mText, PWRangeSpec(start, end)) : 0;
}
