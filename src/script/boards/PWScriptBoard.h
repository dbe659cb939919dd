#pragma once

#include "core/color/PWColor.h"
#include "core/geometry/PWGenericPoint.h"
#include "core/geometry/PWGenericRect.h"
#include "core/values/PWUUID.h"
#include "script/boards/PWBoardLane.h"
#include "script/lists/ListTypes.h"
#include "text/undo/PWUndoable.h"

#include <deque>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class PWBoardTokenDelegate;
class PWItem;
class PWListItem;
class PWScript;
class PWUndoObject;

/// A planning board as the script, its reader and writer, the list-item streams and the board's undo records see it.
/// The boards themselves (`PWDisplayBoard`) stand in a higher layer and implement it.
///
/// A board shows some of the script's list items, each through a board item of its own. Items are named by the
/// identifier of their list item; what a board does not show it quietly ignores. Edits go through the board's
/// operation tokens, so that collaborating writers see them.
class PWScriptBoard : public PWUndoable, public std::enable_shared_from_this<PWScriptBoard> {
public:
    ~PWScriptBoard() override = default;

    // ---- Where it belongs

    [[nodiscard]] virtual PWScript* GetScript() const = 0;
    /// Takes the list id of the board's own list type, making one when the board has none.
    virtual void SetScript(PWScript* script) = 0;
    /// Registers the board's list under `listId`, or under a new id when it is null.
    virtual void SetScript(PWScript* script, const PWUUID* listId) = 0;
    /// The id of the board's list in the script's list manager, under which the script keeps the board.
    [[nodiscard]] virtual PWUUID GetListID() const = 0;
    virtual void SetListID(const PWUUID& id) = 0;
    /// `kSubscriberTypeNone` without a script.
    [[nodiscard]] virtual PWSubscriberType GetListType() const = 0;
    /// What answers the board's operation tokens; null when nothing does.
    [[nodiscard]] virtual PWBoardTokenDelegate* GetCommandDelegate() const = 0;
    /// Runs once the script has finished loading.
    virtual void ScriptDidLoad() = 0;

    // ---- Geometry

    [[nodiscard]] virtual PWGenericRect<int> GetBounds() const = 0;
    /// Tells the views when the bounds change. Returns them.
    virtual PWGenericRect<int> SetBounds(const PWGenericRect<int>& bounds) = 0;
    /// In percent.
    [[nodiscard]] virtual double GetZoom() const = 0;
    /// Clamped to the zoom steps, and told to the views.
    virtual void SetZoom(double zoom) = 0;
    /// Stores a zoom read from a file, as it is, telling nobody.
    virtual void SetZoomValue(double zoom) = 0;
    [[nodiscard]] virtual PWGenericPoint<int> GetCachedActiveScrollPosition() const = 0;
    /// Only taken when `force` is set or a view is showing the board.
    virtual void SetCachedActiveScrollPosition(const PWGenericPoint<int>& position, bool force) = 0;
    /// Caches the position when `force` is set or a view shows the board, and scrolls the views there.
    virtual void SetScrollPosition(const PWGenericPoint<int>& position, bool force) = 0;
    /// Takes the views' scroll position again; `tellDelegate` tells the command delegate that the board is active.
    virtual void CacheScrollPosition(bool tellDelegate) = 0;
    /// What the views show of the board; all zero without a view.
    [[nodiscard]] virtual PWGenericRect<int> GetViewVisibleRect() = 0;

    // ---- Items, by the identifiers of their list items

    /// In drawing order, front first.
    [[nodiscard]] virtual std::list<PWUUID> GetItemIdList() const = 0;
    [[nodiscard]] virtual bool ContainsItem(const PWUUID& id) const = 0;
    [[nodiscard]] virtual std::shared_ptr<PWListItem> GetListItem(const PWUUID& id) const = 0;
    [[nodiscard]] virtual std::shared_ptr<PWItem> GetItem(const PWUUID& id) const = 0;
    /// Makes the list item's board item, with `rect` when it is given, and puts it in the drawing order.
    /// Null when the board does not take it.
    virtual std::shared_ptr<PWItem> CreateItemForListItem(const std::shared_ptr<PWListItem>& item,
                                                          const PWGenericRect<int>* rect) = 0;
    /// The same, for a board that adds its own work.
    virtual std::shared_ptr<PWItem> AddListItem(const std::shared_ptr<PWListItem>& item,
                                                const PWGenericRect<int>* rect = nullptr) = 0;
    /// Puts a list item that the board has just been given where the board's own rules say it goes.
    virtual void PlaceNewListItem(const std::shared_ptr<PWListItem>& item) = 0;
    virtual void RemoveItem(const PWUUID& id) = 0;
    /// Tells the views that the item changed, and that `oldRect` needs drawing again when it is given.
    /// Nothing happens before the script has loaded.
    virtual void UpdateListItem(const std::shared_ptr<PWListItem>& item, const PWGenericRect<int>* oldRect,
                                bool flag) = 0;
    /// Tells the views that these items changed.
    virtual void NotifyItemsChanged(const std::list<PWUUID>& ids) = 0;
    /// Takes the items in this order, front first.
    virtual void SetItemOrder(const std::list<PWUUID>& ids) = 0;
    virtual void BringItemToFront(const PWUUID& id) = 0;

    [[nodiscard]] virtual std::optional<PWGenericRect<int>> GetItemBounds(const PWUUID& id) const = 0;
    /// As an edit of the board, through its "SetItemRect" operation.
    virtual void SetItemRect(const PWUUID& id, const PWGenericRect<int>& rect, bool flag) = 0;
    /// The names of the attributes that the item shows ("Title", "Content"); empty when it shows its default.
    [[nodiscard]] virtual std::vector<std::string> GetShownAttributes(const PWUUID& id) const = 0;
    /// Names of attributes that no item shows are left out.
    virtual void SetShownAttributes(const PWUUID& id, const std::vector<std::string>& names) = 0;
    /// The lane that the item lies in; nil off the Story Map.
    [[nodiscard]] virtual PWUUID GetItemLane(const PWUUID& id) const = 0;
    virtual void SetItemLane(const PWUUID& id, const PWUUID& lane) = 0;
    virtual void SetListItemColor(const PWUUID& id, const PWColor& color, int flag) = 0;

    // ---- Selection and focus

    /// Refreshed from the script's selection list when asked; in that list's order.
    virtual const std::deque<PWUUID>& GetSelectedItems(bool refresh) = 0;
    virtual void SelectItem(const PWUUID& id) = 0;
    virtual void SelectItem(std::shared_ptr<PWListItem> item) = 0;
    /// True when the selection changed.
    virtual bool SelectOnly(std::shared_ptr<PWListItem> item) = 0;
    virtual void DeselectAll() = 0;
    [[nodiscard]] virtual const PWUUID& GetCurrentFocusedItem() const = 0;

    // ---- Lanes; only the Story Map has any

    [[nodiscard]] virtual std::vector<PWBoardLane> GetLanes() const { return {}; }
    virtual void SetLanes(std::vector<PWBoardLane> /*lanes*/) {}

    // ---- What list items and undo records ask of it

    /// Makes the board item of a list item, for the list item to file: `PWListItem::CreateItem`.
    /// Null when the board makes no item of that kind.
    virtual std::shared_ptr<PWItem> MakeBoardItem(PWListItem& listItem, char itemKind) = 0;
    /// Binds a board item that a list item kept to this board again.
    virtual void AttachBoardItem(PWItem& item) = 0;
    /// The action that the views want run when a step of the board is undone or redone; may be empty.
    [[nodiscard]] virtual std::function<void(PWUndoObject&, PWUndoObject&)> GetUndoHandler() = 0;
};
