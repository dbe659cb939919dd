#pragma once

#include "core/geometry/PWGenericPoint.h"
#include "core/geometry/PWGenericRect.h"
#include "core/values/PWUUID.h"

#include <any>
#include <exception>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <span>
#include <string>

class PWDisplayBoard;
class PWItem;
class PWListItem;
class PWScript;
class PWUndoObject;

/// How a board tells its views what changed, and asks them what only a view knows: what lies under a point, what
/// is visible, where it is scrolled to, whether it has the focus. Items are named by their list items' identifiers.
/// Every operation has a body, so that a view overrides only what it needs. A board holds its views weakly.
class PWDisplayBoardDelegate {
public:
    virtual ~PWDisplayBoardDelegate() = default;

    /// The active view hears of every change after the others.
    [[nodiscard]] virtual bool IsActiveView() const { return false; }
    virtual void ReceiveFromBoard(PWDisplayBoard& /*board*/, const std::any& /*value*/) {}

    // ---- Questions

    /// The first visible item under the point, in board order.
    [[nodiscard]] virtual std::shared_ptr<PWListItem> FindItemAtPoint(PWDisplayBoard& board,
                                                                      const PWGenericPoint<int>& point);
    /// Every visible item under the point, in board order.
    [[nodiscard]] virtual std::list<std::shared_ptr<PWListItem>> FindItemsAtPoint(PWDisplayBoard& board,
                                                                                const PWGenericPoint<int>& point);
    /// A view may refuse to let the selection move.
    [[nodiscard]] virtual bool ShouldMoveSelection(PWDisplayBoard& /*board*/, const PWGenericPoint<int>& /*from*/,
                                                   const PWGenericPoint<int>& /*to*/) {
        return true;
    }
    [[nodiscard]] virtual std::function<void(PWUndoObject&, PWUndoObject&)> GetUndoHandler(PWDisplayBoard& board);
    /// None when the view does not know.
    [[nodiscard]] virtual std::optional<PWGenericPoint<int>> GetScrollPosition(PWDisplayBoard& /*board*/) {
        return std::nullopt;
    }
    /// Where a board point shows on the screen, for a menu to open there. A view that is not on a screen leaves
    /// the point as it is.
    [[nodiscard]] virtual PWGenericPoint<int> BoardToScreenPoint(PWDisplayBoard& /*board*/,
                                                                 const PWGenericPoint<int>& point) {
        return point;
    }
    [[nodiscard]] virtual std::optional<PWGenericRect<int>> GetVisibleRect(PWDisplayBoard& /*board*/) {
        return std::nullopt;
    }
    /// What the view needs to come back to where it is when a board step is undone; may be empty.
    [[nodiscard]] virtual std::function<void()> CreateViewStateRestorer(PWDisplayBoard& /*board*/) { return {}; }

    // ---- Items

    virtual void DidSendItemToBack(PWDisplayBoard& /*board*/, const PWUUID& /*id*/) {}
    virtual void DidBringItemToFront(PWDisplayBoard& /*board*/, const PWUUID& /*id*/) {}
    virtual void DidSelectListItem(PWDisplayBoard& /*board*/, const PWUUID& /*id*/) {}
    virtual void TakeKeyboardFocus(PWDisplayBoard& /*board*/) {}
    virtual void DidUnselectListItem(PWDisplayBoard& /*board*/, const PWUUID& /*id*/) {}
    virtual void ItemsDidChange(const std::list<PWUUID>& /*ids*/) {}
    virtual void DidChangeItemRect(PWDisplayBoard& /*board*/, const PWUUID& /*id*/) {}
    /// Grows the board when the item reaches past it.
    virtual void DidUpdateItem(PWDisplayBoard& board, const PWUUID& id, bool flag);
    virtual void DidChangeItemLayout(PWDisplayBoard& /*board*/, const PWUUID& /*id*/) {}
    /// The items whose pictures are to be made again after a layout: only those whose look may have changed, and
    /// none when nothing did. They live at least as long as the call.
    virtual void RecacheItems(PWDisplayBoard& /*board*/, std::span<PWItem* const> /*items*/) {}
    virtual void DidAddListItem(PWDisplayBoard& /*board*/, const PWUUID& /*id*/) {}
    virtual void DidRemoveListItem(PWDisplayBoard& /*board*/, const PWUUID& /*id*/,
                                   const PWGenericRect<int>& /*formerBounds*/) {}
    virtual void WillChangeItemText(PWDisplayBoard& /*board*/, const PWUUID& /*id*/, const std::string& /*text*/) {}
    virtual void DidChangeItemText(PWDisplayBoard& /*board*/, const PWUUID& /*id*/, const std::string& /*text*/) {}
    virtual void DidDoubleClickItem(PWDisplayBoard& /*board*/, PWUUID /*id*/, const PWGenericPoint<int>& /*point*/) {}
    virtual void DidUpdateColorOnItem(PWDisplayBoard& /*board*/, const PWUUID& /*id*/) {}
    virtual void DidChangeItemContent(PWDisplayBoard& /*board*/, const PWUUID& /*id*/, int /*change*/) {}
    /// Brings the item into view.
    virtual void RevealItem(PWDisplayBoard& /*board*/, const PWUUID& /*id*/) {}
    /// Shows the range selected in the item's field being edited, which the item already keeps.
    virtual void SetItemEditSelection(PWDisplayBoard& /*board*/, const PWUUID& /*id*/, int /*start*/, int /*end*/) {}

    // ---- The board

    /// A view acts only when `target` is null or itself.
    virtual void ScrollBy(PWDisplayBoard& /*board*/, const PWGenericPoint<int>& /*offset*/,
                          const PWDisplayBoardDelegate* /*target*/, bool /*flag*/) {}
    virtual void DidChangeBounds(PWDisplayBoard& /*board*/, const PWGenericRect<int>& /*bounds*/) {}
    virtual void DidChangeLayout(PWDisplayBoard& /*board*/, const PWGenericRect<int>& /*rect*/) {}
    virtual void WillLoadScript(PWDisplayBoard& /*board*/, PWScript& /*script*/) {}
    virtual void DidLoadScript(PWDisplayBoard& /*board*/, PWScript& /*script*/) {}
    /// With the previous zoom, in percent.
    virtual void DidChangeZoomLevel(PWDisplayBoard& /*board*/, double /*zoom*/) {}
    /// With the coming zoom. The Story Map's views also hear that its display mode changes.
    virtual void WillChangeZoomLevel(PWDisplayBoard& board, double zoom);
    virtual void Invalidate(PWDisplayBoard& /*board*/) {}
    virtual void DidChangeDisplayMode(PWDisplayBoard& /*board*/) {}
    virtual void WillChangeFocusedItem(PWDisplayBoard& /*board*/, const PWUUID& /*current*/, const PWUUID& /*next*/) {}
    virtual void DidChangeFocusedItem(PWDisplayBoard& /*board*/, const PWUUID& /*current*/,
                                      const PWUUID& /*previous*/) {}
    virtual void SetEnabled(PWDisplayBoard& /*board*/, bool /*enabled*/) {}
    virtual void DidChangeTheme(PWDisplayBoard& /*board*/) {}
    virtual void ScrollToPosition(PWDisplayBoard& /*board*/, const PWGenericPoint<int>& /*position*/) {}
    virtual void DidResizeView() {}
    /// What a board command threw. The default drops it.
    virtual void HandleException(PWDisplayBoard& /*board*/, std::exception_ptr /*exception*/) {}
};
