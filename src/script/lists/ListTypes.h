#pragma once

#include <cstdint>

/// What a list item stands for. The values are stored.
enum PWListItemType : std::int8_t {
    kListItemTypeNone = 0,
    kListItemTypeBeat = 1,
    kListItemTypeOutline = 2,
    kListItemTypeBeatProxy = 3,
    kListItemTypeScene = 4,
    kListItemTypeStructurePoint = 5,
    kListItemTypeScriptLocation = 6,
    kListItemTypePeerLink = 7,
};

/// Who keeps a choice and an order of list items.
enum PWSubscriberType : std::uint8_t {
    kSubscriberTypeBeatBoard = 0,
    kSubscriberTypeNavigator = 1,
    kSubscriberTypeStoryMap = 2,
    kSubscriberTypeSelection = 3,
    kSubscriberTypeNone = 0xFF,
};

/// How an operation on a list went.
enum PWListResult : int {
    kListResultNotAdded = 1,
    kListResultNotFound = 2,
    kListResultCreateFailed = 3,
    kListResultNotInList = 4,
    kListResultNullItem = 5,
    kListResultNotReplaced = 6,
    kListResultNotRemoved = 7,
    kListResultCreated = 8,
    kListResultFound = 9,
    kListResultAdded = 10,
    kListResultRemoved = 12,
};
