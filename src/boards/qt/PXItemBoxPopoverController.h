#pragma once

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
/// popover is shown when asked, or a moment later, and goes when a script note's dialog opens.
class PXItemBoxPopoverController : public PWPeriodicAction, public PXPopoverDelegate, public PWObserver {
public:
    /// How long a delayed show waits.
    static constexpr int kShowDelay = 1250;

    PXItemBoxPopoverController();
    ~PXItemBoxPopoverController() override;

    /// False, changing nothing, when the anchor is the one already prepared; otherwise a new, empty popover.
    bool PrepareFor(QWidget& anchor, const QRect& rect, PopoverSide side);
    /// Adds the list item's Beat Board card, under those already shown; nothing for one shown already.
    void ShowItem(const std::shared_ptr<PWDisplayBoard>& board, const PWUUID& listItemId);
    void Show();
    void ScheduleShow();
    void Hide();
    /// Every previewed card paints again.
    void InvalidatePreviews();

    [[nodiscard]] bool IsShown() const { return mShown; }
    [[nodiscard]] bool IsShowPending() const { return mDelayedShow != nullptr; }
    [[nodiscard]] int GetPreviewCount() const { return static_cast<int>(mPreviews.size()); }
    /// The stacked boxes' extent within the popover.
    [[nodiscard]] const QRect& GetContentRect() const { return mContent; }
    [[nodiscard]] PXItemBox* FindPreview(const PWUUID& listItemId) const;

    /// The delayed show.
    void PerformAction() override;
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

    QPointer<QWidget> mAnchor;
    QRect mAnchorRect;
    PopoverSide mSide = PopoverSide::Left;
    QPointer<QWidget> mContentWidget;
    std::unordered_map<PWUUID, Preview> mPreviews;
    QRect mContent;
    bool mShown = false;
    std::unique_ptr<PWPeriodicActionInvoker> mDelayedShow;
};
