#include "boards/board/PWDisplayBoard.h"
#include "boards/qt/PXBoardView.h"
#include "boards/qt/PXOverlayWindow.h"

void PXBoardView::FollowDragOutside(const QPoint& globalPoint, const std::list<PWUUID>& ids, QWidget* target) {
    QWidget* host = window();
    // The overlay lets the mouse through, so the window found is the one that the cards are over.
    QWidget* under = host ? host->childAt(host->mapFromGlobal(globalPoint)) : nullptr;
    if (!under || ids.empty()) {
        HideDragOverlay();
        return;
    }
    if (!mOverlayWindow)
        mOverlayWindow = new PXOverlayWindow(*host);
    // One policy for as long as the pointer stays over the same board view, whichever of its parts it crosses.
    const QWidget* key = target ? target : under;
    mOverlayWindow->SetDelegate(key,
                                [this, key] { return std::make_unique<PXOverlayWindowDelegateCascade>(key, *this); });
    mOverlayWindow->Follow(globalPoint, ids);
}

PXOverlayWindow* PXBoardView::GetDragOverlay() const {
    return mOverlayWindow.data();
}

void PXBoardView::HideDragOverlay() {
    if (mOverlayWindow)
        mOverlayWindow->hide();
}

void PXBoardView::LeaveDragHover() {
    PXBoardView* left = mDragHoverView.data();
    mDragHoverView.clear();
    const auto board = left ? left->GetBoard() : nullptr;
    if (!board)
        return;
    board->EndDragHover();
    left->viewport()->update();
}

void PXBoardView::EndDragOverlay() {
    delete mOverlayWindow.data();
}
