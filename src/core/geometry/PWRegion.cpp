#include "core/geometry/PWRegion.h"

#include <algorithm>
#include <cmath>

namespace {

using Rect = PWGenericRect<int>;

/// Where an edge crosses a row of pixels, and whether it runs down (+1) or up (-1).
struct Crossing {
    int x;
    int direction;
};

std::vector<Crossing> FindCrossings(const PWPolygon& polygon, int y) {
    std::vector<Crossing> crossings;
    PWGenericPoint<int> from = polygon.points.back();
    for (const auto& to : polygon.points) {
        if ((from.y <= y) != (to.y <= y)) {
            const double x = from.x + static_cast<double>(y - from.y) * (to.x - from.x) / (to.y - from.y);
            crossings.push_back({static_cast<int>(std::ceil(x)), from.y < to.y ? 1 : -1});
        }
        from = to;
    }
    std::ranges::sort(crossings, {}, &Crossing::x);
    return crossings;
}

/// The polygon's area as rectangles one pixel high.
std::vector<Rect> Rasterize(const PWPolygon& polygon) {
    std::vector<Rect> rects;
    if (polygon.points.empty())
        return rects;
    const auto [top, bottom] = std::ranges::minmax(polygon.points, {}, &PWGenericPoint<int>::y);
    for (int y = top.y; y < bottom.y; ++y) {
        int winding = 0;
        int left = 0;
        for (const Crossing& crossing : FindCrossings(polygon, y)) {
            const bool inside = polygon.fillMode == PWPolygon::FillMode::Winding ? winding != 0 : winding % 2 != 0;
            if (inside && crossing.x > left)
                rects.emplace_back(left, y, crossing.x, y + 1);
            left = crossing.x;
            winding += crossing.direction;
        }
    }
    return rects;
}

} // namespace

Rect GetBoundsOf(const std::vector<Rect>& rects) {
    Rect bounds;
    for (const Rect& rect : rects)
        bounds = bounds.Union(rect);
    return bounds;
}

PWRegion::PWRegion(const Rect& rect) : mKind(Kind::Rectangles) {
    Rect area = rect;
    area.NormalizeRect();
    if (!area.IsEmpty())
        mRects.push_back(area);
}

void PWRegion::Union(const Rect& rect) {
    Union(PWRegion(rect));
}

void PWRegion::Union(const PWPolygon& polygon) {
    PWRegion area;
    area.mKind = Kind::Polygons;
    area.mRects = Rasterize(polygon);
    Union(area);
}

void PWRegion::Union(const PWRegion& other) {
    if (&other == this || !Adopt(other.mKind))
        return;
    Subtract(other);
    mRects.insert(mRects.end(), other.mRects.begin(), other.mRects.end());
}

void PWRegion::Intersect(const PWRegion& other) {
    if (!Adopt(other.mKind))
        return;
    std::vector<Rect> common;
    for (const Rect& ours : mRects) {
        for (const Rect& theirs : other.mRects) {
            if (ours.Intersects(theirs))
                common.push_back(ours.Intersect(theirs));
        }
    }
    mRects = std::move(common);
}

void PWRegion::Subtract(const Rect& rect) {
    Subtract(PWRegion(rect));
}

void PWRegion::Subtract(const PWRegion& other) {
    if (&other == this) {
        mRects.clear();
    } else if (Adopt(other.mKind)) {
        for (const Rect& hole : other.mRects)
            Remove(hole);
    }
}

bool PWRegion::ContainsPoint(const PWGenericPoint<int>& point) const {
    return std::ranges::any_of(mRects, [&](const Rect& rect) { return rect.Contains(point); });
}

Rect PWRegion::GetBounds() const {
    return GetBoundsOf(mRects);
}

bool PWRegion::Adopt(Kind kind) {
    if (mKind == Kind::None)
        mKind = kind;
    return mKind == kind;
}

void PWRegion::Remove(const Rect& hole) {
    const auto cut = std::ranges::partition(mRects, [&](const Rect& rect) { return !rect.Intersects(hole); });
    const std::vector<Rect> pierced(cut.begin(), cut.end());
    mRects.erase(cut.begin(), cut.end());
    for (const Rect& rect : pierced) {
        const Rect gap = rect.Intersect(hole);
        const Rect above(rect.x, rect.y, rect.GetRight(), gap.y);
        const Rect below(rect.x, gap.GetBottom(), rect.GetRight(), rect.GetBottom());
        const Rect left(rect.x, gap.y, gap.x, gap.GetBottom());
        const Rect right(gap.GetRight(), gap.y, rect.GetRight(), gap.GetBottom());
        for (const Rect& piece : {above, below, left, right}) {
            if (!piece.IsEmpty())
                mRects.push_back(piece);
        }
    }
}
