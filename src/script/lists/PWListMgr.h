#pragma once

#include "core/PWNoncopyable.h"
#include "script/lists/PWList.h"

#include <list>
#include <map>
#include <memory>

/// All the list items of a script, filed twice: by their type, and for each subscriber that has them.
/// It posts nothing. What is looked for and not found is null.
class PWListMgr : pw::noncopyable {
public:
    using SubscriberLists = std::map<PWUUID, std::shared_ptr<PWSubscriberList>>;

    PWListMgr();

    // ---- Subscribers

    /// Without an id, it gets a new one. An id that is in use starts again with an empty list.
    PWUUID AddSubscriber(PWSubscriberType type, const PWUUID* id = nullptr);
    /// Its items stay in the lists of their types.
    void RemoveSubscriber(PWUUID id);
    /// Registers the new id, with the list of the old one if that has one.
    PWUUID RenameSubscriber(PWSubscriberType type, PWUUID oldId, PWUUID newId);
    /// Nil, and `kSubscriberTypeNone`, when there is none.
    [[nodiscard]] PWUUID GetSubscriberId(PWSubscriberType type) const;
    [[nodiscard]] PWSubscriberType GetSubscriberType(const PWUUID& id) const;
    [[nodiscard]] std::shared_ptr<PWSubscriberList> GetSubscriberList(const PWUUID& id) const;
    [[nodiscard]] const SubscriberLists& GetSubscriberLists() const { return mSubscriberLists; }

    // ---- Items

    [[nodiscard]] std::list<PWListItemType> GetListItemTypes() const;
    [[nodiscard]] std::shared_ptr<PWItemList> GetItemList(PWListItemType type) const;

    /// The item is not filed anywhere yet.
    [[nodiscard]] static std::shared_ptr<PWListItem> CreateListItem(PWListItemType type,
                                                                    PWListResult* status = nullptr);
    [[nodiscard]] static std::shared_ptr<PWListItem> CreateListItem(PWListItemType type, const PWUUID& uuid,
                                                                    PWListResult* status = nullptr);
    /// Files the item under its type too, unless it is there.
    PWListResult AddListItem(const PWUUID& subscriberId, const std::shared_ptr<PWListItem>& item);
    /// The item stays under its type unless there is no other subscriber at all.
    PWListResult RemoveListItem(const PWUUID& subscriberId, PWUUID itemId);
    PWListResult RemoveListItemEverywhere(PWUUID itemId);

    [[nodiscard]] std::shared_ptr<PWListItem> FindListItem(const PWUUID& subscriberId, const PWUUID& itemId,
                                                           PWListResult* status = nullptr) const;
    [[nodiscard]] std::shared_ptr<PWListItem> FindListItemOfType(const PWUUID& itemId, PWListItemType type,
                                                                 PWListResult* status = nullptr) const;
    /// `type` is the last that was searched.
    [[nodiscard]] std::shared_ptr<PWListItem> FindListItemAnyType(const PWUUID& itemId,
                                                                  PWListItemType* type = nullptr) const;

private:
    std::map<PWListItemType, std::shared_ptr<PWItemList>> mTypeLists;
    SubscriberLists mSubscriberLists;
    std::map<PWUUID, PWSubscriberType> mSubscriberTypes;
};
