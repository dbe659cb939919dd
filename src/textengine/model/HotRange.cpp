#include "textengine/model/HotRange.h"

#include <algorithm>

namespace textengine {

std::size_t FindHotRange(const HotRangeList& list, Offset offset) {
    return std::ranges::find_if(list, [&](const HotRange& hot) { return hot.range.end > offset; }) - list.begin();
}

const HotRange* HotRangeAt(const HotRangeList& list, Offset offset) {
    const std::size_t index = FindHotRange(list, offset);
    return index < list.size() && list[index].range.Contains(offset) ? &list[index] : nullptr;
}

HotRangeList GetHotRangesWithin(const HotRangeList& list, OffsetRange range) {
    HotRangeList within;
    std::ranges::copy_if(list, std::back_inserter(within), [&](const HotRange& hot) {
        return !hot.range.IsEmpty() && hot.range.begin >= range.begin && hot.range.end <= range.end;
    });
    return within;
}

} // namespace textengine
