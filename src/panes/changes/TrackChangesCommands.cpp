#include "panes/changes/TrackChangesCommands.h"

#include "core/commands/PWCommandUIObject.h"
#include "document/PWSPDocument.h"
#include "panes/changes/PWTrackChangesPopoverController.h"
#include "platform/analytics/PWAnalytics.h"
#include "platform/dialogs/PWDialogFactory.h"
#include "platform/prefs/PWAppPrefs.h"
#include "script/text/PWSPText.h"
#include "script/text/PWSPTextCommandDelegate.h"

namespace {

std::optional<PWTrackedChange> GetTargetTrackedChange(const PWTrackChangesPopoverController& popover,
                                                      const PWSPText& text) {
    if (popover.IsShown())
        return PWTrackedChange{popover.GetChangeRange(), popover.GetInnerChangeRange(), {}};
    const PWRange caret = text.GetSelectionOffsets();
    if (!caret.IsEmpty())
        return std::nullopt;
    const std::vector<PWTrackedChange> changes = PWTrackedChange::FindAll(text, {caret.start, caret.start + 1});
    return changes.empty() ? std::nullopt : std::optional(changes.front());
}

bool HasChangeAtCaret(const PWSPText& text) {
    const PWRange caret = text.GetSelectionOffsets();
    return caret.IsEmpty() && !PWTrackedChange::FindAll(text, {caret.start, caret.start + 1}).empty();
}

} // namespace

PWSPText& PWTrackedChangesCommandImp::GetText() const {
    return *mDocument.GetScriptText();
}

bool PWTrackedChangesCommandImp::Enabled() {
    return mPopover && !mDocument.IsSecure();
}

bool PWTrackedChangesCommandImp::Update(PWCommandUIObject& ui) {
    ui.Enable(Enabled());
    return true;
}

bool PWTrackChangesCommand::Enabled() {
    if (!PWTrackedChangesCommandImp::Enabled())
        return false;
    const PWSPTextCommandDelegate* delegate = GetText().GetCommandDelegate();
    return delegate == nullptr || delegate->HostsSession();
}

bool PWTrackChangesCommand::Execute() {
    if (mDocument.GetTrackingState() == TrackingState::Paused)
        return true;
    GetText().EndEditDualDialogue();
    if (!mDocument.IsTracking()) {
        PWAnalytics::TrackEvent("TrackChangesON", {});
        SetTracking(true, false);
        return true;
    }
    if (!mDocument.HasTrackedChanges()) {
        SetTracking(false, true);
        return true;
    }
    const PW3BttnResult answer = PWDialogFactory::ShowThreeButtonMessage(
        {.text = "Turn Off Change Tracking",
         .detail = "To turn off change tracking, you must accept or reject all changes.",
         .labels = {"Reject All Changes", "Accept All Changes", "Cancel"}});
    if (answer == PW3BttnResult::First || answer == PW3BttnResult::Second)
        SetTracking(false, answer == PW3BttnResult::Second);
    return true;
}

void PWTrackChangesCommand::SetTracking(bool on, bool accept) {
    mDocument.SetTrackChanges(on, accept);
    mDocument.SetModified(true);
}

bool PWTrackChangesCommand::Update(PWCommandUIObject& ui) {
    const bool isOff = mDocument.GetTrackingState() == TrackingState::Off;
    ui.SetText(isOff ? "Turn &On Tracking" : "Turn &Off Tracking");
    ui.SetCheck(!isOff);
    return PWTrackedChangesCommandImp::Update(ui);
}

bool PWResolveTrackedChangeCommand::Enabled() {
    if (!PWTrackedChangesCommandImp::Enabled() || !mDocument.IsTracking())
        return false;
    // The ribbon keeps its buttons ready while tracking is on; a menu offers the command only at a change.
    return PWAppPrefs::GetAppPrefs().GetRibbonShown() || HasChangeAtCaret(GetText());
}

bool PWResolveTrackedChangeCommand::Execute() {
    const auto change = mPopover ? GetTargetTrackedChange(*mPopover, GetText()) : std::nullopt;
    if (!change)
        return false;
    if (mVerdict == ChangeVerdict::Accept)
        GetText().AcceptTrackedChange(change->range, change->inner);
    else
        GetText().RejectTrackedChange(change->range, change->inner);
    PWAnalytics::TrackEvent(mVerdict == ChangeVerdict::Accept ? "TCAccept" : "TCReject", {});
    mPopover->Hide();
    return true;
}

bool PWResolveAllTrackedChangesCommand::Enabled() {
    return PWTrackedChangesCommandImp::Enabled() && mDocument.IsTracking();
}

bool PWResolveAllTrackedChangesCommand::Execute() {
    GetText().EndEditDualDialogue();
    mDocument.AcceptOrRejectAll(mVerdict == ChangeVerdict::Accept);
    return true;
}

bool PWGoToTrackedChangeCommand::Enabled() {
    return mPopover && mDocument.GetTrackingState() != TrackingState::Off && mDocument.HasTrackedChanges();
}

bool PWGoToTrackedChangeCommand::Execute() {
    if (!mPopover)
        return false;
    if (!mPopover->IsShown())
        mPopover->SetAnchor(GetText().GetSelectionOffsets());
    mPopover->GoToChange(GetText(), mDirection);
    return true;
}

PWCommand CreateTrackChangesCommand(CommandId id, PWSPDocument& document, PWTrackChangesPopoverController* popover) {
    switch (id) {
    case CommandId::TrackChanges:
        return PWCommand::Make<PWTrackChangesCommand>(document, popover);
    case CommandId::AcceptChange:
        return PWCommand::Make<PWAcceptTrackedChangeCommand>(document, popover);
    case CommandId::RejectChange:
        return PWCommand::Make<PWRejectTrackedChangeCommand>(document, popover);
    case CommandId::AcceptAllChanges:
        return PWCommand::Make<PWAcceptAllTrackedChangesCommand>(document, popover);
    case CommandId::RejectAllChanges:
        return PWCommand::Make<PWRejectAllTrackedChangesCommand>(document, popover);
    case CommandId::NextChange:
        return PWCommand::Make<PWGoToTrackedChangeCommand>(WalkDirection::Forward, document, popover);
    case CommandId::PreviousChange:
        return PWCommand::Make<PWGoToTrackedChangeCommand>(WalkDirection::Backward, document, popover);
    default:
        return {};
    }
}
