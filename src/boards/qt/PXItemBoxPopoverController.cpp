#include "boards/qt/PXItemBoxPopoverController.h"

#include "boards/board/PWDisplayBoard.h"
#include "boards/items/PWItem.h"
#include "boards/items/PWItemType.h"
#include "boards/qt/PXItemBox.h"
#include "core/PWCoreUtils.h"
#include "core/attributes/PWAttributeKey.h"
#include "core/attributes/PWAttributeValue.h"
#include "core/messaging/PWNotificationCenter.h"
#include "core/messaging/PWNotificationNames.h"
#include "script/PWScript.h"
#include "script/lists/PWListItem.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QVBoxLayout>

#include <cmath>
#include <functional>

namespace {

/// Between the popover's edge and the cards.
constexpr int kPopoverMargin = 8;

[[nodiscard]] int Scaled(int value) {
    return static_cast<int>(std::lround(value * PWCoreUtils::AdjustToDeviceDPI(1.0)));
}

/// Escape in the popover puts it away and gives the keys back to the window it stands beside.
class EscapeFilter : public QObject {
public:
    EscapeFilter(QObject& popover, std::function<void()> onEscape)
        : QObject(&popover), mOnEscape(std::move(onEscape)) {}

    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape)
            return false;
        mOnEscape();
        return true;
    }

private:
    std::function<void()> mOnEscape;
};

/// Hears the popover go out of sight at the end of its blend.
class HiddenFilter : public QObject {
public:
    HiddenFilter(QObject& popover, std::function<void()> onHidden)
        : QObject(&popover), mOnHidden(std::move(onHidden)) {}

    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() == QEvent::Hide)
            mOnHidden();
        return false;
    }

private:
    std::function<void()> mOnHidden;
};

} // namespace

PXItemBoxPopoverController::SuspendScope::SuspendScope(PXItemBoxPopoverController* controller)
    : mController(controller) {
    if (mController) {
        mWasSuspended = mController->mSuspended;
        mController->mSuspended = true;
    }
}

PXItemBoxPopoverController::SuspendScope::~SuspendScope() {
    if (mController)
        mController->mSuspended = mWasSuspended;
}

PXItemBoxPopoverController::PXItemBoxPopoverController(PreviewPresentation presentation) : mPresentation(presentation) {
    pw::Notifications().AddObserver(this, notifications::kDidShowScriptNoteDialog);
}

PXItemBoxPopoverController::~PXItemBoxPopoverController() {
    StopWatchingFocus();
    pw::Notifications().RemoveObserver(this);
    mDelayedShow.reset();
    mPointerCheck.reset();
    DropPreviews();
    if (PXPopover* popover = GetPopover())
        delete popover;
}

bool PXItemBoxPopoverController::PrepareFor(QWidget& anchor, const QRect& rect, PXPopoverPreferredEdge side) {
    if (mAnchor == &anchor && mAnchorRect == rect)
        return false;
    mAnchor = &anchor;
    mAnchorRect = rect;
    mSide = side;
    DropPreviews();
    PXPopover& popover = CreatePopover(*anchor.window(), PXPopover::kDefaultMargin);
    auto* layout = new QVBoxLayout(&popover);
    layout->setContentsMargins(kPopoverMargin, kPopoverMargin, kPopoverMargin, kPopoverMargin);
    mContentWidget = new QWidget(&popover);
    layout->addWidget(mContentWidget);
    popover.setAccessibleName(QStringLiteral("Linked cards"));
    return true;
}

void PXItemBoxPopoverController::ShowItem(const std::shared_ptr<PWDisplayBoard>& board, const PWUUID& listItemId) {
    PWScript* script = board ? board->GetScript() : nullptr;
    std::shared_ptr<PWListItem> listItem = script ? board->GetListItem(listItemId) : nullptr;
    if (!listItem || !mContentWidget)
        return;
    if (listItem->GetListItemType() == kListItemTypeScene) {
        // A scene that the script no longer has.
        if (const auto* index = listItem->FindValue(attributes::kSceneIndex); index && index->Get() < 0)
            return;
    }
    if (auto principal = listItem->GetPrincipal())
        listItem = std::move(principal);
    if (mPreviews.contains(listItem->GetUUID()))
        return;

    const PWUUID beatBoardId = script->GetListID(kSubscriberTypeBeatBoard);
    std::shared_ptr<PWItem> item = listItem->GetItem(beatBoardId);
    const auto beatBoard = std::dynamic_pointer_cast<PWDisplayBoard>(script->GetDisplayBoard(beatBoardId));
    if (!item && beatBoard) {
        // A card of the kind that the Beat Board shows for the list item.
        const PWListItemType type = listItem->GetListItemType();
        const PWItemType kind = type == kListItemTypeBeat             ? kItemTypeBeat
                                : type == kListItemTypeStructurePoint ? kItemTypeStructurePoint
                                                                      : kItemTypeGeneric;
        item = beatBoard->MakeBoardItem(*listItem, static_cast<char>(kind));
    }
    if (!item)
        return;
    const PWGenericRect<int> bounds = item->GetBounds();
    const QSize size(Scaled(bounds.width), Scaled(bounds.height));

    // Each card goes under the ones before it.
    QPoint at(0, 0);
    if (mPreviews.empty()) {
        mContent = QRect(QPoint(0, 0), size);
    } else {
        at = QPoint(mContent.left(), mContent.top() + mContent.height());
        mContent.setWidth(std::max(mContent.width(), size.width()));
        mContent.setHeight(mContent.height() + size.height());
    }
    auto* box = new PXItemBox(listItem->GetUUID(), listItem, item, nullptr, mContentWidget);
    const std::weak_ptr<PWDisplayBoard> owner = beatBoard ? beatBoard : board;
    box->SetUp(PWGenericRect<int>::FromSize(at.x(), at.y(), size.width(), size.height()), owner);
    mContentWidget->setFixedSize(mContent.size());
    box->Refresh();
    // Laid out as a card being edited.
    const bool hadFocus = item->HasFocus();
    item->SetFocus(true);
    mPreviews.emplace(listItem->GetUUID(), Preview{box, std::move(item), hadFocus});
    if (mPresentation == PreviewPresentation::OnHover && !mPointerCheck) {
        if (auto* factory = PWPeriodicActionFactory::GetInstance())
            mPointerCheck = factory->CreateTimerInvoker(this, kPointerChecksPerSecond);
    }
}

void PXItemBoxPopoverController::Show() {
    PXPopover* popover = GetPopover();
    if (!popover || !mAnchor || mSuspended)
        return;
    mDelayedShow.reset();
    // As wide as the widest card: a hidden popover has not been laid out yet.
    popover->adjustSize();
    popover->Show(mAnchorRect, *mAnchor, mSide, true, 0);
    popover->setEnabled(true);
    popover->update();
    if (!mShown)
        WatchFocus(*popover);
    mShown = true;
}

void PXItemBoxPopoverController::WatchFocus(PXPopover& popover) {
    mEscapeFilter = new EscapeFilter(popover, [this] {
        const QPointer<QWidget> anchor = mAnchor;
        // A card's field writes what it holds as it loses the keys: first, while the card is still there. The keys
        // go back by a key, Escape, which the map keeps however the card was opened.
        if (anchor)
            anchor->setFocus(Qt::ShortcutFocusReason);
        Hide();
        if (anchor)
            anchor->setFocus(Qt::ShortcutFocusReason);
    });
    popover.installEventFilter(mEscapeFilter);
    // The popover goes when the focus moves on to another window; the window it stands beside decides for itself.
    const auto focusMoved = [this, watched = &popover](QWidget* /*old*/, QWidget* now) {
        if (!mShown || !now || now == watched || watched->isAncestorOf(now))
            return;
        if (mAnchor && (now == mAnchor || now == mAnchor->parentWidget()))
            return;
        FadeAway();
    };
    mFocusWatch = QObject::connect(qApp, &QApplication::focusChanged, &popover, focusMoved);
}

void PXItemBoxPopoverController::ScheduleShow() {
    if (!mAnchor)
        return;
    auto* factory = PWPeriodicActionFactory::GetInstance();
    if (!factory)
        return;
    mDelayedShow.reset();
    mShowAction = std::make_unique<PWPeriodicFunction>([this] {
        mDelayedShow.reset();
        Show();
        return false;
    });
    mDelayedShow = factory->CreateOneShotTimerInvoker(mShowAction.get(), kShowDelay);
}

void PXItemBoxPopoverController::PerformAction() {
    CheckPointer(QCursor::pos());
}

void PXItemBoxPopoverController::CheckPointer(const QPoint& globalPoint) {
    PXPopover* popover = GetPopover();
    if (mPresentation != PreviewPresentation::OnHover || !popover || !mAnchor || IsShowPending())
        return;
    const QRect spot(mAnchor->mapToGlobal(mAnchorRect.topLeft()), mAnchorRect.size());
    if (!spot.contains(globalPoint) && !popover->frameGeometry().contains(globalPoint))
        Hide();
}

void PXItemBoxPopoverController::StopWatchingFocus() {
    QObject::disconnect(mFocusWatch);
    delete mEscapeFilter.data();
}

void PXItemBoxPopoverController::Hide() {
    StopWatchingFocus();
    mDelayedShow.reset();
    mPointerCheck.reset();
    DropPreviews();
    if (PXPopover* popover = GetPopover())
        popover->Dispose();
    mAnchor = nullptr;
    mAnchorRect = {};
    mShown = false;
}

void PXItemBoxPopoverController::FadeAway() {
    PXPopover* popover = GetPopover();
    if (!popover || !popover->IsShown()) {
        Hide();
        return;
    }
    StopWatchingFocus();
    mDelayedShow.reset();
    mPointerCheck.reset();
    mShown = false;
    // The cards stay in the popover while it blends; a popover that another spot has replaced meanwhile goes alone.
    auto* hidden = new HiddenFilter(*popover, [this, popover] {
        if (GetPopover() == popover)
            Hide();
    });
    popover->installEventFilter(hidden);
    popover->FadeOut();
}

bool PXItemBoxPopoverController::IsFadingAway() const {
    const PXPopover* popover = GetPopover();
    return popover && popover->isVisible() && !popover->IsShown();
}

void PXItemBoxPopoverController::DropPreviews() {
    for (auto& [id, preview] : mPreviews) {
        preview.item->SetFocus(preview.hadFocus);
        delete preview.box;
    }
    mPreviews.clear();
    mContent = {};
}

void PXItemBoxPopoverController::InvalidatePreviews() {
    for (const auto& [id, preview] : mPreviews)
        preview.box->InvalidateAll();
}

PXItemBox* PXItemBoxPopoverController::FindPreview(const PWUUID& listItemId) const {
    const auto found = mPreviews.find(listItemId);
    return found == mPreviews.end() ? nullptr : found->second.box;
}

void PXItemBoxPopoverController::Notify(const PWNotification& notification) {
    if (notification.GetMessageName() == notifications::kDidShowScriptNoteDialog)
        Hide();
}
