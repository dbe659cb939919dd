#pragma once

#include "boards/qt/PXPreviewPresentation.h"
#include "core/messaging/PWObserver.h"
#include "core/scheduling/PWPeriodicAction.h"
#include "core/values/PWUUID.h"
#include "views/controls/PXPopover.h"
#include "views/controls/PXPopoverDelegate.h"

#include <QPointer>
#include <QRect>

#include <memory>
#include <unordered_map>

class PWDisplayBoard;
class PWItem;
class PXItemBox;

/// Shows, in a popover beside a spot of a window, the board items that the spot links to: the Beat Board cards of
/// a Story Map item, or those of a paragraph's links. They stand one under the other, each a live item box. The
/// popover is shown when asked, or a moment later, and goes when a script note's dialog opens. Where previews come
/// on hover, it looks four times a second whether the pointer has left the spot and the popover, and then goes;
/// otherwise it runs no timer while it is shown.
class PXItemBoxPopoverController : public PWPeriodicAction, public PXPopoverDelegate, public PWObserver {
public:
    /// How long a delayed show waits.
    static constexpr int kShowDelay = 1250;
    /// How often, with previews on hover, it looks where the pointer is.
    static constexpr double kPointerChecksPerSecond = 4;

    /// Keeps the popover from showing while it lives, as while a context menu is open.
    class SuspendScope {
    public:
        explicit SuspendScope(PXItemBoxPopoverController* controller);
        SuspendScope(const SuspendScope&) = delete;
        SuspendScope& operator=(const SuspendScope&) = delete;
        ~SuspendScope();

    private:
        PXItemBoxPopoverController* mController;
        bool mWasSuspended = false;
    };

    explicit PXItemBoxPopoverController(PreviewPresentation presentation = GetPreviewPresentationSetting());
    ~PXItemBoxPopoverController() override;

    /// False, changing nothing, when the anchor is the one already prepared; otherwise a new, empty popover.
    bool PrepareFor(QWidget& anchor, const QRect& rect, PXPopoverPreferredEdge side);
    /// Adds the list item's Beat Board card, under those already shown; nothing for one shown already.
    void ShowItem(const std::shared_ptr<PWDisplayBoard>& board, const PWUUID& listItemId);
    /// Nothing while suspended.
    void Show();
    void ScheduleShow();
    void Hide();
    /// Blends the popover out, as when another window takes the focus, and puts the previews away once it has gone.
    /// From its start nothing is shown and no timer runs; the blend ends by itself.
    void FadeAway();
    /// The popover is blending out.
    [[nodiscard]] bool IsFadingAway() const;
    /// Every previewed card paints again.
    void InvalidatePreviews();

    [[nodiscard]] bool IsShown() const { return mShown; }
    [[nodiscard]] bool IsShowPending() const { return mDelayedShow != nullptr; }
    [[nodiscard]] bool IsWatchingPointer() const { return mPointerCheck != nullptr; }
    [[nodiscard]] PreviewPresentation GetPresentation() const { return mPresentation; }
    [[nodiscard]] QWidget* GetAnchor() const { return mAnchor; }
    [[nodiscard]] const QRect& GetAnchorRect() const { return mAnchorRect; }
    [[nodiscard]] int GetPreviewCount() const { return static_cast<int>(mPreviews.size()); }
    /// The stacked boxes' extent within the popover.
    [[nodiscard]] const QRect& GetContentRect() const { return mContent; }
    [[nodiscard]] PXItemBox* FindPreview(const PWUUID& listItemId) const;

    /// With previews on hover: goes when the pointer is neither over the spot nor over the popover.
    void PerformAction() override;
    /// The same, for the pointer at that point of the screen.
    void CheckPointer(const QPoint& globalPoint);
    [[nodiscard]] bool WantsIdleTime() const override { return false; }
    void Notify(const PWNotification& notification) override;

private:
    struct Preview {
        PXItemBox* box;
        std::shared_ptr<PWItem> item;
        /// The card had the focus before it was previewed.
        bool hadFocus;
    };

    void DropPreviews();
    /// Escape in the popover, or the focus gone to another window, puts it away.
    void WatchFocus(PXPopover& popover);
    void StopWatchingFocus();

    PreviewPresentation mPresentation;
    bool mSuspended = false;
    QPointer<QWidget> mAnchor;
    QRect mAnchorRect;
    PXPopoverPreferredEdge mSide = PXPopoverPreferredEdge::Left;
    QPointer<QWidget> mContentWidget;
    std::unordered_map<PWUUID, Preview> mPreviews;
    QRect mContent;
    bool mShown = false;
    /// The delayed show, made afresh each time since a function that has run does not run again.
    std::unique_ptr<PWPeriodicFunction> mShowAction;
    std::unique_ptr<PWPeriodicActionInvoker> mDelayedShow;
    std::unique_ptr<PWPeriodicActionInvoker> mPointerCheck;
    QMetaObject::Connection mFocusWatch;
    QPointer<QObject> mEscapeFilter;
};
