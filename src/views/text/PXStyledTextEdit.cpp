#include "views/text/PXStyledTextEdit.h"

#include "core/PWCoreUtils.h"
#include "core/input/PWKeyEvent.h"
#include "core/messaging/PWNotificationCenter.h"
#include "platform/graphics/PWGraphics.h"
#include "platform/qt/ui/PXKeyTranslation.h"
#include "text/PWStyledText.h"
#include "text/input/PWEngineMouseListener.h"
#include "text/undo/PWUndoRecorder.h"
#include "views/commands/PXCommandRouter.h"
#include "views/text/MouseEvents.h"
#include "views/text/PXEngineCmdTarget.h"
#include "views/text/PXFieldKeyRepaint.h"
#include "views/text/PXTextAreaProvider.h"

namespace {
constexpr int kTextMargin = 3;
constexpr int kPointsPerInch = 72;
} // namespace

PXStyledTextEdit::PXStyledTextEdit(bool hideWhenDone, QWidget* parent)
    : PXTextWindow(parent, kTextMargin, 1), PWStyledTextEdit(hideWhenDone),
      mKeyRepaint(std::make_unique<PXFieldKeyRepaint>(*this)) {
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    hide();
    SetTextInset(kTextMargin);
    GetEngineText().SetZoomPercent(qRound(PWCoreUtils::PointsToPixels(kPointsPerInch)));
    PXStyledTextEdit::ResetCommandHandler();

    using Id = CommandId;
    mCommands.OnEach(
        {Id::Cut, Id::Copy, Id::Paste, Id::Clear, Id::SelectAll, Id::Undo, Id::Redo, Id::InsertImage},
        [this](Id id) { DoCommand(id); }, [this](PWCommandUIObject& ui) { UpdateCommandUI(ui); });
    mCommands.OnUpdate({Id::Bold, Id::Italic, Id::Underline, Id::Strikeout, Id::AllCaps, Id::Highlighter, Id::TextColor,
                        Id::RevertParagraph},
                       [](PWCommandUIObject& ui) { ui.Enable(false); });
}

PXStyledTextEdit::~PXStyledTextEdit() {
    pw::Notifications().RemoveObserver(this);
    DetachFromText();
}

std::unique_ptr<PXEngineCmdTarget> PXStyledTextEdit::CreateCommandTarget(PWStyledText& text) {
    return std::make_unique<PXEngineCmdTarget>(text);
}

void PXStyledTextEdit::ResetCommandHandler() {
    mCommandTarget = CreateCommandTarget(GetEngineText());
    ObserveTextNotifications();
}

void PXStyledTextEdit::Notify(const PWNotification& notification) {
    PWTextDisplay::Notify(notification);
    // Its owner may change the text while the field has no focus. A line may stand taller than the room inside the
    // field's margins, where the text repaints only itself: once it moves, all of the field is stale.
    if (notification.GetMessageName() == notifications::kTextChanged ||
        notification.GetMessageName() == notifications::kScrollPositionChanged)
        Invalidate();
    if (PXTextAreaProvider* provider = PXTextAreaProvider::Find(*this))
        provider->Notify(notification.GetMessageName());
}

// ---- Showing

void PXStyledTextEdit::Invalidate() {
    mKeyRepaint->Invalidate();
}

void PXStyledTextEdit::OnTextInvalidated(const PWRect& rect) {
    mKeyRepaint->Invalidate(ToQRect(rect));
}

void PXStyledTextEdit::BeginEdit(const PWRect& rect, bool focus) {
    setVerticalScrollBarPolicy(IsMultiLine() ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    Move(rect);
    show();
    UpdateLayout(GetViewBounds());
    mShown = true;
    if (focus)
        setFocus();
}

void PXStyledTextEdit::EndEdit() {
    mShown = false;
    if (GetHideWhenDone())
        hide();
}

void PXStyledTextEdit::Move(const PWRect& rect) {
    setGeometry(ToQRect(rect));
}

int PXStyledTextEdit::GetContentHeight() const {
    return GetEngineText().GetPageAreaRect().height;
}

void PXStyledTextEdit::resizeEvent(QResizeEvent* event) {
    UpdateLayout(GetViewBounds());
    PXTextWindow::resizeEvent(event);
}

void PXStyledTextEdit::PaintText(PWGraphics& graphics, const QRegion& area) {
    // The palette knows both the theme and whether the field is enabled.
    SetBackgroundColor(ToPWColor(palette().color(QPalette::Base)));
    GetEngineText().SetTextColor(ToPWColor(palette().color(QPalette::Text)));
    // The text draws only what reaches into the area: beside the stretch that a key changed, the rest of its line and
    // the lines next to it would cost more than the stretch.
    const PWGraphics::StateScope state(graphics);
    graphics.ClipTo(PWRectF::From(ToPWRect(area.boundingRect())));
    OnPaint(graphics, true);
}

void PXStyledTextEdit::Activate() {
    PWStyledTextEdit::Activate();
    StartCaretTimer();
    mForwarding.Reset();
    mForwarding = PXCommandRouter::Get().AddForwardee(mCommands);
}

void PXStyledTextEdit::Deactivate() {
    mForwarding.Reset();
    StopCaretTimer();
    PWStyledTextEdit::Deactivate();
    Invalidate();
}

void PXStyledTextEdit::focusInEvent(QFocusEvent* /*event*/) {
    Activate();
}

void PXStyledTextEdit::focusOutEvent(QFocusEvent* event) {
    if (event->reason() == Qt::PopupFocusReason)
        return;
    // Whoever edits through the field takes its text while it is still open: put away first, it would be lost.
    OnLoseFocus();
    EndEdit();
    pw::Notifications().PostGenericNotification(notifications::kEditLoseFocus, this);
    Deactivate();
}

// ---- Commands

bool PXStyledTextEdit::DoCommand(CommandId id) {
    if (id == CommandId::Cut)
        Cut();
    else if (id == CommandId::InsertImage)
        mCommandTarget->GetCommands().FindHandler(id)(id);
    else if (id != CommandId::Undo && id != CommandId::Redo)
        return PWStyledTextEdit::DoCommand(id);
    return true;
}

bool PXStyledTextEdit::UpdateCommandUI(PWCommandUIObject& ui) {
    if (ui.GetCommandId() != CommandId::InsertImage)
        return PWStyledTextEdit::UpdateCommandUI(ui);
    mCommandTarget->GetCommands().FindUpdater(CommandId::InsertImage)(ui);
    return true;
}

void PXStyledTextEdit::Cut() {
    const PWUndoRecorder step(GetEngineText(), UndoKind::Cut);
    PWStyledTextEdit::Cut();
    OnTextEdited();
}

void PXStyledTextEdit::Paste() {
    const PWUndoRecorder step(GetEngineText(), UndoKind::Paste);
    PWStyledTextEdit::Paste();
    OnTextEdited();
}

// ---- Keys

void PXStyledTextEdit::keyPressEvent(QKeyEvent* event) {
    const PWKeyEvent stroke = MakeKeyEvent(*event);
    const PWKey& key = stroke.GetKey();
    const KeyCode code = key.GetCode();
    if (code == KeyCode::Escape) {
        OnEscapeKey();
    } else if (code == KeyCode::Tab) {
        OnTabKey(stroke.IsShiftDown());
    } else if (code == KeyCode::Enter || code == KeyCode::Backspace || code == KeyCode::ForwardDelete) {
        Edit(stroke);
        mAfterSoftReturn = code == KeyCode::Enter && stroke.IsShiftDown();
    } else if (key.IsArrowKey() || key.IsPageKey()) {
        HandleKeyEvent(stroke);
    } else if (key.IsCharacterKey() && !stroke.IsControlDown() && !stroke.IsAltDown()) {
        TypeCharacters(event->text());
    } else {
        event->ignore();
    }
}

void PXStyledTextEdit::TypeCharacter(const PWKeyEvent& event) {
    ChooseFontForKey(event.GetKey(), false, nullptr);
    Edit(event);
}

void PXStyledTextEdit::Edit(const PWKeyEvent& stroke) {
    PWStyledText& text = GetEngineText();
    const PWScopedHandler repaint = mKeyRepaint->BeginKey();
    const bool allows = !std::exchange(mAfterSoftReturn, false) && mAllowsCapitalization;
    const PWScopedHandler restore(
        [&text, former = text.SetAllowsCapitalization(allows)] { text.SetAllowsCapitalization(former); });
    HandleKey(stroke);
    OnTextEdited();
}

// ---- The mouse

void PXStyledTextEdit::mousePressEvent(QMouseEvent* event) {
    setFocus();
    if (event->button() != Qt::LeftButton)
        return;
    PWMouseEvent press = MakeMouseEvent(*event, 1);
    PWStyledTextEdit::GetMouseListener().MouseDown(press);
    mTracking = true;
}

void PXStyledTextEdit::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        OnDoubleClick(ToPWPoint(event->pos()));
}

void PXStyledTextEdit::mouseMoveEvent(QMouseEvent* event) {
    if (PWMouseEvent move = MakeMouseEvent(*event, 1); mTracking)
        PWStyledTextEdit::GetMouseListener().MouseDragged(move);
}

void PXStyledTextEdit::mouseReleaseEvent(QMouseEvent* event) {
    if (PWMouseEvent release = MakeMouseEvent(*event, 1); std::exchange(mTracking, false))
        PWStyledTextEdit::GetMouseListener().MouseUp(release);
}

void PXStyledTextEdit::contextMenuEvent(QContextMenuEvent* event) {
    setFocus();
    if (GetSelectionOffsets().IsEmpty() && event->reason() == QContextMenuEvent::Mouse)
        ClickAt(ToPWPoint(event->pos()));
    ShowContextMenu(GetContextMenuItems(), event->globalPos());
}
