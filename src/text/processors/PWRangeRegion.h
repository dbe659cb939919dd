#pragma once

#include "text/processors/PWSmartRanges.h"

/// A part of a text, as sorted ranges that neither overlap nor touch.
class PWRangeRegion : public PWSmartRanges {
public:
    PWRangeRegion() = default;
    explicit PWRangeRegion(std::vector<Range> ranges);

    /// The part of the region that lies inside the range.
    [[nodiscard]] PWRangeRegion Intersect(const Range& range) const;
    /// Takes the range out of the region; nothing moves.
    void Subtract(const Range& range);

protected:
    void Normalize() override;
    [[nodiscard]] bool AreInOrder(const Range& a, const Range& b) const override;
};
