#include "text/processors/PWRangeRegion.h"

#include <gtest/gtest.h>

namespace {

using Ranges = std::vector<PWGenericRange<int>>;

TEST(RangeRegionTest, FollowsDeletions) {
    const struct {
        int from, to;
        Ranges expected;
    } cases[] = {
        {70, 80, {{10, 20}, {30, 40}, {50, 60}}},
        {0, 5, {{5, 15}, {25, 35}, {45, 55}}},
        {12, 15, {{10, 17}, {27, 37}, {47, 57}}},
        {15, 25, {{10, 15}, {20, 30}, {40, 50}}},
        {25, 45, {{10, 20}, {30, 40}}}, // A range inside the deletion goes with it.
        {15, 55, {{10, 20}}},
    };
    for (const auto& [from, to, expected] : cases) {
        PWRangeRegion region({{10, 20}, {30, 40}, {50, 60}});
        region.RemoveText(from, to);
        EXPECT_EQ(region.GetRanges(), expected) << from << ".." << to;
    }
}

TEST(RangeRegionTest, MergesGrowsAndSplits) {
    PWRangeRegion region({{30, 40}, {10, 20}, {5, 5}});
    region.Insert({20, 25});
    region.InsertText(25, 2);
    EXPECT_EQ(region.GetRanges(), (Ranges{{10, 27}, {32, 42}}));
    region.Subtract({12, 14});
    EXPECT_EQ(region.Intersect({0, 35}).GetRanges(), (Ranges{{10, 12}, {14, 27}, {32, 35}}));
}

} // namespace
