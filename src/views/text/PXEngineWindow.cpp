#include "views/text/PXEngineWindow.h"

#include "core/PWCoreUtils.h"
#include "core/messaging/PWNotificationCenter.h"
#include "core/messaging/messages/PWUpdateBoardMessage.h"
#include "core/styles/PWTabStop.h"
#include "document/PWEngineDocument.h"
#include "editing/format/PWEngineCommand.h"
#include "panes/keys/PWKeyHandlerFactory.h"
#include "panes/text/PWTextPaneCommandHandler.h"
#include "panes/windows/PWDisplayMgr.h"
#include "panes/windows/PWSplitView.h"
#include "platform/graphics/PWGraphics.h"
#include "platform/qt/PXConversions.h"
#include "script/PWScript.h"
#include "script/ScriptNotifications.h"
#include "script/text/PWSPText.h"
#include "script/text/ScriptTextNotifications.h"
#include "script/typewise/PWTypewiseWindow.h"
#include "text/display/ViewScale.h"
#include "text/input/PWEngineMouseListener.h"
#include "views/commands/PXCommandActions.h"
#include "views/text/PXKeystrokeRepaint.h"
#include "views/text/PXRestLayout.h"
#include "views/text/PXRulerView.h"
#include "views/text/PXTextAreaProvider.h"
#include "views/text/PXTextPaneDragAndDrop.h"
#include "views/text/PXTextPaneDragSelectAutoscroller.h"
#include "views/text/TextViewSettings.h"

#include <QFocusEvent>
#include <QRegion>

#include <vector>

namespace {
/// An invalidation no wider than this, in pixels, is the caret's.
constexpr int kWidestCaret = 16;
/// Left beside a page that is fitted to the window: a quarter of an inch.
constexpr int kFitMargin = 18;
constexpr int kGuideDotPitch = 3;
/// An area to paint in more pieces than this is painted as its bounds, in one go: each piece paints the frame and
/// fills of its pages again, which many small ones would pay for more than once.
constexpr int kMostPiecesPainted = 8;

/// The pieces of the area, each painted by itself: the lines between two of them, which a key may have left as they
/// were, are not drawn again under the clip.
std::vector<PWRect> PiecesToPaint(const QRegion& area) {
    if (area.rectCount() > kMostPiecesPainted)
        return {ToPWRect(area.boundingRect())};
    std::vector<PWRect> pieces;
    pieces.reserve(area.rectCount());
    for (const QRect& rect : area)
        pieces.push_back(ToPWRect(rect));
    return pieces;
}
} // namespace

PXEngineWindow::PXEngineWindow(PWEngineDocument& document, QWidget* parent)
    : PXEngineWindow(document.GetSharedText(), parent) {
    document.PrepareText();
    ApplyRulerPreference();
}

PXEngineWindow::PXEngineWindow(const std::shared_ptr<PWStyledText>& text, QWidget* parent)
    : PXTextWindow(parent, 0, PWCoreUtils::PointsToPixels(1)), mRuler(std::make_unique<PXRulerView>(this)),
      mDragAndDrop(std::make_unique<PXTextPaneDragAndDrop>(*this)),
      mRepaint(std::make_unique<PXKeystrokeRepaint>(*this)), mUndoKeys(PXCommandActions::GetShortcuts(CommandId::Undo)),
      mRedoKeys(PXCommandActions::GetShortcuts(CommandId::Redo)) {
    setAccessibleName("Penwick Text Editor");
    setAccessibleDescription("Penwick: Document Content Text Area");
    setObjectName("Text Area");
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    viewport()->setAcceptDrops(true);
    viewport()->setMouseTracking(true);
    AddEditCommands();
    AddFormatCommands();
    AddFontCommands();
    AddViewCommands();
    AddSpellingCommands();
    Attach(text);
    PXEngineWindow::Initialize();
}

PXEngineWindow::~PXEngineWindow() {
    mRuler->SetClient(nullptr);
    ReleaseText();
}

// ---- The text

PWStyledText* PXEngineWindow::GetStyledText() const {
    return GetPlug().get();
}

void PXEngineWindow::SetText(const std::shared_ptr<PWStyledText>& text) {
    ReleaseText();
    Attach(text);
    Initialize();
    if (hasFocus())
        Activate();
    Invalidate();
}

void PXEngineWindow::ReleaseText() {
    pw::Notifications().RemoveObserver(this);
    mAutoscroller.reset();
    mTracking = Tracking::None;
    // Before it has been activated, the display does not know that the text is on its surface.
    if (HoldsText())
        GetStyledText()->DetachDisplay();
    DetachFromText();
}

void PXEngineWindow::Initialize() {
    PWStyledText* text = GetStyledText();
    mCommandHandler = text ? std::make_unique<PWTextPaneCommandHandler>(*this, *text) : nullptr;
    SetKeyHandlerFactory(nullptr);
    SetMouseListener(nullptr);
    ObserveTextNotifications();
    PWNotificationCenter& center = pw::Notifications();
    center.AddObserver(this, notifications::kRulerToggled);
    mRuler->SetClient(nullptr);
    if (!text)
        return;

    // A new listener takes the text's clicks, which for now are still another window's.
    PWEngineMouseListener* former = text->GetEngineMouseListener();
    SetMouseListener(std::make_shared<PWEngineMouseListener>(*text));
    text->SetMouseListener(former);

    const bool hasPages = dynamic_cast<const PWMultiPageText*>(text) != nullptr;
    text->SetCentrePageInView(hasPages);
    text->SetFitViewToDisplay(!hasPages);
    CreatePaintSurface().SetOrigin(text->GetScrollPosition());
    mRuler->SetClient(this, !text->IsScreenplayText());

    for (const std::string_view name : {notifications::kAppearanceChanged, notifications::kBufferedDocumentWasPaginated,
                                        notifications::kSayPageNumber, notifications::kTypewiseWindowShown,
                                        notifications::kTypewiseWindowClosed, notifications::kTextLaidOutToItsEnd})
        center.AddObserver(this, name, text);
    if (const auto* script = dynamic_cast<const PWSPText*>(text)) {
        center.AddObserver(this, notifications::kElementChanged, script->GetScript());
        if (script->GetScript())
            center.AddObserver(this, notifications::kUpdateBoards, script->GetScript());
    }
}

void PXEngineWindow::Notify(const PWNotification& notification) {
    const std::string_view name = notification.GetMessageName();
    if (name == notifications::kRulerToggled) {
        if (mFollowsRulerPreference)
            ShowRulerWindow(IsRulerShown());
    } else if (name == notifications::kAppearanceChanged) {
        Refresh(TextUpdate::Appearance);
    } else if (name == notifications::kTextLaidOutToItsEnd) {
        UpdateScrollBars();
    } else if (name == notifications::kUpdateBoards) {
        TakeDraggedItems(notification);
    } else {
        if (name == notifications::kUndoOccurred && hasFocus()) {
            EndTransientEditing();
            UpdateScrolling();
        }
        PWTextDisplay::Notify(notification);
        // Of another writer's edit a screen reader hears that the text changed, and not which element it reached.
        if (PXTextAreaProvider* provider = PXTextAreaProvider::Find(*this);
            provider && !(IsSelectionQuiet() && name == notifications::kElementChanged))
            provider->Notify(name);
    }
}

void PXEngineWindow::TakeDraggedItems(const PWNotification& notification) {
    const auto* dragged = dynamic_cast<const PWUpdateBoardDragItemsMessage*>(notification.GetMessage());
    PWStyledText* text = GetStyledText();
    if (!dragged || !text || !isVisible())
        return;
    const QPoint local = viewport()->mapFromGlobal(QPoint(dragged->GetDropPoint().x, dragged->GetDropPoint().y));
    if (!viewport()->rect().contains(local))
        return;
    // The cards go where the writer will look next: this window, made the active panel of its script's window.
    PWSplitView* split = PWDisplayMgr::GetInstance() ? PWDisplayMgr::GetInstance()->GetActiveSplitView() : nullptr;
    for (QWidget* widget = parentWidget(); split && widget; widget = widget->parentWidget()) {
        if (auto* view = dynamic_cast<PWView*>(widget);
            view && (view == split->GetFirstPane() || view == split->GetSecondPane())) {
            split->ActivatePane(view);
            break;
        }
    }
    setFocus();
    const PWScopedHandler loan = BorrowText();
    text->DropBoardItems(ToPWPoint(local), *dragged);
}

void PXEngineWindow::Refresh(int flags) {
    if (hasFocus() && (flags & TextUpdate::AroundSelection) != 0)
        UpdateScrolling();
    if (hasFocus() && (flags & TextUpdate::Scrolled) != 0)
        UpdateScrollBars();
    if ((flags & (TextUpdate::Appearance | TextUpdate::Refresh)) != 0) {
        Invalidate();
        mRuler->Update();
    }
}

// ---- Showing

void PXEngineWindow::OnTextInvalidated(const PWRect& rect) {
    mRepaint->Invalidate(ToQRect(rect));
    if (rect.width <= kWidestCaret || !GetStyledText())
        return;
    // The text knows of one surface only, so its other windows hear of a change from this one.
    for (PWSocket<PWStyledText>* socket : GetStyledText()->GetSockets()) {
        if (auto* window = dynamic_cast<PXTextWindow*>(socket); window && window != this)
            window->Invalidate();
    }
}

bool PXEngineWindow::ShowsOnlyTheText() const {
    return PXTextWindow::ShowsOnlyTheText() && !mGuideLine;
}

void PXEngineWindow::PaintText(PWGraphics& graphics, const QRegion& area) {
    PWStyledText& text = *GetStyledText();
    // The focused window takes up a selection that another window or a search set in the text, unless the writer
    // is at work in it; before the text is lent out, so that no other window's loan is under way.
    text.PostTextAboutToDraw();
    const PWScopedHandler loan = BorrowText();
    text.ApplyColorsToEngine();
    if (loan.IsClear())
        text.Draw(graphics, PiecesToPaint(area));
    else
        text.DrawAll(graphics);
    mDragAndDrop->PaintDropCaret(graphics);
    const int bottom = ToPWRect(area.boundingRect()).GetBottom();
    for (int y = 0; mGuideLine && y < bottom; y += kGuideDotPitch)
        graphics.FillRect(PWRect::FromSize(*mGuideLine, y, 1, 1), text.GetTextColor());
}

void PXEngineWindow::showEvent(QShowEvent* event) {
    PXTextWindow::showEvent(event);
    LayoutRulerAndText();
    if (std::exchange(mWasShown, true))
        return;
    // Only once the layouts around it have settled does the window know how much it shows.
    QMetaObject::invokeMethod(
        this,
        [this] {
            const PWScopedHandler loan = BorrowText();
            UpdateScrolling();
        },
        Qt::QueuedConnection);
}

void PXEngineWindow::resizeEvent(QResizeEvent* event) {
    PXTextWindow::resizeEvent(event);
    LayoutRulerAndText();
    if (mFitsWidth)
        SetZoomPercent(0);
}

void PXEngineWindow::focusInEvent(QFocusEvent* event) {
    PXTextWindow::focusInEvent(event);
    Activate();
    Invalidate();
    mRuler->SyncWithClient();
}

void PXEngineWindow::focusOutEvent(QFocusEvent* event) {
    PXTextWindow::focusOutEvent(event);
    // A dialog that a click has opened takes the release of the button too.
    mAutoscroller.reset();
    mTracking = Tracking::None;
    HoverAt(std::nullopt);
    // The selection that a menu is about stays lit under it.
    if (event->reason() != Qt::PopupFocusReason)
        Deactivate();
}

// ---- Zoom

int PXEngineWindow::GetZoomPercent() const {
    const PWStyledText* text = GetStyledText();
    return text ? text->GetZoomPercent() : kActualSizePercent;
}

int PXEngineWindow::GetScale() const {
    return qRound(GetZoomPercent() * PWCoreUtils::PointsToPixels(1));
}

void PXEngineWindow::SetZoomPercent(int percent) {
    if (!GetStyledText())
        return;
    mFitsWidth = percent == 0;
    if (mFitsWidth)
        SetScrollPosition({0, GetScrollPosition().y});
    PWScalingMenuCommand(this, GetTextInterface(), mFitsWidth ? ComputeFitWidthZoom() : percent).Execute();
    UpdateScrollBars();
}

int PXEngineWindow::ComputeFitWidthZoom() const {
    const auto* paged = dynamic_cast<const PWMultiPageText*>(GetStyledText());
    const int width = GetStyledText()->GetPageAreaRect().width + (paged && paged->IsPageMode() ? kFitMargin : 0);
    const float pixels = PWCoreUtils::PointsToPixels(std::max(width, 1));
    return std::max(kMinZoomPercent, static_cast<int>(1.0 * viewport()->width() * kActualSizePercent / pixels));
}

// ---- The ruler

bool PXEngineWindow::IsRulerVisible() const {
    return mRuler->IsVisible();
}

void PXEngineWindow::ShowRulerWindow(bool show) {
    mRuler->setVisible(show);
    setViewportMargins(0, show ? PXRulerView::kHeight : 0, 0, 0);
    LayoutRulerAndText();
    mRuler->SyncWithClient();
}

void PXEngineWindow::LayoutRulerAndText() {
    const QRect view = viewport()->geometry();
    mRuler->setGeometry(view.x(), view.y() - PXRulerView::kHeight, view.width(), PXRulerView::kHeight);
}

void PXEngineWindow::ApplyRulerPreference() {
    mFollowsRulerPreference = true;
    ShowRulerWindow(IsRulerShown());
}

void PXEngineWindow::ToggleRuler() {
    EndTransientEditing();
    ShowRulerWindow(!IsRulerVisible());
    PWPreference().Save(kRulerShownKey, IsRulerVisible());
    pw::Notifications().PostGenericNotification(notifications::kRulerToggled, this);
}

PWRect PXEngineWindow::GetPageRect() const {
    const PWStyledText* text = GetStyledText();
    if (!text)
        return {};
    const PWScopedHandler loan = BorrowText();
    const PWRect page = text->GetPageAreaRect();
    const auto scaled = [text](int points) { return qRound(1.0 * points * GetViewScale(*text) / kActualSizePercent); };
    return PWRect(scaled(page.x), scaled(page.y), scaled(page.GetRight()), scaled(page.GetBottom()));
}

PWParagraphDesc PXEngineWindow::GetParagraphDesc(const PWRangeSpec& range) const {
    const PWStyledText* text = GetStyledText();
    return text ? text->GetParagraphDesc(range) : PWParagraphDesc();
}

void PXEngineWindow::SetParagraphDesc(const PWParagraphDesc& format, const PWRangeSpec& range) {
    if (PWStyledText* text = GetStyledText()) {
        text->SetParagraphSpec(format, range);
        text->PostTextChanged();
    }
}

std::vector<PWTabStop> PXEngineWindow::GetTabStops(const PWRangeSpec& range) const {
    const PWStyledText* text = GetStyledText();
    return text ? text->GetTabStops(range) : std::vector<PWTabStop>();
}

void PXEngineWindow::SetTabStop(const PWTabStop& stop, const PWRangeSpec& range) {
    if (PWStyledText* text = GetStyledText())
        text->SetTabStop(stop, range);
}

double PXEngineWindow::GetDefaultTabInterval(const PWRangeSpec& range) const {
    const PWStyledText* text = GetStyledText();
    return text ? text->GetDefaultTabSpacing(range) : 0;
}

void PXEngineWindow::ShowGuideLine(int x) {
    mGuideLine = x;
    Invalidate();
}

void PXEngineWindow::HideGuideLine() {
    mGuideLine.reset();
    Invalidate();
}

bool PXEngineWindow::IsSuspended() const {
    const PWStyledText* text = GetStyledText();
    return !text || text->IsSuspended();
}
