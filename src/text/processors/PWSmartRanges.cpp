#include "text/processors/PWSmartRanges.h"

#include "core/streams/PWIStream.h"
#include "core/streams/PWOStream.h"

#include <algorithm>

bool PWSmartRanges::Contains(const Range& range) const {
    return std::ranges::any_of(mRanges,
                               [&](const Range& held) { return held.start == range.start && held.end == range.end; });
}

bool PWSmartRanges::Intersects(const Range& range) const {
    return std::ranges::any_of(mRanges,
                               [&](const Range& held) { return held.start < range.end && range.start < held.end; });
}

void PWSmartRanges::Insert(const Range& range) {
    if (Contains(range))
        return;
    mRanges.push_back(range);
    Normalize();
}

void PWSmartRanges::InsertText(int offset, int length) {
    for (Range& range : mRanges) {
        const bool follows = range.start > offset;
        if (follows)
            range.start += length;
        if (follows || (range.end >= offset && !mKeepsPositions))
            range.end += length;
    }
    Normalize();
}

void PWSmartRanges::RemoveText(int from, int to) {
    const auto map = [&](int offset) { return offset <= from ? offset : std::max(from, offset - (to - from)); };
    for (Range& range : mRanges) {
        const bool straddles = range.start <= from || (range.start <= to && range.end >= to);
        if (!(straddles && mKeepsPositions))
            range = Range(map(range.start), map(range.end));
    }
    Normalize();
}

void PWSmartRanges::Normalize() {
    std::erase_if(mRanges, [](const Range& range) { return range.IsEmpty(); });
    const auto before = [](const Range& a, const Range& b) {
        return a.start != b.start ? a.start < b.start : a.end > b.end;
    };
    if (!std::ranges::is_sorted(mRanges, before))
        std::ranges::stable_sort(mRanges, before);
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
