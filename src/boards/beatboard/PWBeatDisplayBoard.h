#pragma once

#include "boards/beatboard/PWConnectorEnds.h"
#include "boards/board/PWDisplayBoard.h"

#include <list>
#include <memory>
#include <set>

class PWBeatStatusChangedMessage;

/// The Beat Board: beats, structure points, scene and outline beats placed freely on a fixed canvas, with
/// connectors between them. It shows the script's list of subscriber type `kSubscriberTypeBeatBoard`, and keeps in
/// step with it through "Beat Status Changed".
///
/// The canvas never grows: it is always `GetBoardRect`, and every scroll step is cut so that no item leaves it.
/// Connectors rank after every card in the drawing order.
class PWBeatDisplayBoard : public PWDisplayBoard {
public:
    /// The size of a new card, and of any item made without one.
    static constexpr int kDefaultItemWidth = 240;
    static constexpr int kDefaultItemHeight = 100;
    /// The step, on both axes, between the places that a new card tries.
    static constexpr int kCascadeStep = 32;
    /// The canvas is this many default cards wide and high.
    static constexpr int kBoardSizeInItems = 100;
    /// Added to a colour command's id for the entry that colours connectors.
    static constexpr int kConnectorColorCommandOffset = 100000;
    /// A "new connected beat" command's id less its connector command's.
    static constexpr int kNewConnectedBeatOffset = 1000;

    /// Serves the Beat Board's item types with their cards and lines.
    class ItemFactory : public PWDisplayItemFactory {
    public:
        /// An item whose bounds are empty gets those of a default card at the origin.
        [[nodiscard]] std::shared_ptr<PWItem> CreateItem(PWItemType type) override;
        /// Outline, scene and connector items form groups of their own; everything else is a card.
        [[nodiscard]] PWItemType GetDisplayType(PWListItemType type) const override;
    };

    PWBeatDisplayBoard();

    /// (0, 0, 24000, 10000): the fixed canvas of every Beat Board.
    [[nodiscard]] static PWGenericRect<int> GetBoardRect();
    /// The rectangle moved, when it reaches past the board's right or bottom edge, to lie inside it.
    [[nodiscard]] static PWGenericRect<int> WithinBoard(const PWGenericRect<int>& rect);

    // ---- Its script

    void Notify(const PWNotification& notification) override;
    void ScriptDidLoad() override;
    [[nodiscard]] PWSubscriberType GetListType() const override { return kSubscriberTypeBeatBoard; }
    /// Takes the stored "Snap To Grid" preference (on when there is none) and returns the snap flag.
    virtual bool LoadSnapToGridPref();
    /// Drops items whose beats the script no longer lists, and takes in listed beats that have a card here.
    void SyncWithList() override;
    /// True except while one "Beat Status Changed" is being handled.
    [[nodiscard]] bool SyncsListChanges() const { return mSyncsListChanges; }

    // ---- Bounds: the canvas stays as it is

    PWGenericRect<int> SetBounds(const PWGenericRect<int>& bounds) override;
    using PWDisplayBoard::SetBounds;
    void GrowBounds(int dx, int dy) override;
    PWGenericPoint<int> GrowBoundsToInclude(const PWGenericRect<int>& rect) override;
    PWGenericPoint<int> GrowBoundsForOffset(int dx, int dy, const PWGenericRect<int>& rect) override;
    PWGenericPoint<int> GrowBoundsToContain(const PWGenericRect<int>& rect) override;
    /// Puts the canvas back.
    virtual void ResetBounds();
    [[nodiscard]] double AdjustScrollStepLeft(const PWGenericRect<int>& visible, double step) const override;
    [[nodiscard]] double AdjustScrollStepRight(const PWGenericRect<int>& visible, double step) const override;
    [[nodiscard]] double AdjustScrollStepUp(const PWGenericRect<int>& visible, double step) const override;
    [[nodiscard]] double AdjustScrollStepDown(const PWGenericRect<int>& visible, double step) const override;

    // ---- Items

    [[nodiscard]] bool IsEmpty() const override { return GetItemCount() < 1; }
    [[nodiscard]] bool HasListItemData(const PWUUID& id) const override { return GetListItemData(id) != nullptr; }
    [[nodiscard]] bool CanAcceptListItem(const std::shared_ptr<PWListItem>& item) const override;
    [[nodiscard]] bool GetHoldFlag() const override { return false; }
    /// Whether the list item has a board item on this board.
    [[nodiscard]] virtual bool HasItemOnBoard(const std::shared_ptr<PWListItem>& item) const;
    /// The first place of the cascade from the top left corner whose corner no other item has; a column that
    /// would leave the canvas starts again at the top, one card to the right. Empty without a list item.
    [[nodiscard]] virtual PWGenericRect<int> GetNextFreeItemRect(const std::shared_ptr<PWListItem>& item);
    /// How many taken corners the searches for a free place have stepped past, all told.
    [[nodiscard]] std::uint64_t GetCascadeStepCount() const { return mCascadeSteps; }
    void PlaceNewListItem(const std::shared_ptr<PWListItem>& item) override;

    /// A new beat (a connector for `kItemTypePeerLink`) with its card in the rectangle, being edited; one undo step.
    /// Nil when nothing was made.
    PWUUID CreateListItemInRect(const PWGenericRect<int>& rect, PWItemType type, const PWUUID& id) override;
    /// With a default card's size at the point.
    PWUUID CreateListItemWithId(const PWGenericPoint<int>& point, PWItemType type, const PWUUID& id) override;
    PWUUID CreateListItem(const PWGenericPoint<int>& point, PWItemType type) override;
    std::shared_ptr<PWItem> CreateItemForListItem(const std::shared_ptr<PWListItem>& item,
                                                  const PWGenericRect<int>* rect) override;
    /// Files the list item in the board's list with its item at the back, at the rectangle or the next free place.
    /// Returns its id, nil when the operation was refused or the list did not take it.
    virtual PWUUID InsertListItem(const std::shared_ptr<PWListItem>& item, const PWGenericRect<int>* rect);
    virtual PWUUID InsertListItem(const std::shared_ptr<PWListItem>& item) { return InsertListItem(item, nullptr); }
    /// Items of the notification that the board does not have yet; returns those that it added.
    virtual std::list<PWUUID> AddItem(const PWBeatStatusChangedMessage& message);
    /// Items of the notification whose list items have gone; returns those that it removed.
    virtual std::list<PWUUID> RemoveItems(const PWBeatStatusChangedMessage& message);
    /// Lays the connectors of a card out again before the card is redrawn; in a move of several cards, once they
    /// have all moved.
    void UpdateListItem(const std::shared_ptr<PWListItem>& item, const PWGenericRect<int>* oldRect, bool flag) override;
    /// A card is placed inside the board, which does not grow to take it.
    void SetItemRect(PWItem& item, const PWGenericRect<int>& rect, bool flag) override;
    using PWDisplayBoard::SetItemRect;
    void MoveItemRects(const std::list<PWUUID>& ids, int dx, int dy, int originX, int originY) override;
    using PWDisplayBoard::MoveItemRects;
    /// Takes the card's connectors with it, and deletes its list item from the script.
    void RemoveItem(ItemOrder::const_iterator position) override;
    void RemoveItem(const PWUUID& id) override;
    void SetItemOrder(const std::list<PWUUID>& ids) override;
    /// On an item the views hear of it; on the empty board a new beat is made at the point.
    void OnItemDoubleClick(const PWMouseEvent& event, std::shared_ptr<PWListItem> item) override;
    /// Makes the card tall enough to show all of its body, laid out in the body's width. It never gets lower.
    /// Script text first widens the card to the script's page, so that its elements keep their margins.
    void FitItemToText(const std::shared_ptr<PWListItem>& item, std::string_view format = {}) override;
    /// A move is made when the items are dropped, not while they are dragged.
    void MoveSelection(const PWGenericPoint<int>& /*from*/, const PWGenericPoint<int>& /*to*/) override {}

    // ---- Input: a drag, a drop, the keys

    /// The first move of a drag chooses pan, lasso, move or resize; a move leaves the cards where they are until
    /// they are dropped.
    void DragTo(const PWGenericPoint<int>& point, const PWGenericRect<int>& visible) override;
    /// Cards dropped on another beat or structure point connect to it, or let go of it; elsewhere they move.
    void SnapDragPoint(const std::list<PWUUID>& items, const PWGenericPoint<int>& from,
                       const PWGenericPoint<int>& to) override;
    /// Any move is allowed while the pointer is over another beat or structure point.
    [[nodiscard]] bool MoveStaysInBounds(const PWUUID& id, const PWGenericPoint<int>& delta) override;
    /// Tints the beat that cards are being moved over.
    void DrawItemOverlay(PWGraphics& graphics, PWItem& item, const PWGenericRect<int>& rect) override;
    void OnMouseUp(const PWMouseEvent& event) override;
    /// A press on a connector leaves nothing selected.
    void OnSecondaryMouseDown(const PWMouseEvent& event, int flags) override;
    /// Shows the menu of the item under the pointer, or the board's.
    void OnSecondaryMouseUp(const PWMouseEvent& event, int flags) override;
    /// Delete and Backspace delete the selection; "." and "," double and halve the zoom; Ctrl with "+" and "-"
    /// step it; the arrows move the selection.
    void OnKeyDown(const PWKeyEvent& event) override;
    /// By a unit, half a grid step while snapping, three steps with Shift; not when the leading card would
    /// leave the board.
    void MoveSelectionWithKey(const PWKeyEvent& event);
    /// Scrolls the views after the leading card that a key moved.
    void ScrollToRevealMovedItem(const PWKey& key, const PWGenericRect<int>& before, const PWGenericRect<int>& after);

    // ---- Selection

    /// Selects every item, unless the focused item is being edited: its text then takes the command.
    void SelectAll() override;
    /// The board point that the context menu's commands act at.
    [[nodiscard]] PWGenericPoint<int> GetContextPoint() const { return mContextPoint; }
    void SetContextPoint(const PWGenericPoint<int>& point) { mContextPoint = point; }

    // ---- Colours and connectors

    /// The selected items take the colour, as one undo step.
    void ChangeItemColor(const PWColor& color) override;
    /// `withUndo` nonzero makes the change an undo step of its own.
    void SetListItemColor(const PWUUID& id, const PWColor& color, int withUndo) override;
    /// The connectors named, or attached to the items named (joining two of them, when there are several), take
    /// the colour. Nothing happens, and no undo step is made, when they all have it.
    void SetConnectorColor(const PWColor& color, const std::set<PWUUID>& ids) override;
    /// The colour that the selection's connectors share; none without a selection.
    [[nodiscard]] std::optional<PWColor> GetConnectorColor() override;
    [[nodiscard]] PWColor GetCommonConnectorColor(const std::set<PWUUID>& ids) override;
    void VisitConnectors(std::set<PWUUID> ids, const ConnectorVisitor& visitor, bool bothEnds) override;
    /// The connector between the two items, in either direction; with `a` equal to `b`, any connector of `a`.
    /// Null unless `a` is a beat or a scene.
    [[nodiscard]] std::shared_ptr<PWItem> FindConnectorBetween(const PWUUID& a, const PWUUID& b) const;
    std::shared_ptr<PWItem> ConnectItems(const PWUUID& a, const PWUUID& b) override;
    bool RemoveConnectorsBetween(const PWUUID& a, const PWUUID& b) override;
    /// Adds the connectors whose two ends are both selected.
    void AddToCopyStream(PWListItemsStream& stream) override;
    /// Posts "Beat Status Changed: SubTo changed" for the items, from the script.
    void PostSubToMessage(const std::list<PWUUID>& ids) const;

    // ---- The context menu

    [[nodiscard]] PWContextMenuItems GetContextMenuItems(const PWGenericPoint<int>& point,
                                                         const std::shared_ptr<PWListItem>& item) override;
    /// The entries for a secondary click on the item, or on the empty board without one.
    [[nodiscard]] virtual PWContextMenuItems BuildContextMenuItems(const std::shared_ptr<PWListItem>& clicked);
    /// Shows the menu at the point and runs the entry chosen.
    void ShowContextMenu(const PWGenericPoint<int>& point, std::shared_ptr<PWListItem> item) override;
    void ShowBoardContextMenu(const PWGenericPoint<int>& point) override;
    bool HandleContextMenuCommand(const PWContextMenuItem& entry) override;
    /// Runs the chosen entry for the item that was clicked, if any. True when it was the board's.
    virtual bool HandleContextMenuCommand(const PWContextMenuItem& entry, const std::shared_ptr<PWListItem>& clicked);
    /// Runs the command at the board point, then lays the selection's connectors out again. Always true.
    bool RunContextMenuCommand(int commandId, const PWGenericPoint<int>& point) override;

    // ---- Drawing

    /// The board's ground and its grid.
    void DrawBackground(PWGraphics& graphics, const PWGenericRect<int>& rect) override;
    /// The hint of how to begin, on an empty board.
    void DrawForeground(PWGraphics& graphics, const PWGenericRect<int>& rect) override;
    /// Lines through the middle of each grid cell.
    virtual void DrawGrid(PWGraphics& graphics, const PWGenericRect<int>& rect);
    virtual void DrawEmptyBoardHint(PWGraphics& graphics, const PWGenericRect<int>& rect);

protected:
    /// Connectors that join the order join the index of their ends.
    void DidEnterOrder(const ItemKey& key, bool atFront) override;

private:
    void AddShownPartsEntries(PWContextMenuItems& menu, const std::shared_ptr<PWListItem>& clicked,
                              const std::deque<PWUUID>& selection);
    void AddConnectionEntries(PWContextMenuItems& menu, const std::shared_ptr<PWListItem>& clicked, bool onConnector,
                              const std::deque<PWUUID>& selection);
    /// The selection's cards, or every card without a selection, show the parts that the command names.
    void SetShownParts(int commandId, const std::deque<PWUUID>& selection);
    /// A card of the picture file that the writer chooses; nothing when the choice is cancelled.
    void InsertImageBeat(const PWGenericPoint<int>& point);
    /// The selected beats lose their page goals, as one undo step.
    void RemoveOutlineGoals();
    void HandleBeatStatus(const PWBeatStatusChangedMessage& message);
    [[nodiscard]] PWListResult ApplyToBoardList(const std::shared_ptr<PWListItem>& item);
    [[nodiscard]] bool IsConnector(const PWUUID& id) const;
    /// The connector's ends as they stand; null until it has its list item and its board item.
    [[nodiscard]] const PWConnectorEnds::Ends* GetConnectorEnds(const PWUUID& id) const;
    /// The index of the connectors by their ends, built again first when it may have missed an end.
    [[nodiscard]] const PWConnectorEnds& GetConnectorIndex() const;
    /// Lays out again, and redraws, the connectors with an end among the cards.
    void LayOutConnectorsOf(std::set<PWUUID> cards);

    /// A step of the search for a new card's place: the corner it looks at, the column it is in, and whether it
    /// has run out of canvas and stops there.
    struct CascadeStep {
        PWGenericPoint<int> candidate;
        int columnX = 0;
        bool ended = false;
    };
    /// Where the last search for a card not on the board stopped, and the index's count of corners left then:
    /// while that count stands, every corner before it still has an item, and the next search starts there.
    struct CascadeMemo {
        std::uint64_t cornersLeft = 0;
        CascadeStep step;
    };

    PWGenericPoint<int> mContextPoint;
    bool mSyncsListChanges = true;
    std::optional<CascadeMemo> mCascadeMemo;
    std::uint64_t mCascadeSteps = 0;
    /// Answers for the order and the connectors' ends as they stand; asking may build it again.
    mutable PWConnectorEnds mConnectorIndex;
    /// While several cards move, those whose connectors are to be laid out once they all have.
    std::set<PWUUID>* mMovedCards = nullptr;
};
