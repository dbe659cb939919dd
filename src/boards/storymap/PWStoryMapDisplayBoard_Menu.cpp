#include "boards/commands/BoardCommands.h"
#include "boards/items/PWItem.h"
#include "boards/storymap/PWStoryMapDisplayBoard.h"
#include "core/attributes/PWAttributeKey.h"
#include "core/attributes/PWAttributeValue.h"
#include "core/commands/ContextMenuLists.h"
#include "core/commands/PWContextMenu.h"
#include "core/input/PWMouseEvent.h"
#include "core/messaging/PWNotificationCenter.h"
#include "core/messaging/messages/PWBeatMessages.h"
#include "core/messaging/messages/PWUpdateBoardMessage.h"
#include "panes/script/PWScriptTextPaneNavigator.h"
#include "panes/windows/PWDisplayMgr.h"
#include "platform/analytics/PWAnalytics.h"
#include "script/PWScript.h"
#include "script/boards/BoardUndoKinds.h"
#include "script/lists/PWListItem.h"
#include "script/lists/PWListMgr.h"
#include "script/text/PWSPParagraphDataMgr.h"
#include "script/text/PWSPParagraphRun.h"
#include "script/text/PWSPText.h"
#include "tables/keys/WindowStrings.h"
#include "text/undo/PWUndoRecorder.h"

#include <algorithm>

using namespace attributes;

namespace {

constexpr char kSeparatorKind[] = "seperator";

std::shared_ptr<PWContextMenuItem> Entry(const std::string& title, int id, bool enabled = true) {
    return MakeCommandItem(title, static_cast<CommandId>(id), enabled);
}

std::shared_ptr<PWContextMenuItem> Separator() {
    auto entry = Entry("-", 0, false);
    entry->kind = kSeparatorKind;
    return entry;
}

bool IsGoalType(PWListItemType type) {
    return type == kListItemTypeBeat || type == kListItemTypeStructurePoint;
}

bool IsScriptType(PWListItemType type) {
    return type == kListItemTypeOutline || type == kListItemTypeScene;
}

} // namespace

PWContextMenuItems PWStoryMapDisplayBoard::BuildContextMenuItems(const PWGenericPoint<int>& point) {
    using namespace storymap_commands;
    PWContextMenuItems menu;
    const auto under = HitTest(point);
    if (under && under->GetItem(GetListID())) {
        const PWListItemType type = under->GetListItemType();
        if (IsGoalType(type))
            menu.push_back(Entry("New Beat", static_cast<int>(CommandId::NewBeat)));
        if (!menu.empty())
            menu.push_back(Separator());
        if (IsGoalType(type) || IsScriptType(type))
            menu.push_back(Entry("Show", kShowItem));
        if (IsGoalType(type))
            menu.push_back(Entry("Remove", kRemoveOutlineGoal, under->GetItem(GetListID())->IsSelectable()));
        if (IsGoalType(type) || IsScriptType(type)) {
            if (!menu.empty())
                menu.push_back(Separator());
            AddColorMenuItems(menu, under);
        }
    } else {
        menu.push_back(Entry("New Beat", static_cast<int>(CommandId::NewBeat)));
    }
    menu.push_back(Separator());
    menu.push_back(Entry("Change Target Script Length...", kChangeTargetScriptLength));
    menu.push_back(Entry("Hide " + strings::kStoryMap.GetString(), static_cast<int>(CommandId::ShowHideStoryMap)));
    return menu;
}

PWContextMenuItems PWStoryMapDisplayBoard::GetContextMenuItems(const PWGenericPoint<int>& point,
                                                              const std::shared_ptr<PWListItem>& /*item*/) {
    return BuildContextMenuItems(point);
}

void PWStoryMapDisplayBoard::ShowPointMenu(const PWGenericPoint<int>& point) {
    const PWContextMenuItem chosen = PWContextMenu().Show(BuildContextMenuItems(point), BoardToScreenPoint(point));
    if (HitTest(point) && HandleContextMenuCommand(chosen))
        return;
    if (chosen.commandId != CommandId{})
        RunContextMenuCommand(static_cast<int>(chosen.commandId), point);
}

void PWStoryMapDisplayBoard::ShowContextMenu(const PWGenericPoint<int>& point, std::shared_ptr<PWListItem> item) {
    if (!GetScript() || !item)
        return;
    PWGenericPoint<int> at = point;
    if (const auto boardItem = item->GetItem(GetListID())) {
        const PWGenericRect<int> bounds = boardItem->GetBounds();
        at = {bounds.x + bounds.width / 2, bounds.y + bounds.height / 2};
    }
    ShowPointMenu(at);
}

void PWStoryMapDisplayBoard::OnSecondaryMouseUp(const PWMouseEvent& event, int flags) {
    ShowPointMenu(event.GetPoint());
    PWDisplayBoard::OnSecondaryMouseUp(event, flags);
}

bool PWStoryMapDisplayBoard::RunContextMenuCommand(int commandId, const PWGenericPoint<int>& point) {
    using namespace storymap_commands;
    PWScript* script = GetScript();
    if (!script)
        return false;
    if (commandId == static_cast<int>(CommandId::NewBeat))
        return !AddBeatAt(point).IsNil();
    if (commandId == kShowItem) {
        const auto under = HitTest(point);
        if (!under)
            return true;
        if (under->GetListItemType() == kListItemTypeScene) {
            if (const int scene = under->FindValue(kSceneIndex) ? under->FindValue(kSceneIndex)->Get() : -1; scene >= 0)
                NavigateToScene(scene);
        } else {
            // The other boards show and select it.
            pw::Notifications().PostNotification(PWUpdateBoardShowBoardItem({under->GetUUID()}, this), script);
            if (under->GetListItemType() == kListItemTypeBeat)
                PWAnalytics::TrackEvent("SMBeatNavigate", {});
            else if (under->GetListItemType() == kListItemTypeStructurePoint)
                PWAnalytics::TrackEvent("SMSPNavigate", {});
        }
        return true;
    }
    if (commandId == kRemoveOutlineGoal) {
        if (const auto under = HitTest(point)) {
            const PWUndoRecorder step(*this, undokinds::kOutlineGoal);
            PrepareUndo(preparekinds::kBoardId, GetListID());
            RemoveItem(under->GetUUID());
            if (under->GetListItemType() == kListItemTypeBeat)
                PWAnalytics::TrackEvent("RemoveBeat", {});
            else if (under->GetListItemType() == kListItemTypeStructurePoint)
                PWAnalytics::TrackEvent("RemoveSP", {});
        }
        return true;
    }
    if (commandId == kChangeTargetScriptLength) {
        PWAnalytics::TrackEvent("DblClkTargetSL", {});
        PWTargetScriptLengthCommand(*script).Execute();
        std::vector<std::shared_ptr<PWListItem>> items;
        for (const ItemKey& key : GetItemOrder())
            if (auto item = GetListItem(key.listItemId))
                items.push_back(std::move(item));
        for (const auto& item : items)
            PlaceNewListItem(item);
        return true;
    }
    if (commandId == static_cast<int>(CommandId::ShowHideStoryMap))
        return PWShowHideStoryMapCommand().Execute();
    return PWDisplayBoard::RunContextMenuCommand(commandId, point);
}

PWUUID PWStoryMapDisplayBoard::AddBeatAt(const PWGenericPoint<int>& point) {
    PWScript* script = GetScript();
    if (!script || IsBeatBoardReadOnly(*script))
        return {};
    const PWUndoRecorder step(*this, undokinds::kGroupedOutlineGoal);
    PrepareUndo(preparekinds::kBoardId, GetListID());
    DeselectAll();
    PWListResult status = kListResultCreateFailed;
    const auto beat = PWListMgr::CreateListItem(kListItemTypeBeat, PWUUIDTools::CreateTrackedUUID(), &status);
    PWAnalytics::TrackEvent("SMRtClickAddBeat", {});
    if (status != kListResultCreated || !beat)
        return {};
    PWGenericPoint<int> at = point;
    const PWGenericRect<int> numberLine = GetNumberLineRect();
    if (numberLine.Contains(at))
        at.y = numberLine.y - 5;
    const int start = std::max(XToEighth(at.x), 0);
    const int end = XToEighth(GetTimelineWidth() + GetRightMargin() + GetLeftMargin());
    const LaneInfo* found = FindLaneAt(at);
    if (!found || found->isScriptLane)
        return {};
    const PWBoardLane lane = *found;
    script->GetListMgr().GetItemList(kListItemTypeBeat)->Insert(beat);
    PrepareUndo(ToPrepareKind(undokinds::kNewBeat), std::list{beat});
    beat->GetOrCreateItem(GetListID(), static_cast<char>(kItemTypeBeat), this);
    if (const PWListResult result = ApplyToBoardList(beat); result != kListResultAdded && result != kListResultNotAdded)
        return {};
    SetItemLane(beat->GetUUID(), lane.id);
    RemoveFromLaneIndex(beat->GetUUID());
    SetListItemGoal(beat->GetUUID(), std::min(start, end), kDefaultGoalLength * kEighthsPerPage, lane.styleId);
    AddListItem(beat);
    PlaceItem(beat, true);
    PostItemAdded(beat);
    // The other boards of the script take the new beat too.
    script->PostBoardMessage(PWBeatAddedMessage(beat->GetUUID()));
    return beat->GetUUID();
}

namespace {

/// The text display of the active script window, if there is one.
PWTextDisplay* ActiveScriptDisplay() {
    PWDisplayMgr* displays = PWDisplayMgr::GetInstance();
    return displays ? displays->GetActiveDocumentTextDisplay() : nullptr;
}

} // namespace

void PWStoryMapDisplayBoard::NavigateToScene(int sceneIndex) {
    PWAnalytics::TrackEvent("DblSceneNavig", {});
    if (PWTextDisplay* display = ActiveScriptDisplay())
        PWScriptTextPaneNavigator(*display).GoToScene(sceneIndex);
}

void PWStoryMapDisplayBoard::NavigateToPosition(int offset) {
    if (PWTextDisplay* display = ActiveScriptDisplay())
        PWScriptTextPaneNavigator(*display).GoToRange({offset, offset});
}

void PWStoryMapDisplayBoard::OnItemDoubleClick(const PWMouseEvent& event, std::shared_ptr<PWListItem> item) {
    const PWGenericPoint<int> point = event.GetPoint();
    if (!item) {
        if (GetNumberLineRect().Contains(point))
            RunContextMenuCommand(storymap_commands::kChangeTargetScriptLength, point);
        return;
    }
    const auto boardItem = item->GetItem(GetListID());
    const int scene = item->FindValue(kSceneIndex) ? item->FindValue(kSceneIndex)->Get() : -1;
    switch (boardItem ? boardItem->GetType() : kItemTypeGeneric) {
    case kItemTypeSceneBeat:
        if (scene >= 0)
            NavigateToScene(scene);
        break;
    case kItemTypeOutlineBeat:
        // An outline entry keeps the number of its paragraph.
        if (const PWSPText* text = GetScript() ? GetScript()->GetText() : nullptr; text && scene >= 0) {
            const PWRange paragraph = text->GetParagraphRangeByNumber(scene);
            if (!paragraph.IsNull())
                NavigateToPosition(paragraph.start);
        }
        break;
    case kItemTypeBeatBoardProxy:
        // The card of the Beat Board that the proxy stands for is what the script's paragraphs are linked to.
        if (const auto principal = item->GetPrincipal())
            if (const std::optional<int> start = FindFirstLinkedParagraph(principal->GetUUID()))
                NavigateToPosition(*start);
        break;
    case kItemTypeBeat:
    case kItemTypeStructurePoint:
        RunContextMenuCommand(storymap_commands::kShowItem, point);
        break;
    default:
        break;
    }
}

std::optional<int> PWStoryMapDisplayBoard::FindFirstLinkedParagraph(const PWUUID& listItemId) const {
    const PWSPText* text = GetScript() ? GetScript()->GetText() : nullptr;
    if (!text)
        return std::nullopt;
    std::optional<int> found;
    text->VisitParagraphs(
        WalkDirection::Forward, PWDocumentRangeSpec(), [&](const PWRange& paragraph, ElementType, const PWElement&) {
            const PWSPParagraphRun* run = text->GetParagraphRuns().FindRun(PWTextPosition(paragraph.start));
            if (run && std::ranges::find(run->GetLinks(), listItemId) != run->GetLinks().end()) {
                found = paragraph.start;
                return PWVisitorStatus::Stop;
            }
            return PWVisitorStatus::Continue;
        });
    return found;
}
