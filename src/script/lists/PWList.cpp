#include "script/lists/PWList.h"

#include "script/lists/PWListItem.h"

PWListResult PWList::Insert(const std::shared_ptr<PWListItem>& item) {
    if (!item)
        return kListResultNullItem;
    const auto [entry, added] = mEntries.TryEmplace(item->GetUUID());
    if (!added)
        return kListResultNotAdded;
    entry->item = item;
    try {
        entry->position = mOrder.insert(mOrder.end(), item->GetUUID());
    } catch (...) {
        mEntries.Erase(item->GetUUID());
        throw;
    }
    ++mRevision;
    return kListResultAdded;
}

PWListResult PWList::Remove(PWUUID id) {
    const Entry* entry = mEntries.Find(id);
    if (!entry)
        return kListResultNotRemoved;
    mOrder.erase(entry->position);
    mEntries.Erase(id);
    ++mRevision;
    return kListResultRemoved;
}

PWListResult PWList::Replace(std::shared_ptr<PWListItem> item) {
    if (!item)
        return kListResultNullItem;
    return Remove(item->GetUUID()) == kListResultRemoved ? Insert(item) : kListResultNotReplaced;
}

std::shared_ptr<PWListItem> PWList::Find(const PWUUID& id, PWListResult* status) const {
    const Entry* found = mEntries.Find(id);
    if (status)
        *status = found ? kListResultFound : kListResultNotFound;
    return found ? found->item : nullptr;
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
