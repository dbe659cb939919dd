#include "panes/windows/PWSPWindow.h"

#include "core/messaging/PWNotificationCenter.h"
#include "document/PWSPDocument.h"
#include "panes/PaneNotifications.h"
#include "panes/script/PWScriptDisplay.h"
#include "panes/windows/PWSplitView.h"
#include "script/PWScript.h"
#include "script/text/PWSPText.h"

PWScript* PWSPWindow::GetScript() const {
    const PWSPDocument* document = GetDocument();
    return document ? document->GetScript() : nullptr;
}

void PWSPWindow::ObserveNotifications() {
    PWNotificationCenter& center = pw::Notifications();
    center.AddObserver(this, notifications::kSplitViewChanged);
    center.AddObserver(this, notifications::kChangeDisplayMode);
    if (const PWScript* script = GetScript())
        center.AddObserver(this, notifications::kScriptChanged, script);
}

void PWSPWindow::Notify(const PWNotification& notification) {
    if (!mSplitView || !GetDocument())
        return;
    const std::string_view name = notification.GetMessageName();
    const PWSubject* sender = notification.GetSender();
    if (name == notifications::kScriptChanged)
        RefreshOtherPanel();
    else if ((name == notifications::kSplitViewChanged && sender == mSplitView) ||
             (name == notifications::kChangeDisplayMode && IsOwnPane(sender)))
        GetDocument()->SetModified(true);
}

bool PWSPWindow::IsOwnPane(const PWSubject* sender) const {
    const auto shows = [sender](const PWView* view) { return view && sender && view->GetDisplayPane() == sender; };
    return shows(mSplitView->GetFirstPane()) || shows(mSplitView->GetSecondPane());
}

/// Two panels that both show the script's text follow it by themselves.
void PWSPWindow::RefreshOtherPanel() const {
    const PWView* active = mSplitView->GetActivePane();
    PWView* other = mSplitView->GetOtherPane();
    if (active && other && (active->GetPanelType() != PanelType::Script || other->GetPanelType() != PanelType::Script))
        other->Refresh();
}

void PWSPWindow::ApplySplitViewState(const PWSplitViewState& state) {
    if (mSplitView && !mSplitView->ApplyState(state))
        ShowScriptInFirstPanel();
}

void PWSPWindow::ShowScriptInFirstPanel() {
    if (const PWScript* script = GetScript(); script && mSplitView)
        mSplitView->SetPanelType(PWSplitView::kFirstPanel, PanelType::Script,
                                 PWScriptDisplay::GetLayoutModeOf(*script->GetText()));
}
