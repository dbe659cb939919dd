#include "boards/items/PWItem.h"
#include "boards/storymap/PWStoryMapDisplayBoard.h"
#include "core/attributes/PWAttributeKey.h"
#include "core/attributes/PWAttributeValue.h"
#include "core/messaging/PWNotificationCenter.h"
#include "core/messaging/messages/PWBeatMessages.h"
#include "platform/analytics/PWAnalytics.h"
#include "script/PWScript.h"
#include "script/boards/BoardTokens.h"
#include "script/boards/BoardUndoKinds.h"
#include "script/elements/PWElementList.h"
#include "script/lists/ListItemValues.h"
#include "script/lists/PWList.h"
#include "script/lists/PWListItem.h"
#include "script/lists/PWListMgr.h"
#include "script/text/PWSPParagraphDataMgr.h"
#include "script/text/PWSPParagraphRun.h"
#include "script/text/PWSPScrapText.h"
#include "script/text/PWSPText.h"
#include "text/undo/PWUndoMgr.h"
#include "text/undo/PWUndoRecorder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <optional>
#include <vector>

using namespace attributes;
using list_item_values::SetIfPresent;
using list_item_values::ValueOf;

namespace {

/// Runs at the end of a scope, however it is left; the action is kept as it is, without a copy on the heap.
template <typename Action>
class AtExit {
public:
    explicit AtExit(Action action) : mAction(std::move(action)) {}
    ~AtExit() { mAction(); }
    AtExit(const AtExit&) = delete;
    AtExit& operator=(const AtExit&) = delete;

private:
    Action mAction;
};

PWListItemType ListTypeOfItem(PWItemType type) {
    switch (type) {
    case kItemTypeBeat:
        return kListItemTypeBeat;
    case kItemTypeOutlineBeat:
        return kListItemTypeOutline;
    case kItemTypeBeatBoardProxy:
        return kListItemTypeBeatProxy;
    case kItemTypeStructurePoint:
        return kListItemTypeStructurePoint;
    case kItemTypeScriptLocation:
        return kListItemTypeScriptLocation;
    case kItemTypeGeneric:
    case kItemTypeSceneBeat:
        return kListItemTypeScene;
    default:
        return kListItemTypeNone;
    }
}

/// Eighths in the timeline of a length in pages.
double ToEighths(double pages) {
    return pages * PWStoryMapDisplayBoard::kEighthsPerPage;
}

} // namespace

bool PWStoryMapDisplayBoard::IsUndoingOrRedoing() {
    const PWUndoMgr* undo = GetUndoMgr();
    return undo && undo->GetState() != UndoState::Idle;
}

PWListResult PWStoryMapDisplayBoard::ApplyToBoardList(const std::shared_ptr<PWListItem>& item) {
    PWScript* script = GetScript();
    return script ? script->ApplyListChangesToBoard(GetListID(), item) : kListResultNotAdded;
}

void PWStoryMapDisplayBoard::ApplyItemBounds(PWItem& item, const PWGenericRect<int>& rect) {
    const PWGenericRect<int> old = item.GetBounds();
    if (old == rect)
        return;
    item.SetBounds(rect);
    PWListItem* listItem = item.GetListItem();
    if (!listItem || !IsScriptReady())
        return;
    const PWUUID id = listItem->GetUUID();
    ForEachDelegate([&](PWDisplayBoardDelegate& view) {
        view.DidChangeLayout(*this, old);
        view.DidChangeItemRect(*this, id);
    });
}

// ---- Placing

void PWStoryMapDisplayBoard::PlaceItem(const std::shared_ptr<PWListItem>& listItem, bool allowInsertion) {
    if (!listItem)
        return;
    const auto item = listItem->GetItem(GetListID());
    if (!item)
        return;
    switch (item->GetType()) {
    case kItemTypeScriptLocation:
        ApplyItemBounds(*item, item->GetBounds());
        break;
    case kItemTypeStructurePoint: {
        const int x = EighthToX(ToEighths(ValueOf(*listItem, kPageGoal, -1.0)));
        ApplyItemBounds(*item, PWGenericRect<int>::FromSize(x - mStructurePointWidth / 2, mStructurePointTop,
                                                            mStructurePointWidth, mStructurePointHeight));
        break;
    }
    case kItemTypeBeat:
        PlaceBeat(*listItem, *item, allowInsertion);
        break;
    default:
        break;
    }
}

void PWStoryMapDisplayBoard::PlaceBeat(PWListItem& listItem, PWItem& item, bool allowInsertion) {
    const bool insertion =
        allowInsertion && mInsertionMode == InsertionMode::PushAside && !IsUndoingOrRedoing();
    PWScript* script = GetScript();
    if (!script)
        return;
    const int styleId = ValueOf(listItem, kStyleID, -1);
    if (!script->GetElementList().FindElementByStyleSheetID(PWStyleSheetID(styleId))) {
        // A beat whose element has gone takes that of the beats' level, and is placed again by it.
        const PWElement* fallback = GetLaneElement(2);
        const int fallbackStyle = fallback ? fallback->GetStyleSheetID().GetStyleID() : -1;
        if (fallbackStyle >= 0 && fallbackStyle != styleId) {
            SetIfPresent(listItem, kStyleID, fallbackStyle);
            PlaceBeat(listItem, item, allowInsertion);
        }
        return;
    }
    LaneInfo* lane = FindLane({}, &styleId);
    if (!lane)
        return;
    const PWUUID id = listItem.GetUUID();
    if (GetItemLane(id) != lane->id)
        SetItemLane(id, lane->id);
    const PWGenericRect<int> band = lane->rect;
    if (mPlacementMode == PlacementMode::Page) {
        const int x1 = EighthToX(ToEighths(ValueOf(listItem, kPage, -1.0)));
        const int x2 = EighthToX(ToEighths(ValueOf(listItem, kPageEnd, -1.0)));
        ApplyItemBounds(item, PWGenericRect<int>::FromSize(x1, band.y, x2 - x1, band.height - 1));
        return;
    }
    const double goal = ValueOf(listItem, kPageGoal, -1.0);
    const double length = std::max(ValueOf(listItem, kGoalLength, -1.0), kShortestGoalLength);
    const int x1 = EighthToX(ToEighths(goal));
    const int x2 = EighthToX(ToEighths(goal + length));
    RemoveFromLaneIndex(id, lane);
    const PWGenericRange<double> range(goal + 1, goal + length + 1);
    const std::weak_ptr<PWItem> weak = listItem.GetItem(GetListID());
    const PWUUID laneId = lane->id;
    // Whatever the pushing below does, the beat ends up in its lane's index and at its place.
    const AtExit place([&] {
        if (LaneInfo* own = FindLane(laneId))
            own->itemIndex.Insert(range, weak, id);
        ApplyItemBounds(item, PWGenericRect<int>::FromSize(x1, band.y, x2 - x1, band.height - 1));
    });
    if (!insertion || IsUndoingOrRedoing())
        return;
    struct Push {
        std::shared_ptr<PWListItem> beat;
        double start;
        double length;
        int styleId;
    };
    std::vector<Push> pushes;
    lane->itemIndex.ForEachOverlapping(range, [&](const auto& /*entryRange*/, const auto& entry) {
        const auto other = std::get<0>(entry).lock();
        PWListItem* otherItem = other ? other->GetListItem() : nullptr;
        const auto shared = otherItem ? GetListItem(otherItem->GetUUID()) : nullptr;
        if (!shared)
            return;
        pushes.push_back({shared, std::round(ToEighths(goal + length)), ToEighths(ValueOf(*shared, kGoalLength, -1.0)),
                          ValueOf(*shared, kStyleID, -1)});
    });
    for (const Push& push : pushes) {
        SetListItemGoal(push.beat->GetUUID(), push.start, push.length, push.styleId);
        PlaceItem(push.beat, false);
    }
}

void PWStoryMapDisplayBoard::RemoveFromLaneIndex(const PWUUID& id, LaneInfo* lane) {
    if (!lane) {
        if (GetItem(id)) {
            lane = FindLane(GetItemLane(id));
        } else if (const auto listItem = GetListItem(id)) {
            const int styleId = ValueOf(*listItem, kStyleID, -1);
            lane = FindLane({}, &styleId);
        }
    }
    if (!lane)
        return;
    lane->itemIndex.Erase(id);
}

double PWStoryMapDisplayBoard::SetListItemGoal(const PWUUID& id, double start, double length, int styleId) {
    PWScript* script = GetScript();
    if (!script)
        return -1.0;
    RemoveFromLaneIndex(id);
    return script->SetListItemPageGoal(id, start, &length, &styleId, this);
}

void PWStoryMapDisplayBoard::PlaceAllItems() {
    std::vector<std::shared_ptr<PWListItem>> items;
    // In the drawing order, whichever of the two groups it puts first.
    std::array types{kItemTypeBeat, kItemTypeStructurePoint};
    if (GetItemOrder().key_comp()({types[1], {}}, {types[0], {}}))
        std::swap(types[0], types[1]);
    for (const PWItemType type : types)
        for (const ItemKey& key : KeysOfType(type))
            if (auto item = GetListItem(key.listItemId))
                items.push_back(std::move(item));
    for (const auto& item : items)
        PlaceItem(item, false);
}

// ---- The drawing order

void PWStoryMapDisplayBoard::ReinsertItem(const PWUUID& id, bool allowInsertion) {
    const auto listItem = id.IsNil() ? nullptr : GetListItem(id);
    if (!listItem)
        return;
    PlaceItem(listItem, allowInsertion);
    const PWItemType type = ContainsItem(id) ? GetDisplayTypeOf(id)
                                             : GetItemFactory()->GetDisplayType(listItem->GetListItemType());
    MoveInOrder(id, type, true);
}

void PWStoryMapDisplayBoard::BringItemToFront(const PWUUID& id) {
    ReinsertItem(id, false);
}

void PWStoryMapDisplayBoard::BringItemToFrontInOrder(const PWUUID& id) {
    EraseFromOrder(id);
    ReinsertItem(id, true);
}

void PWStoryMapDisplayBoard::SendItemToBack(const PWUUID& id) {
    const auto listItem = id.IsNil() ? nullptr : GetListItem(id);
    if (!listItem)
        return;
    PlaceItem(listItem, false);
    const PWItemType type = ContainsItem(id) ? GetDisplayTypeOf(id)
                                             : GetItemFactory()->GetDisplayType(listItem->GetListItemType());
    MoveInOrder(id, type, false);
}

void PWStoryMapDisplayBoard::PlaceNewListItem(const std::shared_ptr<PWListItem>& item) {
    if (!item)
        return;
    const PWUUID id = item->GetUUID();
    const bool shows = ShowsListItem(item) && GetListItem(id);
    if (shows && !item->GetItem(GetListID()))
        item->GetOrCreateItem(GetListID(),
                              static_cast<char>(GetItemFactory()->GetDisplayType(item->GetListItemType())), this);
    if (!shows) {
        if (ContainsItem(id)) {
            RemoveFromLaneIndex(id);
            DeselectItem(id);
            EraseFromOrder(id);
            ForEachDelegate([&](PWDisplayBoardDelegate& view) { view.Invalidate(*this); });
        }
        return;
    }
    if (!ContainsItem(id)) {
        ReinsertItem(id, false);
        return;
    }
    PlaceItem(item, false);
}

void PWStoryMapDisplayBoard::SetItemOrder(const std::list<PWUUID>& ids) {
    if (ids.empty())
        return;
    std::vector<ItemKey> keys;
    for (const PWUUID& id : ids) {
        if (id.IsNil())
            continue;
        if (const auto item = GetListItem(id))
            keys.push_back({GetItemFactory()->GetDisplayType(item->GetListItemType()), id});
    }
    std::vector<PWUUID> all;
    for (const ItemKey& key : GetItemOrder())
        all.push_back(key.listItemId);
    for (const PWUUID& id : all)
        EraseFromOrder(id);
    for (const ItemKey& key : keys)
        InsertAtBack(key);
    PWDisplayBoard::SetItemOrder(ids);
}

// ---- Taking list items on

std::shared_ptr<PWItem> PWStoryMapDisplayBoard::CreateItemForListItem(const std::shared_ptr<PWListItem>& item,
                                                                      const PWGenericRect<int>* /*rect*/) {
    if (!item || !GetScript())
        return nullptr;
    AddListItemToBoard(item);
    return item->GetItem(GetListID());
}

PWUUID PWStoryMapDisplayBoard::AddListItemToBoard(const std::shared_ptr<PWListItem>& item) {
    const PWItemType type = GetItemFactory()->GetDisplayType(item->GetListItemType());
    const double goal = ToEighths(ValueOf(*item, kPageGoal, -1.0));
    const double length = ToEighths(ValueOf(*item, kGoalLength, -1.0));
    const int styleId = ValueOf(*item, kStyleID, -1);
    const PWUUID id = item->GetUUID();
    // The board item comes first, so that the list's taking it in places it.
    item->GetOrCreateItem(GetListID(), static_cast<char>(type), this);
    if (ApplyToBoardList(item) == kListResultAdded) {
        BringItemToFront(id);
        if (PWScript* script = GetScript())
            script->PostBoardMessage(PWBeatAddedMessage(id));
    }
    if (item->GetSubordinatePosition() < 0 && goal >= 0) {
        RemoveFromLaneIndex(id);
        SetListItemGoal(id, goal, length, styleId);
    }
    PrepareUndo(ToPrepareKind(undokinds::kOutlineGoal), std::list{item});
    return id;
}

std::list<PWUUID> PWStoryMapDisplayBoard::AddListItemsFromMessage(const PWBeatStatusChangedMessage& message) {
    std::list<PWUUID> added;
    PWScript* script = GetScript();
    if (!script)
        return added;
    for (const PWUUID& id : message.GetBeats()) {
        if (ContainsItem(id))
            continue;
        const auto item = script->FindListItemById(id);
        if (!item || ValueOf(*item, kPageGoal, -1.0) < 0)
            continue;
        const PWListItemType listType = item->GetListItemType();
        if (listType != kListItemTypeBeat && listType != kListItemTypeStructurePoint)
            continue;
        const PWItemType type = listType == kListItemTypeBeat ? kItemTypeBeat : kItemTypeStructurePoint;
        const auto boardItem = item->GetOrCreateItem(GetListID(), static_cast<char>(type), this);
        if (!boardItem)
            continue;
        boardItem->SetBounds(GetNewItemRect(type, item->GetSubordinatePosition()));
        if (IsOnList(ApplyToBoardList(item))) {
            ReinsertItem(id, true);
            added.push_back(id);
        }
    }
    if (!added.empty())
        ReapplyBounds();
    return added;
}

PWStoryMapDisplayBoard::SyncResult PWStoryMapDisplayBoard::SyncListItems() {
    SyncResult result;
    PWScript* script = GetScript();
    if (!script)
        return result;
    std::optional<PWNotificationCenter::ScopedIgnore> quiet;
    if (IsUndoingOrRedoing())
        quiet.emplace();
    std::vector<std::shared_ptr<PWListItem>> items;
    for (const PWListItemType type : {kListItemTypeBeat, kListItemTypeStructurePoint}) {
        if (const auto list = script->GetListMgr().GetItemList(type)) {
            for (const PWUUID& id : list->GetOrder())
                if (auto found = list->Find(id))
                    items.push_back(std::move(found));
        }
    }
    for (const auto& item : items) {
        const PWUUID id = item->GetUUID();
        const bool shows = ShowsListItem(item);
        const bool onBoard = ContainsItem(id);
        if (onBoard && shows) {
            if (!item->GetItem(GetListID()))
                item->GetOrCreateItem(GetListID(),
                                      static_cast<char>(GetItemFactory()->GetDisplayType(item->GetListItemType())),
                                      this);
            result.updated.push_back(id);
            PlaceItem(item, false);
        } else if (onBoard) {
            DeselectItem(id);
            RemoveFromLaneIndex(id);
            EraseFromOrder(id);
            script->GetListMgr().RemoveListItem(GetListID(), id);
            result.removed.push_back(id);
        } else if (shows) {
            result.added.push_back(AddListItemToBoard(item));
        }
    }
    result.changed = !result.added.empty() || !result.removed.empty() || !result.updated.empty();
    return result;
}

void PWStoryMapDisplayBoard::GiveUnplacedBeatsAPlace() {
    std::vector<std::shared_ptr<PWListItem>> unplaced;
    for (const ItemKey& key : GetItemOrder()) {
        if (key.type != kItemTypeBeat)
            continue;
        const auto item = GetListItem(key.listItemId);
        if (item && !ShowsListItem(item))
            unplaced.push_back(item);
    }
    if (unplaced.empty())
        return;
    // Loading is not an edit: the places go into no history and to no other writer.
    const PWUndoSuspender noUndo(GetUndoMgr());
    double next = GetLastBeatEnd() > 0 ? GetLastBeatEnd() - 1 : 0.0;
    for (const auto& item : unplaced) {
        const double length = std::max(ValueOf(*item, kGoalLength, -1.0), kDefaultGoalLength);
        item->SetPageGoal(ToEighths(next), nullptr);
        SetIfPresent(*item, kGoalLength, length);
        next += length;
    }
}

// ---- Making, dropping and removing

PWStoryMapDisplayBoard::CreatedItem PWStoryMapDisplayBoard::CreateListItemOfType(PWItemType type, int tag) {
    CreatedItem created;
    const PWListItemType listType = ListTypeOfItem(type);
    if (listType == kListItemTypeNone || !GetScript()) {
        created.status = kListResultCreateFailed;
        return created;
    }
    PWListResult status = kListResultCreateFailed;
    created.listItem = PWListMgr::CreateListItem(listType, PWUUIDTools::CreateTrackedUUID(), &status);
    created.status = status;
    if (!created.listItem)
        return created;
    created.item = created.listItem->GetOrCreateItem(GetListID(), static_cast<char>(type), this);
    if (status == kListResultCreated && created.item) {
        if (type == kItemTypeGeneric || type == kItemTypeOutlineBeat || type == kItemTypeBeatBoardProxy ||
            type == kItemTypeSceneBeat)
            created.item->SetTag(tag);
        created.status = ApplyToBoardList(created.listItem);
    }
    return created;
}

PWUUID PWStoryMapDisplayBoard::CreateListItem(const PWGenericPoint<int>& point, PWItemType type) {
    // What is pasted or dropped here comes onto the Beat Board too, which may then only show its cards.
    if (const PWScript* script = GetScript(); !script || IsBeatBoardReadOnly(*script))
        return {};
    const CreatedItem created = CreateListItemOfType(type, -1);
    if (!created.listItem)
        return {};
    const PWUUID id = created.listItem->GetUUID();
    AddItemsAt(point, {id});
    if (PWScript* script = GetScript())
        script->PostBoardMessage(PWBeatAddedMessage(id));
    return id;
}

bool PWStoryMapDisplayBoard::AddItemsAt(const PWGenericPoint<int>& point, const std::list<PWUUID>& ids) {
    PWScript* script = GetScript();
    EndDragHover();
    const LaneInfo* found = FindLaneAt(point);
    if (!script || !found || found->isScriptLane)
        return false;
    const PWBoardLane lane = *found;
    // Every beat placed here is announced to the Beat Board, which takes in those it lacks. While it only shows its
    // cards, a beat that it lacks would come onto it, so only the beats that it holds are taken.
    const auto beatBoard = IsBeatBoardReadOnly(*script)
                               ? script->GetDisplayBoardAt(PWScript::BoardSlot::BeatBoard, 0)
                               : std::shared_ptr<PWScriptBoard>();
    std::list<PWUUID> taken = ids;
    if (beatBoard)
        taken.remove_if([&](const PWUUID& id) { return !beatBoard->ContainsItem(id); });
    std::list<std::shared_ptr<PWListItem>> items;
    for (const PWUUID& id : taken) {
        auto item = script->FindListItemById(id);
        const PWListItemType type = item ? item->GetListItemType() : kListItemTypeNone;
        if (type == kListItemTypeBeat || type == kListItemTypeStructurePoint)
            items.push_back(std::move(item));
    }
    if (items.empty())
        return false;
    const PWUndoRecorder step(*this, undokinds::kOutlineGoal);
    PrepareUndo(preparekinds::kBoardId, GetListID());
    PrepareUndo(ToPrepareKind(undokinds::kOutlineGoal), items);
    // Not primary: what the drop sets off (each beat's goal, the beats that it pushes on) travels on its own, with
    // the values that it takes here.
    PWBoardToken<const PWGenericPoint<int>&, const std::list<PWUUID>&> token(*this, board_tokens::kAddItems, false,
                                                                             point, taken);
    if (!token.IsAccepted())
        return false;
    std::list<PWUUID> added;
    std::list<PWUUID> changed;
    const int start = ClampToTimeline(point.x);
    for (const auto& item : items) {
        const PWUUID id = item->GetUUID();
        const PWItemType type = item->GetListItemType() == kListItemTypeBeat ? kItemTypeBeat : kItemTypeStructurePoint;
        PWAnalytics::TrackEvent(type == kItemTypeBeat ? "DragBeattoSM" : "DragSPtoSM", {});
        item->GetOrCreateItem(GetListID(), static_cast<char>(type), this);
        const bool wasOnBoard = ContainsItem(id);
        const PWListResult status = ApplyToBoardList(item);
        const double goalLength = ValueOf(*item, kGoalLength, -1.0);
        const double length = ToEighths(goalLength == -1.0 ? kDefaultGoalLength : goalLength);
        SetListItemGoal(id, start, length, lane.styleId);
        if (item->GetItem(GetListID()))
            SetItemLane(id, lane.id);
        if (lane.level == 2 && item->GetListItemType() == kListItemTypeBeat)
            InsertListItemText(*item, ScriptOffsetForDrop(point));
        // A beat dropped onto others pushes them on, as one placed on the map does.
        PlaceItem(item, true);
        if (!wasOnBoard && (status == kListResultAdded || status == kListResultCreated || status == kListResultNotAdded)) {
            BringItemToFront(id);
            added.push_back(id);
        } else {
            BringItemToFrontInOrder(id);
            changed.push_back(id);
        }
    }
    ReapplyBounds();
    for (const PWUUID& id : changed)
        PostItemDisplayChanged(GetListItem(id));
    if (!added.empty()) {
        script->PostBoardMessage(PWBeatAddedMessage(added));
        for (const PWUUID& id : added)
            PostItemAdded(GetListItem(id));
    }
    return true;
}

int PWStoryMapDisplayBoard::ScriptOffsetForDrop(const PWGenericPoint<int>& point) {
    PWScript* script = GetScript();
    if (!script)
        return -1;
    if (const auto under = HitTest(point)) {
        if (!script->GetElementList().GetSceneHeadingElement())
            return -1;
        const auto item = under->GetItem(GetListID());
        const PWGenericRect<int> bounds = item ? item->GetBounds() : PWGenericRect<int>();
        const int centre = bounds.x + bounds.width / 2;
        const int scene = ValueOf(*under, kSceneIndex, -1);
        if (scene < 0 || scene >= script->GetSceneCount())
            return 0;
        const PWRange range = script->GetSceneRange(scene);
        return point.x < centre ? range.start : range.end;
    }
    for (const ItemKey& key : GetItemOrder()) {
        if (key.type != kItemTypeSceneBeat)
            continue;
        const auto item = GetItem(key.listItemId);
        return item && item->GetBounds().x >= point.x ? 0 : -1;
    }
    return -1;
}

void PWStoryMapDisplayBoard::InsertListItemText(PWListItem& item, int offset) {
    PWScript* script = GetScript();
    PWSPText* text = script ? script->GetText() : nullptr;
    if (!text)
        return;
    const PWElementList& elements = script->GetElementList();
    const PWElement* element = elements.FindElementByStyleSheetID(PWStyleSheetID(ValueOf(item, kStyleID, -1)));
    if (!element)
        element = elements.FindOutlineElement();
    std::string block = ValueOf(item, kTitle, std::string());
    const auto* content = item.FindValue(kContent);
    const std::shared_ptr<PWStyledText> body = content && content->Get() ? content->Get()->GetText() : nullptr;
    if (const std::string words = body ? body->GetText(PWDocumentRangeSpec()) : std::string(); !words.empty())
        block += "\r" + words;
    // A paragraph of its own: before the paragraph that starts at the offset, or after the last one.
    const int length = text->GetLength();
    const bool atEnd = offset < 0 || offset >= length;
    const PWRange inserted =
        atEnd ? text->ReplaceText("\r" + block, PWRangeSpec(length)) : text->ReplaceText(block + "\r", PWRangeSpec(offset));
    const int titleStart = atEnd ? inserted.start + 1 : inserted.start;
    if (element)
        text->ApplyElementToRange(*element, PWRangeSpec(titleStart, atEnd ? inserted.end : inserted.end - 1));
    text->GetParagraphRuns().CreateRun(PWTextPosition(titleStart)).AddLink(item.GetUUID());
    text->SetSelection(PWRangeSpec(atEnd ? inserted.end : inserted.end - 1));
}

void PWStoryMapDisplayBoard::RemoveItem(const PWUUID& id) {
    PWBoardToken<const PWUUID&> token(*this, board_tokens::kRemoveItem, id);
    if (!token.IsAccepted())
        return;
    RemoveFromLaneIndex(id);
    SetListItemGoal(id, -1, -1, -1);
    if (const auto item = GetListItem(id))
        PlaceItem(item, false);
    PWDisplayBoard::RemoveItem(id);
}
