#include "boards/board/PWDisplayBoard.h"
#include "boards/items/PWItem.h"
#include "core/messaging/tokens/PWBaseToken.h"
#include "script/PWScript.h"
#include "script/boards/BoardTokens.h"
#include "script/boards/BoardUndoKinds.h"
#include "script/lists/PWListItem.h"
#include "text/undo/PWUndoRecorder.h"

#include <stdexcept>

PWDisplayBoard::ItemOrder::iterator PWDisplayBoard::InsertAtFront(const ItemKey& key) {
    const auto position = mItemOrder.insert(mItemOrder.lower_bound(key), key);
    mOrderIndex[key.listItemId] = position;
    NoteOrderInserted(key.listItemId);
    DidEnterOrder(key, true);
    return position;
}

PWDisplayBoard::ItemOrder::iterator PWDisplayBoard::InsertAtBack(const ItemKey& key) {
    const auto position = mItemOrder.insert(mItemOrder.upper_bound(key), key);
    mOrderIndex[key.listItemId] = position;
    NoteOrderInserted(key.listItemId);
    DidEnterOrder(key, false);
    return position;
}

bool PWDisplayBoard::EraseFromOrder(const PWUUID& id) {
    const auto found = mOrderIndex.find(id);
    if (found == mOrderIndex.end())
        return false;
    mItemOrder.erase(found->second);
    mOrderIndex.erase(found);
    NoteOrderErased(id);
    return true;
}

PWDisplayBoard::ItemOrder::const_iterator PWDisplayBoard::FindInOrder(const PWUUID& id) const {
    const auto found = mOrderIndex.find(id);
    return found == mOrderIndex.end() ? mItemOrder.end() : ItemOrder::const_iterator(found->second);
}

PWItemType PWDisplayBoard::GetDisplayTypeOf(const PWUUID& id) const {
    const auto listItem = GetListItem(id);
    const PWListItemType type = listItem ? listItem->GetListItemType() : kListItemTypeNone;
    return mItemFactory ? mItemFactory->GetDisplayType(type) : kItemTypeGeneric;
}

std::list<PWUUID> PWDisplayBoard::GetItemIdList() const {
    std::list<PWUUID> ids;
    for (const ItemKey& key : mItemOrder)
        ids.push_back(key.listItemId);
    return ids;
}

std::deque<PWUUID> PWDisplayBoard::GetItemList() const {
    std::deque<PWUUID> ids;
    for (const ItemKey& key : mItemOrder)
        ids.push_back(key.listItemId);
    return ids;
}

void PWDisplayBoard::VisitItems(const std::function<void(PWItemType, const PWUUID&)>& visitor, int direction) const {
    if (direction != 0 && direction != 1)
        throw std::runtime_error("unhandled direction");
    if (!visitor)
        return;
    if (direction == 0) {
        for (const ItemKey& key : mItemOrder)
            visitor(key.type, key.listItemId);
    } else {
        for (auto key = mItemOrder.rbegin(); key != mItemOrder.rend(); ++key)
            visitor(key->type, key->listItemId);
    }
}

int PWDisplayBoard::CountBeatItems() const {
    return static_cast<int>(std::ranges::count_if(
        mItemOrder, [](const ItemKey& key) { return key.type == kItemTypeGeneric || key.type == kItemTypeBeat; }));
}

bool PWDisplayBoard::ContainsItem(const PWUUID& id) const {
    return mOrderIndex.contains(id);
}

void PWDisplayBoard::BringItemToFrontInOrder(const PWUUID& id) {
    EraseFromOrder(id);
    BringItemToFront(id);
}

void PWDisplayBoard::BringSelectionToFront() {
    const auto& selection = GetSelectedItems(true);
    if (selection.empty())
        return;
    if (selection.size() == 1) {
        BringItemToFrontInOrder(selection.front());
        return;
    }
    std::vector<PWUUID> selected;
    for (auto key = mItemOrder.begin(); key != mItemOrder.end();) {
        const auto item = GetItem(key->listItemId);
        if (item && item->IsSelected()) {
            selected.push_back(key->listItemId);
            mOrderIndex.erase(key->listItemId);
            NoteOrderErased(key->listItemId);
            key = mItemOrder.erase(key);
        } else {
            ++key;
        }
    }
    // The last goes to the front first, so that they keep their order among themselves.
    for (auto id = selected.rbegin(); id != selected.rend(); ++id)
        BringItemToFrontInOrder(*id);
}

void PWDisplayBoard::MoveInOrder(const PWUUID& id, PWItemType type, bool toFront) {
    EraseFromOrder(id);
    if (toFront)
        InsertAtFront({type, id});
    else
        InsertAtBack({type, id});
    ForEachDelegate([&](PWDisplayBoardDelegate& view) { view.DidAddListItem(*this, id); });
    if (toFront)
        ForEachDelegate([&](PWDisplayBoardDelegate& view) { view.DidBringItemToFront(*this, id); });
    else
        ForEachDelegate([&](PWDisplayBoardDelegate& view) { view.DidSendItemToBack(*this, id); });
}

void PWDisplayBoard::SendItemToBack(const PWUUID& id) {
    if (!id.IsNil())
        MoveInOrder(id, GetDisplayTypeOf(id), false);
}

void PWDisplayBoard::BringItemToFront(const PWUUID& id) {
    if (!id.IsNil())
        MoveInOrder(id, GetDisplayTypeOf(id), true);
}

void PWDisplayBoard::InsertItemAt(int /*index*/, const PWUUID& /*id*/) {
    throw std::runtime_error("Needs implementation");
}

void PWDisplayBoard::SetItemOrder(const std::list<PWUUID>& /*ids*/) {
    ForEachDelegate([&](PWDisplayBoardDelegate& view) { view.Invalidate(*this); });
}

void PWDisplayBoard::RemoveSelectedItems() {
    const std::deque<PWUUID> selection = GetSelectedItems(true);
    for (const PWUUID& id : selection)
        RemoveItem(id);
}

void PWDisplayBoard::RemoveItem(ItemOrder::const_iterator position) {
    const PWUUID id = position->listItemId;
    DeselectItem(id);
    const auto item = GetItem(id);
    const PWGenericRect<int> bounds = item ? item->GetBounds() : PWGenericRect<int>();
    if (const auto listItem = GetListItem(id)) {
        PrepareUndo(ToPrepareKind(undokinds::kDeleteBeat), std::list{listItem});
        listItem->RemoveItem(mListId);
    }
    EraseFromOrder(id);
    ForEachDelegate([&](PWDisplayBoardDelegate& view) { view.DidRemoveListItem(*this, id, bounds); });
}

void PWDisplayBoard::RemoveItem(const PWUUID& id) {
    if (const auto entry = FindInOrder(id); entry != mItemOrder.end())
        RemoveItem(entry);
}

void PWDisplayBoard::SetItemRect(PWItem& item, const PWGenericRect<int>& rect, bool flag) {
    PWListItem* listItem = item.GetListItem();
    if (!listItem)
        return;
    const PWUUID id = listItem->GetUUID();
    if (mDragUndoSource) {
        // A drag under way sends one operation, with the rectangle that it ends with.
        auto* drag = dynamic_cast<PWPendingRectToken*>(mDragUndoSource.get());
        if (drag && drag->GetName() == board_tokens::kSetItemRect && *drag->GetParam<0>() == id)
            drag->SetParam<1>(rect);
    } else {
        PWBoardToken<const PWUUID&, const PWGenericRect<int>&> token(*this, board_tokens::kSetItemRect, id, rect);
        // An item that takes no pointer is placed by the board itself, which no other writer needs to hear of.
        if (item.WantsMouseEvents() && !token.IsAccepted())
            return;
        ApplyItemRect(item, *listItem, rect, flag);
        return;
    }
    ApplyItemRect(item, *listItem, rect, flag);
}

void PWDisplayBoard::PutBackResizedItem() {
    auto* drag = dynamic_cast<PWPendingRectToken*>(mDragUndoSource.get());
    if (!drag || drag->GetName() != board_tokens::kSetItemRect)
        return;
    if (const auto item = GetItem(*drag->GetParam<0>()))
        SetItemRect(*item, drag->GetStart(), false);
}

void PWDisplayBoard::ApplyItemRect(PWItem& item, PWListItem& listItem, const PWGenericRect<int>& rect, bool flag) {
    const PWUUID id = listItem.GetUUID();
    ForEachDelegate([&](PWDisplayBoardDelegate& view) { view.DidChangeItemRect(*this, id); });
    const PWGenericRect<int> old = item.GetBounds();
    item.SetBounds(rect);
    UpdateListItem(GetListItem(id), &old, flag);
}

void PWDisplayBoard::MoveItemRect(PWItem& item, int dx, int dy, int originX, int originY, bool flag) {
    PWListItem* listItem = item.GetListItem();
    if (!listItem)
        return;
    const PWUUID id = listItem->GetUUID();
    const PWGenericPoint<int> origin(originX, originY);
    PWBoardToken<const PWUUID&, const int&, const int&, const PWGenericPoint<int>&> token(
        *this, board_tokens::kMoveItemRect, id, dx, dy, origin);
    if (!token.IsAccepted())
        return;
    const PWGenericRect<int> old = item.GetBounds();
    PrepareUndo(preparekinds::kItemFrame, PWBoardItemFrame{old, id});
    ForEachDelegate([&](PWDisplayBoardDelegate& view) { view.DidChangeItemRect(*this, id); });
    int moveX = dx;
    int moveY = dy;
    if (IsSnapToGrid()) {
        const PWGenericPoint<int> snapped = SnapPointToGrid({old.x + dx, old.y + dy});
        moveX = snapped.x - old.x;
        moveY = snapped.y - old.y;
    }
    item.OffsetBy(moveX, moveY, originX, originY);
    UpdateListItem(GetListItem(id), &old, flag);
}

void PWDisplayBoard::MoveItemRects(const std::list<PWUUID>& ids, int dx, int dy, int originX, int originY) {
    const PWUndoRecorder group(*this, undokinds::kMoveBeats);
    if (mScript)
        mScript->PrepareUndo(preparekinds::kBoardId, mListId);
    for (const PWUUID& id : ids) {
        const auto item = GetItem(id);
        if (item && item->GetListItem())
            MoveItemRect(*item, dx, dy, originX, originY, false);
    }
}

void PWDisplayBoard::MoveItemRects(const std::deque<PWUUID>& ids, int dx, int dy, int originX, int originY) {
    MoveItemRects(std::list<PWUUID>(ids.begin(), ids.end()), dx, dy, originX, originY);
}
