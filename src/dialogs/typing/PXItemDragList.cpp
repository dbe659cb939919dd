#include "dialogs/typing/PXItemDragList.h"

#include "dialogs/typing/PXTypewisePage.h"

#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QSignalBlocker>
#include <utility>

PXItemDragList::PXItemDragList() {
    setSelectionMode(SingleSelection);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(InternalMove);
}

void PXItemDragList::mousePressEvent(QMouseEvent* event) {
    mDragging = true;
    QListWidget::mousePressEvent(event);
}

void PXItemDragList::mouseReleaseEvent(QMouseEvent* event) {
    QListWidget::mouseReleaseEvent(event);
    EndDrag();
}

void PXItemDragList::BeginDrag() {
    mDragging = true;
    mDropped = false;
}

void PXItemDragList::CancelDrag() {
    EndDrag();
}

void PXItemDragList::EndDrag() {
    if (!std::exchange(mDragging, false))
        return;
    if (mOwner)
        mOwner->OnSelChange();
}

// Qt's own drag would remove the rows it moved once more when the drop reports a move, so the list runs its own.
void PXItemDragList::startDrag(Qt::DropActions /*supportedActions*/) {
    const QModelIndexList held = selectedIndexes();
    if (held.isEmpty())
        return;
    BeginDrag();
    auto* drag = new QDrag(this);
    drag->setMimeData(model()->mimeData(held));
    drag->exec(Qt::MoveAction);
    if (!mDropped)
        CancelDrag();
}

void PXItemDragList::dragEnterEvent(QDragEnterEvent* event) {
    if (event->source() == this)
        event->acceptProposedAction();
    else
        event->ignore();
}

void PXItemDragList::dragMoveEvent(QDragMoveEvent* event) {
    QListWidget::dragMoveEvent(event);
    if (event->source() == this)
        event->acceptProposedAction();
    else
        event->ignore();
}

void PXItemDragList::dropEvent(QDropEvent* event) {
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
    mDropped = true;
    Dropped(event->position().toPoint());
}

void PXItemDragList::Dropped(const QPoint& at) {
    mDragging = false;
    const int from = currentRow();
    const QListWidgetItem* target = itemAt(at);
    int to = target ? row(target) : count();
    if (from < 0 || to == from || to == from + 1) {
        if (mOwner)
            mOwner->OnSelChange();
        return;
    }
    if (from < to)
        --to;
    {
        const QSignalBlocker quiet(this);
        insertItem(to, takeItem(from));
        setCurrentRow(to);
    }
    if (mOwner)
        mOwner->OnRowMoved();
}
