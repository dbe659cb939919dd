#include "boards/qt/PXStoryMapView.h"

#include "boards/qt/PXBoardView.h"
#include "boards/qt/PXStoryMapPanelView.h"
#include "boards/storymap/PWStoryMapDisplayBoard.h"
#include "boards/storymap/PWStoryMapPanel.h"
#include "core/PWCoreUtils.h"
#include "core/messaging/PWNotification.h"
#include "core/messaging/PWNotificationCenter.h"
#include "core/errors/PWErrors.h"
#include "core/messaging/PWNotificationNames.h"
#include "document/PWSPDocument.h"
#include "platform/qt/PXConversions.h"
#include "script/ScriptNotifications.h"

#include <QPainter>
#include <QToolButton>
#include <QPaintEvent>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

/// The ground where the column and the board leave room, without a Story Map.
constexpr PWColor kPlainGround{52000, 52000, 52000};
/// Added to the number line's band by the column.
constexpr int kDividerGrowth = 4;

} // namespace

PXStoryMapView::PXStoryMapView(PWSPDocument& document, QWidget* parent)
    : QWidget(parent), mDocument(&document), mBoardView(new PXBoardView(&document, this)),
      mPanelView(new PXStoryMapPanelView(this)) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAccessibleName(QStringLiteral("Story Map"));
    // Embedded, the board takes no part in the activation of the frame's panels.
    mBoardView->SetActivatesAsView(false);
    mBoardView->setAccessibleName(QStringLiteral("Story Map cards"));
    pw::Notifications().AddObserver(this, notifications::kOutlineViewSizeChanged, mPanelView);
    // The Story Map zooms by laying its timeline out wider or narrower.
    mPanelView->SetZoomChangedHandler([this] { ScheduleRebuild(false); });
    AttachDocument(document);
}

QAbstractButton& PXStoryMapView::GetSendToScriptButton() const {
    return mPanelView->GetSendButton();
}

PXStoryMapView::~PXStoryMapView() {
    pw::Notifications().RemoveObserver(this);
}

void PXStoryMapView::SetDocument(PWSPDocument& document) {
    mDocument = &document;
    AttachDocument(document);
}

void PXStoryMapView::AttachDocument(PWSPDocument& /*document*/) {
    pw::Notifications().RemoveObserver(this, notifications::kDocumentRefreshed);
    mBoardView->AttachBoard(PWScript::BoardSlot::StoryMap);
    if (const auto board = GetBoard()) {
        mPanelView->SetBoard(board);
        // A script that has refreshed its pages has the strip measure them again.
        if (const PWScript* script = board->GetScript())
            pw::Notifications().AddObserver(this, notifications::kDocumentRefreshed, script);
    }
    Layout();
}

std::shared_ptr<PWStoryMapDisplayBoard> PXStoryMapView::GetBoard() const {
    return std::dynamic_pointer_cast<PWStoryMapDisplayBoard>(mBoardView->GetBoard());
}

void PXStoryMapView::Notify(const PWNotification& notification) {
    const std::string_view name = notification.GetMessageName();
    if (name == notifications::kOutlineViewSizeChanged) {
        Layout();
    } else if (name == notifications::kDocumentRefreshed) {
        // The pages have changed, whether or not the strip has.
        Layout();
        ScheduleRebuild(true);
    }
}

int PXStoryMapView::GetPreferredHeight() const {
    const auto board = GetBoard();
    const auto& panel = mPanelView->GetPanel();
    double points = kLeastHeight;
    if (board && panel) {
        const double lanes = panel->GetLaneCount() * panel->GetLabelLineHeight();
        points = std::max<double>(kLeastHeight, lanes + panel->GetDividerRect().height + kDividerGrowth +
                                                    PWStoryMapDisplayBoard::GetScrollBarHeight());
        // The labels count the outline lanes; the board also holds the script's lane below the number line, and
        // the strip must be as high as all its lanes need.
        points = std::max<double>(points, board->GetMinimumBoardHeight());
    }
    return static_cast<int>(std::lround(PWCoreUtils::AdjustToDeviceDPI(points)));
}

void PXStoryMapView::SetZoom(double zoom) {
    if (const auto board = GetBoard()) {
        board->SetZoom(zoom);
        ScheduleRebuild(false);
    }
    mPanelView->SyncZoomSlider();
}

void PXStoryMapView::FocusBoardView() {
    mBoardView->setFocus(Qt::OtherFocusReason);
    mBoardView->RebuildView(true);
    mBoardView->viewport()->update();
}

void PXStoryMapView::focusInEvent(QFocusEvent* event) {
    // The strip itself never holds the keys: they go on to the frame it stands in.
    if (QWidget* frame = parentWidget())
        frame->setFocus(event->reason());
}

void PXStoryMapView::resizeEvent(QResizeEvent* /*event*/) {
    Layout();
}

void PXStoryMapView::Layout() {
    const int column = mPanelView->GetColumnWidth();
    mPanelView->setGeometry(0, 0, column, height());
    mPanelView->update();
    mBoardView->setGeometry(column, 0, std::max(0, width() - column), height());
    if (const auto board = GetBoard()) {
        // The board is as high as the strip, which it says when that changes, and then marks its pages again.
        const PWGenericRect<int> view = board->GetBounds();
        board->SetBounds(view.x, view.y, view.width,
                         static_cast<int>(std::lround(height() / PWCoreUtils::AdjustToDeviceDPI(1.0))));
        ScheduleRebuild(false);
    }
    // The least zoom is the one that fills the board's view, so the slider learns it once the view has its width.
    mPanelView->SyncZoomSlider();
    update();
}

void PXStoryMapView::ScheduleRebuild(bool always) {
    mRebuildAlways |= always;
    if (mRebuildPending)
        return;
    // A strip settles through several sizes as its window opens or resizes, each telling the next: the timeline is
    // rebuilt once, for the size it settled at, when the turn of the event loop is over.
    mRebuildPending = true;
    QMetaObject::invokeMethod(
        this, [this] { pw::RunGuarded([this] { RunPendingRebuild(); }); }, Qt::QueuedConnection);
}

void PXStoryMapView::RunPendingRebuild() {
    const bool always = std::exchange(mRebuildAlways, false);
    mRebuildPending = false;
    if (const auto board = GetBoard(); board && (always || board->HasLayoutChangedSinceRebuild())) {
        board->RebuildTimeline();
        // A timeline of more or fewer pages allows a higher or lower zoom.
        mPanelView->SyncZoomSlider();
    }
}

void PXStoryMapView::paintEvent(QPaintEvent* event) {
    // The strip to the right of a board narrower than the view.
    const auto board = GetBoard();
    const PWColor ground = board ? board->GetThemeColors().background : kPlainGround;
    const int left = mPanelView->GetColumnWidth() + mBoardView->width();
    QPainter painter(this);
    if (const QRect dirty = event->rect(); dirty.right() >= left)
        painter.fillRect(QRect(QPoint(left, dirty.top()), dirty.bottomRight()), ToQColor(ground));
}
