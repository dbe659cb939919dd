#include "navigator/board/PWNavigatorDisplayBoard.h"

#include "boards/items/PWItem.h"
#include "core/input/KeyCode.h"
#include "core/input/PWKeyEvent.h"
#include "core/input/PWMouseEvent.h"
#include "core/messaging/PWNotificationCenter.h"
#include "core/messaging/messages/PWUpdateBoardMessage.h"
#include "panes/PaneNotifications.h"
#include "panes/script/PWScriptPaneInterface.h"
#include "panes/script/PWScriptTextPaneNavigator.h"
#include "panes/text/PWTextDisplay.h"
#include "panes/windows/PWDisplayMgr.h"
#include "panes/windows/PWSplitView.h"
#include "panes/windows/PWView.h"
#include "script/lists/PWListItem.h"
#include "script/scenes/PWSceneCopyScrap.h"
#include "script/text/PWSPText.h"
#include "script/undo/ScriptUndoKinds.h"
#include "text/undo/PWUndoRecorder.h"

#include <algorithm>

namespace {

/// A pane that shows a script's text, which a scene can be shown in.
PWTextDisplay* AsScriptTextDisplay(PWDisplayPane* pane) {
    auto* display = dynamic_cast<PWTextDisplay*>(pane);
    return display && dynamic_cast<PWScriptPaneInterface*>(pane) ? display : nullptr;
}

PWDisplayPane* PaneOf(const PWView* view) {
    return view ? view->GetDisplayPane() : nullptr;
}

} // namespace

void PWNavigatorDisplayBoard::OnKeyDown(const PWKeyEvent& event) {
    PWDisplayBoard::OnKeyDown(event);
    const KeyCode code = event.GetKey().GetCode();
    if (code == KeyCode::Backspace || code == KeyCode::ForwardDelete)
        RemoveSelectedItems();
    mDropIndex = 0;
}

void PWNavigatorDisplayBoard::OnMouseDragged(const PWMouseEvent& event, const PWGenericRect<int>& /*visible*/) {
    if (!IsMouseDown() || GetMouseMode() != BoardMouseMode::None)
        return;
    // As on every board, dragging an item that is not selected drags it alone.
    if (IsUnselectedItemAt(GetMouseDownPoint()))
        SelectItemAt(GetMouseDownPoint());
    if (HitTest(GetMouseDownPoint()) && !GetSelectedItems(true).empty())
        SetMouseMode(BoardMouseMode::Move);
    SetMousePoint(event.GetPoint());
}

void PWNavigatorDisplayBoard::OnMouseUp(const PWMouseEvent& event) {
    if (GetMouseMode() == BoardMouseMode::Move && GetItemCount() > 1) {
        MoveSelectedScenes();
        ReindexItems();
        mDropIndex = 0;
        RefreshItems();
        RefreshBounds();
        DeselectAll();
    }
    PostBoardMessage(PWUpdateBoardDisplayChangeItemMessage({}, this));
    PWDisplayBoard::OnMouseUp(event);
}

void PWNavigatorDisplayBoard::MoveSelectedScenes() {
    PWScript* script = GetScript();
    if (!script || !script->GetText())
        return;
    int destination = script->GetSceneCount();
    for (int position = std::max(mDropIndex, 0); position < GetItemCount(); ++position) {
        if (const int scene = SceneIndexOf(GetPositions()[static_cast<std::size_t>(position)]); scene >= 0) {
            destination = scene;
            break;
        }
    }
    std::vector<PWScene> scenes;
    std::vector<int> indexes;
    for (const PWUUID& id : GetSelectedItems(true)) {
        const int index = SceneIndexOf(id);
        if (index < 0 || std::ranges::find(indexes, index) != indexes.end())
            continue;
        if (PWScene scene = script->GetScene(index); scene.IsValid()) {
            scenes.push_back(std::move(scene));
            indexes.push_back(index);
        }
    }
    if (script->GetSceneCount() < 2 || scenes.empty())
        return;

    const PWUndoRecorder step(*script, undokinds::kMoveScenes);
    PWSceneCopyScrap scrap(*script, scenes);
    script->DeleteScenes(scenes);
    const int insertion =
        destination - static_cast<int>(std::ranges::count_if(indexes, [&](int index) { return index < destination; }));
    scrap.InsertIntoScript(*script, insertion);
    script->InvalidateSceneList();
    script->UpdateSceneList();
    if (const PWScene moved = script->GetScene(insertion); moved.IsValid())
        script->GetText()->SetSelection(PWRangeSpec(moved.GetHeadingOffset(), moved.GetHeadingOffset()));
    pw::Notifications().PostGenericNotification(notifications::kDragAndDropScene, script);
    RefreshItems();
    RefreshBounds();
}

void PWNavigatorDisplayBoard::OnSecondaryMouseUp(const PWMouseEvent& event, int flags) {
    PWDisplayBoard::OnSecondaryMouseUp(event, flags);
    const auto under = HitTest(event.GetPoint());
    if (under && under->GetListItemType() == kListItemTypeScene)
        ShowContextMenuForKind(kListItemTypeScene, event.GetPoint());
}

void PWNavigatorDisplayBoard::OnItemDoubleClick(const PWMouseEvent& /*event*/, std::shared_ptr<PWListItem> item) {
    if (!item) {
        DeselectAll();
        return;
    }
    const int scene = SceneIndexOf(item->GetUUID());
    const PWDisplayMgr* displays = PWDisplayMgr::GetInstance();
    if (scene < 0 || !displays)
        return;
    const PWSplitView* split = displays->GetActiveSplitView();
    PWDisplayPane* active = displays->GetActiveDisplayPane();
    PWDisplayPane* first = active ? active : split ? PaneOf(split->GetFirstPane()) : nullptr;
    PWDisplayPane* second = split && (!active || split->IsSplit()) ? PaneOf(split->GetSecondPane()) : nullptr;
    for (PWDisplayPane* candidate : {first, second}) {
        if (PWTextDisplay* display = AsScriptTextDisplay(candidate)) {
            PWScriptTextPaneNavigator(*display).GoToScene(scene);
            display->Activate();
            return;
        }
    }
}
