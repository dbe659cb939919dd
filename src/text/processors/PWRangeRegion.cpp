#include "text/processors/PWRangeRegion.h"

#include <algorithm>

PWRangeRegion::PWRangeRegion(std::vector<Range> ranges) {
    mRanges = std::move(ranges);
    PWRangeRegion::Normalize();
}

PWRangeRegion PWRangeRegion::Intersect(const Range& range) const {
    Settle();
    std::vector<Range> parts;
    for (const Range& held : mRanges)
        parts.emplace_back(std::max(held.start, range.start), std::min(held.end, range.end));
    return PWRangeRegion(std::move(parts));
}

void PWRangeRegion::Subtract(const Range& range) {
    if (range.IsEmpty())
        return;
    Settle();
    std::vector<Range> parts;
    for (const Range& held : mRanges) {
        parts.emplace_back(held.start, std::min(held.end, range.start));
        parts.emplace_back(std::max(held.start, range.end), held.end);
    }
    mRanges = std::move(parts);
    Normalize();
}

void PWRangeRegion::Normalize() {
    PWSmartRanges::Normalize();
    std::vector<Range> merged;
    for (const Range& range : mRanges) {
        if (!merged.empty() && range.start <= merged.back().end)
            merged.back().end = std::max(merged.back().end, range.end);
        else
            merged.push_back(range);
    }
    mRanges = std::move(merged);
    NoteLengths();
}

bool PWRangeRegion::AreInOrder(const Range& a, const Range& b) const {
    return a.end < b.start;
}
