#include "reports/PWCellSelector.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

TEST(CellSelectorTest, KeepsTheAnchorFirstThroughRangesAndExtensions) {
    PWCellSelector cells;
    EXPECT_EQ(cells.GetFirst(), -1);
    cells.ExtendTo(4);
    cells.ExtendTo(2);
    EXPECT_THAT(cells.GetIndices(), ElementsAre(4, 3, 2));
    EXPECT_EQ(cells.GetFirst(), 4);
    EXPECT_EQ(cells.GetLast(), 2);
    cells.ExtendTo(6);
    EXPECT_THAT(cells.GetIndices(), ElementsAre(4, 5, 6));
    cells.SelectRange(5, 3, 5);
    EXPECT_TRUE(cells.IsEmpty());
}

TEST(CellSelectorTest, HoldsEachIndexOnce) {
    PWCellSelector cells;
    cells.Add(3);
    cells.Add(1);
    cells.Add(3);
    EXPECT_THAT(cells.GetIndices(), ElementsAre(3, 1));
    cells.Remove(3);
    EXPECT_TRUE(cells.Contains(1));
    EXPECT_FALSE(cells.Contains(3));
    cells.SelectOnly(7);
    EXPECT_THAT(cells.GetIndices(), ElementsAre(7));
}

} // namespace
