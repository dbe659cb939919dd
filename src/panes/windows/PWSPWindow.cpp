#include "panes/windows/PWSPWindow.h"

#include "core/messaging/PWNotificationCenter.h"
#include "document/PWSPDocument.h"
#include "panes/PaneNotifications.h"
#include "panes/cards/PWIndexCardPane.h"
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
    center.AddObserver(this, notifications::kGotToScene);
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
    else if (name == notifications::kGotToScene)
        GoToSceneFromCards(sender);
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

/// The index cards of the active panel take the script panel beside them to their current scene, and give it the
/// keyboard.
void PWSPWindow::GoToSceneFromCards(const PWSubject* sender) const {
    PWView* active = mSplitView->GetActivePane();
    PWView* other = mSplitView->GetOtherPane();
    if (!mSplitView->IsSplit() || !active || !other || other->GetPanelType() != PanelType::Script ||
        !IsShownBy(*active, sender))
        return;
    const auto* cards = dynamic_cast<const PWIndexCardPane*>(sender);
    auto* display = dynamic_cast<PWTextDisplay*>(other->GetDisplayPane());
    if (!cards || !display)
        return;
    const PWScene scene = cards->GetScene(cards->GetCurrentSceneIndex());
    if (!scene.IsValid())
        return;
    const int start = scene.GetRange().start;
    display->SelectRange(PWRange(start, start), false);
    mSplitView->ActivatePane(other);
    display->UpdateScrolling();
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
