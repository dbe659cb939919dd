#include "text/processors/PWSmartRanges.h"

#include "core/streams/PWIStream.h"
#include "core/streams/PWOStream.h"

#include <algorithm>
#include <ranges>

namespace {

using Range = PWSmartRanges::Range;

/// The order in which the ranges are held.
bool Before(const Range& a, const Range& b) {
    return a.start != b.start ? a.start < b.start : a.end > b.end;
}

} // namespace

void PWSmartRanges::Settle() const {
    if (mMove != 0) {
        for (Range& range : std::ranges::subrange(mRanges.begin() + static_cast<std::ptrdiff_t>(mMovedFrom), mRanges.end())) {
            range.start += mMove;
            range.end += mMove;
        }
    }
    mMovedFrom = mRanges.size();
    mMove = 0;
}

PWSmartRanges::Range PWSmartRanges::At(std::size_t index) const {
    Range range = mRanges[index];
    if (index >= mMovedFrom) {
        range.start += mMove;
        range.end += mMove;
    }
    return range;
}

std::size_t PWSmartRanges::FirstStartingAt(int offset, bool after) const {
    // The ranges stay in order under the pending move, so a search of them as they stand is a binary one.
    const auto indexes = std::views::iota(std::size_t{0}, mRanges.size());
    return *std::ranges::partition_point(indexes, [&](std::size_t index) {
        const int start = At(index).start;
        return after ? start <= offset : start < offset;
    });
}

int PWSmartRanges::ReachBack(int offset) const {
    // No range reaches back further than the longest is long; a text is far shorter than the numbers allow.
    return offset - mLongest;
}

void PWSmartRanges::MoveMovedFrom(std::size_t index) {
    if (mMove == 0) {
        mMovedFrom = index;
        return;
    }
    // Those now held with the move made are given it, and those now held without it lose it.
    const int move = index > mMovedFrom ? mMove : -mMove;
    for (std::size_t at = std::min(index, mMovedFrom); at < std::max(index, mMovedFrom); ++at) {
        mRanges[at].start += move;
        mRanges[at].end += move;
    }
    mMovedFrom = index;
}

bool PWSmartRanges::Contains(const Range& range) const {
    for (std::size_t index = FirstStartingAt(range.start); index < mRanges.size(); ++index) {
        const Range held = At(index);
        if (held.start != range.start)
            break;
        if (held.end == range.end)
            return true;
    }
    return false;
}

bool PWSmartRanges::Intersects(const Range& range) const {
    // Only a range that starts less than the longest before this one can reach into it.
    const std::size_t last = FirstStartingAt(range.end);
    for (std::size_t index = FirstStartingAt(ReachBack(range.start) + 1); index < last; ++index) {
        const Range held = At(index);
        if (held.start < range.end && range.start < held.end)
            return true;
    }
    return false;
}

void PWSmartRanges::Insert(const Range& range) {
    if (Contains(range))
        return;
    Settle();
    // After any that it equals in the order, as a stable sort would place it.
    const auto place = std::ranges::upper_bound(mRanges, range, Before);
    const auto index = static_cast<std::size_t>(place - mRanges.begin());
    mRanges.insert(place, range);
    mMovedFrom = mRanges.size();
    KeepOrder(index, index + 1);
}

void PWSmartRanges::InsertText(int offset, int length) {
    // The ranges that end before the offset stay as they are, and those that start after it all move by the same
    // amount, which keeps their order and is left pending: only those between need looking at one by one.
    const std::size_t first = FirstStartingAt(ReachBack(offset));
    const std::size_t after = FirstStartingAt(offset, true);
    MoveMovedFrom(after);
    for (std::size_t index = first; index < after; ++index) {
        if (mRanges[index].end >= offset && !mKeepsPositions)
            mRanges[index].end += length;
    }
    mMove += length;
    KeepOrder(first, after);
}

void PWSmartRanges::RemoveText(int from, int to) {
    const int removed = to - from;
    const auto map = [&](int offset) { return offset <= from ? offset : std::max(from, offset - removed); };
    // As for an insertion: the ranges that end by `from` stay, and those that start after `to` all move back by as much.
    const std::size_t first = FirstStartingAt(ReachBack(from));
    const std::size_t after = FirstStartingAt(to, true);
    MoveMovedFrom(after);
    for (std::size_t index = first; index < after; ++index) {
        Range& range = mRanges[index];
        const bool straddles = range.start <= from || (range.start <= to && range.end >= to);
        if (!(straddles && mKeepsPositions))
            range = Range(map(range.start), map(range.end));
    }
    mMove -= removed;
    KeepOrder(first, after);
}

void PWSmartRanges::KeepOrder(std::size_t first, std::size_t after) {
    for (std::size_t index = first; index < after; ++index) {
        mLongest = std::max(mLongest, mRanges[index].end - mRanges[index].start);
        if (mRanges[index].IsEmpty()) {
            Normalize();
            return;
        }
    }
    // Only the pairs of neighbours with one of these ranges in them can have come out of order.
    for (std::size_t index = std::max<std::size_t>(first, 1); index <= after && index < mRanges.size(); ++index) {
        if (!AreInOrder(At(index - 1), At(index))) {
            Normalize();
            return;
        }
    }
}

bool PWSmartRanges::AreInOrder(const Range& a, const Range& b) const {
    return !Before(b, a);
}

void PWSmartRanges::Normalize() {
    Settle();
    std::erase_if(mRanges, [](const Range& range) { return range.IsEmpty(); });
    if (!std::ranges::is_sorted(mRanges, Before))
        std::ranges::stable_sort(mRanges, Before);
    mMovedFrom = mRanges.size();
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
    mMove = 0;
    for (Range& range : mRanges)
        stream >> range;
    Normalize();
}

void PWSmartRanges::Write(PWOStream& stream) const {
    Settle();
    stream << mKeepsPositions;
    stream.WriteCount(mRanges.size());
    for (const Range& range : mRanges)
        stream << range;
}
