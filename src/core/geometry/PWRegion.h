#pragma once

#include "core/geometry/PWGenericRect.h"

#include <vector>

/// The smallest rectangle that covers them all; all zero when there are none.
[[nodiscard]] PWGenericRect<int> GetBoundsOf(const std::vector<PWGenericRect<int>>& rects);

/// A closed outline, and the rule that says which points it encloses.
struct PWPolygon {
    enum class FillMode { Alternate = 1, Winding = 2 };

    std::vector<PWGenericPoint<int>> points;
    FillMode fillMode = FillMode::Alternate;
};

/// An area of the plane, built either from rectangles or from polygons.
/// The first operation fixes which; later ones with an argument of the other kind change nothing.
class PWRegion {
public:
    enum class Kind { None, Rectangles, Polygons };

    PWRegion() = default;
    explicit PWRegion(const PWGenericRect<int>& rect);

    void Union(const PWGenericRect<int>& rect);
    void Union(const PWPolygon& polygon);
    void Union(const PWRegion& other);
    void Intersect(const PWRegion& other);
    void Subtract(const PWGenericRect<int>& rect);
    void Subtract(const PWRegion& other);

    [[nodiscard]] bool ContainsPoint(const PWGenericPoint<int>& point) const;
    /// All zero for a region without area.
    [[nodiscard]] PWGenericRect<int> GetBounds() const;
    /// A region of polygons never counts as empty.
    [[nodiscard]] bool IsEmpty() const { return mKind != Kind::Polygons && mRects.empty(); }
    [[nodiscard]] Kind GetKind() const { return mKind; }
    /// The area as rectangles that are not empty and do not overlap, in no particular order.
    [[nodiscard]] const std::vector<PWGenericRect<int>>& GetRects() const { return mRects; }

private:
    /// Takes on the kind if none is fixed yet, and tells whether the region is of that kind.
    bool Adopt(Kind kind);
    void Remove(const PWGenericRect<int>& hole);

    std::vector<PWGenericRect<int>> mRects;
    Kind mKind = Kind::None;
};
