#include "boards/qt/PXDisplayBoardDelegate.h"

#include "boards/board/PWDisplayBoard.h"
#include "boards/items/PWItem.h"
#include "boards/items/PWItemType.h"
#include "boards/qt/PXBoardView.h"
#include "boards/qt/PXBoardViewAccessible.h"
#include "boards/qt/PXItemBox.h"
#include "boards/qt/PXMassRecacheItemsMgr.h"
#include "core/async/PWAsync.h"
#include "core/messaging/PWNotification.h"
#include "core/messaging/PWNotificationCenter.h"
#include "core/messaging/PWNotificationNames.h"
#include "document/PWSPDocument.h"
#include "panes/windows/PWDisplayMgr.h"
#include "panes/windows/PWSplitView.h"
#include "platform/analytics/PWAnalytics.h"
#include "platform/dialogs/PWDialogFactory.h"
#include "platform/graphics/PWGraphicsAllocationException.h"
#include "script/ScriptNotifications.h"

#include <QPointer>
#include <set>

namespace {

constexpr char kResourceLimitTitle[] = "Resource Allocation Error";
constexpr char kResourceLimitText[] =
    "Due to limited resources on this computer, the Beat Board will have to be zoomed out in order to display. If "
    "the problem persists, contact technical support.";

/// The largest zoom step below the level; the level itself at the bottom.
double GetLowerZoomStep(double level) {
    double lower = level;
    for (const double step : PWDisplayBoard::kZoomSteps) {
        if (step < level)
            lower = step;
    }
    return lower;
}

} // namespace

bool PXDisplayBoardDelegate::IsActiveView() const {
    return mView.IsBoardFocused();
}

void PXDisplayBoardDelegate::ReceiveFromBoard(PWDisplayBoard& /*board*/, const std::any& value) {
    if (const auto* path = std::any_cast<std::string>(&value))
        std::ignore = mView.ExportToPDF(*path);
}

void PXDisplayBoardDelegate::DidSendItemToBack(PWDisplayBoard& /*board*/, const PWUUID& id) {
    mView.InvalidateItem(id);
}

void PXDisplayBoardDelegate::DidBringItemToFront(PWDisplayBoard& /*board*/, const PWUUID& id) {
    mView.InvalidateItem(id);
}

void PXDisplayBoardDelegate::DidSelectListItem(PWDisplayBoard& /*board*/, const PWUUID& id) {
    if (id.IsNil()) {
        mView.viewport()->update();
        return;
    }
    mView.NoteSelectionChange(id, true);
}

void PXDisplayBoardDelegate::DidUnselectListItem(PWDisplayBoard& /*board*/, const PWUUID& id) {
    if (id.IsNil()) {
        mView.viewport()->update();
        return;
    }
    mView.NoteSelectionChange(id, false);
}

void PXDisplayBoardDelegate::ItemsDidChange(const std::list<PWUUID>& ids) {
    const auto board = mView.GetBoard();
    if (!board || board->GetListType() != kSubscriberTypeBeatBoard)
        return;
    board->VisitConnectors(
        std::set<PWUUID>(ids.begin(), ids.end()),
        [this](const std::shared_ptr<PWListItem>& /*listItem*/, const std::shared_ptr<PWItem>& connector) {
            if (connector) {
                connector->SetBounds(PWGenericRect<int>());
                mView.RefreshItem(connector->GetUUID());
            }
            return 0;
        },
        false);
}

void PXDisplayBoardDelegate::DidChangeItemRect(PWDisplayBoard& /*board*/, const PWUUID& id) {
    mView.ItemMoved(id);
    if (mView.GetFocusItemBox())
        mView.PlaceFocusBox();
}

void PXDisplayBoardDelegate::DidUpdateItem(PWDisplayBoard& board, const PWUUID& id, bool flag) {
    PWDisplayBoardDelegate::DidUpdateItem(board, id, flag);
    mView.RefreshItem(id);
}

void PXDisplayBoardDelegate::DidChangeItemLayout(PWDisplayBoard& /*board*/, const PWUUID& id) {
    mView.RefreshItem(id);
}

void PXDisplayBoardDelegate::RecacheItems(PWDisplayBoard& /*board*/, std::span<PWItem* const> items) {
    for (const PWItem* item : items) {
        if (!item)
            continue;
        const PWUUID id = item->GetUUID();
        QPointer<PXBoardView> view(&mView);
        mView.GetRecacheManager().Enqueue(id, [view, id] {
            if (view)
                view->RefreshItem(id);
        });
    }
}

void PXDisplayBoardDelegate::DidAddListItem(PWDisplayBoard& board, const PWUUID& id) {
    const int cards = board.CountBeatItems();
    if (board.GetItem(id))
        mView.RefreshItem(id);
    // The hint of an empty board comes and goes with the first card. The Story Map's is there while it has no beat,
    // so an item of its script lane, which it adds at every new scene, leaves the hint as it was.
    const bool hintKept = cards == 0 && board.GetListType() == kSubscriberTypeStoryMap;
    if (cards <= 1 && !hintKept)
        mView.viewport()->update();
}

void PXDisplayBoardDelegate::DidRemoveListItem(PWDisplayBoard& /*board*/, const PWUUID& id,
                                               const PWGenericRect<int>& formerBounds) {
    if (mView.GetFocusItemBox() && mView.GetFocusItemBox()->GetListItemId() == id)
        mView.ReleaseFocusBox(true);
    mView.RemoveItem(id);
    constexpr int kMargin = 10;
    const auto grown = PWGenericRect<int>::FromSize(formerBounds.x - kMargin, formerBounds.y - kMargin,
                                                    formerBounds.width + 2 * kMargin,
                                                    formerBounds.height + 2 * kMargin);
    const PWGenericRect<int> window = mView.BoardToWindowRect(grown);
    mView.viewport()->update(window.x, window.y, window.width, window.height);
}

void PXDisplayBoardDelegate::WillChangeItemText(PWDisplayBoard& /*board*/, const PWUUID& id,
                                                const std::string& /*text*/) {
    mView.InvalidateItem(id);
}

void PXDisplayBoardDelegate::DidChangeItemText(PWDisplayBoard& /*board*/, const PWUUID& id,
                                               const std::string& /*text*/) {
    mView.RefreshItem(id);
}

void PXDisplayBoardDelegate::ScrollBy(PWDisplayBoard& board, const PWGenericPoint<int>& offset,
                                      const PWDisplayBoardDelegate* target, bool /*flag*/) {
    if (target && target != this)
        return;
    const PWGenericPoint<int> device = mView.ScaleToDevice(offset);
    mView.ScrollByDevice(device.x, device.y);
    board.CacheActiveScrollPosition();
}

void PXDisplayBoardDelegate::DidChangeBounds(PWDisplayBoard& board, const PWGenericRect<int>& /*bounds*/) {
    const PWGenericRect<int> scroll = board.GetScrollBounds();
    const double scale = mView.GetViewScale();
    const int height = board.GetListType() == kSubscriberTypeStoryMap ? 0 : static_cast<int>(std::lround(scroll.height * scale));
    mView.SetContentSize(static_cast<int>(std::lround(scroll.width * scale)), height);
    board.SetScrollable(0, mView.NeedsScrollBar(PXScrollHelper::Bar::Horizontal));
    board.SetScrollable(1, mView.NeedsScrollBar(PXScrollHelper::Bar::Vertical));
    mView.viewport()->update();
}

void PXDisplayBoardDelegate::DidChangeLayout(PWDisplayBoard& board, const PWGenericRect<int>& rect) {
    // The Story Map tells exactly where its layout changed, its ground and its marker included; the other boards'
    // arrangements leave connectors and the like to be drawn anew, and repaint all of the view.
    if (board.GetListType() == kSubscriberTypeStoryMap)
        mView.InvalidateBoardRect(rect);
    else
        mView.viewport()->update();
}

PXDisplayBoardDelegate::~PXDisplayBoardDelegate() {
    mLoadQuiet.reset();
    pw::Notifications().RemoveObserver(this);
}

void PXDisplayBoardDelegate::WillLoadScript(PWDisplayBoard& board, PWScript& /*script*/) {
    mLoadQuiet.reset();
    mLoadQuiet.emplace(true);
    if (mSuppressViewUpdates)
        return;
    mView.ClearItemImageCache();
    mSavedScrollPoint = mView.ScaleToDevice(board.GetCachedActiveScrollPosition());
}

void PXDisplayBoardDelegate::DidLoadScript(PWDisplayBoard& board, PWScript& script) {
    PWNotificationCenter& center = pw::Notifications();
    center.RemoveObserver(this, notifications::kBufferedBoardZoomChanged);
    center.AddObserver(this, notifications::kBufferedBoardZoomChanged, &board);
    for (const std::string_view name :
         {notifications::kBufferedScriptChanged, notifications::kCastListSortOrderChanged}) {
        center.RemoveObserver(this, name);
        center.AddObserver(this, name, &script);
    }
    if (!mSuppressViewUpdates) {
        DidChangeBounds(board, board.GetBounds());
        DidResizeView();
        mView.PrecacheItems(false);
        mView.viewport()->update();
    }
    mLoadQuiet.reset();
    if (!mSuppressViewUpdates && mView.GetDocument())
        center.AddObserver(this, notifications::kDocumentOpened, mView.GetDocument());
}

void PXDisplayBoardDelegate::Notify(const PWNotification& notification) {
    const std::string_view name = notification.GetMessageName();
    if (name == notifications::kDocumentOpened) {
        pw::Notifications().RemoveObserver(this, notifications::kDocumentOpened);
        DidResizeView();
        RebuildWithoutViewUpdates();
    } else if (name == notifications::kCastListSortOrderChanged) {
        RebuildWithoutViewUpdates();
    }
}

void PXDisplayBoardDelegate::RebuildWithoutViewUpdates() {
    // The view hands what its drawing throws to HandleException().
    const bool suppressed = std::exchange(mSuppressViewUpdates, true);
    mView.RebuildView(true);
    mSuppressViewUpdates = suppressed;
    mResourceLimitReported = false;
}

std::function<void(PWUndoObject&, PWUndoObject&)> PXDisplayBoardDelegate::GetUndoHandler(PWDisplayBoard& board) {
    if (!mView.IsBoardFocused())
        return {};
    const PWDisplayMgr* displays = PWDisplayMgr::GetInstance();
    const PWSplitView* split = displays ? displays->GetActiveSplitView() : nullptr;
    const int activePanel = split ? split->GetActivePaneIndex() : PWSplitView::kFirstPanel;
    std::weak_ptr<PWDisplayBoard> weak = board.GetShared();
    return [activePanel, weak](PWUndoObject& /*step*/, PWUndoObject& /*record*/) {
        const PWDisplayMgr* manager = PWDisplayMgr::GetInstance();
        if (PWSplitView* view = manager ? manager->GetActiveSplitView() : nullptr) {
            PWView* pane = activePanel == PWSplitView::kSecondPanel ? view->GetSecondPane() : view->GetFirstPane();
            if (!pane)
                throw std::runtime_error("Unexpected split state.");
            view->ActivatePane(pane);
        }
        if (const auto board = weak.lock())
            pw::Notifications().PostGenericNotification(notifications::kBoardItemSelectionChanged, board.get());
    };
}

void PXDisplayBoardDelegate::WillChangeZoomLevel(PWDisplayBoard& board, double zoom) {
    mZoomAnchor = mView.ScaleFromDevice(mView.GetScrollOrigin());
    PWDisplayBoardDelegate::WillChangeZoomLevel(board, zoom);
}

void PXDisplayBoardDelegate::DidChangeZoomLevel(PWDisplayBoard& board, double /*zoom*/) {
    mView.ResetRecacheManager();
    const bool rendered = board.Relayout(mView.viewport()->width());
    // The board point at the top left stays there, unless a selection is to stay in the middle.
    const double scale = mView.GetViewScale();
    const auto toDevice = [scale](int value) { return static_cast<int>(std::lround(value * scale)); };
    mSavedScrollPoint = {toDevice(mZoomAnchor.x), toDevice(mZoomAnchor.y)};
    std::optional<PWGenericRect<int>> selected;
    for (const PWUUID& id : board.GetSelectedItems(true)) {
        const auto item = board.GetItem(id);
        if (!item || item->GetType() == kItemTypeSceneBeat)
            continue;
        const PWGenericRect<int> frame = item->GetBounds();
        if (!selected || selected->width < 1 || selected->height < 1)
            selected = frame;
        else
            selected = selected->Union(frame);
    }
    if (selected && selected->width > 0 && selected->height > 0) {
        const QSize client = mView.viewport()->size();
        mSavedScrollPoint = {toDevice(selected->x + selected->width / 2) - client.width() / 2,
                             toDevice(selected->y + selected->height / 2) - client.height() / 2};
    }
    DidChangeBounds(board, board.GetBounds());
    DidResizeView();
    board.CacheActiveScrollPosition();
    if (mView.GetFocusItemBox())
        mView.PlaceFocusBox();
    // The pictures of the old zoom stand in, stretched, until the queue has made them again a slice at a time. The
    // paint comes first; the queue's first turn lists the cards whose pictures are to be made.
    if (!rendered)
        mView.PrecacheItemsLater();
    mView.viewport()->update();
    pw::Notifications().PostGenericNotification(notifications::kBoardZoomChanged, &board);
}

void PXDisplayBoardDelegate::Invalidate(PWDisplayBoard& /*board*/) {
    mView.viewport()->update();
}

void PXDisplayBoardDelegate::DidChangeFocusedItem(PWDisplayBoard& board, const PWUUID& current,
                                                  const PWUUID& previous) {
    for (const PWUUID* id : {&current, &previous}) {
        if (!id->IsNil() && board.GetItem(*id))
            mView.RefreshItem(*id);
    }
    if (!current.IsNil())
        PXBoardViewAccessible::NotifyCard(mView, current, QAccessible::Focus);
    // The focused card of the view that the writer works in gets the box in which its fields are edited.
    if (!current.IsNil() && mView.IsBoardFocused())
        mView.ShowFocusBox(current);
    else
        mView.ReleaseFocusBox(true);
}

void PXDisplayBoardDelegate::DidUpdateColorOnItem(PWDisplayBoard& /*board*/, const PWUUID& id) {
    if (!id.IsNil())
        mView.RefreshItem(id);
}

void PXDisplayBoardDelegate::SetEnabled(PWDisplayBoard& /*board*/, bool /*enabled*/) {
    // A board that only shows its cards is read, not greyed: the view asks the board at each input.
    mView.ReadOnlyChanged();
}

void PXDisplayBoardDelegate::DidChangeItemContent(PWDisplayBoard& /*board*/, const PWUUID& id, int /*change*/) {
    mView.RefreshItem(id);
}

void PXDisplayBoardDelegate::DidChangeTheme(PWDisplayBoard& board) {
    DidChangeZoomLevel(board, board.GetZoom());
    mView.viewport()->update();
}

std::optional<PWGenericPoint<int>> PXDisplayBoardDelegate::GetScrollPosition(PWDisplayBoard& /*board*/) {
    if (!mView.IsBoardFocused())
        return std::nullopt;
    return mView.ScaleFromDevice(mView.GetScrollOrigin());
}

void PXDisplayBoardDelegate::ScrollToPosition(PWDisplayBoard& /*board*/, const PWGenericPoint<int>& position) {
    mView.ScrollToDevicePoint(position);
    mSavedScrollPoint = position;
}

void PXDisplayBoardDelegate::DidResizeView() {
    const auto board = mView.GetBoard();
    if (!board)
        return;
    const PWGenericRect<int> client = mView.GetClientDeviceRect();
    const auto visible = PWGenericRect<int>::FromSize(mSavedScrollPoint.x, mSavedScrollPoint.y, client.width,
                                                      client.height);
    board->GrowBoundsToContain(mView.ScaleFromDevice(visible));
    mView.ScrollToDevicePoint(mSavedScrollPoint);
}

PWGenericPoint<int> PXDisplayBoardDelegate::BoardToScreenPoint(PWDisplayBoard& /*board*/,
                                                               const PWGenericPoint<int>& point) {
    const PWGenericPoint<int> window = mView.BoardToWindowPoint(point);
    const QPoint screen = mView.viewport()->mapToGlobal(QPoint(window.x, window.y));
    return {screen.x(), screen.y()};
}

std::optional<PWGenericRect<int>> PXDisplayBoardDelegate::GetVisibleRect(PWDisplayBoard& /*board*/) {
    if (!mView.IsBoardFocused())
        return std::nullopt;
    return mView.GetVisibleBoardRect();
}

void PXDisplayBoardDelegate::RevealItem(PWDisplayBoard& board, const PWUUID& id) {
    const auto item = board.GetItem(id);
    if (!item)
        return;
    const PWGenericRect<int> frame = mView.ScaleToDevice(item->GetBounds());
    const PWGenericRect<int> client = mView.GetClientDeviceRect();
    if (client.Contains(frame))
        return;
    mView.ScrollToDevicePoint({frame.x + frame.width / 2 - client.width / 2, frame.y + frame.height / 2 - client.height / 2});
}

void PXDisplayBoardDelegate::SetItemEditSelection(PWDisplayBoard& board, const PWUUID& id, int start, int end) {
    RevealItem(board, id);
    // A board that only shows its cards opens none of them: what was found there is read, as the keys read a card.
    if (mView.IsReadOnly()) {
        mView.ChooseReadCard(id);
        return;
    }
    mView.ShowFocusBox(id);
    if (PXItemBox* box = mView.GetFocusItemBox(); box && box->GetListItemId() == id)
        box->SetEditSelection(PWRange(start, end));
}

void PXDisplayBoardDelegate::HandleException(PWDisplayBoard& board, std::exception_ptr exception) {
    try {
        std::rethrow_exception(exception);
    } catch (const PWGraphicsAllocationException&) {
        if (std::exchange(mResourceLimitReported, true))
            return;
        PWAnalytics::TrackEvent("BBResourceLimit", "BeatBoard");
        std::weak_ptr<PWDisplayBoard> weak = board.GetShared();
        QPointer<PXBoardView> view(&mView);
        pw::async::RunOnMainThreadAsync([weak, view] {
            PWDialogFactory::Message(kResourceLimitTitle, kResourceLimitText);
            const auto shown = weak.lock();
            if (!shown || !view)
                return;
            view->ClearItemImageCache();
            shown->SetZoom(GetLowerZoomStep(shown->GetZoom()));
            view->GetDelegate().mResourceLimitReported = false;
        });
    } catch (const std::exception& failure) {
        PWDialogFactory::Message(failure.what());
    }
}
