#pragma once

#include "text/TextTypes.h"

#include <algorithm>

/// The smallest range that covers both, of which the first may be no range.
[[nodiscard]] constexpr PWRange CoverRanges(const PWRange& known, const PWRange& added) {
    return known.IsNull() ? added : known.Union(added);
}

/// Where a range that holds earlier edits lies after another, widened to hold that one too.
[[nodiscard]] constexpr PWRange CoverEdit(PWRange known, int offset, int delta) {
    if (!known.IsNull() && known.end > offset)
        known.end = std::max(known.end + delta, offset);
    return CoverRanges(known, {offset, offset + std::max(delta, 0)});
}
