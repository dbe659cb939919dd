#pragma once

#include "core/PWScopedHandler.h"
#include "core/messaging/PWObserver.h"
#include "panes/changes/PWTrackChangesPopoverController.h"
#include "views/controls/PXPopoverDelegate.h"
#include "views/text/PXTrackChangesPopover.h"

#include <QTimer>

#include <memory>
#include <optional>

class PXSPDisplay;

/// Shows one script window's tracked change in a popover beside it, after the pointer has rested on the change or at
/// once, and hides it as the pointer, the selection, the view and the text move on.
class PXTrackChangesPopoverController final : public PWTrackChangesPopoverController, public PXPopoverDelegate {
public:
    /// Hides or moves the popover when what it shows goes stale.
    class NotificationObserver final : public PWObserver {
    public:
        explicit NotificationObserver(PXTrackChangesPopoverController& controller);
        ~NotificationObserver() override;

        void Notify(const PWNotification& notification) override;

    private:
        /// Notifications without a sender count, and those of the text or of a window that shows it.
        [[nodiscard]] bool IsAbout(const PWNotification& notification, const PWSPText& text) const;

        PXTrackChangesPopoverController& mController;
        /// A scroll that follows a change of selection moves the popover along, rather than hiding it.
        bool mPending = false;
    };

    explicit PXTrackChangesPopoverController(PXSPDisplay& window);
    ~PXTrackChangesPopoverController() override;

    /// That of the active window, when it is a script's; else null.
    [[nodiscard]] static PXTrackChangesPopoverController* GetActivePopover();
    /// Null when the window holds no script.
    [[nodiscard]] PWSPText* GetText() const;
    /// Whether the window that shows the text, or the active one, holds its selection quiet: it follows another
    /// writer's command, which leaves this writer's selection where it was.
    [[nodiscard]] bool IsSelectionQuiet(const PWSPText& text) const;
    /// Whether the change shown is still the one in the text at its range, and at the same place in the window.
    [[nodiscard]] bool IsChangeWhereShown(const PWSPText& text) const;

    /// Also drops a popover that is still waiting to be shown.
    void Hide() override;
    [[nodiscard]] bool IsShown() const override;
    void HideIfScrolledAway() override;

    /// The pointer is at the point of the viewport, or without one on nothing that could be a change.
    void FollowPointer(const std::optional<PWPoint>& point);
    /// Hides the popover, and keeps the pointer from bringing it back for a second.
    void SuppressTrackChangesPopover();

    bool OnCommand(int command) override;
    void OnControlColor(QWidget& control) override;

private:
    bool Present(const PWChangeRecord& record, bool delayed) override;
    /// Hides the popover and makes a new one for the record. False when the same change is already waiting to be
    /// shown, and then the wait goes on.
    bool Prepare(const PWChangeRecord& record);
    /// The pointer has rested on the change long enough.
    void OnTimer();
    void ShowCurrentChange();
    /// In a shared script, the participant who made the change, whose name and colour stand for the writer's.
    void LookUpParticipant(std::string& name);
    /// Keeps dual dialogue open for editing while the popover shows one of its changes.
    void InstallDualDialogueScope();

    std::unique_ptr<NotificationObserver> mObserver;
    PXSPDisplay& mWindow;
    QTimer mHoverDelay;
    QTimer mSuppression;
    /// In the viewport's coordinates.
    PWRect mChangeRect;
    PWChangeRecord mRecord;
    /// Unset outside a shared script.
    PWColor mParticipantColor = PWColor::kUnset;
    std::optional<PXTrackChangesPopover> mControls;
    PWScopedHandler mDualDialogueScope;
};
