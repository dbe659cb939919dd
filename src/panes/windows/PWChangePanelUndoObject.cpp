#include "panes/windows/PWChangePanelUndoObject.h"

#include "core/messaging/PWNotificationCenter.h"
#include "panes/PaneNotifications.h"
#include "panes/windows/PWDisplayMgr.h"
#include "panes/windows/PWSplitView.h"
#include "script/PWScript.h"
#include "script/text/ScriptTokens.h"

PWChangePanelUndoObject::PWChangePanelUndoObject(PWScript& script)
    : PWScriptUndo(undokinds::kChangePanel, &script), mScript(script) {}

std::string PWChangePanelUndoObject::GetName() const {
    return "Change View";
}

void PWChangePanelUndoObject::PrepareUndo(PrepareKind kind, const PWUndoData& data) {
    if (kind == preparekinds::kPanelChange) {
        mEmpty = false;
    } else if (kind == preparekinds::kPanelSplitView) {
        if (PWSplitView* const* view = data.Get<PWSplitView*>())
            mSplitView = *view;
    } else if (kind == preparekinds::kPanelType) {
        mType = static_cast<PanelType>(data.AsInt());
    } else if (kind == preparekinds::kPanelMode) {
        mMode = data.AsInt();
    } else if (kind == preparekinds::kPanelIndex) {
        mPane = data.AsInt();
    }
}

std::unique_ptr<PWUndoObject> PWChangePanelUndoObject::Undo() {
    const PWDisplayMgr* displays = PWDisplayMgr::GetInstance();
    if (!displays || displays->GetActiveScript() != &mScript)
        return nullptr;
    // The window may have been split or unsplit since, and so be another.
    mSplitView = displays->GetActiveSplitView();
    if (!mSplitView)
        return nullptr;
    int pane = mPane == PWSplitView::kFirstPanel ? PWSplitView::kFirstPanel : PWSplitView::kSecondPanel;
    PWView* view = pane == PWSplitView::kFirstPanel ? mSplitView->GetFirstPane() : mSplitView->GetSecondPane();
    if (!view) {
        view = mSplitView->GetFirstPane();
        pane = PWSplitView::kFirstPanel;
    }
    if (!view)
        return nullptr;

    const auto type = static_cast<std::int16_t>(mType);
    const PWScriptToken token(*mScript.GetText(), tokens::kChangePanelType, type, mMode);
    if (!token.IsAccepted())
        return nullptr;
    auto redo = std::make_unique<PWChangePanelUndoObject>(mScript);
    redo->PrepareUndo(preparekinds::kPanelChange, {});
    redo->PrepareUndo(preparekinds::kPanelSplitView, mSplitView);
    redo->PrepareUndo(preparekinds::kPanelType, static_cast<int>(view->GetPanelType()));
    redo->PrepareUndo(preparekinds::kPanelMode, view->GetLayoutMode());
    redo->PrepareUndo(preparekinds::kPanelIndex, pane);
    mSplitView->ActivatePane(view);
    mSplitView->SetPanelType(pane, mType, mMode);
    pw::Notifications().PostGenericNotification(notifications::kSplitViewChanged, mSplitView);
    return redo;
}
