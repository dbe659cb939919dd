#include "core/geometry/PWShape.h"

void PWShape::AddRect(const PWGenericRect<int>& rect) {
    if (mJoinRows && !mRects.empty())
        mRects.back().SetBottom(rect.y);
    mRects.push_back(rect);
}

void PWShape::Clear() {
    mRects.clear();
}

PWGenericRect<int> PWShape::GetBounds() const {
    return GetBoundsOf(mRects);
}

PWRegion PWShape::GetRegion() const {
    PWRegion region;
    for (const auto& rect : mRects)
        region.Union(rect);
    return region;
}
