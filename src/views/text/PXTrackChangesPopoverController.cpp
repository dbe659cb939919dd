#include "views/text/PXTrackChangesPopoverController.h"

#include "core/errors/PWErrors.h"
#include "core/messaging/PWNotificationCenter.h"
#include "core/messaging/PWNotificationNames.h"
#include "platform/qt/PXConversions.h"
#include "script/text/PWSPText.h"
#include "views/text/PXSPDisplay.h"

#include <QCursor>

namespace {

constexpr std::chrono::milliseconds kHoverDelay{500};
/// How far its change may be scrolled out of the view before the popover goes, in pixels.
constexpr int kScrollTolerance = 50;

} // namespace

PXTrackChangesPopoverController::PXTrackChangesPopoverController(PXSPDisplay& window)
    : mWindow(window), mPopover(new PXTrackChangesPopover(&window, [this](PXTrackChangesPopover::Button button) {
          pw::RunGuarded([&] { OnCommand(button); });
      })) {
    mHoverDelay.setSingleShot(true);
    mHoverDelay.setInterval(kHoverDelay);
    mHoverDelay.callOnTimeout([this] { ShowCurrentChange(); });
    for (const std::string_view name : {notifications::kScrollPositionChanged, notifications::kTextChanged,
                                        notifications::kSelectionChanged, notifications::kActiveDocumentChanged})
        pw::Notifications().AddObserver(this, name);
}

void PXTrackChangesPopoverController::Hide() {
    mHoverDelay.stop();
    SetSuppressed(false);
    mPopover->hide();
}

bool PXTrackChangesPopoverController::Present(const PWChangeRecord& record, bool delayed) {
    if (delayed && mHoverDelay.isActive() && record.rect == mRecord.rect)
        return false;
    Hide();
    mRecord = record;
    if (delayed)
        mHoverDelay.start();
    else
        ShowCurrentChange();
    SetSuppressed(!delayed);
    return true;
}

void PXTrackChangesPopoverController::ShowCurrentChange() {
    mPopover->Show(mRecord, mWindow.viewport()->geometry());
}

void PXTrackChangesPopoverController::FollowPointer(const std::optional<PWPoint>& point) {
    if (IsShown()) {
        const bool isOnPopover = mPopover->rect().contains(mPopover->mapFromGlobal(QCursor::pos()));
        if (IsSuppressed() || (point ? !ShouldHideOnMouseMove(*point) : isOnPopover))
            return;
        Hide();
    }
    if (const PWSPText& text = *mWindow.GetSPText(); point && text.IsTrackingChanges())
        ShowAt(text, *point);
    else
        Hide();
}

bool PXTrackChangesPopoverController::ShouldHideOnMouseMove(const PWPoint& point) const {
    const PWRect& change = mRecord.rect;
    const QRect popover = mPopover->geometry().translated(-mWindow.viewport()->pos());
    const PWPoint attachment(change.x < popover.left() ? change.x + change.width : change.x,
                             change.y + (change.height - popover.height()) / 2);
    return IsOutsideHoverCorridor(point, change, attachment);
}

void PXTrackChangesPopoverController::FollowScrolling() {
    const QRect reach = mWindow.viewport()->rect() + (QMargins() + kScrollTolerance);
    if (mWindow.HoldsText() && reach.intersects(ToQRect(mRecord.change.GetBounds(*mWindow.GetSPText()))))
        ShowAgain(*mWindow.GetSPText());
    else
        Hide();
}

void PXTrackChangesPopoverController::OnCommand(PXTrackChangesPopover::Button button) {
    using enum PXTrackChangesPopover::Button;
    PWSPText* text = mWindow.GetSPText();
    if (!text)
        return;
    if (button == Previous || button == Next)
        return GoToChange(*text, button == Next ? WalkDirection::Forward : WalkDirection::Backward);
    Hide();
    if (text->IsSuspended())
        return;
    if (button == Accept)
        AcceptChange(*text);
    else
        RejectChange(*text);
}

void PXTrackChangesPopoverController::Notify(const PWNotification& notification) {
    const PWSPText* text = mWindow.GetSPText();
    if (!text || (!IsShown() && !mHoverDelay.isActive()))
        return;
    const std::string_view name = notification.GetMessageName();
    if (name == notifications::kActiveDocumentChanged)
        return Hide();
    if (const PWSubject* sender = notification.GetSender(); sender != text && sender != &mWindow.GetRulerSubject())
        return;

    if (name == notifications::kSelectionChanged)
        HideIfSelectionOutside(text->GetSelectionOffsets());
    else if (name == notifications::kScrollPositionChanged && IsShown())
        FollowScrolling();
    else
        Hide();
}
