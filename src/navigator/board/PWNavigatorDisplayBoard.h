#pragma once

#include "boards/board/PWDisplayBoard.h"
#include "script/PWScript.h"

#include <list>
#include <map>
#include <memory>
#include <vector>

class PWBeatStatusChangedMessage;

/// The script's outline as one ordered list for the Navigator: the scene items of the script, each tied to a scene,
/// with the beats that hang under the Navigator or under a page goal placed among them. Moving scene items here
/// moves their scenes in the script.
///
/// Unlike the other boards its order is a list, not a stack: a board position is an index into `GetPositions`, and
/// every item of the board is there exactly once. Nothing makes a navigator board by itself; a host makes one and
/// attaches a script.
class PWNavigatorDisplayBoard : public PWDisplayBoard {
public:
    /// Where the script files the Navigator's board, after the Story Map's and the Beat Board's.
    static constexpr PWScript::BoardSlot kBoardSlot{2};
    /// "Edit Outline Goal", on a scene item.
    static constexpr CommandId kEditOutlineGoalCommand{34050};

    PWNavigatorDisplayBoard();
    ~PWNavigatorDisplayBoard() override;

    // ---- Its script

    /// Registers the board with the script, and populates it now or once the script has loaded. Null does nothing.
    void AttachScript(PWScript* script);
    /// The populated hook: the board fills itself the first time.
    void ScriptDidLoad() override;
    /// Takes in the script's scene items and places its beats, when the board has no items yet.
    virtual void Populate();
    void Notify(const PWNotification& notification) override;
    [[nodiscard]] PWSubscriberType GetListType() const override { return kSubscriberTypeNavigator; }

    // ---- Its order

    /// The board's items, by position.
    [[nodiscard]] const std::vector<PWUUID>& GetPositions() const { return mPositions; }
    [[nodiscard]] std::list<PWUUID> GetItemIdList() const override;
    [[nodiscard]] int GetItemCount() const override { return static_cast<int>(mPositions.size()); }
    /// Puts the list item's board item at the position (clamped to the item count), moving it there when it is on
    /// the board already. The item must be in the board's list.
    void InsertItemAt(int index, const PWUUID& id) override;
    /// What the script calls when it files an item in the board's list: a new item joins at the end, and one that
    /// is here keeps its place.
    void BringItemToFront(const PWUUID& id) override;
    void RemoveItem(ItemOrder::const_iterator position) override;
    using PWDisplayBoard::RemoveItem;
    /// The board position at which a list item belongs: its order for an item under the Navigator, the place among
    /// the scene items by page for one under a page goal, else 0.
    [[nodiscard]] int ComputeItemIndex(const std::shared_ptr<PWListItem>& item) const;
    /// Gives every item its position as its placement number.
    void ReindexItems();
    /// Drops what no longer belongs here and places the beats again. Only once populated.
    virtual void RefreshItems();
    /// The beats named in the message that now belong here, taken in; answers their ids.
    virtual std::list<PWUUID> AddItemsFromMessage(const PWBeatStatusChangedMessage& message);
    /// The ids of the message that the board holds. The items stay: the views hear that they are gone.
    virtual std::list<PWUUID> RemoveItemsFromMessage(const PWBeatStatusChangedMessage& message);
    /// Files the item in the board's list; appends it when it is new there. Null when the script did not add it.
    std::shared_ptr<PWItem> AddListItem(const std::shared_ptr<PWListItem>& item,
                                        const PWGenericRect<int>* rect = nullptr) override;
    /// Whatever it holds: the Navigator always draws its list.
    [[nodiscard]] bool IsEmpty() const override { return true; }
    [[nodiscard]] bool HasListItemData(const PWUUID& id) const override { return GetItem(id) != nullptr; }

    /// The board position before which moved scene items are dropped.
    [[nodiscard]] int GetDropIndex() const { return mDropIndex; }
    void SetDropIndex(int index) { mDropIndex = index; }

    // ---- Input

    /// Backspace and Delete take the selected items off the board; every key puts the drop position back to 0.
    void OnKeyDown(const PWKeyEvent& event) override;
    /// A drag from a pressed item moves the selection; following the drag is the view's.
    void OnMouseDragged(const PWMouseEvent& event, const PWGenericRect<int>& visible) override;
    /// Ends a move of scene items by moving their scenes in the script, as one undo step.
    void OnMouseUp(const PWMouseEvent& event) override;
    /// On a scene item, shows the menu of scene items.
    void OnSecondaryMouseUp(const PWMouseEvent& event, int flags) override;
    /// Shows a scene item's scene in the script's text pane; on nothing, deselects everything.
    void OnItemDoubleClick(const PWMouseEvent& event, std::shared_ptr<PWListItem> item) override;

    // ---- Menus

    /// The base's entries, then "New Beat".
    [[nodiscard]] PWContextMenuItems GetContextMenuItems(const PWGenericPoint<int>& point,
                                                         const std::shared_ptr<PWListItem>& item) override;
    /// The entries for an item of the type; none for a type without a menu.
    [[nodiscard]] PWContextMenuItems GetContextMenuItemsForKind(PWListItemType type) const;
    void ShowBoardContextMenu(const PWGenericPoint<int>& point) override;
    /// Only for beats and scene items.
    void ShowContextMenuForKind(PWListItemType type, const PWGenericPoint<int>& point);
    /// "New Beat" makes a beat under the Navigator at the point. Always false.
    bool HandleMenuCommand(CommandId command, const PWGenericPoint<int>& point);

private:
    void BuildMenus();
    /// Every beat under the Navigator or a page goal goes to the position that it belongs at.
    void PlaceBeats();
    /// Inserts at the computed position: the front for an item under the Navigator at 0, that position while it
    /// lies below the item count, else the end.
    void PlaceItem(const std::shared_ptr<PWListItem>& item);
    [[nodiscard]] PWListResult OfferToBoard(const std::shared_ptr<PWListItem>& item);
    /// Makes the list item's board item on this board, when it has none.
    void EnsureBoardItem(PWListItem& item);
    [[nodiscard]] int PositionOf(const PWUUID& id) const;
    void ClampDropIndex();
    /// The scene index of a scene item; -1 for anything else.
    [[nodiscard]] int SceneIndexOf(const PWUUID& id) const;
    /// The page, in eighths of a page, at which the scene starts; -1 without one.
    [[nodiscard]] double SceneStartInEighths(int sceneIndex) const;
    void MoveSelectedScenes();
    void ObserveScript();

    std::vector<PWUUID> mPositions;
    int mDropIndex = 0;
    std::map<int, PWContextMenuItems> mMenusByKind;
};
