#pragma once

#include "core/messaging/PWObserver.h"
#include "panes/changes/PWTrackChangesPopoverController.h"
#include "views/text/PXTrackChangesPopover.h"

#include <QTimer>

class PXSPDisplay;

/// Shows and hides one script window's popover, as the pointer, the selection and the text change.
class PXTrackChangesPopoverController final : public PWTrackChangesPopoverController, private PWObserver {
public:
    explicit PXTrackChangesPopoverController(PXSPDisplay& window);

    /// Also drops a popover that is still waiting to be shown.
    void Hide() override;
    [[nodiscard]] bool IsShown() const override { return !mPopover->isHidden(); }

    /// The pointer is at the point of the viewport, or without one on nothing that could be a change.
    void FollowPointer(const std::optional<PWPoint>& point);

private:
    bool Present(const PWChangeRecord& record, bool delayed) override;
    void ShowCurrentChange();
    [[nodiscard]] bool ShouldHideOnMouseMove(const PWPoint& point) const;
    void FollowScrolling();
    void OnCommand(PXTrackChangesPopover::Button button);
    void Notify(const PWNotification& notification) override;

    PXSPDisplay& mWindow;
    PXTrackChangesPopover* mPopover; ///< The window owns it.
    PWChangeRecord mRecord;
    QTimer mHoverDelay;
};
