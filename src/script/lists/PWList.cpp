#include "script/lists/PWList.h"

#include "script/lists/PWListItem.h"

PWListResult PWList::Insert(const std::shared_ptr<PWListItem>& item) {
    if (!item)
        return kListResultNullItem;
    const auto [entry, added] = mEntries.try_emplace(item->GetUUID());
    if (!added)
        return kListResultNotAdded;
    entry->second.item = item;
    try {
        entry->second.position = mOrder.insert(mOrder.end(), item->GetUUID());
    } catch (...) {
        mEntries.erase(entry);
        throw;
    }
    ++mRevision;
    return kListResultAdded;
}

PWListResult PWList::Remove(PWUUID id) {
    const auto entry = mEntries.find(id);
    if (entry == mEntries.end())
        return kListResultNotRemoved;
    mOrder.erase(entry->second.position);
    mEntries.erase(entry);
    ++mRevision;
    return kListResultRemoved;
}

PWListResult PWList::Replace(std::shared_ptr<PWListItem> item) {
    if (!item)
        return kListResultNullItem;
    return Remove(item->GetUUID()) == kListResultRemoved ? Insert(item) : kListResultNotReplaced;
}

std::shared_ptr<PWListItem> PWList::Find(const PWUUID& id, PWListResult* status) const {
    const auto found = mEntries.find(id);
    if (status)
        *status = found == mEntries.end() ? kListResultNotFound : kListResultFound;
    return found == mEntries.end() ? nullptr : found->second.item;
}

std::shared_ptr<PWListItem> PWList::GetAt(std::size_t index, PWListResult* status) const {
    return index < mOrder.size() ? Find(*std::next(mOrder.begin(), index), status) : nullptr;
}

PWListResult PWSubscriberList::Insert(const std::shared_ptr<PWListItem>& item) {
    const PWListResult result = PWList::Insert(item);
    if (result == kListResultNotAdded)
        Replace(item);
    return result;
}
