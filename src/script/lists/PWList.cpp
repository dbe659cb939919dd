#include "script/lists/PWList.h"

#include "script/lists/PWListItem.h"

PWListResult PWList::Insert(const std::shared_ptr<PWListItem>& item) {
    if (!item)
        return kListResultNullItem;
    if (!mMap.emplace(item->GetUUID(), item).second)
        return kListResultNotAdded;
    mPositions[item->GetUUID()] = mOrder.insert(mOrder.end(), item->GetUUID());
    ++mRevision;
    return kListResultAdded;
}

PWListResult PWList::Remove(PWUUID id) {
    if (const auto position = mPositions.find(id); position != mPositions.end()) {
        mOrder.erase(position->second);
        mPositions.erase(position);
        ++mRevision;
    }
    return mMap.erase(id) > 0 ? kListResultRemoved : kListResultNotRemoved;
}

PWListResult PWList::Replace(std::shared_ptr<PWListItem> item) {
    if (!item)
        return kListResultNullItem;
    return Remove(item->GetUUID()) == kListResultRemoved ? Insert(item) : kListResultNotReplaced;
}

std::shared_ptr<PWListItem> PWList::Find(const PWUUID& id, PWListResult* status) const {
    const auto found = mMap.find(id);
    if (status)
        *status = found == mMap.end() ? kListResultNotFound : kListResultFound;
    return found == mMap.end() ? nullptr : found->second;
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
