#pragma once

#include <QListWidget>

class PXTypewisePage;

/// A list whose rows are put in another order by dragging them. A dragged row lands before the row it is dropped
/// on, or at the end below the last. While the button is held the page does not follow the selection, and when it is
/// let go the page is told.
class PXItemDragList : public QListWidget {
public:
    PXItemDragList();

    /// The page is told when the button is let go and when a row has moved.
    void SetOwner(PXTypewisePage* owner) { mOwner = owner; }
    [[nodiscard]] bool IsDragging() const { return mDragging; }
    /// Moves the selected row to where it was dropped, a point of the viewport.
    void Dropped(const QPoint& at);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void BeginDrag();
    void CancelDrag();
    void EndDrag();

    bool mDragging = false;
    bool mDropped = false;
    PXTypewisePage* mOwner = nullptr;
};
