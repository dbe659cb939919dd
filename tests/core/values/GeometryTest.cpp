#include "core/geometry/PWShape.h"

#include <gtest/gtest.h>

using Rect = PWGenericRect<int>;

namespace {

int AreaOf(const PWRegion& region) {
    int area = 0;
    for (const Rect& rect : region.GetRects())
        area += rect.width * rect.height;
    return area;
}

} // namespace

TEST(Geometry, RectanglesExcludeTheirFarEdges) {
    auto rect = Rect::FromSize(10, 10, -4, 6);
    rect.NormalizeRect();
    EXPECT_EQ(rect, Rect(6, 10, 10, 16));
    EXPECT_FALSE(rect.Intersects(Rect(10, 10, 20, 16)));
    EXPECT_FALSE(rect.Contains(rect.GetBottomRight()));
    EXPECT_EQ(rect.Intersect(Rect(8, 0, 30, 12)), Rect(8, 10, 10, 12));
    EXPECT_EQ(rect.Intersect(Rect(50, 50, 60, 60)), kZeroRect);
}

TEST(Geometry, RegionsCountEveryPointOnce) {
    PWRegion region(Rect(0, 0, 10, 10));
    region.Union(Rect(5, 5, 15, 15));
    EXPECT_EQ(AreaOf(region), 175);
    region.Subtract(Rect(2, 2, 4, 4));
    EXPECT_EQ(AreaOf(region), 171);
    EXPECT_FALSE(region.ContainsPoint({3, 3}));
    EXPECT_TRUE(region.ContainsPoint({4, 3}));
    region.Intersect(PWRegion(Rect(8, 0, 20, 7)));
    EXPECT_EQ(region.GetBounds(), Rect(8, 0, 15, 7));
    EXPECT_EQ(AreaOf(region), 24);
    region.Subtract(region);
    EXPECT_TRUE(region.IsEmpty());
}

TEST(Geometry, PolygonsFollowTheirFillModeAndDoNotMixWithRectangles) {
    PWPolygon twiceAround{{{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0}, {4, 0}, {4, 4}, {0, 4}}};
    PWRegion region;
    region.Union(twiceAround);
    region.Union(Rect(0, 0, 9, 9));
    EXPECT_EQ(AreaOf(region), 0);
    EXPECT_FALSE(region.IsEmpty());
    twiceAround.fillMode = PWPolygon::FillMode::Winding;
    region.Union(twiceAround);
    EXPECT_EQ(AreaOf(region), 16);
}

TEST(Geometry, AShapeClosesTheGapsBetweenItsRows) {
    PWShape shape;
    shape.AddRect(Rect::FromSize(0, 0, 100, 12));
    shape.AddRect(Rect::FromSize(0, 14, 50, 12));
    EXPECT_EQ(shape.GetBounds(), Rect(0, 0, 100, 26));
    EXPECT_EQ(AreaOf(shape.GetRegion()), 100 * 14 + 50 * 12);
}
