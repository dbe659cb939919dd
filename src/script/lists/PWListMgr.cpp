#include "script/lists/PWListMgr.h"

#include "script/lists/PWListItem.h"

#include <algorithm>

namespace {

template <typename Map>
typename Map::mapped_type ValueOr(const Map& map, const typename Map::key_type& key,
                                  typename Map::mapped_type fallback = {}) {
    const auto found = map.find(key);
    return found == map.end() ? fallback : found->second;
}

std::shared_ptr<PWListItem> FindIn(const PWList* list, const PWUUID& itemId, PWListResult* status) {
    auto item = list ? list->Find(itemId) : nullptr;
    if (status)
        *status = item ? kListResultFound : kListResultNotInList;
    return item;
}

/// Drops the item from one board's list, with the board item that shows it there.
PWListResult TakeOffBoard(const PWUUID& boardId, PWList& list, const PWUUID& itemId) {
    if (const auto item = list.Find(itemId))
        item->RemoveItem(boardId);
    return list.Remove(itemId);
}

} // namespace

PWListMgr::PWListMgr() {
    for (int code = kListItemTypeNone; code <= kListItemTypePeerLink; ++code) {
        const auto type = static_cast<PWListItemType>(code);
        mTypeLists.emplace(type, std::make_shared<PWItemList>(type));
    }
}

PWUUID PWListMgr::AddSubscriber(PWSubscriberType type, const PWUUID* id) {
    const PWUUID subscriber = id ? *id : PWUUIDTools::CreateTrackedUUID();
    mSubscriberTypes[subscriber] = type;
    mSubscriberLists[subscriber] = std::make_shared<PWSubscriberList>();
    return subscriber;
}

void PWListMgr::RemoveSubscriber(PWUUID id) {
    mSubscriberLists.erase(id);
    mSubscriberTypes.erase(id);
}

PWUUID PWListMgr::RenameSubscriber(PWSubscriberType type, PWUUID oldId, PWUUID newId) {
    auto list = GetSubscriberList(oldId);
    RemoveSubscriber(oldId);
    AddSubscriber(type, &newId);
    if (list)
        mSubscriberLists[newId] = std::move(list);
    return newId;
}

PWUUID PWListMgr::GetSubscriberId(PWSubscriberType type) const {
    const auto found = std::ranges::find_if(mSubscriberTypes, [type](const auto& entry) { return entry.second == type; });
    return found == mSubscriberTypes.end() ? kNilUUID : found->first;
}

PWSubscriberType PWListMgr::GetSubscriberType(const PWUUID& id) const {
    return ValueOr(mSubscriberTypes, id, kSubscriberTypeNone);
}

std::shared_ptr<PWSubscriberList> PWListMgr::GetSubscriberList(const PWUUID& id) const {
    return ValueOr(mSubscriberLists, id);
}

std::list<PWListItemType> PWListMgr::GetListItemTypes() const {
    std::list<PWListItemType> types;
    for (const auto& [type, list] : mTypeLists)
        types.push_back(type);
    return types;
}

std::shared_ptr<PWItemList> PWListMgr::GetItemList(PWListItemType type) const {
    return ValueOr(mTypeLists, type);
}

std::shared_ptr<PWListItem> PWListMgr::CreateListItem(PWListItemType type, PWListResult* status) {
    return CreateListItem(type, PWUUIDTools::CreateTrackedUUID(), status);
}

std::shared_ptr<PWListItem> PWListMgr::CreateListItem(PWListItemType type, const PWUUID& uuid, PWListResult* status) {
    auto item = std::make_shared<PWListItem>(type, uuid);
    if (status)
        *status = kListResultCreated;
    return item;
}

PWListResult PWListMgr::AddListItem(const PWUUID& subscriberId, const std::shared_ptr<PWListItem>& item) {
    if (!item)
        return kListResultNullItem;
    const auto ofType = GetItemList(item->GetListItemType());
    const auto ofSubscriber = GetSubscriberList(subscriberId);
    if (!ofType || !ofSubscriber)
        return kListResultNotAdded;
    ofType->Insert(item);
    return ofSubscriber->Insert(item);
}

PWListResult PWListMgr::RemoveListItem(const PWUUID& subscriberId, PWUUID itemId) {
    const auto list = GetSubscriberList(subscriberId);
    if (!list || !list->Find(itemId))
        return kListResultNotRemoved;
    return mSubscriberLists.size() == 1 ? RemoveListItemEverywhere(itemId) : TakeOffBoard(subscriberId, *list, itemId);
}

PWListResult PWListMgr::RemoveListItemEverywhere(PWUUID itemId) {
    for (const auto& [id, list] : mSubscriberLists)
        TakeOffBoard(id, *list, itemId);
    PWListItemType type = kListItemTypeNone;
    return FindListItemAnyType(itemId, &type) ? GetItemList(type)->Remove(itemId) : kListResultNotRemoved;
}

std::shared_ptr<PWListItem> PWListMgr::FindListItem(const PWUUID& subscriberId, const PWUUID& itemId,
                                                    PWListResult* status) const {
    return FindIn(GetSubscriberList(subscriberId).get(), itemId, status);
}

std::shared_ptr<PWListItem> PWListMgr::FindListItemOfType(const PWUUID& itemId, PWListItemType type,
                                                          PWListResult* status) const {
    return FindIn(GetItemList(type).get(), itemId, status);
}

std::shared_ptr<PWListItem> PWListMgr::FindListItemAnyType(const PWUUID& itemId, PWListItemType* type) const {
    for (const auto& [listType, list] : mTypeLists) {
        if (type)
            *type = listType;
        if (auto item = list->Find(itemId))
            return item;
    }
    return nullptr;
}
