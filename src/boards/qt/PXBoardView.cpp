#include "boards/qt/PXBoardView.h"

#include "boards/board/PWDisplayBoard.h"
#include "boards/items/PWItem.h"
#include "boards/qt/PXBeatBoardPane.h"
#include "boards/qt/PXBoardViewAutoScroll.h"
#include "boards/qt/PXBoardViewAccessible.h"
#include "boards/qt/PXDisplayBoardDelegate.h"
#include "boards/qt/PXFillBatch.h"
#include "boards/qt/PXItemBox.h"
#include "boards/qt/PXItemBoxPopoverController.h"
#include "views/fields/PXTextEditControl.h"
#include "boards/qt/PXItemFacePainter.h"
#include "boards/qt/PXMassRecacheItemsMgr.h"
#include "core/PWCoreUtils.h"
#include "core/color/PWColor.h"
#include "core/messaging/PWNotificationCenter.h"
#include "core/messaging/PWNotification.h"
#include "core/messaging/messages/PWUpdateBoardMessage.h"
#include "document/PWSPDocument.h"
#include "panes/windows/PWDisplayMgr.h"
#include "platform/graphics/PWGraphics.h"
#include "platform/graphics/PWGraphicsAllocationException.h"
#include "platform/qt/graphics/PXGraphicsImp.h"
#include "platform/qt/ui/PXAccessibleFactory.h"
#include "platform/themes/PWThemes.h"
#include "platform/themes/ThemeKeys.h"
#include "script/ScriptNotifications.h"
#include "script/lists/PWListItem.h"
#include "views/controls/PXEmojiPicker.h"

#include <QAccessible>
#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWindow>
#include <cmath>
#include <utility>

namespace {

/// The ground around the board in the day theme.
constexpr PWColor kOutsideBoardColor{52000, 52000, 52000};
/// The lasso's body and edge, over the highlight colour.
constexpr double kLassoBodyAlpha = 0.10;
constexpr double kLassoEdgeAlpha = 0.90;
/// Cards being moved show this much of themselves.
constexpr double kMovingOpacity = 0.40;
/// An item is repainted this far around its frame, for its shadow and thick selection frame.
constexpr int kItemMargin = 10;

int Round(double value) {
    return static_cast<int>(std::lround(value));
}

PWGenericRect<int> ScaleRect(const PWGenericRect<int>& rect, double scale) {
    return PWGenericRect<int>::FromSize(Round(rect.x * scale), Round(rect.y * scale), Round(rect.width * scale),
                                        Round(rect.height * scale));
}

QColor ToQColor(const PWColor& color) {
    return QColor::fromRgba64(color.GetRed(), color.GetGreen(), color.GetBlue(),
                              static_cast<quint16>(std::lround(color.GetAlpha() * 0xFFFF)));
}

QRect ToQRect(const PWGenericRect<int>& rect) {
    return {rect.x, rect.y, rect.width, rect.height};
}

PWGenericRect<int> Grow(const PWGenericRect<int>& rect, int by) {
    return PWGenericRect<int>::FromSize(rect.x - by, rect.y - by, rect.width + 2 * by, rect.height + 2 * by);
}

bool IsDayTheme() {
    return PWThemes::GetInstance().GetCurrentThemeName() == PWThemeIdConstants::kFileMode;
}

} // namespace

PXBoardView::PXBoardView(PWSPDocument* document, QWidget* parent)
    : QAbstractScrollArea(parent), mDocument(document), mDelegate(std::make_shared<PXDisplayBoardDelegate>(*this)) {
    mScrollHelper.SetOwner(this);
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    viewport()->setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    setFrameShape(QFrame::NoFrame);
    // Before the first name is set: naming a widget makes Qt build and keep its accessible interface, and the
    // first board would then read as a plain widget, without its cards.
    PXInstallAccessibleFactory<&PXBoardViewAccessible::Create>();
    setAccessibleName("Beat Board");
    PWNotificationCenter& center = pw::Notifications();
    center.AddObserver(this, notifications::kUpdateBoards);
    center.AddObserver(this, notifications::kScenePropertiesChanged);
    center.AddObserver(this, notifications::kSwitchPanelType);
    center.AddObserver(this, notifications::kThemeChanged);
    center.AddObserver(this, notifications::kDocumentIsBeingSaved);
    AddCommands();
    // A box whose field gave the focus away to another window goes, after the field has written what it holds. One
    // shown while the keys were elsewhere, as the match that Find shows, stays as the keys move among other windows.
    // Where the keys came from is what the view saw last: the widget that Qt names may have gone meanwhile, as the
    // Navigator's table of a script left does.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* /*before*/, QWidget* now) {
        if (now && now != this && !isAncestorOf(now))
            mFocusOutside = now;
        const bool wasInView = std::exchange(mFocusInView, now && (now == this || isAncestorOf(now)));
        if (!mFocusBox || !wasInView || mFocusInView)
            return;
        QMetaObject::invokeMethod(
            this,
            [this] {
                // A field's own context menu gives the keys back as it closes, and runs its entry in the field.
                if (QApplication::activePopupWidget())
                    return;
                QWidget* focused = QApplication::focusWidget();
                if (!focused || (focused != this && !isAncestorOf(focused)))
                    ReleaseFocusBox(true);
            },
            Qt::QueuedConnection);
    });
}

PXBoardView::~PXBoardView() {
    // The widget's own destructor gives the focus away, and this view must not hear of that any more.
    disconnect(qApp, nullptr, this, nullptr);
    // A box that loses the focus still asks its view for the board.
    ReleaseFocusBox(true);
    pw::Notifications().RemoveObserver(this);
    qApp->removeEventFilter(this);
    EndDragOverlay();
    mAutoScrollStarter.reset();
    mRecacheManager.reset();
}

PXBeatBoardPane& PXBoardView::GetPane() {
    if (!mPane)
        mPane = std::make_unique<PXBeatBoardPane>(*this);
    return *mPane;
}

void PXBoardView::AttachBoard(PWScript::BoardSlot slot, unsigned index) {
    PWScript* script = mDocument ? mDocument->GetScript() : nullptr;
    AttachBoard(script ? std::dynamic_pointer_cast<PWDisplayBoard>(script->GetDisplayBoardAt(slot, index)) : nullptr);
}

void PXBoardView::AttachBoard(const std::shared_ptr<PWDisplayBoard>& board) {
    ReleaseFocusBox(true);
    AttachPopoverController(board.get());
    ClearItemImageCache();
    mDrawingOrder.clear();
    mDrawingOrderRevision.reset();
    mBackgroundFills = true;
    mBoard.reset();
    mBoardList.reset();
    if (mPane)
        mPane->SetScript(board ? board->GetScript() : nullptr);
    if (!board)
        return;
    mBoard = board;
    board->AddDelegate(mDelegate);
    // A board made read-only before this view showed it, as another writer's control of a shared script makes it,
    // stays so here too.
    mDelegate->SetEnabled(*board, board->IsEnabled());
    mBoardList = board->GetList();
    mScrollHelper.SetDPIAdjusted(board->UsesFixedScale());
    mDelegate->SetSavedScrollPoint(ScaleToDevice(board->GetCachedActiveScrollPosition()));
    mDelegate->DidChangeBounds(*board, board->GetBounds());
    mDelegate->DidResizeView();
    RebuildView(true);
}

// ---- Geometry

double PXBoardView::GetViewScale() const {
    const auto board = GetBoard();
    if (!board)
        return 1.0;
    if (board->UsesFixedScale())
        return PWCoreUtils::AdjustToDeviceDPI(1.0);
    return PWCoreUtils::AdjustToDeviceDPI(board->GetZoomFactor());
}

PWGenericPoint<int> PXBoardView::ScaleToDevice(const PWGenericPoint<int>& point) const {
    const double scale = GetViewScale();
    return {Round(point.x * scale), Round(point.y * scale)};
}

PWGenericRect<int> PXBoardView::ScaleToDevice(const PWGenericRect<int>& rect) const {
    return ScaleRect(rect, GetViewScale());
}

PWGenericPoint<int> PXBoardView::ScaleFromDevice(const PWGenericPoint<int>& point) const {
    const double scale = GetViewScale();
    return {Round(point.x / scale), Round(point.y / scale)};
}

PWGenericRect<int> PXBoardView::ScaleFromDevice(const PWGenericRect<int>& rect) const {
    const double scale = GetViewScale();
    return PWGenericRect<int>::FromSize(Round(rect.x / scale), Round(rect.y / scale), Round(rect.width / scale),
                                        Round(rect.height / scale));
}

PWGenericPoint<int> PXBoardView::GetScrollOrigin() const {
    return {mScrollHelper.GetPosition(PXScrollHelper::Bar::Horizontal),
            mScrollHelper.GetPosition(PXScrollHelper::Bar::Vertical)};
}

PWGenericPoint<int> PXBoardView::BoardToWindowPoint(const PWGenericPoint<int>& point) const {
    return ScaleToDevice(point) - GetScrollOrigin();
}

PWGenericRect<int> PXBoardView::BoardToWindowRect(const PWGenericRect<int>& rect) const {
    PWGenericRect<int> device = ScaleToDevice(rect);
    const PWGenericPoint<int> origin = GetScrollOrigin();
    device.x -= origin.x;
    device.y -= origin.y;
    return device;
}

PWGenericPoint<int> PXBoardView::WindowToBoardPoint(const PWGenericPoint<int>& point) const {
    return ScaleFromDevice(point + GetScrollOrigin());
}

PWGenericPoint<int> PXBoardView::PointerToBoardPoint(const QPointF& point) const {
    const PWGenericPoint<int> origin = GetScrollOrigin();
    const double scale = GetViewScale();
    return {Round((point.x() + origin.x) / scale), Round((point.y() + origin.y) / scale)};
}

PWGenericRect<int> PXBoardView::GetClientDeviceRect() const {
    const PWGenericPoint<int> origin = GetScrollOrigin();
    return PWGenericRect<int>::FromSize(origin.x, origin.y, viewport()->width(), viewport()->height());
}

PWGenericRect<int> PXBoardView::GetVisibleDeviceRect() const {
    const auto board = GetBoard();
    if (!board)
        return {};
    const PWGenericRect<int> bounds = board->UsesFixedScale() ? board->GetBounds() : ScaleToDevice(board->GetBounds());
    return bounds.Intersect(GetClientDeviceRect());
}

PWGenericRect<int> PXBoardView::GetVisibleBoardRect() const {
    return ScaleFromDevice(GetClientDeviceRect());
}

bool PXBoardView::NeedsScrollBar(PXScrollHelper::Bar bar) const {
    const auto board = GetBoard();
    if (bar == PXScrollHelper::Bar::Vertical && board && board->GetListType() == kSubscriberTypeStoryMap)
        return false;
    return mScrollHelper.NeedsScrollBar(bar);
}

void PXBoardView::SetContentSize(int width, int height) {
    // The Story Map scrolls only across.
    const auto board = GetBoard();
    mScrollHelper.SetContentSize(width, height, !(board && board->GetListType() == kSubscriberTypeStoryMap));
}

void PXBoardView::ScrollToDevicePoint(const PWGenericPoint<int>& point) {
    const PWGenericPoint<int> origin = GetScrollOrigin();
    ScrollByDevice(point.x - origin.x, point.y - origin.y);
}

void PXBoardView::ScrollByDevice(int dx, int dy) {
    using Step = PXScrollHelper::Step;
    const int movedX = dx > 0 ? mScrollHelper.OnHScroll(Step::Forward, dx)
                              : (dx < 0 ? mScrollHelper.OnHScroll(Step::Back, -dx) : 0);
    const int movedY = dy > 0 ? mScrollHelper.OnVScroll(Step::Forward, dy)
                              : (dy < 0 ? mScrollHelper.OnVScroll(Step::Back, -dy) : 0);
    if (movedX != 0 || movedY != 0) {
        viewport()->scroll(movedX, movedY);
        PrecacheItems(false);
    }
}

void PXBoardView::scrollContentsBy(int /*dx*/, int /*dy*/) {
    // A scroll bar that the writer drags moves ahead of the helper, which catches up here.
    using Step = PXScrollHelper::Step;
    const int movedX = mScrollHelper.OnHScroll(Step::Track, horizontalScrollBar()->value());
    const int movedY = mScrollHelper.OnVScroll(Step::Track, verticalScrollBar()->value());
    if (movedX == 0 && movedY == 0)
        return;
    viewport()->scroll(movedX, movedY);
    StoreScrollPosition();
    PrecacheItems(false);
}

void PXBoardView::StoreScrollPosition() {
    if (const auto board = GetBoard()) {
        board->DidScrollHorizontally();
        board->SetCachedActiveScrollPosition(ScaleFromDevice(GetScrollOrigin()), false);
    }
}

bool PXBoardView::IsBoardFocused() const {
    const auto board = GetBoard();
    if (board && board->GetListType() == kSubscriberTypeStoryMap)
        return true;
    if (mPane) {
        const PWDisplayMgr* displays = PWDisplayMgr::GetInstance();
        if (displays && displays->GetActiveDisplayPane() == mPane.get())
            return true;
    }
    const QWidget* focused = QApplication::focusWidget();
    return focused && (focused == this || isAncestorOf(focused));
}

bool PXBoardView::IsReadOnly() const {
    const auto board = GetBoard();
    return board && !board->IsEnabled();
}

void PXBoardView::ChooseReadCard(const PWUUID& id) {
    mReadCard = id;
    if (id != PWUUID())
        PXBoardViewAccessible::NotifyCard(*this, id, QAccessible::Focus);
    viewport()->update();
}

void PXBoardView::ReadOnlyChanged() {
    mReadCard = PWUUID();
    if (IsReadOnly()) {
        // A disabled view would let the keys fall to whatever control comes next, the status bar's as it may be;
        // this one keeps them, and what a card's field held is written as it lets go.
        const QWidget* focused = QApplication::focusWidget();
        const bool keys = focused && (focused == this || isAncestorOf(focused));
        CancelMouseAction();
        ReleaseFocusBox(true);
        if (keys && !hasFocus())
            setFocus(Qt::OtherFocusReason);
    }
    // The cards' faces show the hints of empty fields only where they can be typed in.
    ClearItemImageCache();
    if (QAccessible::isActive()) {
        QAccessible::State changed;
        changed.readOnly = true;
        QAccessibleStateChangeEvent notice(this, changed);
        QAccessible::updateAccessibility(&notice);
    }
    viewport()->update();
}

void PXBoardView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    mScrollHelper.UpdateScrollBars();
    if (const auto board = GetBoard()) {
        board->SetZoom(board->GetZoom());
        mDelegate->DidChangeBounds(*board, board->GetBounds());
        PrecacheItems(false);
    }
}

// ---- Pictures

void PXBoardView::ReadScaleChange() {
    const double ratio = devicePixelRatioF();
    if (ratio != mImageRatio) {
        ClearItemImageCache();
        mImageRatio = ratio;
    }
}

const QPixmap* PXBoardView::GetCachedImage(const PWUUID& id) const {
    const auto found = mImages.find(id);
    if (found == mImages.end())
        return nullptr;
    const double scale = GetViewScale();
    for (const Picture* picture : {&found->second.made, &found->second.other})
        if (picture->IsMadeAt(scale, mImageRatio))
            return &picture->pixmap;
    return nullptr;
}

void PXBoardView::StoreImage(const PWUUID& id, QPixmap pixmap) {
    const double scale = GetViewScale();
    auto found = mImages.find(id);
    if (pixmap.isNull()) {
        if (found != mImages.end()) {
            mImageBytes -= found->second.Bytes();
            mImages.erase(found);
        }
        throw PWGraphicsAllocationException();
    }
    if (found == mImages.end())
        found = mImages.emplace(id, CachedImage{}).first;
    CachedImage& kept = found->second;
    mImageBytes -= kept.Bytes();
    // The picture of the zoom before stays for a notch back; one stretched to this zoom has done its work.
    if (!kept.made.pixmap.isNull() && kept.made.scale != scale && kept.made.ratio == mImageRatio)
        kept.other = std::move(kept.made);
    if (kept.other.scale == scale || kept.other.ratio != mImageRatio)
        kept.other = {};
    kept.made = {std::move(pixmap), scale, mImageRatio, false};
    mImageBytes += kept.Bytes();
    if (mImageBytes > kImageCacheBudget)
        EvictFarImages();
}

const QPixmap* PXBoardView::TakeMadePicture(CachedImage& kept, double scale) {
    if (kept.made.IsMadeAt(scale, mImageRatio))
        return &kept.made.pixmap;
    if (!kept.other.IsMadeAt(scale, mImageRatio))
        return nullptr;
    std::swap(kept.made, kept.other);
    return &kept.made.pixmap;
}

const QPixmap* PXBoardView::StretchPicture(CachedImage& kept, const PWGenericRect<int>& device, double scale) {
    if (kept.other.stretched && kept.other.scale == scale && kept.other.ratio == mImageRatio)
        return &kept.other.pixmap;
    const auto madeHere = [&](const Picture& picture) { return !picture.stretched && picture.ratio == mImageRatio; };
    const auto distance = [scale](const Picture& picture) { return std::abs(std::log(picture.scale / scale)); };
    const bool fromOther = madeHere(kept.other) && (!madeHere(kept.made) || distance(kept.other) < distance(kept.made));
    const Picture& source = fromOther ? kept.other : kept.made;
    if (!madeHere(source))
        return nullptr;
    // Drawn as the paint would draw it stretched, onto nothing: laid on the board, it leaves the same pixels.
    QPixmap stretched(static_cast<int>(std::ceil(device.width * mImageRatio)),
                      static_cast<int>(std::ceil(device.height * mImageRatio)));
    if (stretched.isNull())
        return nullptr;
    stretched.setDevicePixelRatio(mImageRatio);
    stretched.fill(Qt::transparent);
    {
        QPainter painter(&stretched);
        painter.drawPixmap(QRectF(0, 0, device.width, device.height), source.pixmap, QRectF(source.pixmap.rect()));
    }
    mImageBytes -= kept.Bytes();
    if (fromOther)
        std::swap(kept.made, kept.other);
    kept.other = {std::move(stretched), scale, mImageRatio, true};
    mImageBytes += kept.Bytes();
    return &kept.other.pixmap;
}

void PXBoardView::QueueImage(const PWUUID& id) {
    if (GetRecacheManager().IsQueued(id))
        return;
    QPointer<PXBoardView> view(this);
    GetRecacheManager().Enqueue(id, [view, id] {
        if (!view)
            return;
        // A picture that cannot be made is told as one that a paint could not make is, which zooms out when memory
        // ran short, rather than as a failure of the program.
        try {
            view->MakeQueuedImage(id);
        } catch (...) {
            const auto board = view->GetBoard();
            if (!board)
                throw;
            view->mDelegate->HandleException(*board, std::current_exception());
        }
    });
}

void PXBoardView::MakeQueuedImage(const PWUUID& id) {
    if (!GetCachedImage(id))
        CacheItemById(id);
    // A card that a stand-in or a picture of another zoom showed is painted again from its picture.
    if (mStandIns.erase(id) > 0)
        ItemMoved(id);
}

const QPixmap* PXBoardView::EnsureImage(PWItem& item) {
    const PWUUID id = item.GetUUID();
    if (const QPixmap* cached = GetCachedImage(id))
        return cached;
    StoreImage(id, PXItemFacePainter::Render(item, GetViewScale(), mImageRatio));
    return GetCachedImage(id);
}

void PXBoardView::CacheItemById(const PWUUID& id) {
    const auto board = GetBoard();
    const auto item = board ? board->GetItem(id) : nullptr;
    if (!item || !item->IsShownOnBoard()) {
        RemoveItem(id);
        return;
    }
    ReadScaleChange();
    StoreImage(id, PXItemFacePainter::Render(*item, GetViewScale(), mImageRatio));
}

void PXBoardView::ClearItemImageCache() {
    mImages.clear();
    mStandIns.clear();
    mImageBytes = 0;
}

PWGenericRect<int> PXBoardView::GetPrecacheArea() const {
    const PWGenericRect<int> visible = GetVisibleBoardRect();
    return PWGenericRect<int>::FromSize(visible.x - visible.width, visible.y - visible.height, 3 * visible.width,
                                        3 * visible.height);
}

void PXBoardView::EvictFarImages() {
    const auto board = GetBoard();
    if (!board)
        return;
    // The pictures of other zooms go first, then those of items far from the view.
    for (auto& [id, kept] : mImages) {
        if (mImageBytes <= kImageCacheBudget)
            return;
        mImageBytes -= kept.other.Bytes();
        kept.other = {};
    }
    const PWGenericRect<int> area = GetPrecacheArea();
    for (auto entry = mImages.begin(); entry != mImages.end() && mImageBytes > kImageCacheBudget;) {
        const auto item = board->GetItem(entry->first);
        if (item && item->GetBounds().Intersects(area)) {
            ++entry;
            continue;
        }
        mImageBytes -= entry->second.Bytes();
        entry = mImages.erase(entry);
    }
}

void PXBoardView::PrecacheItems(bool clearFirst) {
    mPrecachePending = false;
    const auto board = GetBoard();
    if (!board)
        return;
    if (clearFirst) {
        ClearItemImageCache();
        board->Relayout(-1);
    }
    ReadScaleChange();
    const PWGenericRect<int> visible = GetVisibleBoardRect();
    const PWGenericRect<int> area = GetPrecacheArea();
    // The cards in view first, so that the window settles before the pictures kept for scrolling are made. On a
    // board far larger than the area, which holds the view, the board's grid lists the cards near it, in drawing
    // order, so that the listing costs no more than on a board that fits; over most of the board the order is read
    // whole, which costs less than sorting nearly all of it.
    const PWGenericRect<int> bounds = board->GetBounds();
    const PWGenericRect<int> covered = area.Intersect(bounds);
    const bool most = qint64{covered.width} * covered.height * kWholeOrderShare >= qint64{bounds.width} * bounds.height;
    std::vector<PWUUID> ids;
    if (most) {
        ids.reserve(board->GetItemOrder().size());
        for (const PWDisplayBoard::ItemKey& key : board->GetItemOrder())
            ids.push_back(key.listItemId);
    } else {
        ids = board->ItemsNear(area);
    }
    std::vector<PWUUID> around;
    for (const PWUUID& id : ids) {
        const auto item = board->GetItem(id);
        if (!item || !item->IsShownOnBoard() || GetCachedImage(id))
            continue;
        const PWGenericRect<int> frame = item->GetBounds();
        if (frame.Intersects(visible))
            QueueImage(id);
        else if (frame.Intersects(area))
            around.push_back(id);
    }
    for (const PWUUID& id : around)
        QueueImage(id);
}

void PXBoardView::PrecacheItemsLater() {
    if (!GetBoard())
        return;
    mPrecachePending = true;
    QPointer<PXBoardView> view(this);
    // No item has the nil identifier, so the listing never takes an item's place in the queue.
    GetRecacheManager().Enqueue(PWUUID{}, [view] {
        if (view && view->mPrecachePending)
            view->PrecacheItems(false);
    });
}

std::shared_ptr<PWDisplayBoard> PXBoardView::GetCurrentBoard() const {
    const auto board = GetBoard();
    if (board)
        board->CatchUpWithScript();
    return board;
}

PXMassRecacheItemsMgr& PXBoardView::GetRecacheManager() {
    if (!mRecacheManager)
        mRecacheManager = std::make_shared<PXMassRecacheItemsMgr>();
    return *mRecacheManager;
}

void PXBoardView::ResetRecacheManager() {
    mPrecachePending = false;
    mRecacheManager = std::make_shared<PXMassRecacheItemsMgr>();
}

void PXBoardView::DropImage(const PWUUID& id) {
    if (const auto found = mImages.find(id); found != mImages.end()) {
        mImageBytes -= found->second.Bytes();
        mImages.erase(found);
    }
}

void PXBoardView::RemoveItem(const PWUUID& id) {
    DropImage(id);
    if (const auto painted = mPaintedFrames.find(id); painted != mPaintedFrames.end()) {
        InvalidateBoardRect(painted->second);
        mPaintedFrames.erase(painted);
    }
}

void PXBoardView::InvalidateBoardRect(const PWGenericRect<int>& rect) {
    viewport()->update(ToQRect(BoardToWindowRect(Grow(rect, kItemMargin))));
}

void PXBoardView::InvalidateItem(const PWUUID& id) {
    const auto board = GetBoard();
    const auto item = board ? board->GetItem(id) : nullptr;
    if (!item) {
        viewport()->update();
        return;
    }
    item->InvalidateLayout();
    InvalidateBoardRect(item->GetBounds());
}

void PXBoardView::RefreshItem(const PWUUID& id) {
    const auto board = GetBoard();
    const auto item = board ? board->GetItem(id) : nullptr;
    if (!item) {
        RemoveItem(id);
        return;
    }
    item->InvalidateLayout();
    if (mPopoverController)
        mPopoverController->InvalidatePreviews();
    // The picture is remade when it is next painted, or by the queue when it lies near the view.
    DropImage(id);
    if (mFocusBox && mFocusBox->GetListItemId() == id) {
        // The card may have moved, by a key or an undo, while its box stood in for it; and a change of what it
        // shows (a goal set from the Story Map, a longer title) may have moved its fields within it.
        PlaceFocusBox();
        if (mFocusBox) {
            mFocusBox->RelayoutControls();
            mFocusBox->InvalidateAll();
        }
    }
    ItemMoved(id);
}

void PXBoardView::ItemMoved(const PWUUID& id) {
    const auto board = GetBoard();
    const auto item = board ? board->GetItem(id) : nullptr;
    if (const auto painted = mPaintedFrames.find(id); painted != mPaintedFrames.end())
        InvalidateBoardRect(painted->second);
    if (item)
        InvalidateBoardRect(item->GetBounds());
}

void PXBoardView::NoteSelectionChange(const PWUUID& id, bool selected) {
    const auto board = GetBoard();
    const auto item = board ? board->GetItem(id) : nullptr;
    if (item)
        item->InvalidateLayout();
    // The frame of a chosen card is part of its picture, which is made again when the card is next painted.
    DropImage(id);
    // A lasso or Select All changes thousands of cards at once, and each card's damage and screen-reader event would
    // cost more than the paint. The first few are damaged at once; the turn's end damages the rest as one rectangle
    // and tells them, queued ahead of the paint that the first damage asks for.
    if (mSelectionChanges.empty())
        QMetaObject::invokeMethod(this, [this] { TellSelectionChanges(); }, Qt::QueuedConnection);
    mSelectionChanges.emplace_back(id, selected);
    if (mSelectionChanges.size() > kManySelectionChanges)
        return;
    if (item)
        InvalidateBoardRect(item->GetBounds());
    else
        viewport()->update();
}

void PXBoardView::TellSelectionChanges() {
    const std::vector<std::pair<PWUUID, bool>> changes = std::exchange(mSelectionChanges, {});
    const auto board = GetBoard();
    if (!board || changes.empty())
        return;
    if (changes.size() > kManySelectionChanges) {
        QRect damage;
        for (auto change = changes.begin() + kManySelectionChanges; change != changes.end(); ++change) {
            const auto item = board->GetItem(change->first);
            if (!item) {
                damage = viewport()->rect();
                break;
            }
            damage |= ToQRect(BoardToWindowRect(Grow(item->GetBounds(), kItemMargin)));
        }
        viewport()->update(damage);
    }
    PXBoardViewAccessible::NotifySelection(*this, changes, kManySelectionChanges);
}

void PXBoardView::RebuildView(bool recache) {
    const auto board = GetBoard();
    if (board && recache && board->IsPopulated()) {
        // The delegate hears of the rebuild as of a load of the board, and listens to the script from then on.
        PWScript* script = board->GetScript();
        if (script)
            mDelegate->WillLoadScript(*board, *script);
        try {
            PrecacheItems(true);
        } catch (...) {
            mDelegate->HandleException(*board, std::current_exception());
        }
        if (script)
            mDelegate->DidLoadScript(*board, *script);
        viewport()->update();
    }
    UpdateLasso();
}

// ---- Painting

void PXBoardView::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    const auto board = GetBoard();
    if (!board || mExporting) {
        painter.fillRect(event->rect(), palette().window());
        return;
    }
    ReadScaleChange();
    const QRect clip = event->rect();
    const PWGenericRect<int> visible = GetVisibleDeviceRect();
    const PWGenericPoint<int> origin = GetScrollOrigin();
    QRect board_area = ToQRect(visible).translated(-origin.x, -origin.y);
    // Around the board: light grey by day, the theme's ground by night.
    const QColor outside = IsDayTheme() ? ToQColor(kOutsideBoardColor)
                                        : ToQColor(PWThemes::GetInstance().GetColor(themes::kBackgroundColor));
    QRegion around(clip);
    around -= board_area;
    for (const QRect& part : around)
        painter.fillRect(part, outside);

    const QRect inside = clip.intersected(board_area);
    painter.save();
    painter.setClipRect(clip);
    painter.translate(-origin.x, -origin.y);
    {
        const PWGenericRect<int> deviceClip =
            PWGenericRect<int>::FromSize(inside.x() + origin.x, inside.y() + origin.y, inside.width(), inside.height());
        // Fills of rectangles, the ground's and the items' that only fill, wait here and are filled together before
        // anything else is drawn over them.
        PXFillBatch fills(painter);
        if (!inside.isEmpty())
            PaintBackground(painter, fills, *board, deviceClip);
        PaintItems(painter, fills, clip.translated(origin.x, origin.y), *board);
        PWGraphics overlay(std::make_shared<PXGraphicsImp>(painter));
        board->DrawForeground(overlay, board->UsesFixedScale()
                                           ? PWGenericRect<int>::FromSize(origin.x, origin.y,
                                                                          board->GetVisibleRect().width,
                                                                          board->GetVisibleRect().height)
                                           : visible);
    }
    painter.restore();
    PaintLasso(painter, *board);
    PaintReadCard(painter, *board);
}

void PXBoardView::PaintBackground(QPainter& painter, PXFillBatch& fills, PWDisplayBoard& board,
                                  const PWGenericRect<int>& deviceClip) {
    // Zoomed out, the Beat Board's grid is hundreds of lines as tall or as wide as the view, each a fill of its own
    // made row by row; gathered with the ground under them, and the cards that stand in over it, they are filled a
    // band of rows at a time.
    if (mBackgroundFills) {
        const auto ground = [&](PWGraphics& graphics) { board.DrawBackground(graphics, deviceClip); };
        if (fills.Record(PWGenericRect<int>(), 1, ground))
            return;
        mBackgroundFills = false;
    }
    fills.Flush();
    PWGraphics graphics(std::make_shared<PXGraphicsImp>(painter));
    board.DrawBackground(graphics, deviceClip);
}

void PXBoardView::PaintItems(QPainter& painter, PXFillBatch& fills, const QRect& clip, PWDisplayBoard& board) {
    mItemsPainted = 0;
    const double scale = GetViewScale();
    const PWTicks pictureDeadline = PWClock::Now() + (scale < kSmallestScalePicturedInPaint ? 0 : mPictureTimePerPaint);
    const PWGenericRect<int> deviceClip = PWGenericRect<int>::FromSize(clip.x(), clip.y(), clip.width(), clip.height());
    // The clip in board units, a margin wider, so that most items are passed over without scaling their frames.
    const PWGenericRect<int> boardClip = Grow(ScaleFromDevice(deviceClip), 2 * kItemMargin);
    const auto items = ItemsToPaint(board, boardClip, clip);
    // A first paint of many cards files each of them here, and far out as a stand-in too: room for all at once. Only
    // then, since a smaller reservation can shrink a table that holds more.
    if (mPaintedFrames.empty())
        mPaintedFrames.reserve(items.size());
    if (mStandIns.empty() && scale < kSmallestScalePicturedInPaint)
        mStandIns.reserve(items.size());
    // The start of the board's order lies on top, as hit tests find it, so the order is drawn from its end.
    for (const auto& [id, item] : items) {
        const PWGenericRect<int> frame = item->GetBounds();
        if (!frame.Intersects(boardClip))
            continue;
        const PWGenericRect<int> device = ScaleRect(frame, scale);
        if (!Grow(device, Round(kItemMargin * scale)).Intersects(deviceClip))
            continue;
        mPaintedFrames[id] = frame;
        // The live box paints its own card, and the board's overlay over it; the overlay goes on the board under it
        // too, where the box's shape leaves the board showing.
        const bool live = mFocusBox && mFocusBox->GetListItemId() == id && board.LiveBoxesPaintThemselves();
        if (live) {
            // Nothing of the card itself.
        } else if (++mItemsPainted; item->IsShownOnBoard() && item->CanDrawFromImage()) {
            try {
                PaintFromImage(painter, fills, id, *item, device, scale, pictureDeadline);
            } catch (...) {
                mDelegate->HandleException(board, std::current_exception());
            }
        } else {
            fills.Flush();
            painter.save();
            painter.translate(device.x, device.y);
            painter.scale(scale, scale);
            PWGraphics graphics(std::make_shared<PXGraphicsImp>(painter));
            PXItemFacePainter::Paint(graphics, *item);
            painter.restore();
        }
        const PWGenericRect<int> local = PWGenericRect<int>::FromSize(0, 0, frame.width, frame.height);
        const auto overlay = [&](PWGraphics& graphics) { board.DrawItemOverlay(graphics, *item, local); };
        if (!fills.Record(device, scale, overlay)) {
            fills.Flush();
            painter.save();
            painter.translate(device.x, device.y);
            painter.scale(scale, scale);
            PWGraphics graphics(std::make_shared<PXGraphicsImp>(painter));
            overlay(graphics);
            painter.restore();
        }
    }
    fills.Flush();
    if (mDragDelta)
        PaintDragPicture(painter, deviceClip, board);
}

void PXBoardView::PaintFromImage(QPainter& painter, PXFillBatch& fills, const PWUUID& id, PWItem& item,
                                 const PWGenericRect<int>& device, double scale, PWTicks pictureDeadline) {
    const auto found = mImages.find(id);
    CachedImage* kept = found != mImages.end() ? &found->second : nullptr;
    const QPixmap* made = kept ? TakeMadePicture(*kept, scale) : nullptr;
    const QPixmap* stretched = kept && !made ? StretchPicture(*kept, device, scale) : nullptr;
    if (made) {
        fills.Flush();
        painter.drawPixmap(QPointF(device.x, device.y), *made);
    } else if (stretched) {
        // A picture of another zoom stands in, stretched, until the queue has made the item's own and painted it in
        // its place.
        fills.Flush();
        painter.drawPixmap(QPointF(device.x, device.y), *stretched);
        mStandIns.insert(id);
        if (!mPrecachePending)
            QueueImage(id);
    } else if (PWClock::Now() < pictureDeadline) {
        if (const QPixmap* made = EnsureImage(item)) {
            fills.Flush();
            painter.drawPixmap(QPointF(device.x, device.y), *made);
        }
    } else {
        // Past the paint's time for pictures, or zoomed out so far that the paint has none, as when a board opens
        // with every card in view, the card's body and frame stand in until the queue has made its picture.
        const auto blank = [&](PWGraphics& graphics) { PXItemFacePainter::PaintBlank(graphics, item); };
        if (!fills.Record(device, scale, blank)) {
            fills.Flush();
            PaintStandIn(painter, item, device);
        }
        mStandIns.insert(id);
        QueueImage(id);
    }
}

std::vector<std::pair<PWUUID, std::shared_ptr<PWItem>>> PXBoardView::ItemsToPaint(PWDisplayBoard& board,
                                                                                  const PWGenericRect<int>& boardClip,
                                                                                  const QRect& clip) {
    std::vector<std::pair<PWUUID, std::shared_ptr<PWItem>>> items;
    const auto add = [&](const PWUUID& id, const std::weak_ptr<PWItem>& known) {
        auto item = known.lock();
        if (!item)
            item = board.GetItem(id);
        if (item)
            items.emplace_back(id, std::move(item));
    };
    // A damage that is small in the view, as of a drag step, or small on the board, as of a board much larger than
    // the view, asks the board's grid for the few items near it, so that its paint costs the same on a board of any
    // size; a paint of most of a board in view walks the whole order, read once for each change of the order.
    const qint64 viewArea = qint64{viewport()->width()} * viewport()->height();
    const PWGenericRect<int> bounds = board.GetBounds();
    const qint64 boardArea = qint64{bounds.width} * bounds.height;
    const qint64 clipOnBoard = qint64{boardClip.width} * boardClip.height;
    if (qint64{clip.width()} * clip.height() * kWholeOrderShare < viewArea || clipOnBoard * kWholeOrderShare < boardArea) {
        const std::vector<PWUUID> near = board.ItemsNear(boardClip);
        for (auto entry = near.rbegin(); entry != near.rend(); ++entry)
            add(*entry, {});
        return items;
    }
    if (mDrawingOrderRevision != board.GetOrderRevision() || mDrawingOrder.size() != board.GetItemOrder().size()) {
        mDrawingOrder.clear();
        mDrawingOrder.reserve(board.GetItemOrder().size());
        for (auto key = board.GetItemOrder().rbegin(); key != board.GetItemOrder().rend(); ++key)
            mDrawingOrder.emplace_back(key->listItemId, board.GetItem(key->listItemId));
        mDrawingOrderRevision = board.GetOrderRevision();
    }
    items.reserve(mDrawingOrder.size());
    for (const auto& [id, known] : mDrawingOrder)
        add(id, known);
    return items;
}

void PXBoardView::PaintStandIn(QPainter& painter, PWItem& item, const PWGenericRect<int>& device) const {
    const double scale = GetViewScale();
    painter.save();
    painter.translate(device.x, device.y);
    painter.scale(scale, scale);
    PWGraphics graphics(std::make_shared<PXGraphicsImp>(painter));
    PXItemFacePainter::PaintBlank(graphics, item);
    painter.restore();
}

void PXBoardView::PaintDragPicture(QPainter& painter, const PWGenericRect<int>& deviceClip, PWDisplayBoard& board) {
    const double scale = GetViewScale();
    painter.setOpacity(kMovingOpacity);
    for (const PWUUID& id : board.GetSelectedItems(false)) {
        const auto item = board.GetItem(id);
        if (!item)
            continue;
        PWGenericRect<int> frame = item->GetBounds();
        frame.x += mDragDelta->x;
        frame.y += mDragDelta->y;
        const PWGenericRect<int> device = ScaleToDevice(frame);
        if (!Grow(device, Round(kItemMargin * scale)).Intersects(deviceClip))
            continue;
        ++mItemsPainted;
        try {
            if (const QPixmap* picture = EnsureImage(*item))
                painter.drawPixmap(QPointF(device.x, device.y), *picture);
        } catch (...) {
            mDelegate->HandleException(board, std::current_exception());
        }
    }
    painter.setOpacity(1.0);
}

void PXBoardView::PaintLasso(QPainter& painter, const PWDisplayBoard& board) const {
    if (!board.IsLassoActivated())
        return;
    const QRect lasso = ToQRect(BoardToWindowRect(board.GetLassoRect()));
    QColor body = palette().highlight().color();
    QColor edge = body;
    body.setAlphaF(kLassoBodyAlpha);
    edge.setAlphaF(kLassoEdgeAlpha);
    painter.fillRect(lasso, body);
    painter.setPen(QPen(edge, 0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(lasso.adjusted(0, 0, -1, -1));
}

void PXBoardView::PaintReadCard(QPainter& painter, const PWDisplayBoard& board) const {
    const auto item = IsReadOnly() && hasFocus() ? board.GetItem(mReadCard) : nullptr;
    if (!item || !item->IsShownOnBoard())
        return;
    // On the card's own edge, so that whatever repaints the card repaints its frame too.
    constexpr int kWidth = 2;
    const QRect card = ToQRect(BoardToWindowRect(item->GetBounds())).adjusted(1, 1, -kWidth, -kWidth);
    painter.setPen(QPen(palette().highlight().color(), kWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(card);
}

void PXBoardView::UpdateLasso() {
    const auto board = GetBoard();
    const PWGenericRect<int> lasso = board && board->IsLassoActivated() ? board->GetLassoRect() : PWGenericRect<int>();
    if (lasso == mPaintedLasso)
        return;
    // What the two rectangles do not share, and both edges: the inside that they share looks the same.
    const QRect before = ToQRect(BoardToWindowRect(mPaintedLasso));
    const QRect after = ToQRect(BoardToWindowRect(lasso));
    QRegion damage = QRegion(before).xored(QRegion(after));
    for (const QRect& rect : {before, after}) {
        if (rect.isEmpty())
            continue;
        const QRect grown = rect.adjusted(-1, -1, 1, 1);
        damage += QRegion(grown).subtracted(QRegion(rect.adjusted(1, 1, -1, -1)));
    }
    viewport()->update(damage);
    mPaintedLasso = lasso;
}

// ---- Notifications

void PXBoardView::Notify(const PWNotification& notification) {
    const auto board = GetBoard();
    if (!board)
        return;
    const std::string_view name = notification.GetMessageName();
    const PWSubject* sender = notification.GetSender();
    const bool fromBoard = sender == board.get() || (board->GetScript() && sender == board->GetScript());
    if (name == notifications::kThemeChanged) {
        // A card's layout holds the text colours that contrast with its theme's colour, so every card is laid out
        // again before its picture is made anew.
        for (const PWUUID& id : board->GetItemList())
            if (const auto item = board->GetItem(id))
                item->InvalidateLayout();
        PrecacheItems(true);
        viewport()->update();
    } else if (name == notifications::kSwitchPanelType) {
        if (board->IsEmpty())
            viewport()->update();
    } else if (name == notifications::kScenePropertiesChanged && fromBoard) {
        viewport()->update();
    } else if (name == notifications::kUpdateBoards && fromBoard) {
        HandleBoardMessage(notification);
    } else if (name == notifications::kDocumentIsBeingSaved && fromBoard && mFocusBox) {
        // A title being typed is saved as it stands; the writer goes on typing in it.
        if (auto* field = dynamic_cast<PXTextEditControl*>(mFocusBox->GetFocusedControl()))
            field->CommitValue();
    }
}

void PXBoardView::HandleBoardMessage(const PWNotification& notification) {
    const auto* message = dynamic_cast<const PWUpdateBoardMessage*>(notification.GetMessage());
    const auto board = GetBoard();
    if (!message || !board)
        return;
    const std::string& kind = message->GetKind();
    const bool ownBoard = message->GetBoard() == board.get();
    if (kind == PWUpdateBoardMessage::kInvalidateDisplay) {
        viewport()->update();
    } else if (kind == PWUpdateBoardMessage::kRemove) {
        for (const PWUUID& id : message->GetItems())
            RemoveItem(id);
    } else if (kind == PWUpdateBoardMessage::kAdd || kind == PWUpdateBoardMessage::kDisplayChanged) {
        for (const PWUUID& id : message->GetItems())
            RefreshItem(id);
    } else if (kind == PWUpdateBoardMessage::kShowBoardItem && !ownBoard && !message->GetItems().empty()) {
        const auto listItem = board->GetListItem(message->GetItems().front());
        if (!listItem)
            return;
        // A read-only board chooses the card to read instead, which holds it for nobody.
        if (IsReadOnly())
            ChooseReadCard(listItem->GetUUID());
        else
            board->SelectOnly(listItem);
        if (const auto item = board->GetItem(listItem->GetUUID())) {
            const PWGenericRect<int> frame = ScaleToDevice(item->GetBounds());
            ScrollToDevicePoint({frame.x + frame.width / 2 - viewport()->width() / 2,
                                 frame.y + frame.height / 2 - viewport()->height() / 2});
        }
        viewport()->update();
    } else if (kind == PWUpdateBoardMessage::kItemsDragged && !ownBoard &&
               notification.GetSender() == board->GetScript()) {
        const auto* dragged = dynamic_cast<const PWUpdateBoardDragItemsMessage*>(message);
        if (!dragged)
            return;
        const QPoint local = viewport()->mapFromGlobal(QPoint(dragged->GetDropPoint().x, dragged->GetDropPoint().y));
        if (!viewport()->rect().contains(local))
            return;
        const PWGenericPoint<int> point = WindowToBoardPoint({local.x(), local.y()});
        board->CatchUpWithScript();
        if (!board->DragItemsOver(point))
            board->AddItemsAt(point, message->GetItems());
        viewport()->update();
    }
}

bool PXBoardView::event(QEvent* event) {
    if (event->type() == QEvent::ScreenChangeInternal) {
        ReadScaleChange();
        PrecacheItems(false);
        viewport()->update();
    }
    return QAbstractScrollArea::event(event);
}
