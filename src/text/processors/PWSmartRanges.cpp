#include "text/processors/PWSmartRanges.h"

#include "core/streams/PWIStream.h"
#include "core/streams/PWOStream.h"

#include <algorithm>

namespace {

using Range = PWSmartRanges::Range;

/// The order in which the ranges are held.
bool Before(const Range& a, const Range& b) {
    return a.start != b.start ? a.start < b.start : a.end > b.end;
}

} // namespace

std::vector<PWSmartRanges::Range>::iterator PWSmartRanges::FirstStartingAt(int offset) {
    return std::ranges::lower_bound(mRanges, offset, {}, &Range::start);
}

std::vector<PWSmartRanges::Range>::const_iterator PWSmartRanges::FirstStartingAt(int offset) const {
    return std::ranges::lower_bound(mRanges, offset, {}, &Range::start);
}

int PWSmartRanges::ReachBack(int offset) const {
    // No range reaches back further than the longest is long; a text is far shorter than the numbers allow.
    return offset - mLongest;
}

bool PWSmartRanges::Contains(const Range& range) const {
    for (auto held = FirstStartingAt(range.start); held != mRanges.end() && held->start == range.start; ++held) {
        if (held->end == range.end)
            return true;
    }
    return false;
}

bool PWSmartRanges::Intersects(const Range& range) const {
    // Only a range that starts less than the longest before this one can reach into it.
    const auto first = FirstStartingAt(ReachBack(range.start) + 1);
    const auto last = FirstStartingAt(range.end);
    return first < last && std::any_of(first, last, [&](const Range& held) {
               return held.start < range.end && range.start < held.end;
           });
}

void PWSmartRanges::Insert(const Range& range) {
    if (Contains(range))
        return;
    // After any that it equals in the order, as a stable sort would place it.
    const auto place = std::ranges::upper_bound(mRanges, range, Before);
    const std::ptrdiff_t index = place - mRanges.begin();
    mRanges.insert(place, range);
    KeepOrder(index, index + 1);
}

void PWSmartRanges::InsertText(int offset, int length) {
    // The ranges that end before the offset stay as they are, and those that start after it all move by the same
    // amount, which keeps their order: only those between need looking at one by one.
    const auto first = FirstStartingAt(ReachBack(offset));
    const auto after = std::ranges::upper_bound(first, mRanges.end(), offset, {}, &Range::start);
    for (Range& range : std::ranges::subrange(first, after)) {
        if (range.end >= offset && !mKeepsPositions)
            range.end += length;
    }
    for (Range& range : std::ranges::subrange(after, mRanges.end())) {
        range.start += length;
        range.end += length;
    }
    KeepOrder(first - mRanges.begin(), after - mRanges.begin());
}

void PWSmartRanges::RemoveText(int from, int to) {
    const int removed = to - from;
    const auto map = [&](int offset) { return offset <= from ? offset : std::max(from, offset - removed); };
    // As for an insertion: the ranges that end by `from` stay, and those that start after `to` all move back by as much.
    const auto first = FirstStartingAt(ReachBack(from));
    const auto after = std::ranges::upper_bound(first, mRanges.end(), to, {}, &Range::start);
    for (Range& range : std::ranges::subrange(first, after)) {
        const bool straddles = range.start <= from || (range.start <= to && range.end >= to);
        if (!(straddles && mKeepsPositions))
            range = Range(map(range.start), map(range.end));
    }
    for (Range& range : std::ranges::subrange(after, mRanges.end()))
        range = Range(range.start - removed, range.end - removed);
    KeepOrder(first - mRanges.begin(), after - mRanges.begin());
}

void PWSmartRanges::KeepOrder(std::ptrdiff_t first, std::ptrdiff_t after) {
    // Only the pairs of neighbours with one of these ranges in them can have come out of order.
    const auto size = static_cast<std::ptrdiff_t>(mRanges.size());
    for (std::ptrdiff_t index = first; index < after; ++index) {
        mLongest = std::max(mLongest, mRanges[index].end - mRanges[index].start);
        if (mRanges[index].IsEmpty()) {
            Normalize();
            return;
        }
    }
    for (std::ptrdiff_t index = std::max<std::ptrdiff_t>(first, 1); index <= std::min(after, size - 1); ++index) {
        if (!AreInOrder(mRanges[index - 1], mRanges[index])) {
            Normalize();
            return;
        }
    }
}

bool PWSmartRanges::AreInOrder(const Range& a, const Range& b) const {
    return !Before(b, a);
}

void PWSmartRanges::Normalize() {
    std::erase_if(mRanges, [](const Range& range) { return range.IsEmpty(); });
    if (!std::ranges::is_sorted(mRanges, Before))
        std::ranges::stable_sort(mRanges, Before);
    NoteLengths();
}

void PWSmartRanges::NoteLengths() {
    mLongest = 0;
    for (const Range& range : mRanges)
        mLongest = std::max(mLongest, range.GetLength());
}

void PWSmartRanges::Read(PWIStream& stream) {
    stream >> mKeepsPositions;
    mRanges.assign(stream.ReadCount(2 * sizeof(std::int32_t)), Range());
    for (Range& range : mRanges)
        stream >> range;
    Normalize();
}

void PWSmartRanges::Write(PWOStream& stream) const {
    stream << mKeepsPositions;
    stream.WriteCount(mRanges.size());
    for (const Range& range : mRanges)
        stream << range;
}
