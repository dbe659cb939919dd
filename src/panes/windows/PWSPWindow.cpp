#include "panes/windows/PWSPWindow.h"

#include "core/messaging/PWNotificationCenter.h"
#include "document/PWSPDocument.h"
#include "panes/PaneNotifications.h"
#include "panes/scenes/PWScenePane.h"
#include "panes/script/PWScriptDisplay.h"
#include "panes/text/PWTextDisplay.h"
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
    center.AddObserver(this, notifications::kDragAndDropScene);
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
    else if (name == notifications::kDragAndDropScene)
        SyncAfterSceneDrag(dynamic_cast<const PWScenePane*>(sender));
    else if ((name == notifications::kSplitViewChanged && sender == mSplitView) ||
             (name == notifications::kChangeDisplayMode && IsOwnPane(sender)))
        GetDocument()->SetModified(true);
}

bool PWSPWindow::IsShownBy(const PWView& view, const PWSubject* pane) {
    return pane && view.GetDisplayPane() == pane;
}

bool PWSPWindow::IsOwnPane(const PWSubject* sender) const {
    const auto shows = [sender](const PWView* view) { return view && IsShownBy(*view, sender); };
    return shows(mSplitView->GetFirstPane()) || shows(mSplitView->GetSecondPane());
}

/// Two panels that both show the script's text follow it by themselves.
void PWSPWindow::RefreshOtherPanel() const {
    const PWView* active = mSplitView->GetActivePane();
    PWView* other = mSplitView->GetOtherPane();
    if (active && other && (active->GetPanelType() != PanelType::Script || other->GetPanelType() != PanelType::Script))
        other->Refresh();
}

/// The panel beside the one where scenes were dragged shows them where they are now, and chosen as they are there.
void PWSPWindow::SyncAfterSceneDrag(const PWScenePane* dragged) const {
    PWView* active = mSplitView->GetActivePane();
    PWView* other = mSplitView->GetOtherPane();
    if (!dragged || !active || !other)
        return;
    PWView* follower = IsShownBy(*active, dragged) ? other : IsShownBy(*other, dragged) ? active : nullptr;
    if (!follower)
        return;
    switch (follower->GetPanelType()) {
    case PanelType::Script:
        if (auto* display = dynamic_cast<PWTextDisplay*>(follower->GetDisplayPane()))
            display->RefreshAll();
        break;
    case PanelType::Scene:
    case PanelType::IndexCard:
        if (auto* scenes = dynamic_cast<PWScenePane*>(follower->GetDisplayPane())) {
            scenes->ReloadScenes();
            scenes->ClearSelection();
            for (const int index : dragged->GetSelectedIndices())
                scenes->AddToSelection(index);
        }
        break;
    default:
        break;
    }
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
