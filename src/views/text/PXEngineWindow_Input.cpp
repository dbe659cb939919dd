// The keyboard and the mouse.

#include "views/text/PXEngineWindow.h"

#include "core/errors/PWErrors.h"
#include "core/input/PWKeyEvent.h"
#include "core/messaging/PWNotificationNames.h"
#include "core/ranges/RangeSpecs.h"
#include "platform/qt/ui/PXKeyTranslation.h"
#include "text/PWStyledText.h"
#include "text/undo/PWEngineUndo.h"
#include "text/undo/PWUndoMgr.h"
#include "text/undo/PWUndoRecorder.h"
#include "views/commands/CommandTable.h"
#include "views/commands/PXCommandRouter.h"
#include "views/text/MouseEvents.h"
#include "views/text/PXKeystrokeRepaint.h"
#include "views/text/PXTextPaneDragAndDrop.h"
#include "views/text/PXTextPaneDragSelectAutoscroller.h"

#include <QApplication>

namespace {
constexpr int kKeyEventFailure = 5004;
constexpr int kKeyInputFailure = 5005;
constexpr int kZoomStep = 10;

/// A step made of keys changed only the text at the caret.
bool IsStepOfKeys(const PWUndoObject* step) {
    const auto* keys = dynamic_cast<const PWEngineUndo*>(step);
    if (!keys)
        return false;
    switch (keys->GetKind()) {
    case UndoKind::Typing:
    case UndoKind::Backspace:
    case UndoKind::ForwardDelete:
    case UndoKind::TrackedBackspace:
    case UndoKind::TrackedForwardDelete:
        return true;
    default:
        return false;
    }
}

bool IsShortcutIn(const QList<QKeySequence>& keys, const QKeyEvent& event) {
    return keys.contains(QKeySequence(event.keyCombination()));
}
} // namespace

// ---- Keys

bool PXEngineWindow::event(QEvent* event) {
    // Taking back a run of keys is repainted as a key is, so the window claims the shortcut from the main window.
    if (event->type() == QEvent::ShortcutOverride && FindKeyStepCommand(*static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
    }
    return PXTextWindow::event(event);
}

std::optional<CommandId> PXEngineWindow::FindKeyStepCommand(const QKeyEvent& event) const {
    PWStyledText* text = GetStyledText();
    const PWUndoMgr* undo = text ? text->GetUndoMgr() : nullptr;
    if (!undo || mTracking != Tracking::None)
        return std::nullopt;
    if (IsShortcutIn(mUndoKeys, event) && IsStepOfKeys(undo->GetTopUndoObject()))
        return CommandId::Undo;
    if (IsShortcutIn(mRedoKeys, event) && IsStepOfKeys(undo->GetTopRedoObject()))
        return CommandId::Redo;
    return std::nullopt;
}

void PXEngineWindow::keyPressEvent(QKeyEvent* event) {
    const PWKeyEvent stroke = MakeKeyEvent(*event);
    const PWKey& key = stroke.GetKey();
    if (!GetStyledText() || key.GetCode() == KeyCode::None) {
        event->ignore();
        return;
    }
    if (mTracking != Tracking::None)
        return;

    const std::optional<CommandId> step = FindKeyStepCommand(*event);
    const PWScopedHandler repaint = mRepaint->BeginKey(!step);
    if (step) {
        PXCommandRouter::Get().Execute(*step);
        RefreshAfterKey();
    } else if (key.IsCharacterKey() && !stroke.IsControlDown() && !stroke.IsAltDown()) {
        TypeCharacters(event->text(), stroke.IsShiftDown());
    } else if (event->modifiers() == Qt::AltModifier && (key == KeyCode::UpArrow || key == KeyCode::DownArrow)) {
        PWTextPane::ScrollBy(ScrollPart::None,
                             key == KeyCode::UpArrow ? ScrollPart::LineBack : ScrollPart::LineForward);
    } else {
        DispatchKeyEvent(stroke);
        // The frame has a use for the function keys, and a dialog for Escape.
        event->setAccepted(AfterKeyDown(stroke) || (!key.IsFunctionKey() && key.GetCode() != KeyCode::Escape));
        if (key.IsArrowKey() && stroke.IsShiftDown())
            GetStyledText()->Post(notifications::kUserChangedSelection);
    }
}

void PXEngineWindow::DispatchKeyEvent(const PWKeyEvent& event) {
    try {
        HandleKeyEvent(event);
        RefreshAfterKey();
    } catch (...) {
        pw::RethrowLabelled("Key event", kKeyEventFailure);
    }
}

void PXEngineWindow::TypeCharacter(const PWKeyEvent& event) {
    PWStyledText* text = GetStyledText();
    if (!text || mTracking != Tracking::None)
        return;
    // Every text window types as into an element, with the element's font where the text has elements.
    ChooseFontForKey(event.GetKey(), true, GetElementFont());
    try {
        const PWUndoRecorder step(*text, UndoKind::Typing);
        HandleKeyEvent(event);
        RefreshAfterKey();
    } catch (...) {
        pw::RethrowLabelled("Key input", kKeyInputFailure);
    }
}

// ---- The mouse

bool PXEngineWindow::viewportEvent(QEvent* event) {
    bool isDrag = false;
    pw::RunGuarded([&] {
        if (event->type() == QEvent::Leave)
            HoverAt(std::nullopt);
        isDrag = mDragAndDrop->HandleEvent(*event);
    });
    return isDrag || PXTextWindow::viewportEvent(event);
}

void PXEngineWindow::mousePressEvent(QMouseEvent* event) {
    setFocus();
    const PWStyledText* text = GetStyledText();
    if (!text || event->button() != Qt::LeftButton)
        return;
    if (text->GetDrawContext() != this || !text->IsActive())
        Activate();
    EndTransientEditing();

    mPressPoint = event->pos();
    mClicks.RegisterClick(ToPWPoint(mPressPoint));
    PWMouseEvent press = MakeMouseEvent(*event, mClicks.GetClickCount());
    if (press.GetClickCount() == 1 && !press.IsShiftDown() && !text->IsSuspended() &&
        text->HitTest(press.GetPoint()) == PWStyledText::Hit::Selection) {
        mTracking = Tracking::PendingDrag;
        return;
    }
    mTracking = Tracking::Selecting;
    OnMouseDown(press);
    // A click with Control selects a sentence, and is over at once.
    if (press.IsControlDown())
        EndSelecting(press);
}

void PXEngineWindow::mouseMoveEvent(QMouseEvent* event) {
    if (!GetStyledText())
        return;
    const int travel = (event->pos() - mPressPoint).manhattanLength();
    if (mTracking == Tracking::None) {
        const PWPoint point = ToPWPoint(event->pos());
        const bool onMarker = hasFocus() && HoverAt(point);
        viewport()->setCursor(!onMarker && IsOverEditableText(point) ? Qt::IBeamCursor : Qt::ArrowCursor);
        // A pointer that passes over the text is not the writer at work.
        const PWEvent::NotInputScope passing;
        PWMouseEvent hover = MakeMouseEvent(*event, 0);
        OnMouseHover(hover);
    } else if (mTracking == Tracking::Selecting) {
        ExtendSelectionTo(*event);
    } else if (travel >= QApplication::startDragDistance()) {
        mTracking = Tracking::None;
        mDragAndDrop->BeginDrag();
    }
}

void PXEngineWindow::ExtendSelectionTo(const QMouseEvent& event) {
    PWMouseEvent move = MakeMouseEvent(event, mClicks.GetClickCount());
    if (viewport()->rect().contains(event.pos())) {
        mAutoscroller.reset();
        OnMouseMove(move);
        UpdateScrollBars();
        return;
    }
    if (!mAutoscroller)
        mAutoscroller = std::make_unique<PXTextPaneDragSelectAutoscroller>(*this);
    mAutoscroller->SetEvent(move);
}

void PXEngineWindow::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    const Tracking tracking = std::exchange(mTracking, Tracking::None);
    PWMouseEvent release = MakeMouseEvent(*event, mClicks.GetClickCount());
    // No drag came of the press, so it was a click like any other.
    if (tracking == Tracking::PendingDrag)
        OnMouseDown(release);
    if (tracking != Tracking::None)
        EndSelecting(release);
}

void PXEngineWindow::EndSelecting(PWMouseEvent event) {
    mTracking = Tracking::None;
    mAutoscroller.reset();
    OnMouseUp(event);
    Invalidate();
}

bool PXEngineWindow::IsOverEditableText(const PWPoint& point) const {
    const PWScopedHandler loan = BorrowText();
    const PWStyledText& text = *GetStyledText();
    const PWStyledText::Hit hit = text.HitTest(point);
    if (hit != PWStyledText::Hit::Nothing)
        return hit == PWStyledText::Hit::Text;
    // A click on the blank part of a page places the caret too.
    const PWRect page = text.GetVisiblePageRect();
    return page.x <= point.x && point.x < page.GetRight();
}

void PXEngineWindow::wheelEvent(QWheelEvent* event) {
    if (!event->modifiers().testFlag(Qt::ControlModifier)) {
        PXTextWindow::wheelEvent(event);
        return;
    }
    // A touchpad sends a notch in many small parts.
    mZoomAngle += event->angleDelta().y();
    const int notches = mZoomAngle / QWheelEvent::DefaultDeltasPerStep;
    mZoomAngle %= QWheelEvent::DefaultDeltasPerStep;
    if (notches != 0) {
        EndTransientEditing();
        SetZoomPercent(std::clamp(GetZoomPercent() + notches * kZoomStep, kMinZoomPercent, kMaxZoomPercent));
    }
}

void PXEngineWindow::contextMenuEvent(QContextMenuEvent* event) {
    if (!GetStyledText())
        return;
    setFocus();
    Activate();
    EndTransientEditing();
    const PWPoint scrolled = GetScrollPosition();
    const bool byMouse = event->reason() == QContextMenuEvent::Mouse;
    if (byMouse)
        MoveCaretForContextMenu(ToPWPoint(event->pos()));
    else
        UpdateScrolling();

    QPoint point = event->globalPos();
    const QPoint caret = viewport()->mapToGlobal(GetCaretRect().center());
    if (!byMouse)
        point = caret;
    else if (GetScrollPosition() != scrolled)
        point.setY(caret.y());
    ShowContextMenu(GetContextMenuItems(), point);
}

void PXEngineWindow::MoveCaretForContextMenu(const PWPoint& point) {
    const int offset = GetStyledText()->OffsetAtPoint(point);
    if (const PWRange selection = GetSelection();
        selection.IsEmpty() || offset < selection.start || offset > selection.end) {
        SelectRange(PWRangeSpec(offset), true);
        ScrollSelectionIntoView();
    }
}
