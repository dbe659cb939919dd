#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "textengine/Types.h"

namespace textengine {

struct HotRange;

enum class HotRangeVerb : std::int16_t { Click = 0, DoubleClick = 1, MouseUp = 2, Removed = 3 };
enum class HotRangeState : std::uint8_t { Normal = 0, Clicked = 1, Visited = 2 };
enum class HotRangeKind : std::uint8_t { Source, Target };

/// Gets a copy of the range, so it is free to change the text.
using HotRangeProc = std::function<void(TextRecord&, const HotRange&, HotRangeVerb)>;
/// A character sheet for each `HotRangeState`.
using HotRangeStyles = std::array<SheetId, 3>;

/// A named range that reacts to clicks, such as a web link.
struct HotRange {
    OffsetRange range;
    std::u16string name;
    HotRangeProc procedure;
    SheetId currentStyle = 0; ///< merged into the style of the range's text
    HotRangeStyles stateStyles{};
};

/// In ascending order.
using HotRangeList = std::vector<HotRange>;

/// The first range that ends beyond the offset, or the list's size.
[[nodiscard]] std::size_t FindHotRange(const HotRangeList& list, Offset offset);
/// The range that holds the offset, if one does.
[[nodiscard]] const HotRange* HotRangeAt(const HotRangeList& list, Offset offset);
/// The ranges with text that lie wholly in the given one.
[[nodiscard]] HotRangeList GetHotRangesWithin(const HotRangeList& list, OffsetRange range);

} // namespace textengine
