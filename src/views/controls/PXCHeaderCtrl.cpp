#include "views/controls/PXCHeaderCtrl.h"

#include <QTreeView>

PXCHeaderCtrl::PXCHeaderCtrl(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}

void PXCHeaderCtrl::AttachTo(QTreeView& list) {
    const QHeaderView* former = list.header();
    setStretchLastSection(former->stretchLastSection());
    setSectionsClickable(former->sectionsClickable());
    setSectionsMovable(former->sectionsMovable());
    setDefaultAlignment(former->defaultAlignment());
    list.setHeader(this);
}

int PXCHeaderCtrl::GetDisplayPosition(int column) const {
    if (count() == 0 || column < 0 || column >= count())
        return -1;
    return visualIndex(column);
}

void PXCHeaderCtrl::SetSortArrow(int column, bool ascending) {
    // The header keeps one arrow, so setting it on one column takes it from every other.
    setSortIndicatorShown(true);
    setSortIndicator(column, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
}
