#include "boards/board/PWDisplayBoard.h"
#include "boards/items/PWItem.h"
#include "boards/qt/PXBoardView.h"
#include "boards/qt/PXItemBox.h"
#include "boards/undo/PWItemTextUndo.h"
#include "panes/windows/PWDisplayMgr.h"
#include "panes/windows/PWSplitView.h"
#include "script/PWScript.h"
#include "script/lists/PWListItem.h"
#include "script/text/PWSPText.h"

#include <QApplication>

void PXBoardView::ShowFocusBox(const PWUUID& id) {
    const auto board = GetBoard();
    const auto listItem = board ? board->GetListItem(id) : nullptr;
    const auto item = board ? board->GetItem(id) : nullptr;
    // A read-only board's cards are read, never edited.
    if (!listItem || !item || !item->IsShownOnBoard() || !board->LiveBoxesPaintThemselves() || IsReadOnly()) {
        ReleaseFocusBox(true);
        return;
    }
    if (mFocusBox && mFocusBox->GetListItemId() == id) {
        PlaceFocusBox();
        return;
    }
    ReleaseFocusBox(true);
    mFocusBox = new PXItemBox(id, listItem, item, this, viewport());
    mFocusBox->SetUp(BoardToWindowRect(item->GetBounds()), board);
    // Ctrl+Enter adds a beat even from inside a field, which never sees the key.
    for (QWidget* field : mFocusBox->findChildren<QWidget*>())
        field->installEventFilter(this);
    InvalidateItem(id);
}

void PXBoardView::ReleaseFocusBox(bool force) {
    if (!mFocusBox || (!force && mFocusBox->IsEditing()))
        return;
    PXItemBox* box = std::exchange(mFocusBox, nullptr);
    const PWUUID id = box->GetListItemId();
    const bool hadFocus = box->isAncestorOf(QApplication::focusWidget());
    // The box's fields write what they hold as they lose the focus, while the box can still reach the board.
    if (hadFocus)
        setFocus(Qt::OtherFocusReason);
    delete box;
    RefreshItem(id);
}

void PXBoardView::PlaceFocusBox() {
    const auto board = GetBoard();
    const auto item = mFocusBox && board ? board->GetItem(mFocusBox->GetListItemId()) : nullptr;
    if (!item) {
        ReleaseFocusBox(true);
        return;
    }
    const PWGenericRect<int> rect = BoardToWindowRect(item->GetBounds());
    if (mFocusBox->geometry() != QRect(rect.x, rect.y, rect.width, rect.height) ||
        mFocusBox->GetZoom() != GetViewScale())
        mFocusBox->SetUp(rect, board);
}

void PXBoardView::EditFieldAt(const QPoint& point) {
    const auto board = GetBoard();
    if (!board || !mFocusBox)
        return;
    const auto listItem = board->HitTest(WindowToBoardPoint({point.x(), point.y()}));
    if (!listItem || listItem->GetUUID() != mFocusBox->GetListItemId())
        return;
    const auto item = board->GetItem(listItem->GetUUID());
    if (!item || !item->IsEditable())
        return;
    if (!mFocusBox->IsEditing()) {
        const PWGenericPoint<int> local = WindowToBoardPoint({point.x(), point.y()}) - item->GetBounds().GetTopLeft();
        const PWAttributeControlSpec* spec = item->FindControlSpecAt(local);
        if (!spec || !spec->IsEditable())
            return;
        mFocusBox->SetEditControlId(spec->controlId);
        if (!item->IsSelected())
            board->SelectOnly(listItem);
    }
    if (mFocusBox && mFocusBox->IsEditing())
        mFocusBox->FocusEditControl(mFocusBox->mapFrom(viewport(), point));
}

void PXBoardView::RedrawBoardRect(const PWGenericRect<int>& rect) {
    const PWGenericRect<int> window = BoardToWindowRect(rect);
    viewport()->repaint(window.x, window.y, window.width, window.height);
}

void PXBoardView::RecordViewChange(const PWUUID& listItemId, const std::string& key, PWScript* script) {
    if (!script || !script->GetText())
        return;
    const PWDisplayMgr* displays = PWDisplayMgr::GetInstance();
    const PWSplitView* split = displays ? displays->GetActiveSplitView() : nullptr;
    RecordItemTextUndo({split ? split->GetState() : PWSplitViewState(), GetBoard(), listItemId, key},
                       *script->GetText());
}
