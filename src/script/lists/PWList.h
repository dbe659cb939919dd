#pragma once

#include "core/values/PWUUID.h"
#include "script/lists/ListTypes.h"
#include "script/lists/PWIdMap.h"

#include <cstdint>
#include <list>
#include <memory>

class PWListItem;

/// List items by their identifiers, in the order in which they were inserted. None is null, and none is there twice.
class PWList {
public:
    PWList() = default;
    /// The positions point into the list's own order: a list is never copied.
    PWList(const PWList&) = delete;
    PWList& operator=(const PWList&) = delete;
    virtual ~PWList() = default;

    /// `kListResultAdded`, `kListResultNotAdded` for an identifier that is there, or `kListResultNullItem`.
    virtual PWListResult Insert(const std::shared_ptr<PWListItem>& item);
    PWListResult Remove(PWUUID id);
    /// Removes the item of the same identifier and, if there was one, inserts this one at the end.
    PWListResult Replace(std::shared_ptr<PWListItem> item);

    /// Both give null when there is none. An index past the end leaves the status as it is.
    [[nodiscard]] std::shared_ptr<PWListItem> Find(const PWUUID& id, PWListResult* status = nullptr) const;
    [[nodiscard]] bool Contains(const PWUUID& id) const { return mEntries.Contains(id); }
    [[nodiscard]] std::shared_ptr<PWListItem> GetAt(std::size_t index, PWListResult* status = nullptr) const;
    [[nodiscard]] const std::list<PWUUID>& GetOrder() const { return mOrder; }
    /// Changes with every item that comes or goes, so that a copy of the list can tell when it is out of date.
    [[nodiscard]] std::uint64_t GetRevision() const { return mRevision; }

private:
    /// An item with the place of its identifier in the order, so that none has to be searched for. One entry per
    /// item keeps joining and leaving a list to one look-up and two nodes.
    struct Entry {
        std::shared_ptr<PWListItem> item;
        std::list<PWUUID>::iterator position;
    };

    PWIdMap<Entry> mEntries;
    std::list<PWUUID> mOrder;
    std::uint64_t mRevision = 0;
};

/// All the items of one type.
class PWItemList : public PWList {
public:
    explicit PWItemList(PWListItemType type = kListItemTypeNone) : mType(type) {}

    [[nodiscard]] PWListItemType GetListItemType() const { return mType; }

private:
    PWListItemType mType;
};

/// The items of one board, or the selected ones.
class PWSubscriberList : public PWList {
public:
    /// An item that is there already moves to the end, and is still reported as not added.
    PWListResult Insert(const std::shared_ptr<PWListItem>& item) override;
};

/// Whether the item stands on the list after an insertion that answered so: added, or there already.
[[nodiscard]] constexpr bool IsOnList(PWListResult result) {
    return result == kListResultAdded || result == kListResultNotAdded;
}
