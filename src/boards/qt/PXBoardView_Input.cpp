#include "boards/board/PWDisplayBoard.h"
#include "boards/items/PWItem.h"
#include "boards/qt/PXBoardView.h"
#include "boards/qt/PXBoardViewAccessible.h"
#include "boards/qt/PXBoardViewAutoScroll.h"
#include "boards/qt/PXDisplayBoardDelegate.h"
#include "boards/qt/PXItemBox.h"
#include "boards/qt/PXItemBoxPopoverController.h"
#include "boards/qt/PXOverlayWindow.h"
#include "core/PWCoreUtils.h"
#include "core/attributes/PWAttributeKey.h"
#include "core/input/PWKeyEvent.h"
#include "core/messaging/PWNotificationCenter.h"
#include "core/messaging/messages/PWUpdateBoardMessage.h"
#include "core/scheduling/PWClock.h"
#include "platform/analytics/PWAnalytics.h"
#include "script/PWScript.h"
#include "script/lists/PWListItem.h"
#include "script/text/PWSPText.h"
#include "text/undo/PWUndoMgr.h"
#include "views/text/PXExitFocusModeCommand.h"

#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>
#include <tuple>
#include <utility>
#include <vector>

namespace {

constexpr int kDoubleClick = 2;
constexpr int kPress = 1;
constexpr int kMove = 0;
/// How far inside the focused card a menu opened from the keyboard appears, in pixels.
constexpr int kKeyboardMenuInset = 5;

/// The cursor that tells which edge a press would drag.
Qt::CursorShape CursorFor(int flags) {
    const bool left = flags & 4, right = flags & 8, top = flags & 0x10, bottom = flags & 0x20;
    if ((left && top) || (right && bottom))
        return Qt::SizeFDiagCursor;
    if ((right && top) || (left && bottom))
        return Qt::SizeBDiagCursor;
    if (left || right)
        return Qt::SizeHorCursor;
    if (top || bottom)
        return Qt::SizeVerCursor;
    if (flags & 2)
        return Qt::SizeAllCursor;
    if (flags & 0x40)
        return Qt::IBeamCursor;
    return Qt::ArrowCursor;
}

/// The board's hover code for an item's hit flags: 4, with the bits of the edges under the pointer.
int HoverCodeFor(int flags) {
    int code = 4;
    if (flags & 4)
        code |= 8;
    else if (flags & 8)
        code |= 0x20;
    if (flags & 0x10)
        code |= 0x10;
    else if (flags & 0x20)
        code |= 0x40;
    return code;
}

} // namespace

PWMouseEvent PXBoardView::MakeMouseEvent(const QPointF& windowPoint, int clickKind, MouseButton button) const {
    const Qt::KeyboardModifiers keys = QApplication::keyboardModifiers();
    return PWMouseEvent(keys & Qt::ControlModifier, keys & Qt::AltModifier, keys & Qt::ShiftModifier, PWClock::Now(),
                        clickKind, PointerToBoardPoint(windowPoint), button);
}

void PXBoardView::StartMouseAction() {
    const auto board = GetBoard();
    const PWUndoMgr* undo = board ? board->GetUndoMgr() : nullptr;
    mMouseAction = MouseAction{undo ? undo->GetUndoCount() : 0, true};
    // Escape ends the action wherever the focus is, without anyone polling the keyboard.
    qApp->installEventFilter(this);
}

void PXBoardView::EndMouseAction() {
    qApp->removeEventFilter(this);
    EndDragOverlay();
    // Dropped there or not, the cards are over no other board any more.
    LeaveDragHover();
    mMouseAction.reset();
    mAutoScrollStarter.reset();
}

void PXBoardView::CancelMouseAction() {
    const auto board = GetBoard();
    if (!board || !mMouseAction)
        return;
    const int before = mMouseAction->undoCount;
    const BoardMouseMode mode = board->GetMouseMode();
    SetDragDelta(std::nullopt);
    // Before the resize's operation goes out, so that the other writers hear of the old size, not the new one.
    if (mode == BoardMouseMode::Resize)
        board->PutBackResizedItem();
    board->SetMouseMode(BoardMouseMode::None);
    board->OnMouseUp(MakeMouseEvent(mLastMousePoint, mMouseClickKind));
    // A resize changes the card as the pointer goes; what it did is the last undo step.
    if (mode == BoardMouseMode::Resize) {
        if (PWUndoMgr* undo = board->GetUndoMgr(); undo && undo->GetUndoCount() > before)
            undo->Undo();
    }
    EndMouseAction();
    UpdateLasso();
    viewport()->update();
}

void PXBoardView::SetDragDelta(std::optional<PWGenericPoint<int>> delta) {
    const auto board = GetBoard();
    if (delta == mDragDelta || !board)
        return;
    // Only where the picture was and where it now is are painted again.
    for (const std::optional<PWGenericPoint<int>>& shift : {mDragDelta, delta}) {
        if (!shift)
            continue;
        for (const PWUUID& id : board->GetSelectedItems(false)) {
            if (const auto item = board->GetItem(id)) {
                PWGenericRect<int> frame = item->GetBounds();
                frame.x += shift->x;
                frame.y += shift->y;
                InvalidateBoardRect(frame);
            }
        }
    }
    mDragDelta = delta;
}

void PXBoardView::DropDraggedItems(const PWGenericPoint<int>& to) {
    const auto board = GetBoard();
    if (!board)
        return;
    const PWGenericPoint<int> from = board->GetMouseDownPoint();
    const PWGenericPoint<int> delta = to - from;
    const std::deque<PWUUID> selected = board->GetSelectedItems(true);
    if (const auto first = selected.empty() ? nullptr : board->GetItem(selected.front())) {
        if (first->GetType() == kItemTypeStructurePoint)
            PWAnalytics::TrackEvent("SMMoveSP", {});
        else if (first->GetType() == kItemTypeBeat)
            PWAnalytics::TrackEvent("DragBeattoOE", {});
    }
    if (selected.empty() || (delta.x == 0 && delta.y == 0))
        return;
    // One card that would leave the board keeps them all where they are.
    for (const PWUUID& id : selected) {
        if (!board->MoveStaysInBounds(id, delta))
            return;
    }
    const std::list<PWUUID> ids(selected.begin(), selected.end());
    board->SnapDragPoint(ids, from, to);
    if (ids.size() > 1)
        board->ItemsRearranged(ids);
}

void PXBoardView::mousePressEvent(QMouseEvent* event) {
    const QPointF point = event->position();
    setFocus(Qt::MouseFocusReason);
    const auto board = GetCurrentBoard();
    if (!board)
        return;
    // A click on a read-only board only chooses the card to read, as the keys do; it selects, moves and opens none.
    if (IsReadOnly()) {
        const auto card = board->HitTest(PointerToBoardPoint(point));
        ChooseReadCard(card ? card->GetUUID() : PWUUID());
        return;
    }
    if (event->button() == Qt::RightButton) {
        HidePreviewPopover();
        // The ground beside a board smaller than the view is no part of it and has no menu.
        if (!board->GetBounds().Contains(PointerToBoardPoint(point)))
            return;
        try {
            board->OnSecondaryMouseDown(MakeMouseEvent(point, kPress, MouseButton::Right), 0);
        } catch (...) {
            mDelegate->HandleException(*board, std::current_exception());
        }
        viewport()->update();
        return;
    }
    if (event->button() == Qt::LeftButton)
        Press(point);
}

void PXBoardView::Press(const QPointF& point) {
    const auto board = GetCurrentBoard();
    if (!board)
        return;
    mMouseClickKind = kPress;
    mLastMousePoint = point;
    HitTestCursor(point);
    try {
        board->OnMouseDown(MakeMouseEvent(point, kPress));
    } catch (...) {
        mDelegate->HandleException(*board, std::current_exception());
    }
    StartMouseAction();
    UpdateLasso();
}

void PXBoardView::ItemBoxMouseDown(const QPoint& point, Qt::KeyboardModifiers /*modifiers*/) {
    Press(point);
}

void PXBoardView::ItemBoxMouseUp(const QPoint& point, Qt::KeyboardModifiers /*modifiers*/) {
    Release(point, Qt::LeftButton);
}

void PXBoardView::ItemBoxDoubleClick(const QPoint& point, Qt::KeyboardModifiers /*modifiers*/) {
    DoubleClick(point);
}

void PXBoardView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && !IsReadOnly())
        DoubleClick(event->position());
}

void PXBoardView::DoubleClick(const QPointF& point) {
    const auto board = GetCurrentBoard();
    if (!board)
        return;
    const PWGenericPoint<int> at = PointerToBoardPoint(point);
    if (!board->GetBounds().Contains(at))
        return;
    mMouseClickKind = kDoubleClick;
    const PWMouseEvent click = MakeMouseEvent(point, kDoubleClick);
    try {
        board->OnMouseDown(click);
        board->OnMouseUp(click);
    } catch (...) {
        mDelegate->HandleException(*board, std::current_exception());
    }
    // A card that the double click left editing, a new beat's title among them, takes the typing at once.
    if (mFocusBox && mFocusBox->IsEditing())
        mFocusBox->FocusEditControl();
    viewport()->update();
}

void PXBoardView::mouseMoveEvent(QMouseEvent* event) {
    const QPointF exact = event->position();
    const QPoint point = exact.toPoint();
    if (exact == mLastMousePoint)
        return;
    mLastMousePoint = exact;
    const auto board = GetBoard();
    if (!board || IsReadOnly())
        return;
    if (!(event->buttons() & Qt::LeftButton) || !board->IsMouseDown()) {
        HitTestCursor(exact);
        if (!board->IsMouseDown())
            UpdateHoverPopover(point, false);
        return;
    }
    HidePreviewPopover();
    const bool inside = viewport()->rect().contains(point);
    if (!inside && board->GetMouseMode() == BoardMouseMode::Move && board->CanDragItemsOut()) {
        SetDragDelta(std::nullopt);
        TrackDragOutside(point);
        return;
    }
    HideDragOverlay();
    LeaveDragHover();
    try {
        const PWMouseEvent moved = MakeMouseEvent(exact, kMove);
        board->OnMouseDragged(moved, GetVisibleBoardRect());
        if (board->GetMouseMode() == BoardMouseMode::Move)
            SetDragDelta(moved.GetPoint() - board->GetMouseDownPoint());
    } catch (...) {
        mDelegate->HandleException(*board, std::current_exception());
    }
    UpdateLasso();
    UpdateAutoScroll(point);
}

void PXBoardView::UpdateAutoScroll(const QPoint& point) {
    const auto board = GetBoard();
    mAutoScrollStarter.reset();
    if (!board || board->GetMouseMode() == BoardMouseMode::None ||
        (board->GetMouseMode() == BoardMouseMode::Resize && !board->CanAutoScrollResize()))
        return;
    const int margin = board->UsesFixedScale()
                           ? static_cast<int>(PWCoreUtils::AdjustToDeviceDPI(kAutoScrollMargin))
                           : kAutoScrollMargin;
    const QRect inner = viewport()->rect().adjusted(margin, margin, -margin, -margin);
    if (!inner.contains(point))
        mAutoScrollStarter = std::make_unique<PXBoardViewAutoScrollStarter>(*this, 0);
}

void PXBoardView::AutoScrollStep() {
    const auto board = GetBoard();
    if (!board || !board->IsMouseDown())
        return;
    const PWGenericPoint<int> point = PointerToBoardPoint(mLastMousePoint);
    board->AutoScroll(point, GetVisibleBoardRect(), mDelegate.get());
    // The board moved under a pointer that rests: the cards' moving picture keeps to the pointer.
    if (mDragDelta && board->GetMouseMode() == BoardMouseMode::Move)
        SetDragDelta(PointerToBoardPoint(mLastMousePoint) - board->GetMouseDownPoint());
    UpdateLasso();
    viewport()->update();
}

PXBoardView* PXBoardView::FindBoardViewAt(const QPoint& globalPoint) const {
    QWidget* top = window();
    QWidget* under = top ? top->childAt(top->mapFromGlobal(globalPoint)) : nullptr;
    for (QWidget* widget = under; widget; widget = widget->parentWidget()) {
        if (auto* view = dynamic_cast<PXBoardView*>(widget))
            return view == this ? nullptr : view;
    }
    return nullptr;
}

void PXBoardView::TrackDragOutside(const QPoint& point) {
    const auto board = GetBoard();
    if (!board)
        return;
    const QPoint global = viewport()->mapToGlobal(point);
    PXBoardView* target = FindBoardViewAt(global);
    // Whatever lies under the pointer may take the cards, the script's text as well as another board.
    setCursor(Qt::DragMoveCursor);
    const std::deque<PWUUID>& selected = board->GetSelectedItems(false);
    const std::list<PWUUID> ids(selected.begin(), selected.end());
    // The cards a board drags out are its chosen ones, the same wherever the pointer is, so the overlay takes its
    // shape afresh on every move.
    if (PXOverlayWindow* overlay = GetDragOverlay())
        overlay->DiscardRegion();
    if (target != mDragHoverView)
        LeaveDragHover();
    if (target) {
        if (const auto other = target->GetBoard()) {
            const QPoint local = target->viewport()->mapFromGlobal(global);
            other->DragItemsHover(target->WindowToBoardPoint({local.x(), local.y()}), ids);
            mDragHoverView = target;
            target->viewport()->update();
        }
    }
    FollowDragOutside(global, ids, target);
}

void PXBoardView::HandOverDrag(const QPoint& windowPoint) {
    const auto board = GetBoard();
    if (!board || !board->CanDragItemsOut())
        return;
    const std::deque<PWUUID>& selected = board->GetSelectedItems(true);
    const QPoint global = viewport()->mapToGlobal(windowPoint);
    const PWUpdateBoardDragItemsMessage message(std::list<PWUUID>(selected.begin(), selected.end()), board.get(),
                                                {global.x(), global.y()});
    // Every view of every board and every window of the script hears it, and the one under the point takes the
    // cards. It is told again as the text's own, for those that hear only the text.
    if (PWScript* script = board->GetScript()) {
        pw::Notifications().PostNotification(message, script);
        if (script->GetText())
            pw::Notifications().PostNotification(message, script->GetText());
    }
}

void PXBoardView::mouseReleaseEvent(QMouseEvent* event) {
    unsetCursor();
    if (IsReadOnly())
        return;
    Release(event->position(), event->button());
}

void PXBoardView::Release(const QPointF& exact, Qt::MouseButton button) {
    const QPoint point = exact.toPoint();
    const auto board = GetBoard();
    if (!board)
        return;
    if (button == Qt::RightButton) {
        if (!board->GetBounds().Contains(PointerToBoardPoint(exact)))
            return;
        // The board's menu opens here; no preview may come up over it.
        const PXItemBoxPopoverController::SuspendScope suspended(mPopoverController.get());
        try {
            board->OnSecondaryMouseUp(MakeMouseEvent(exact, kPress, MouseButton::Right), 0);
        } catch (...) {
            mDelegate->HandleException(*board, std::current_exception());
        }
        FocusEditedCard();
        viewport()->update();
        return;
    }
    if (button != Qt::LeftButton)
        return;
    const BoardMouseMode mode = board->GetMouseMode();
    const bool inside = viewport()->rect().contains(point);
    SetDragDelta(std::nullopt);
    // Only a click on the card that already had the live box opens a field: the click that chooses a card leaves
    // it free to be dragged.
    const bool pressed = mMouseClickKind == kDoubleClick || board->IsMouseDown();
    const auto clicked = pressed && mode == BoardMouseMode::None ? board->HitTest(PointerToBoardPoint(exact)) : nullptr;
    const bool onLiveCard = clicked && mFocusBox && clicked->GetUUID() == mFocusBox->GetListItemId();
    if (mMouseClickKind != kDoubleClick && pressed) {
        try {
            const PWMouseEvent released = MakeMouseEvent(exact, mMouseClickKind);
            if (mode == BoardMouseMode::Move && inside)
                DropDraggedItems(released.GetPoint());
            else if (mode == BoardMouseMode::Move && board->CanDragItemsOut())
                HandOverDrag(point);
            else if (mode == BoardMouseMode::Move)
                // Let go beyond a board that keeps its items, the drag comes to nothing: the release is no move.
                board->SetMouseMode(BoardMouseMode::None);
            board->OnMouseUp(released);
        } catch (...) {
            mDelegate->HandleException(*board, std::current_exception());
        }
    }
    // After a double click too, whose first click may have chosen the card: the second opens its field.
    if (onLiveCard)
        EditFieldAt(point);
    mMouseClickKind = kPress;
    EndMouseAction();
    UpdateLasso();
    viewport()->update();
    if (mode == BoardMouseMode::None)
        UpdateHoverPopover(point, true);
}

void PXBoardView::contextMenuEvent(QContextMenuEvent* event) {
    // The board shows its menu on the right button's release; from the keyboard it opens at the focused card. A
    // read-only board's menu would offer only edits.
    if (event->reason() == QContextMenuEvent::Keyboard && !IsReadOnly())
        ShowKeyboardMenu();
}

void PXBoardView::ShowKeyboardMenu() {
    const auto board = GetCurrentBoard();
    if (!board)
        return;
    const auto focused = board->GetListItem(board->GetCurrentFocusedItem());
    const auto item = focused ? board->GetItem(focused->GetUUID()) : nullptr;
    // The key says nothing of the pointer, which may rest anywhere: the menu opens just inside the card, or the
    // board's corner, within what the view shows.
    QPoint at(kKeyboardMenuInset, kKeyboardMenuInset);
    if (item && item->IsShownOnBoard()) {
        const PWGenericRect<int> card = BoardToWindowRect(item->GetBounds());
        at += QPoint(card.x, card.y);
    }
    const QRect shown = viewport()->rect().adjusted(0, 0, -1, -1);
    at = QPoint(std::clamp(at.x(), shown.left(), shown.right()), std::clamp(at.y(), shown.top(), shown.bottom()));
    const PWGenericPoint<int> point = WindowToBoardPoint({at.x(), at.y()});
    // Away from a card the Story Map opens the menu of what lies at the point, where a right click on its bare lanes
    // opens one; its card menu needs a card.
    if (!focused && board->IsStoryMapBoard())
        board->ShowPointMenu(point);
    else
        board->ShowContextMenu(point, focused);
    FocusEditedCard();
}

void PXBoardView::FocusEditedCard() {
    // A card that the menu left editing, a new beat's title among them, takes the typing at once, as after a
    // double click: the menu has given the focus back to the view as it closed.
    if (mFocusBox && mFocusBox->IsEditing())
        mFocusBox->FocusEditControl();
}

std::shared_ptr<PWItem> PXBoardView::GetItemAt(const PWGenericPoint<int>& point) const {
    const auto board = GetBoard();
    const auto listItem = board ? mDelegate->FindItemAtPoint(*board, point) : nullptr;
    return listItem ? board->GetItem(listItem->GetUUID()) : nullptr;
}

void PXBoardView::HitTestCursor(const QPointF& point) {
    const auto board = GetCurrentBoard();
    if (!board)
        return;
    const PWGenericPoint<int> at = PointerToBoardPoint(point);
    const auto item = GetItemAt(at);
    if (!item || item->GetType() == kItemTypePeerLink) {
        board->SetResizeEdges(0);
        viewport()->unsetCursor();
        return;
    }
    const int flags = item->GetHitFlags(at - item->GetBounds().GetTopLeft());
    // The board reads edges in bits of its own, where the item's hit flags have others: the left edge's flag is
    // the board's plain move and the bottom edge's its right edge.
    board->SetResizeEdges(HoverCodeFor(flags));
    viewport()->setCursor(flags == 0 ? Qt::ArrowCursor : CursorFor(flags));
}

// ---- The wheel: whole notches only, so that a touchpad's small steps add up instead of racing

void PXBoardView::wheelEvent(QWheelEvent* event) {
    const auto board = GetBoard();
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    const bool control = event->modifiers() & Qt::ControlModifier;
    const QPoint angle = event->angleDelta();
    int delta = angle.y() != 0 ? angle.y() : angle.x();
    const bool across = shift || angle.y() == 0 ||
                        (board && board->GetListType() == kSubscriberTypeStoryMap && !control);
    mWheelRest += delta;
    const int notches = mWheelRest / kWheelNotch;
    mWheelRest -= notches * kWheelNotch;
    event->accept();
    if (!board || notches == 0)
        return;
    if (control) {
        if (board->GetListType() != kSubscriberTypeBeatBoard && board->GetListType() != kSubscriberTypeStoryMap) {
            event->ignore();
            return;
        }
        board->SetZoom(board->GetZoom() + notches * kWheelZoomStep);
        return;
    }
    delta = notches * kWheelNotch;
    const bool moved = across ? mScrollHelper.OnMouseHWheel(-delta) : mScrollHelper.OnMouseWheel(delta);
    if (moved) {
        StoreScrollPosition();
        viewport()->update();
        PrecacheItems(false);
    }
}

// ---- Keys

bool PXBoardView::HandleKey(QKeyEvent* event, bool pressed) {
    const auto board = GetCurrentBoard();
    if (!board)
        return false;
    if (pressed && board->GetMouseMode() != BoardMouseMode::None)
        return true;
    const bool control = event->modifiers() & Qt::ControlModifier;
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    const auto send = [&](PWKey key, bool withShift, bool withControl = false) {
        const PWKeyEvent made(withControl, false, withShift, PWClock::Now(), std::move(key));
        if (pressed)
            board->OnKeyDown(made);
        else
            board->OnKeyUp(made);
    };
    switch (event->key()) {
    case Qt::Key_Delete:
        send(PWKey(KeyCode::ForwardDelete), false);
        return true;
    case Qt::Key_Backspace:
        send(PWKey(KeyCode::Backspace), false);
        return true;
    case Qt::Key_Control:
        send(PWKey(std::string_view()), false);
        return false;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (control && pressed) {
            AddBeatFromKeyboard();
            return true;
        }
        if (!control && pressed && board->GetSelectedItemCount() == 1) {
            EditChosenCard();
            return true;
        }
        return false;
    case Qt::Key_Plus:
    case Qt::Key_Equal:
    case Qt::Key_Minus:
        if (!control)
            return false;
        // The board steps its zoom only for these keys with Control.
        send(PWKey(event->key() == Qt::Key_Minus ? "-" : "+"), shift, true);
        return true;
    case Qt::Key_Space:
        if (control)
            return false;
        if (!event->isAutoRepeat())
            send(PWKey(pressed ? " " : ""), shift);
        return true;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down: {
        if (control)
            return false;
        static constexpr std::pair<int, KeyCode> kArrows[] = {{Qt::Key_Left, KeyCode::LeftArrow},
                                                               {Qt::Key_Right, KeyCode::RightArrow},
                                                               {Qt::Key_Up, KeyCode::UpArrow},
                                                               {Qt::Key_Down, KeyCode::DownArrow}};
        for (const auto& [qtKey, code] : kArrows) {
            if (qtKey == event->key())
                send(PWKey(code), shift);
        }
        return true;
    }
    default:
        return false;
    }
}

bool PXBoardView::HandleReadOnlyKey(QKeyEvent* event, bool pressed) {
    const bool control = event->modifiers() & Qt::ControlModifier;
    switch (event->key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal:
    case Qt::Key_Minus:
        // Zooming changes only how this writer sees the board.
        return control && HandleKey(event, pressed);
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
        if (control || event->modifiers().testFlag(Qt::ShiftModifier))
            return false;
        if (pressed)
            ChooseNeighbourCard(event->key() == Qt::Key_Right || event->key() == Qt::Key_Down);
        return true;
    default:
        return false;
    }
}

void PXBoardView::keyPressEvent(QKeyEvent* event) {
    // Escape takes the window out of focus mode, as it does in the script; during a drag it ended the drag instead.
    if (const auto board = GetBoard(); event->key() == Qt::Key_Escape && board &&
                                       board->GetMouseMode() == BoardMouseMode::None &&
                                       PXExitFocusModeCommand(KeyCode::Escape).Execute()) {
        event->accept();
        return;
    }
    if (IsReadOnly()) {
        if (HandleReadOnlyKey(event, true))
            event->accept();
        else
            QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    // Shift+F10 is the menu key of keyboards that have none; Qt turns only the menu key into a menu event.
    if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier) {
        event->accept();
        ShowKeyboardMenu();
        return;
    }
    if (HandleKey(event, true)) {
        event->accept();
        UpdateLasso();
        viewport()->update();
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

bool PXBoardView::focusNextPrevChild(bool next) {
    // Tab walks the cards while the board itself has the focus; a card's fields keep their own order.
    if (!hasFocus())
        return QAbstractScrollArea::focusNextPrevChild(next);
    if (ChooseNeighbourCard(next))
        return true;
    // Past the last card the keys go on to the window's next control, and not into the chosen card's fields, which
    // follow the board in the focus chain and which Enter opens: Tab went round them and never left the board.
    const auto takesTab = [this](const QWidget* widget) {
        return widget->window() == window() && !isAncestorOf(widget) && (widget->focusPolicy() & Qt::TabFocus) &&
               widget->isVisible() && widget->isEnabled();
    };
    for (QWidget* widget = next ? nextInFocusChain() : previousInFocusChain(); widget && widget != this;
         widget = next ? widget->nextInFocusChain() : widget->previousInFocusChain()) {
        if (takesTab(widget)) {
            widget->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    // With no other control, the board keeps the keys.
    return true;
}

std::deque<PWUUID> PXBoardView::GetCards() const {
    const auto board = GetCurrentBoard();
    std::deque<PWUUID> cards;
    if (!board)
        return cards;
    for (const PWUUID& id : board->GetItemList()) {
        const auto item = board->GetItem(id);
        const bool card = item && item->GetType() != kItemTypePeerLink && item->GetType() != kItemTypeScriptLocation;
        if (card && item->IsShownOnBoard())
            cards.push_back(id);
    }
    return cards;
}

bool PXBoardView::ChooseNeighbourCard(bool next) {
    const auto board = GetBoard();
    if (!board)
        return false;
    std::vector<std::pair<PWGenericRect<int>, PWUUID>> placed;
    for (PWUUID& id : GetCards()) {
        if (const auto item = board->GetItem(id))
            placed.emplace_back(item->GetBounds(), std::move(id));
    }
    if (placed.empty())
        return false;
    // Reading order, top to bottom and then left to right. Choosing a card brings it to the front, which must not
    // change where Tab goes next, so cards at one place, as beats that all went to the board's first place, keep
    // an order of their own rather than that of the drawing: else Tab went back and forth between two of them.
    std::ranges::sort(placed, [](const auto& one, const auto& other) {
        return std::tie(one.first.y, one.first.x, one.second) < std::tie(other.first.y, other.first.x, other.second);
    });
    const std::deque<PWUUID>& selected = board->GetSelectedItems(true);
    // A read-only board keeps its own chosen card: selecting one would hold it for this writer on every board.
    const bool readOnly = IsReadOnly();
    const PWUUID* current = readOnly ? &mReadCard : selected.size() == 1 ? &selected.front() : nullptr;
    std::ptrdiff_t index = next ? 0 : static_cast<std::ptrdiff_t>(placed.size()) - 1;
    if (current) {
        const auto at = std::ranges::find(placed, *current, [](const auto& card) { return card.second; });
        if (at != placed.end())
            index = (at - placed.begin()) + (next ? 1 : -1);
    }
    if (index < 0 || index >= static_cast<std::ptrdiff_t>(placed.size()))
        return false;
    const PWUUID chosen = placed[static_cast<std::size_t>(index)].second;
    const auto listItem = board->GetListItem(chosen);
    if (!listItem)
        return false;
    if (readOnly)
        mReadCard = chosen;
    else
        board->SelectOnly(listItem);
    board->RevealItem(listItem);
    PXBoardViewAccessible::NotifyCard(*this, chosen, QAccessible::Focus);
    viewport()->update();
    return true;
}

void PXBoardView::EditChosenCard() {
    const auto board = GetBoard();
    const std::deque<PWUUID> selected = board ? board->GetSelectedItems(true) : std::deque<PWUUID>();
    const auto item = selected.size() == 1 ? board->GetItem(selected.front()) : nullptr;
    if (!item)
        return;
    // A beat of the Story Map is typed in its card beside it, which a click on it shows.
    if (OpenPreviewForTyping(selected.front()))
        return;
    const PWAttributeControlSpec* title =
        item->IsEditable() ? item->FindControlSpec(std::string(attributes::kTitle.GetName())) : nullptr;
    if (!title || !title->IsEditable()) {
        // A card with no title to type, as a scene of the Story Map's script lane, opens as a double click on it
        // does: the script goes to its scene.
        const PWGenericRect<int> bounds = item->GetBounds();
        const PWGenericPoint<int> centre =
            BoardToWindowPoint({bounds.x + bounds.width / 2, bounds.y + bounds.height / 2});
        DoubleClick(QPointF(centre.x, centre.y));
        return;
    }
    // As a click on a focused card's title does: the card takes the focus, then its title the caret.
    board->SetFocusedItem(selected.front());
    ShowFocusBox(selected.front());
    if (!mFocusBox)
        return;
    if (!mFocusBox->IsEditing())
        mFocusBox->SetEditControlId(title->controlId);
    if (mFocusBox->IsEditing())
        mFocusBox->FocusEditControl();
}

void PXBoardView::keyReleaseEvent(QKeyEvent* event) {
    if (!(IsReadOnly() ? HandleReadOnlyKey(event, false) : HandleKey(event, false)))
        QAbstractScrollArea::keyReleaseEvent(event);
}

bool PXBoardView::eventFilter(QObject* watched, QEvent* event) {
    if (mMouseAction && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        CancelMouseAction();
        return true;
    }
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        auto* widget = qobject_cast<QWidget*>(watched);
        const bool controlEnter = (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
                                  key->modifiers().testFlag(Qt::ControlModifier);
        const bool inBox = mFocusBox && widget && mFocusBox->isAncestorOf(widget);
        if (controlEnter && inBox) {
            if (event->type() == QEvent::KeyPress)
                AddBeatFromKeyboard();
            event->accept();
            return true;
        }
        // Escape in a card's field gives the keyboard back to the board, where Tab goes on to the next card; the
        // field writes what it holds as it loses the focus.
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier && inBox) {
            if (event->type() == QEvent::KeyPress)
                setFocus(Qt::OtherFocusReason);
            event->accept();
            return true;
        }
    }
    return QAbstractScrollArea::eventFilter(watched, event);
}

void PXBoardView::focusInEvent(QFocusEvent* event) {
    // The Story Map's view, or one without a board, keeps none of the keys that a click or a program gives it: they
    // go back where they were, so that a click on the strip leaves the writer typing in the script. Brought by the
    // keyboard (Tab, F6, a closed popup, or back to a window that had them there), they stay, since the keyboard
    // has no other way to the map's cards.
    const auto board = GetBoard();
    const Qt::FocusReason reason = event->reason();
    const bool byPointerOrProgram = reason == Qt::MouseFocusReason || reason == Qt::OtherFocusReason;
    const bool handsBack =
        !board || board->GetListType() == kSubscriberTypeStoryMap || !board->LiveBoxesPaintThemselves();
    if (handsBack && byPointerOrProgram) {
        if (mFocusOutside)
            mFocusOutside->setFocus(reason);
        return;
    }
    QAbstractScrollArea::focusInEvent(event);
    if (board) {
        board->CacheScrollPosition(true);
        if (const auto item = board->GetListItem(board->GetCurrentFocusedItem())) {
            ShowFocusBox(item->GetUUID());
            board->RevealItem(item);
        }
    }
    viewport()->update();
}

void PXBoardView::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    // Into the view's own box the focus stays with the board; anywhere else the box goes.
    QWidget* next = QApplication::focusWidget();
    if (!next || !isAncestorOf(next))
        ReleaseFocusBox(true);
    viewport()->update();
}

bool PXBoardView::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        // A scene's box on the Story Map is as wide as its pages, which may leave room for no more than "INT.".
        const auto* help = static_cast<QHelpEvent*>(event);
        const std::shared_ptr<PWItem> item = GetItemAt(PointerToBoardPoint(help->pos()));
        const QString text = item ? PXBoardViewAccessible::GetScriptLaneText(*item) : QString();
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), text, viewport());
        return true;
    }
    return QAbstractScrollArea::viewportEvent(event);
}
