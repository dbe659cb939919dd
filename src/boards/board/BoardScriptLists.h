#pragma once

#include "core/values/PWUUID.h"
#include "script/lists/ListTypes.h"

#include <memory>

class PWItem;
class PWListItem;
class PWScript;
class PWSubscriberList;

/// What a board asks of its script's lists. All of it goes through the script's list manager.
namespace board_lists {

[[nodiscard]] PWSubscriberType GetListType(const PWScript& script, const PWUUID& listId);
/// Registers a new list of the type, or one under `listId`.
PWUUID CreateListID(PWScript& script, PWSubscriberType type, const PWUUID* listId = nullptr);
[[nodiscard]] std::shared_ptr<PWSubscriberList> GetListByID(const PWScript& script, const PWUUID& listId);
void RemoveList(PWScript& script, const PWUUID& listId);
[[nodiscard]] std::shared_ptr<PWListItem> FindListItemInBoard(const PWScript& script, const PWUUID& listId,
                                                              const PWUUID& itemId);
/// In any of the script's lists.
[[nodiscard]] std::shared_ptr<PWListItem> FindListItem(const PWScript& script, const PWUUID& itemId);
[[nodiscard]] std::shared_ptr<PWItem> FindBoardItem(const PWScript& script, const PWUUID& listId,
                                                    const PWUUID& itemId);
/// The list of the items selected on any board of the script.
[[nodiscard]] PWUUID GetSelectionListID(const PWScript& script);
void AddToSelection(PWScript& script, const std::shared_ptr<PWListItem>& item);
void RemoveFromSelection(PWScript& script, const PWUUID& itemId);
/// The same for items that a board shows, which are filed under their type already, with the selection list at
/// hand: true when the item was selected before, and so moved to the end of the selection.
bool AddToSelection(PWScript& script, PWSubscriberList& selection, const std::shared_ptr<PWListItem>& item);
void RemoveFromSelection(PWScript& script, PWSubscriberList& selection, PWListItem& item);

} // namespace board_lists
