#include "navigator/controllers/PWNavBottomPaneObserver.h"

#include "core/messaging/PWNotification.h"
#include "core/messaging/PWNotificationCenter.h"
#include "core/messaging/messages/PWNavigatorMessages.h"
#include "panes/PWPaneNavigator.h"
#include "panes/PaneNotifications.h"
#include "panes/scenes/PWScenePane.h"
#include "panes/script/PWScriptTextPaneNavigator.h"
#include "panes/text/PWTextDisplay.h"
#include "panes/windows/PWDisplayMgr.h"
#include "panes/windows/PWSplitView.h"

namespace {

/// The writer types on where the Navigator took them: the pane is active and its window has the keyboard.
void FocusView(PWTextDisplay& display) {
    display.Activate();
    display.SetFocus();
}

} // namespace

void PWNavBottomPaneObserver::Notify(const PWNotification& notification) {
    const std::string_view name = notification.GetMessageName();
    if (name == notifications::kNavigateScene)
        NavigateToScene(notification);
    else if (name == notifications::kNavigateParagraph)
        NavigateToParagraph(notification);
    else if (name == notifications::kSceneDoubleClick)
        SceneDoubleClicked();
}

void PWNavBottomPaneObserver::NavigateToScene(const PWNotification& notification) {
    PWTextDisplay* display = PWDisplayMgr::ActiveTextDisplay();
    const auto* message = notification.GetMessageAs<PWNavigateSceneMessage>();
    if (!display || !message)
        return;
    PWScriptTextPaneNavigator(*display).GoToScene(message->GetScene());
    FocusView(*display);
}

void PWNavBottomPaneObserver::NavigateToParagraph(const PWNotification& notification) {
    PWTextDisplay* display = PWDisplayMgr::ActiveTextDisplay();
    const auto* message = notification.GetMessageAs<PWNavigateParagraphMessage>();
    if (!display || !message)
        return;
    using Kind = PWNavigatorParagraph::Kind;
    const PWNavigatorParagraph& paragraph = message->GetParagraph();
    PWScriptTextPaneNavigator navigator(*display);
    if (paragraph.kind == Kind::Scene)
        navigator.GoToScene(paragraph.index);
    else if (paragraph.kind >= Kind::Outline && paragraph.kind <= Kind::EndOfAct)
        navigator.GoToRange({paragraph.range.start, paragraph.range.start});
    FocusView(*display);
}

void PWNavBottomPaneObserver::SceneDoubleClicked() {
    const PWDisplayMgr* displays = PWDisplayMgr::GetInstance();
    PWSplitView* split = displays ? displays->GetActiveSplitView() : nullptr;
    const PWView* active = split ? split->GetActivePane() : nullptr;
    const auto* scenes = active ? dynamic_cast<const PWScenePane*>(active->GetDisplayPane()) : nullptr;
    if (!scenes || scenes->GetCurrentSceneIndex() == -1 || !split->IsSplit())
        return;
    PWView* other = split->GetOtherPane();
    const auto navigator = PWPaneNavigator::Create(other ? other->GetDisplayPane() : nullptr);
    if (!navigator)
        return;
    const int scene = scenes->GetCurrentSceneIndex();
    split->ActivatePane(other);
    navigator->GoToScene(scene);
}

void PWNavBottomPaneObserver::StartObservingNavigation() {
    PWNotificationCenter& center = pw::Notifications();
    for (const std::string_view name : {notifications::kNavigateScene, notifications::kNavigateParagraph,
                                        notifications::kSelectParagraph, notifications::kSceneDoubleClick})
        center.AddObserver(this, name);
}
