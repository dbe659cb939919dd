#include "textengine/geometry/Geometry.h"

#include "tests/textengine/support/LayoutTest.h"
#include "textengine/geometry/Shape.h"

#include <random>

namespace textengine {
namespace {

TEST(GeometryTest, ScalesByARatioAndItsInverse) {
    EXPECT_EQ(ScaleLength(ScaleWord(2, 1), 10, 30), 50);
    EXPECT_EQ(ScaleLength(-ScaleWord(2, 1), 10, 50), 30);
    EXPECT_EQ(ScaleLength(ScaleWord(150, 100), 0, 800'000), 1'200'000);
    EXPECT_EQ(ScaleLength(ScaleWord(5, 0), 0, 7), 7);
    EXPECT_EQ(RoundFixed(0x18000), 2 * kFixedOne);
    EXPECT_EQ(FixedDivide(1, 0), -1);
}

TEST(GeometryTest, RectanglesThatOnlyTouchDoNotOverlap) {
    EXPECT_FALSE(SectRect({0, 0, 10, 10}, {0, 10, 10, 20}));
    EXPECT_EQ(LineSect({0, 0, 10, 10}, {5, 10, 15, 20}), (Rect{5, 10, 10, 10}));
}

TEST(ShapeTest, MergesWhatMakesARectangleAndTellsHowAreasLie) {
    Shape shape({0, 0, 10, 10});
    AddRectToShape(shape, {10, 0, 20, 10});
    AddRectToShape(shape, {5, 0, 15, 10});
    EXPECT_EQ(shape, Shape(Rect{0, 0, 20, 10}));
    EXPECT_EQ(ShapeKind(Shape(std::vector<Rect>{{0, 0, 10, 10}, {10, 0, 20, 10}})).ToBits(), 0x11);
    EXPECT_EQ(ShapeKind(Shape(std::vector<Rect>{{0, 0, 10, 10}, {0, 10, 10, 20}})).ToBits(), 0x15);
    EXPECT_EQ(ShapeToRegion(shape, {100, 20'000}, {}, 2), Shape());
    EXPECT_EQ(ShapeToRegion(shape, {100, 0}, {}, 2), Shape(Rect{102, 2, 118, 8}));
}

TEST(ShapeTest, ARectangleIsFittedDownColumnsThatFollowEachOther) {
    // Two stacked areas, the lower one narrower, then one that starts further down.
    const Shape columns(std::vector<Rect>{{0, 0, 100, 200}, {100, 20, 150, 180}, {200, 0, 300, 200}});
    struct Case {
        Rect rect;
        int minimumWidth;
        bool fits;
        Rect fitted;
        int lastIndex;
    };
    const Case cases[] = {
        {{10, 50, 40, 60}, 16, true, {10, 0, 40, 200}, 1},      // within the first
        {{90, 50, 130, 60}, 16, true, {90, 20, 130, 180}, 2},   // carried on, narrowed
        {{90, 50, 170, 60}, 16, false, {90, 20, 170, 180}, 2},  // the gap below stops it
        {{90, 50, 130, 60}, 170, false, {90, 20, 130, 180}, 2}, // too narrow once narrowed
    };
    for (const Case& test : cases) {
        int index = 1;
        Rect rect = OffsetRect(test.rect, Point{1000, 5});
        EXPECT_EQ(FitRectAcross(columns, rect, test.minimumWidth, index, {1000, 5}), test.fits) << test.rect.top;
        EXPECT_EQ(rect, OffsetRect(test.fitted, Point{1000, 5}));
        EXPECT_EQ(index, test.lastIndex);
    }
    int outside = 4;
    Rect rect{0, 0, 10, 10};
    EXPECT_FALSE(FitRectAcross(columns, rect, 0, outside));

    EXPECT_EQ(FindIntersectingRect(columns, {150, 180, 160, 190}), 0);
    EXPECT_EQ(FindContainingRect(columns, {120, 180, 160, 190}), 2) << "touching at a side counts as lines";
    EXPECT_EQ(FindContainingRect(columns, {150, 0, 200, 10}), 0);
}

TEST(ShapeTest, SetOperationsAgreeWithThePointsTheyCover) {
    constexpr int kSide = 16;
    std::mt19937 random(7);
    const auto randomRect = [&] {
        const auto [top, bottom] = std::minmax({int(random() % kSide), int(random() % kSide)});
        const auto [left, right] = std::minmax({int(random() % kSide), int(random() % kSide)});
        return Rect{top, left, bottom, right};
    };
    for (int round = 0; round < 50; ++round) {
        const Rect parts[] = {randomRect(), randomRect(), randomRect()};
        Shape united;
        for (const Rect& part : parts) {
            AddRectToShape(united, part);
        }
        const Shape other(randomRect());
        const Shape rest = SubtractShape(other, united);
        const Shape common = IntersectShapes(other, united);
        for (int index = 0; index < kSide * kSide; ++index) {
            const Point point{index / kSide, index % kSide};
            const auto holds = [&](const Rect& rect) { return PointInRect(point, rect); };
            const bool inside = std::ranges::any_of(parts, holds);
            ASSERT_EQ(std::ranges::count_if(united.Rects(), holds), inside);
            ASSERT_EQ(PointInShape(rest, point) != 0, inside && !holds(other.Bounds()));
            ASSERT_EQ(PointInShape(common, point) != 0, inside && holds(other.Bounds()));
        }
    }
}

} // namespace
} // namespace textengine
