#include "panes/windows/PWDisplayMgr.h"

#include "core/messaging/PWNotificationCenter.h"
#include "document/PWSPDocument.h"
#include "panes/PaneNotifications.h"
#include "panes/script/PWScriptPaneInterface.h"
#include "panes/text/PWTextDisplay.h"
#include "panes/windows/PWSplitView.h"
#include "script/text/ScriptTextNotifications.h"
#include "text/PWTextInterface.h"

PWTextDisplay* PWDisplayMgr::GetActiveTextDisplay() const {
    return dynamic_cast<PWTextDisplay*>(GetActiveDisplayPane());
}

PWTextDisplay* PWDisplayMgr::GetActiveDocumentTextDisplay() const {
    if (const PWDocument* document = GetActiveDocument())
        return GetTextDisplayOf(*document);
    const PWSplitView* splitView = GetActiveSplitView();
    const PWView* other = splitView ? splitView->GetOtherPane() : nullptr;
    return other ? dynamic_cast<PWTextDisplay*>(other->GetDisplayPane()) : nullptr;
}

std::shared_ptr<PWMultiPageText> PWDisplayMgr::GetActiveDocumentText() const {
    const auto* document = dynamic_cast<const PWEngineDocument*>(GetActiveDocument());
    return document ? document->GetSharedText() : nullptr;
}

PWScript* PWDisplayMgr::GetActiveScript() const {
    const auto* document = dynamic_cast<const PWSPDocument*>(GetActiveDocument());
    return document ? document->GetScript() : nullptr;
}

bool PWDisplayMgr::IsScriptPaneActive() const {
    return dynamic_cast<const PWScriptPaneInterface*>(GetActiveDisplayPane()) != nullptr;
}

PWTextDisplay* PWDisplayMgr::ActiveTextDisplay() {
    const PWDisplayMgr* displays = GetInstance();
    return displays ? displays->GetActiveTextDisplay() : nullptr;
}

PWScriptPaneInterface* PWDisplayMgr::ActiveScriptPane() {
    const PWDisplayMgr* displays = GetInstance();
    return displays ? dynamic_cast<PWScriptPaneInterface*>(displays->GetActiveDisplayPane()) : nullptr;
}

void PWDisplayMgr::SetSharedTextDisplay(PWTextDisplay* display) {
    mSharedTextDisplay = display;
    mSharedTextDisplaySubject = display;
}

void PWDisplayMgr::ObserveInvalidateDisplay() {
    pw::Notifications().AddObserver(this, notifications::kInvalidateDisplay);
    pw::Notifications().AddObserver(this, notifications::kTextPaneDestroyed);
}

void PWDisplayMgr::Notify(const PWNotification& notification) {
    if (notification.GetMessageName() == notifications::kTextPaneDestroyed) {
        if (mSharedTextDisplay && notification.GetSender() == mSharedTextDisplaySubject)
            SetSharedTextDisplay(nullptr);
        return;
    }
    if (notification.GetMessageName() != notifications::kInvalidateDisplay || !notification.GetSender())
        return;
    if (PWTextDisplay* display = GetActiveTextDisplay();
        display && display->GetTextInterface() == notification.GetSender())
        display->RefreshAll();
}
