#include "boards/beatboard/PWBeatDisplayBoard.h"

#include "boards/collab/PWDisplayBoardCmdDelegate.h"
#include "boards/items/PWItem.h"
#include "core/input/PWKeyEvent.h"
#include "core/input/PWMouseEvent.h"
#include "core/messaging/messages/PWBeatMessages.h"
#include "platform/analytics/PWAnalytics.h"
#include "platform/graphics/PWGraphics.h"
#include "platform/prefs/PWPreference.h"
#include "script/boards/BoardTokens.h"
#include "script/boards/BoardUndoKinds.h"
#include "script/lists/PWListItem.h"
#include "text/undo/PWUndoRecorder.h"

#include <cmath>

namespace {

constexpr char kAutoCreateFlowLinesPreference[] = "Auto Create Flow Lines";
constexpr char kAnalyticsCategory[] = "BeatBoard";
/// The tint of a beat that cards are moved over.
constexpr PWColor kDropTargetTint{0, 0, 0, 0.25};
constexpr int kLargeKeyStepGrids = 3;

bool IsDropTarget(const PWListItem& item) {
    const PWListItemType type = item.GetListItemType();
    return type == kListItemTypeBeat || type == kListItemTypeStructurePoint;
}

} // namespace

void PWBeatDisplayBoard::DragTo(const PWGenericPoint<int>& point, const PWGenericRect<int>& visible) {
    const PWGenericPoint<int> down = GetMouseDownPoint();
    if (down.x == 0 && down.y == 0)
        return;
    if (GetMouseMode() == BoardMouseMode::None) {
        if (GetHeldKey() == PWKey(" ")) {
            SetMouseMode(BoardMouseMode::Pan);
        } else if (const auto listItem = HitTest(down); !listItem) {
            SetMouseMode(BoardMouseMode::Lasso);
            BeginLasso(down);
        } else if (const auto item = listItem->GetItem(GetListID()); item && item->IsSelected()) {
            if (GetResizeEdges() > resize_edges::kNone) {
                PWAnalytics::TrackEvent("ResizeBeat", kAnalyticsCategory);
                const PWUUID id = listItem->GetUUID();
                const PWGenericRect<int> bounds = item->GetBounds();
                SetDragUndoSource(
                    std::make_unique<PWPendingRectToken>(*this, board_tokens::kSetItemRect, false, id, bounds));
                if (GetDragUndoSource()->EnsureRegistered()) {
                    SetMouseMode(BoardMouseMode::Resize);
                    SetActiveResizeEdges(GetResizeEdges());
                    BeginUndoGroup(this, undokinds::kResizeBeat);
                    PrepareUndo(preparekinds::kItemId, id);
                } else {
                    SetDragUndoSource(nullptr);
                }
            } else {
                PWAnalytics::TrackEvent("MoveBeat", kAnalyticsCategory);
                SetMouseMode(BoardMouseMode::Move);
            }
            if (GetMouseMode() != BoardMouseMode::None)
                BringSelectionToFront();
        }
        if (GetMouseMode() == BoardMouseMode::None)
            return;
    }
    switch (GetMouseMode()) {
    case BoardMouseMode::Lasso:
        UpdateLasso(point);
        SetMousePoint(point);
        break;
    case BoardMouseMode::Move:
        SetMousePoint(point);
        break;
    case BoardMouseMode::Resize:
        // The base's resize, which also reaches the views and keeps to the visible part.
        PWDisplayBoard::DragTo(point, visible);
        break;
    case BoardMouseMode::Pan:
        Pan(point);
        break;
    case BoardMouseMode::None:
        break;
    }
}

void PWBeatDisplayBoard::SnapDragPoint(const std::list<PWUUID>& items, const PWGenericPoint<int>& from,
                                       const PWGenericPoint<int>& to) {
    const auto target = HitTest(to);
    const bool onOther = target && IsDropTarget(*target) &&
                         std::ranges::find(items, target->GetUUID()) == items.end();
    if (!onOther) {
        PWDisplayBoard::SnapDragPoint(items, from, to);
        return;
    }
    const bool autoConnect = PWPreference().Get(kAutoCreateFlowLinesPreference, true);
    for (const PWUUID& id : items) {
        if (RemoveConnectorsBetween(id, target->GetUUID()) || !autoConnect)
            continue;
        const PWUndoRecorder step(*this, undokinds::kConnect);
        ConnectItems(id, target->GetUUID());
    }
}

bool PWBeatDisplayBoard::MoveStaysInBounds(const PWUUID& id, const PWGenericPoint<int>& delta) {
    const auto under = HitTest(GetMousePoint());
    if (under && under->GetUUID() != id && IsDropTarget(*under))
        return true;
    return PWDisplayBoard::MoveStaysInBounds(id, delta);
}

void PWBeatDisplayBoard::DrawItemOverlay(PWGraphics& graphics, PWItem& item, const PWGenericRect<int>& rect) {
    const PWListItem* listItem = item.GetListItem();
    if (!listItem || item.IsSelected() || GetMouseMode() != BoardMouseMode::Move ||
        listItem->GetListItemType() != kListItemTypeBeat)
        return;
    const auto under = HitTest(GetMousePoint());
    if (!under || under->GetUUID() != listItem->GetUUID())
        return;
    // The caller gives the card's place in the graphics it hands over: the view draws in the card's own units, a
    // card's box over its own face.
    graphics.FillRect(rect, kDropTargetTint);
}

void PWBeatDisplayBoard::OnMouseUp(const PWMouseEvent& event) {
    if (GetMouseMode() == BoardMouseMode::Resize)
        if (PWDisplayBoardCmdDelegate* delegate = GetBoardCommandDelegate())
            delegate->OnMouseEvent(PWMouseEvent());
    PWDisplayBoard::OnMouseUp(event);
    for (const ItemKey& key : GetItemOrder()) {
        const auto item = GetItem(key.listItemId);
        if (!item || item->IsSelected())
            continue;
        const PWUUID id = key.listItemId;
        ForEachDelegate([&](PWDisplayBoardDelegate& view) { view.DidChangeItemRect(*this, id); });
    }
}

void PWBeatDisplayBoard::OnSecondaryMouseDown(const PWMouseEvent& event, int flags) {
    PWDisplayBoard::OnSecondaryMouseDown(event, flags);
    if (const auto under = HitTest(event.GetPoint()); under && under->GetListItemType() == kListItemTypePeerLink)
        DeselectAll();
}

void PWBeatDisplayBoard::OnSecondaryMouseUp(const PWMouseEvent& event, int flags) {
    const std::deque<PWUUID> before = GetSelectedItems(true);
    PWDisplayBoard::OnSecondaryMouseUp(event, flags);
    const PWGenericPoint<int> point = event.GetPoint();
    SetContextPoint(point);
    if (auto under = HitTest(point); under && under->GetItem(GetListID())) {
        SetMousePoint(point);
        ShowContextMenu(point, std::move(under));
    } else {
        ShowBoardContextMenu(point);
    }
    PostBoardMessage(PWBeatSelectionChangedMessage(before, GetSelectedItems(true)));
}

void PWBeatDisplayBoard::OnKeyDown(const PWKeyEvent& event) {
    PWDisplayBoard::OnKeyDown(event);
    const PWKey& key = event.GetKey();
    const KeyCode code = key.GetCode();
    if (code == KeyCode::Backspace || code == KeyCode::ForwardDelete) {
        if (GetSelectedItems(true).empty())
            return;
        const PWUndoRecorder step(*this, undokinds::kDeleteBeat);
        PWAnalytics::TrackEvent("DeleteBeat", kAnalyticsCategory);
        RemoveSelectedItems();
    } else if (key == PWKey(".")) {
        SetZoom(GetZoom() * 2);
    } else if (key == PWKey(",")) {
        SetZoom(GetZoom() * 0.5);
    } else if (event.IsControlDown() && key == PWKey("+")) {
        ZoomIn();
    } else if (event.IsControlDown() && key == PWKey("-")) {
        ZoomOut();
    } else if (key.IsArrowKey()) {
        MoveSelectionWithKey(event);
    }
}

void PWBeatDisplayBoard::MoveSelectionWithKey(const PWKeyEvent& event) {
    const std::deque<PWUUID> selection = GetSelectedItems(true);
    if (selection.empty())
        return;
    int step = IsSnapToGrid() ? GetGridSize() / 2 : 1;
    if (event.IsShiftDown())
        step = kLargeKeyStepGrids * GetGridSize();
    const KeyCode code = event.GetKey().GetCode();
    PWGenericPoint<int> offset;
    switch (code) {
    case KeyCode::UpArrow:
        offset = {0, -step};
        break;
    case KeyCode::DownArrow:
        offset = {0, step};
        break;
    case KeyCode::LeftArrow:
        offset = {-step, 0};
        break;
    default:
        offset = {step, 0};
        break;
    }
    std::optional<PWGenericRect<int>> leading;
    for (const PWUUID& id : selection) {
        const auto bounds = GetItemBounds(id);
        if (!bounds || bounds->IsEmpty())
            continue;
        const bool further = !leading || (code == KeyCode::RightArrow && bounds->GetRight() > leading->GetRight()) ||
                             (code == KeyCode::UpArrow && bounds->y < leading->y) ||
                             (code == KeyCode::LeftArrow && bounds->x < leading->x) ||
                             (code == KeyCode::DownArrow && bounds->GetBottom() > leading->GetBottom());
        if (further)
            leading = bounds;
    }
    if (!leading)
        return;
    const PWGenericPoint<int> origin = SnapPoint(leading->GetTopLeft() + offset);
    const PWGenericRect<int> moved = PWGenericRect<int>::FromSize(origin.x, origin.y, leading->width, leading->height);
    const PWGenericRect<int> board = GetBounds();
    if (moved.x < board.x || moved.y < board.y || moved.GetRight() > board.GetRight() ||
        moved.GetBottom() > board.GetBottom())
        return;
    MoveItemRects(selection, offset.x, offset.y, 0, 0);
    ScrollToRevealMovedItem(event.GetKey(), *leading, moved);
}

void PWBeatDisplayBoard::ScrollToRevealMovedItem(const PWKey& key, const PWGenericRect<int>& before,
                                                 const PWGenericRect<int>& after) {
    if (before == after)
        return;
    const PWGenericRect<int> visible = GetViewVisibleRect();
    double dx = 0;
    double dy = 0;
    switch (key.GetCode()) {
    case KeyCode::RightArrow:
        if (after.GetRight() > visible.GetRight())
            dx = AdjustScrollStepRight(visible, after.GetRight() - visible.GetRight());
        break;
    case KeyCode::LeftArrow:
        if (after.x < visible.x)
            dx = AdjustScrollStepLeft(visible, after.x - visible.x);
        break;
    case KeyCode::DownArrow:
        if (after.GetBottom() > visible.GetBottom())
            dy = AdjustScrollStepDown(visible, after.GetBottom() - visible.GetBottom());
        break;
    case KeyCode::UpArrow:
        if (after.y < visible.y)
            dy = AdjustScrollStepUp(visible, after.y - visible.y);
        break;
    default:
        break;
    }
    if (dx != 0 || dy != 0)
        ScrollBy({static_cast<int>(std::lround(dx)), static_cast<int>(std::lround(dy))}, nullptr);
}
