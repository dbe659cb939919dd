#include "boards/storymap/PWStoryMapLaneUndo.h"

#include "boards/storymap/PWStoryMapPanel.h"
#include "core/messaging/PWNotificationCenter.h"
#include "core/messaging/PWNotificationNames.h"
#include "platform/graphics/PWGraphics.h"
#include "script/PWScript.h"
#include "script/ScriptNotifications.h"
#include "script/lists/PWList.h"
#include "script/lists/PWListItem.h"
#include "script/lists/PWListMgr.h"
#include "script/text/PWSPText.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

namespace {

/// Elements without a paragraph style are told apart by name.
bool SameElement(const PWElement& one, const PWElement& other) {
    const int style = one.GetStyleSheetID().GetStyleID();
    if (style >= 0 || other.GetStyleSheetID().GetStyleID() >= 0)
        return style == other.GetStyleSheetID().GetStyleID();
    return one.GetName() == other.GetName();
}

constexpr PWListItemType kGoalTypes[] = {kListItemTypeBeat, kListItemTypeStructurePoint};

} // namespace

bool PWStoryMapLaneUndo::Picture::operator==(const Picture& other) const {
    return lanes == other.lanes && elements == other.elements && bounds == other.bounds && goals == other.goals &&
           order == other.order;
}

PWStoryMapLaneUndo::PWStoryMapLaneUndo(std::string name, PWStoryMapDisplayBoard& board, PWScript& script,
                                       int madeStyleId)
    : PWStoryMapLaneUndo(std::move(name), board.GetListID(), script, Take(board, script)) {
    if (madeStyleId >= 0)
        mBefore.elements.remove_if(
            [&](const PWElement& element) { return element.GetStyleSheetID().GetStyleID() == madeStyleId; });
}

PWStoryMapLaneUndo::PWStoryMapLaneUndo(std::string name, PWUUID boardId, PWScript& script, Picture picture)
    : PWBeatUndoObject(UndoKind::Plain, script), mName(std::move(name)), mBoardId(boardId),
      mBefore(std::move(picture)) {}

PWStoryMapLaneUndo::Picture PWStoryMapLaneUndo::Take(PWStoryMapDisplayBoard& board, PWScript& script) {
    Picture picture;
    for (const PWStoryMapDisplayBoard::LaneInfo& lane : board.GetLaneInfos())
        picture.lanes.push_back(lane);
    picture.elements = script.GetElementList();
    picture.bounds = board.GetBounds();
    // Every beat, on the map or not: one that the edit takes off the map must come back, and one that its undo
    // brings back must leave again on redo.
    for (const PWListItemType type : kGoalTypes) {
        const auto list = script.GetListMgr().GetItemList(type);
        if (!list)
            continue;
        for (const PWUUID& id : list->GetOrder()) {
            const auto item = list->Find(id);
            if (!item)
                continue;
            picture.goals.push_back(PWOutlineGoalState::Of(item));
        }
    }
    picture.order = board.GetItemIdList();
    return picture;
}

std::shared_ptr<PWStoryMapDisplayBoard> PWStoryMapLaneUndo::FindStoryMap() const {
    return std::dynamic_pointer_cast<PWStoryMapDisplayBoard>(FindBoard(mBoardId));
}

void PWStoryMapLaneUndo::DidCloseGroup() {
    const auto board = FindStoryMap();
    mUnchanged = !board || Take(*board, GetScript()) == mBefore;
}

std::unique_ptr<PWUndoObject> PWStoryMapLaneUndo::Undo() {
    const auto board = FindStoryMap();
    if (!board)
        return std::make_unique<PWNullUndoObject>();
    auto inverse = std::unique_ptr<PWStoryMapLaneUndo>(
        new PWStoryMapLaneUndo(mName, mBoardId, GetScript(), Take(*board, GetScript())));
    PutBack(*board);
    return inverse;
}

void PWStoryMapLaneUndo::PutBack(PWStoryMapDisplayBoard& board) {
    const bool elementsChanged = GetScript().GetElementList() != mBefore.elements;
    // The lanes first, so that no lane is left naming an element that has just gone: the column drops such lanes
    // with their beats when it hears of the elements.
    std::vector<PWStoryMapDisplayBoard::LaneInfo> lanes;
    for (const PWBoardLane& lane : mBefore.lanes)
        if (!lane.isScriptLane)
            lanes.emplace_back(lane);
    board.SetLanes(lanes);
    if (elementsChanged)
        PutBackElements();
    board.SetBounds(mBefore.bounds);
    PutBackGoals(board);
    PutBackOrder(board);
    board.SyncWithList();

    PWScript& script = GetScript();
    if (elementsChanged) {
        script.ApplyElementDefinitions(false);
        script.Post(notifications::kElementsChanged);
    }
    if (const auto panel = board.GetPanel())
        if (const std::unique_ptr<PWGraphics> graphics = PWGraphics::CreateMeasuringGraphics())
            panel->RebuildDisplayInfo(*graphics);
    if (PWSPText* text = script.GetText())
        pw::Notifications().PostGenericNotification(notifications::kScriptChanged, text);
    pw::Notifications().PostGenericNotification(notifications::kDocModified, &script);
    pw::Notifications().PostGenericNotification(notifications::kOutlineViewSizeChanged, &script);
}

void PWStoryMapLaneUndo::PutBackElements() {
    // In place where an element is still there, so that whoever holds one keeps holding it.
    PWElementList& current = GetScript().GetElementList();
    PWElementList rebuilt;
    for (const PWElement& wanted : mBefore.elements) {
        const auto found =
            std::ranges::find_if(current, [&](const PWElement& element) { return SameElement(element, wanted); });
        if (found == current.end()) {
            rebuilt.push_back(wanted);
            continue;
        }
        rebuilt.splice(rebuilt.end(), current, found);
        rebuilt.back() = wanted;
    }
    current.clear();
    current.splice(current.end(), rebuilt);
}

void PWStoryMapLaneUndo::PutBackGoals(PWStoryMapDisplayBoard& board) {
    std::vector<std::shared_ptr<PWListItem>> moved;
    for (const PWOutlineGoalState& state : mBefore.goals) {
        if (PWOutlineGoalState::Of(state.item) == state)
            continue;
        state.PutBack();
        moved.push_back(state.item);
    }
    // Shown, hidden or placed by its goal and lane, once every goal is back.
    for (const auto& item : moved)
        board.PlaceNewListItem(item);
}

void PWStoryMapLaneUndo::PutBackOrder(PWStoryMapDisplayBoard& board) {
    const std::list<PWUUID> current = board.GetItemIdList();
    if (current == mBefore.order)
        return;
    // The order as it was, of the items that are there; any that have come since keep their places after them.
    const std::unordered_set<PWUUID> present(current.begin(), current.end());
    std::list<PWUUID> order;
    std::unordered_set<PWUUID> listed;
    for (const PWUUID& id : mBefore.order) {
        if (present.contains(id)) {
            order.push_back(id);
            listed.insert(id);
        }
    }
    for (const PWUUID& id : current)
        if (!listed.contains(id))
            order.push_back(id);
    board.SetItemOrder(order);
}
