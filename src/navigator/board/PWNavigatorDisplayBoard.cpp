#include "navigator/board/PWNavigatorDisplayBoard.h"

#include "boards/beatboard/PWBeatDisplayBoard.h"
#include "boards/items/PWItem.h"
#include "core/attributes/PWAttributeKey.h"
#include "core/attributes/PWAttributeValue.h"
#include "core/commands/CommandId.h"
#include "core/commands/ContextMenuLists.h"
#include "core/commands/PWContextMenu.h"
#include "core/messaging/PWNotification.h"
#include "core/messaging/PWNotificationCenter.h"
#include "core/messaging/PWNotificationNames.h"
#include "core/messaging/messages/PWBeatMessages.h"
#include "core/messaging/messages/PWUpdateBoardMessage.h"
#include "core/ranges/PWTextPosition.h"
#include "script/boards/BoardUndoKinds.h"
#include "script/lists/PWList.h"
#include "script/lists/PWListItem.h"
#include "script/lists/PWListMgr.h"
#include "script/text/PWSPText.h"
#include "text/undo/PWUndoRecorder.h"

#include <algorithm>

using namespace attributes;

namespace {

constexpr std::string_view kNewBeatTitle = "New Beat";
constexpr std::string_view kEditPrefix = "Edit ";
constexpr std::string_view kOutlineGoalTitle = "Outline Goal";

/// What the board hears from any sender, and refreshes itself for.
constexpr std::string_view kRefreshingNotifications[] = {
    notifications::kBufferedSelectionChanged, notifications::kBufferedSelectedSceneChanged,
    notifications::kBufferedTextChanged, notifications::kBufferedRefreshNavigator};

[[nodiscard]] bool IsBeatLike(PWListItemType type) {
    return type == kListItemTypeBeat || type == kListItemTypeStructurePoint;
}

/// Whether a beat hangs where this board shows it.
[[nodiscard]] bool IsPlacedHere(const PWListItem& item) {
    const PWSubordinateKind kind = item.GetSubordinateTo().GetKind();
    return kind == kSubordinateNavigator || kind == kSubordinatePageGoal;
}

/// The Beat Board's cards and lines, all in the one group that a list needs.
class ItemFactory : public PWBeatDisplayBoard::ItemFactory {
public:
    [[nodiscard]] PWItemType GetDisplayType(PWListItemType /*type*/) const override { return kItemTypeGeneric; }
};

} // namespace

PWNavigatorDisplayBoard::PWNavigatorDisplayBoard() {
    std::unique_ptr<PWDisplayItemFactory> factory = std::make_unique<ItemFactory>();
    SetItemFactory(factory);
    for (const std::string_view name : kRefreshingNotifications)
        pw::Notifications().AddObserver(this, name);
    BuildMenus();
}

PWNavigatorDisplayBoard::~PWNavigatorDisplayBoard() = default;

// ---- Its script

void PWNavigatorDisplayBoard::AttachScript(PWScript* script) {
    if (!script)
        return;
    if (const auto self = GetShared())
        script->AddDisplayBoard(kBoardSlot, self);
    else
        SetScript(script);
}

void PWNavigatorDisplayBoard::ScriptDidLoad() {
    Populate();
}

void PWNavigatorDisplayBoard::Populate() {
    PWScript* script = GetScript();
    if (!script)
        return;
    if (mPositions.empty()) {
        if (const auto scenes = script->GetListMgr().GetItemList(kListItemTypeScene)) {
            for (const PWUUID& id : std::list<PWUUID>(scenes->GetOrder()))
                (void)OfferToBoard(scenes->Find(id));
        }
        PlaceBeats();
        ReindexItems();
        RefreshBounds();
        ClampDropIndex();
    }
    SetPopulated(true);
    ObserveScript();
}

void PWNavigatorDisplayBoard::ObserveScript() {
    PWScript* script = GetScript();
    auto& center = pw::Notifications();
    center.AddObserver(this, notifications::kScriptChanged, script);
    center.AddObserver(this, notifications::kBeatStatusChanged, script);
}

void PWNavigatorDisplayBoard::Notify(const PWNotification& notification) {
    const std::string_view name = notification.GetMessageName();
    PWScript* script = GetScript();
    const bool fromScript = script && notification.GetSender() == script;

    if (name == notifications::kScriptIsLoaded) {
        if (fromScript) {
            if (!IsPopulated())
                Populate();
            pw::Notifications().RemoveObserverEntries(this, name, script);
        }
        return;
    }
    if (fromScript && name == notifications::kScriptChanged) {
        RefreshItems();
        RefreshBounds();
        PostBoardMessage(PWUpdateBoardAddItemMessage({}, this));
        return;
    }
    if (fromScript && name == notifications::kBeatStatusChanged) {
        const auto* message = notification.GetMessageAs<PWBeatStatusChangedMessage>();
        if (!message)
            return;
        const bool added = message->GetStatus() == PWBeatStatusChangedMessage::kAdded;
        const bool removed = message->GetStatus() == PWBeatStatusChangedMessage::kRemoved;
        if (!added && !removed)
            return;
        const std::list<PWUUID> ids = added ? AddItemsFromMessage(*message) : RemoveItemsFromMessage(*message);
        if (ids.empty())
            return;
        ReindexItems();
        RefreshBounds();
        if (added)
            PostBoardMessage(PWUpdateBoardAddItemMessage(ids, this));
        else
            PostBoardMessage(PWUpdateBoardRemoveItemMessage(ids, this));
        return;
    }
    if (std::ranges::find(kRefreshingNotifications, name) != std::end(kRefreshingNotifications)) {
        RefreshItems();
        RefreshBounds();
        return;
    }
    PWDisplayBoard::Notify(notification);
    if (fromScript)
        RefreshItems();
}

// ---- Its order

std::list<PWUUID> PWNavigatorDisplayBoard::GetItemIdList() const {
    return {mPositions.begin(), mPositions.end()};
}

int PWNavigatorDisplayBoard::PositionOf(const PWUUID& id) const {
    const auto found = std::ranges::find(mPositions, id);
    return found == mPositions.end() ? -1 : static_cast<int>(found - mPositions.begin());
}

void PWNavigatorDisplayBoard::EnsureBoardItem(PWListItem& item) {
    const PWListItemType type = item.GetListItemType();
    const PWItemType kind = type == kListItemTypeBeat             ? kItemTypeBeat
                            : type == kListItemTypeStructurePoint ? kItemTypeStructurePoint
                                                                  : kItemTypeGeneric;
    item.GetOrCreateItem(GetListID(), kind, this);
}

void PWNavigatorDisplayBoard::InsertItemAt(int index, const PWUUID& id) {
    const auto listItem = GetListItem(id);
    if (!listItem)
        return;
    EnsureBoardItem(*listItem);
    const bool isNew = !ContainsItem(id);
    if (isNew)
        InsertAtBack({GetDisplayTypeOf(id), id});
    if (const int old = PositionOf(id); old >= 0)
        mPositions.erase(mPositions.begin() + old);
    const int at = std::clamp(index, 0, static_cast<int>(mPositions.size()));
    mPositions.insert(mPositions.begin() + at, id);
    if (isNew)
        ForEachDelegate([&](PWDisplayBoardDelegate& view) { view.DidAddListItem(*this, id); });
}

void PWNavigatorDisplayBoard::BringItemToFront(const PWUUID& id) {
    if (id.IsNil() || PositionOf(id) >= 0)
        return;
    InsertItemAt(static_cast<int>(mPositions.size()), id);
}

void PWNavigatorDisplayBoard::RemoveItem(ItemOrder::const_iterator position) {
    const PWUUID id = position->listItemId;
    PWDisplayBoard::RemoveItem(position);
    if (const int at = PositionOf(id); at >= 0)
        mPositions.erase(mPositions.begin() + at);
}

PWListResult PWNavigatorDisplayBoard::OfferToBoard(const std::shared_ptr<PWListItem>& item) {
    PWScript* script = GetScript();
    if (!script || !item)
        return kListResultNullItem;
    const PWListResult result = script->ApplyListChangesToBoard(GetListID(), item);
    // While the board is being attached the script does not know it yet, and cannot hand it the item.
    if (IsOnList(result))
        BringItemToFront(item->GetUUID());
    return result;
}

std::shared_ptr<PWItem> PWNavigatorDisplayBoard::AddListItem(const std::shared_ptr<PWListItem>& item,
                                                             const PWGenericRect<int>* /*rect*/) {
    if (!item || OfferToBoard(item) != kListResultAdded)
        return nullptr;
    return GetItem(item->GetUUID());
}

void PWNavigatorDisplayBoard::ReindexItems() {
    for (std::size_t position = 0; position < mPositions.size(); ++position) {
        if (const auto item = GetItem(mPositions[position]))
            item->SetPlacementNumber(static_cast<int>(position));
    }
}

void PWNavigatorDisplayBoard::ClampDropIndex() {
    mDropIndex = std::clamp(mDropIndex, 0, GetItemCount());
}

int PWNavigatorDisplayBoard::SceneIndexOf(const PWUUID& id) const {
    const auto listItem = GetListItem(id);
    if (!listItem || listItem->GetListItemType() != kListItemTypeScene)
        return -1;
    const auto* index = listItem->FindValue(kSceneIndex);
    return index ? index->Get() : -1;
}

double PWNavigatorDisplayBoard::SceneStartInEighths(int sceneIndex) const {
    PWScript* script = GetScript();
    if (!script || !script->GetText() || sceneIndex < 0)
        return -1;
    const PWScene scene = script->GetScene(sceneIndex);
    if (!scene.IsValid())
        return -1;
    const int page = script->GetText()->GetPageNumberAt(PWTextPosition(scene.GetHeadingOffset()));
    return static_cast<double>(page) * kPageFractions;
}

int PWNavigatorDisplayBoard::ComputeItemIndex(const std::shared_ptr<PWListItem>& item) const {
    if (!item)
        return 0;
    const PWSubordinateTo& placement = item->GetSubordinateTo();
    if (placement.GetKind() == kSubordinateNavigator)
        return placement.GetOrder();
    if (placement.GetKind() != kSubordinatePageGoal)
        return 0;

    // Page goals count eighths of a page, as the scenes' starts are measured here.
    const double goal = placement.GetPosition();
    int count = 0;
    int result = 0;
    for (const PWUUID& id : mPositions) {
        const auto other = GetListItem(id);
        if (!other || id == item->GetUUID())
            continue;
        const PWListItemType type = other->GetListItemType();
        if (type == kListItemTypeScene) {
            const double start = SceneStartInEighths(SceneIndexOf(id));
            // A goal on the page where the scene starts puts the beat right after the scene.
            if (start >= goal)
                return start == goal ? count + 1 : result;
            result = ++count;
        } else if (IsBeatLike(type)) {
            // Another beat keeps its place; the new one goes after it only when its goal lies no later.
            ++count;
            const PWSubordinateTo& theirs = other->GetSubordinateTo();
            if (theirs.GetKind() == kSubordinatePageGoal && theirs.GetPosition() <= goal)
                result = count;
        } else {
            result = ++count;
        }
    }
    return result;
}

void PWNavigatorDisplayBoard::PlaceItem(const std::shared_ptr<PWListItem>& item) {
    const PWUUID id = item->GetUUID();
    const int target = ComputeItemIndex(item);
    const int old = PositionOf(id);
    if (old < 0) {
        if (IsOnList(OfferToBoard(item)))
            InsertItemAt(target, id);
    } else if (old != target) {
        // The target was counted without the item itself, so it is where the item ends up.
        InsertItemAt(target, id);
    }
}

void PWNavigatorDisplayBoard::PlaceBeats() {
    PWScript* script = GetScript();
    const auto beats = script ? script->GetListMgr().GetItemList(kListItemTypeBeat) : nullptr;
    if (!beats)
        return;
    for (const PWUUID& id : std::list<PWUUID>(beats->GetOrder())) {
        if (const auto beat = beats->Find(id); beat && IsPlacedHere(*beat))
            PlaceItem(beat);
    }
}

void PWNavigatorDisplayBoard::RefreshItems() {
    PWScript* script = GetScript();
    if (!IsPopulated() || !script)
        return;
    const auto scenes = script->GetListMgr().GetItemList(kListItemTypeScene);
    std::vector<PWUUID> gone;
    for (const PWUUID& id : mPositions) {
        const auto listItem = GetListItem(id);
        if (!listItem)
            continue;
        const PWListItemType type = listItem->GetListItemType();
        // Only a scene item is filed with the scenes; a beat is judged by what it hangs under.
        if ((type == kListItemTypeScene && !(scenes && scenes->Find(id))) ||
            (IsBeatLike(type) && !IsPlacedHere(*listItem)))
            gone.push_back(id);
    }
    for (const PWUUID& id : gone) {
        if (const auto item = GetItem(id))
            item->SetMarked(true);
        RemoveItem(id);
    }
    PlaceBeats();
    ClampDropIndex();
    ReindexItems();
}

std::list<PWUUID> PWNavigatorDisplayBoard::AddItemsFromMessage(const PWBeatStatusChangedMessage& message) {
    std::list<PWUUID> added;
    PWScript* script = GetScript();
    if (!script)
        return added;
    const PWListMgr& lists = script->GetListMgr();
    for (const PWUUID& id : message.GetBeats()) {
        if (PositionOf(id) >= 0)
            continue;
        auto item = lists.FindListItemOfType(id, kListItemTypeBeat);
        if (!item)
            item = lists.FindListItemOfType(id, kListItemTypeStructurePoint);
        if (!item)
            continue;
        const PWSubordinateTo& placement = item->GetSubordinateTo();
        if (placement.GetPosition() < 0 && placement.GetKind() != kSubordinateNavigator)
            continue;
        const int target = ComputeItemIndex(item);
        if (!IsOnList(OfferToBoard(item)))
            continue;
        InsertItemAt(target, id);
        added.push_back(id);
    }
    return added;
}

std::list<PWUUID> PWNavigatorDisplayBoard::RemoveItemsFromMessage(const PWBeatStatusChangedMessage& message) {
    std::list<PWUUID> held;
    for (const PWUUID& id : message.GetBeats()) {
        if (PositionOf(id) >= 0)
            held.push_back(id);
    }
    if (!held.empty())
        ReindexItems();
    return held;
}

// ---- Menus

void PWNavigatorDisplayBoard::BuildMenus() {
    mMenusByKind[kListItemTypeBeat] = {MakeCommandItem(std::string(kNewBeatTitle), CommandId::NewBeat)};
    mMenusByKind[kListItemTypeScene] = {
        MakeCommandItem(std::string(kEditPrefix) + std::string(kOutlineGoalTitle), kEditOutlineGoalCommand)};
}

PWContextMenuItems PWNavigatorDisplayBoard::GetContextMenuItems(const PWGenericPoint<int>& point,
                                                                const std::shared_ptr<PWListItem>& item) {
    PWContextMenuItems menu = PWDisplayBoard::GetContextMenuItems(point, item);
    menu.push_back(MakeCommandItem(std::string(kNewBeatTitle), CommandId::NewBeat));
    return menu;
}

PWContextMenuItems PWNavigatorDisplayBoard::GetContextMenuItemsForKind(PWListItemType type) const {
    const auto found = mMenusByKind.find(type);
    return found == mMenusByKind.end() ? PWContextMenuItems() : found->second;
}

void PWNavigatorDisplayBoard::ShowBoardContextMenu(const PWGenericPoint<int>& point) {
    if (!GetScript())
        return;
    const PWContextMenuItem chosen =
        PWContextMenu().Show(GetContextMenuItems(point, nullptr), BoardToScreenPoint(point));
    HandleMenuCommand(chosen.commandId, point);
}

void PWNavigatorDisplayBoard::ShowContextMenuForKind(PWListItemType type, const PWGenericPoint<int>& point) {
    if (!GetScript() || (type != kListItemTypeBeat && type != kListItemTypeScene))
        return;
    const PWContextMenuItem chosen = PWContextMenu().Show(GetContextMenuItemsForKind(type), BoardToScreenPoint(point));
    HandleMenuCommand(chosen.commandId, point);
}

bool PWNavigatorDisplayBoard::HandleMenuCommand(CommandId command, const PWGenericPoint<int>& point) {
    PWScript* script = GetScript();
    if (command != CommandId::NewBeat || !script || IsBeatBoardReadOnly(*script))
        return false;
    const PWUndoRecorder step(*this, undokinds::kNewBeat);
    PWListResult status = kListResultCreateFailed;
    const auto beat = PWListMgr::CreateListItem(kListItemTypeBeat, &status);
    if (status != kListResultCreated || !beat)
        return false;
    EnsureBoardItem(*beat);
    if (const auto item = beat->GetItem(GetListID()))
        item->SetBounds(PWGenericRect<int>::FromSize(point.x, point.y, PWBeatDisplayBoard::kDefaultItemWidth,
                                                     PWBeatDisplayBoard::kDefaultItemHeight));
    if (OfferToBoard(beat) != kListResultAdded)
        return false;
    PrepareUndo(ToPrepareKind(undokinds::kNewBeat), std::list{beat});
    beat->SetSubordinateTo(kSubordinateNavigator, PWSubordinateTo::kNoPosition, 0);
    SelectItem(beat);
    script->PostBoardMessage(PWBeatAddedMessage(beat->GetUUID()));
    return false;
}
