#include "boards/board/BoardScriptLists.h"

#include "script/PWScript.h"
#include "script/lists/PWList.h"
#include "script/lists/PWListItem.h"
#include "script/lists/PWListMgr.h"

namespace board_lists {

PWSubscriberType GetListType(const PWScript& script, const PWUUID& listId) {
    return script.GetListMgr().GetSubscriberType(listId);
}

PWUUID CreateListID(PWScript& script, PWSubscriberType type, const PWUUID* listId) {
    PWListMgr& lists = script.GetListMgr();
    // A list that is there already keeps its items.
    if (listId && lists.GetSubscriberList(*listId))
        return *listId;
    return lists.AddSubscriber(type, listId);
}

std::shared_ptr<PWSubscriberList> GetListByID(const PWScript& script, const PWUUID& listId) {
    return script.GetListMgr().GetSubscriberList(listId);
}

void RemoveList(PWScript& script, const PWUUID& listId) {
    script.GetListMgr().RemoveSubscriber(listId);
}

std::shared_ptr<PWListItem> FindListItemInBoard(const PWScript& script, const PWUUID& listId, const PWUUID& itemId) {
    return script.GetListMgr().FindListItem(listId, itemId);
}

std::shared_ptr<PWListItem> FindListItem(const PWScript& script, const PWUUID& itemId) {
    return script.GetListMgr().FindListItemAnyType(itemId);
}

std::shared_ptr<PWItem> FindBoardItem(const PWScript& script, const PWUUID& listId, const PWUUID& itemId) {
    const auto listItem = FindListItemInBoard(script, listId, itemId);
    return listItem ? listItem->GetItem(listId) : nullptr;
}

PWUUID GetSelectionListID(const PWScript& script) {
    return script.GetListMgr().GetSubscriberId(kSubscriberTypeSelection);
}

void AddToSelection(PWScript& script, const std::shared_ptr<PWListItem>& item) {
    script.GetListMgr().AddListItem(GetSelectionListID(script), item);
}

void RemoveFromSelection(PWScript& script, const PWUUID& itemId) {
    script.GetListMgr().RemoveListItem(GetSelectionListID(script), itemId);
}

bool AddToSelection(PWScript& script, PWSubscriberList& selection, const std::shared_ptr<PWListItem>& item) {
    const auto ofType = script.GetListMgr().GetItemList(item->GetListItemType());
    if (!ofType)
        return selection.Contains(item->GetUUID());
    if (!ofType->Contains(item->GetUUID()))
        ofType->Insert(item);
    return selection.Insert(item) == kListResultNotAdded;
}

void RemoveFromSelection(PWScript& script, PWSubscriberList& selection, PWListItem& item) {
    // With no board left, the list manager lets go of the item altogether.
    if (script.GetListMgr().GetSubscriberLists().size() == 1) {
        RemoveFromSelection(script, item.GetUUID());
        return;
    }
    if (selection.Remove(item.GetUUID()) == kListResultRemoved)
        item.RemoveItem(GetSelectionListID(script));
}

} // namespace board_lists
