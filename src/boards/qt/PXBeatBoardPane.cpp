#include "boards/qt/PXBeatBoardPane.h"

#include "boards/board/PWDisplayBoard.h"
#include "boards/qt/PXBoardView.h"

#include <QApplication>
#include <cmath>

void PXBeatBoardPane::SetFocus() {
    mView.setFocus();
}

bool PXBeatBoardPane::HasFocus() const {
    const QWidget* focused = QApplication::focusWidget();
    return focused && (focused == &mView || mView.isAncestorOf(focused));
}

int PXBeatBoardPane::GetZoomPercent() const {
    const auto board = mView.GetBoard();
    return board ? static_cast<int>(std::lround(board->GetZoom())) : kDefaultZoom;
}

void PXBeatBoardPane::SetZoomPercent(int percent) {
    if (const auto board = mView.GetBoard())
        board->SetZoom(percent);
}
