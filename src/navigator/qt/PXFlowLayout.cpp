#include "navigator/qt/PXFlowLayout.h"

#include <QWidget>

#include <algorithm>

PXFlowLayout::PXFlowLayout(QWidget* parent, int spacing) : QLayout(parent) {
    setContentsMargins(0, 0, 0, 0);
    setSpacing(spacing);
}

PXFlowLayout::~PXFlowLayout() {
    for (QLayoutItem* item : mItems)
        delete item;
}

void PXFlowLayout::addItem(QLayoutItem* item) {
    mItems.push_back(item);
}

QLayoutItem* PXFlowLayout::itemAt(int index) const {
    return index >= 0 && index < count() ? mItems[static_cast<std::size_t>(index)] : nullptr;
}

QLayoutItem* PXFlowLayout::takeAt(int index) {
    if (index < 0 || index >= count())
        return nullptr;
    QLayoutItem* item = mItems[static_cast<std::size_t>(index)];
    mItems.erase(mItems.begin() + index);
    return item;
}

QSize PXFlowLayout::minimumSize() const {
    QSize size;
    for (const QLayoutItem* item : mItems)
        if (!item->isEmpty())
            size = size.expandedTo(item->minimumSize());
    const QMargins margins = contentsMargins();
    return size + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

void PXFlowLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    Arrange(rect, true);
}

int PXFlowLayout::Arrange(const QRect& rect, bool place) const {
    const QRect area = rect.marginsRemoved(contentsMargins());
    int x = area.x();
    int y = area.y();
    int rowHeight = 0;
    // Each row is placed once it is known how tall its tallest item is, so that the items stand centred in it.
    struct Placed {
        QLayoutItem* item;
        QPoint at;
        QSize size;
    };
    std::vector<Placed> row;
    const auto finishRow = [&] {
        if (place)
            for (auto& [item, at, size] : row)
                item->setGeometry(QRect(QPoint(at.x(), at.y() + (rowHeight - size.height()) / 2), size));
        row.clear();
    };
    for (QLayoutItem* item : mItems) {
        if (item->isEmpty())
            continue;
        // An item wider than a whole row takes the row, down to its least width.
        QSize size = item->sizeHint();
        size.setWidth(std::max(std::min(size.width(), area.width()), item->minimumSize().width()));
        if (!row.empty() && x + size.width() > area.right() + 1) {
            finishRow();
            x = area.x();
            y += rowHeight + spacing();
            rowHeight = 0;
        }
        row.push_back({item, QPoint(x, y), size});
        x += size.width() + spacing();
        rowHeight = std::max(rowHeight, size.height());
    }
    finishRow();
    const QMargins margins = contentsMargins();
    return y + rowHeight - rect.y() + margins.bottom();
}
