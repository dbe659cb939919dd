#pragma once

#include <span>
#include <utility>

#include "textengine/layout/Line.h"

namespace textengine {

/// Where a line is to be built.
struct LinePlace {
    Offset begin = 0;
    /// The line ends here at the latest.
    Offset limit = 0;
    int area = 0;
    int top = 0;
    /// The edges of the area, which the paragraph's indents count from.
    int left = 0;
    int right = 0;
};

/// Builds the line that starts at the place: broken, as high as its styles, spaced and aligned, and flowing round the
/// exclusion area, which may push it down. It takes at least one character if any is left.
[[nodiscard]] Line BuildLine(TextRecord& text, const LinePlace& place);

/// A height or a spacing out of a record, which may come from a damaged file, within what layout can add up.
[[nodiscard]] int LimitLength(int length);

/// The leftmost left and the rightmost right of some records of a line; 0 and 0 for none.
[[nodiscard]] std::pair<double, double> LineExtent(std::span<const LineRecord> records);
/// Whether none of the records takes room: a line of such text has no height.
[[nodiscard]] bool AllTextHidden(std::span<const LineRecord> records);
/// Whether any of the records runs from right to left.
[[nodiscard]] bool LineHasRightToLeft(std::span<const LineRecord> records);
/// Sets the left and right of the line's rectangle from its records.
void RecomputeLineExtent(Line& line);

} // namespace textengine
