#include "dialogs/reports/PXCastListTable.h"

#include "platform/qt/PXConversions.h"

#include <QDropEvent>
#include <QIcon>
#include <QKeyEvent>

PXCastListTable::PXCastListTable(MoveHandler onMove) : mOnMove(std::move(onMove)) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragDropMode(QAbstractItemView::InternalMove);
    setDefaultDropAction(Qt::MoveAction);
    setAccessibleName("Characters");
}

void PXCastListTable::ShowList(const PWCastList& list) {
    const int current = currentRow();
    clear();
    for (const PWCastMember& member : list) {
        auto* item = new QListWidgetItem(ToQString(member.GetName()), this);
        item->setIcon(QIcon::fromTheme(member.IsSpeaking() ? "user-identity" : "user-offline"));
        item->setToolTip(member.IsSpeaking() ? "Speaks" : "Does not speak");
    }
    setCurrentRow(current);
}

void PXCastListTable::keyPressEvent(QKeyEvent* event) {
    const int row = currentRow();
    if (event->modifiers() == Qt::ControlModifier && row >= 0 && isEnabled()) {
        // A member is put in front of the one at the target, so moving down skips one.
        if (event->key() == Qt::Key_Up && row > 0)
            return mOnMove(row, row - 1);
        if (event->key() == Qt::Key_Down && row + 1 < count())
            return mOnMove(row, row + 2);
    }
    QListWidget::keyPressEvent(event);
}

void PXCastListTable::dropEvent(QDropEvent* event) {
    const int from = currentRow();
    const QModelIndex target = indexAt(event->position().toPoint());
    int to = target.isValid() ? target.row() : count();
    if (target.isValid() && dropIndicatorPosition() == QAbstractItemView::BelowItem)
        ++to;
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
    if (from >= 0)
        mOnMove(from, to);
}
