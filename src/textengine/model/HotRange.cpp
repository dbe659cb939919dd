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

} // namespace textengine
