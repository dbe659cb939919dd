#include "views/controls/PXCHeaderCtrl.h"

#include <QStandardItemModel>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {

TEST(ListHeader, FindsWhereAColumnIsShownAndKeepsOneSortArrow) {
    QTreeView list;
    auto* header = new PXCHeaderCtrl(&list);
    header->AttachTo(list);
    EXPECT_EQ(list.header(), header);
    EXPECT_EQ(header->GetDisplayPosition(0), -1);

    QStandardItemModel model(1, 3);
    list.setModel(&model);
    header->moveSection(2, 0);
    EXPECT_EQ(header->GetDisplayPosition(2), 0);
    EXPECT_EQ(header->GetDisplayPosition(0), 1);
    EXPECT_EQ(header->GetDisplayPosition(3), -1);

    header->SetSortArrow(0, true);
    header->SetSortArrow(2, false);
    EXPECT_TRUE(header->isSortIndicatorShown());
    EXPECT_EQ(header->sortIndicatorSection(), 2);
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);
}

} // namespace
