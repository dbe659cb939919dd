#pragma once

#include "core/geometry/PWGenericRect.h"
#include "core/geometry/PWRegion.h"

#include <vector>

/// The outline of a stretch of laid-out text: one rectangle for each line, top to bottom.
class PWShape {
public:
    /// While rows are joined, as they are at first, the previous rectangle is stretched down to this one.
    void AddRect(const PWGenericRect<int>& rect);
    void Clear();

    [[nodiscard]] const std::vector<PWGenericRect<int>>& GetRects() const { return mRects; }
    [[nodiscard]] PWGenericRect<int> GetBounds() const;
    [[nodiscard]] PWRegion GetRegion() const;

private:
    std::vector<PWGenericRect<int>> mRects;
    bool mJoinRows = true;
};
