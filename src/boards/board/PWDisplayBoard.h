#pragma once

#include "boards/board/PWBoardItemIndex.h"
#include "boards/board/PWDisplayBoardDelegate.h"
#include "boards/board/PWDisplayItemFactory.h"
#include "boards/items/PWItemType.h"
#include "core/commands/PWContextMenuItem.h"
#include "core/input/PWKey.h"
#include "core/messaging/PWObserver.h"
#include "core/messaging/PWSubject.h"
#include "script/boards/PWBoardTokenDelegate.h"
#include "script/boards/PWScriptBoard.h"

#include <any>
#include <cstdint>
#include <deque>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class PWAutoSpellCheckerProvider;
class PWBaseToken;
class PWCommandUIObject;
class PWDisplayBoardCmdDelegate;
class PWGraphics;
class PWKeyEvent;
class PWListItemsStream;
class PWMessage;
class PWMemObject;
class PWMouseEvent;
class PWSubscriberList;
class PWUndoRecorder;

/// What a pointer does once it has been pressed and moved.
enum class BoardMouseMode : int { None = 0, Lasso = 1, Move = 2, Resize = 3, Pan = 4 };

/// The items dragged within or into a board, and the point where the drag began.
struct PWBoardDragContext {
    std::list<PWUUID> items;
    PWGenericPoint<int> origin;
};

/// The model that every planning board shares: which of the script's list items it shows, in what order they are
/// drawn, which are selected and which has the focus, and what the pointer is doing to them. It tells its views
/// everything through `ForEachDelegate` and never draws or scrolls by itself.
///
/// The drawing order is grouped by display type, each group in the rank the board was made with; within a group
/// the front comes first. Every edit runs as a named operation that the command delegate in use may refuse.
/// The script owns its boards; views hold them by shared pointer.
class PWDisplayBoard : public PWScriptBoard, public PWObserver, public PWSubject {
public:
    /// The grid's step.
    static constexpr int kDefaultGridSize = 40;
    /// The percentages that zooming in and out step through, ascending.
    static constexpr double kZoomSteps[] = {5, 25, 50, 75, 100, 150, 200, 250, 300};
    static constexpr double kDefaultZoom = 100.0;
    /// The margin that a board keeps around what it grows to hold.
    static constexpr int kGrowMargin = 10;
    /// The width of the zones along a view's edges where a drag scrolls it.
    static constexpr int kAutoScrollZone = 25;
    static constexpr int kMaxLassoScrollStep = 12;
    static constexpr double kAutoScrollStep = 30.0;
    /// A pan follows the pointer at this share of its travel.
    static constexpr double kPanFactor = 0.99;

    /// An entry of the drawing order: the group it belongs to, and the list item it shows.
    struct ItemKey {
        PWItemType type = kItemTypeGeneric;
        PWUUID listItemId;
    };
    /// Orders the groups by rank. An unknown type is reported on standard error and ranks with nothing.
    class ItemKeyOrder {
    public:
        explicit ItemKeyOrder(std::map<PWItemType, int> ranks) : mRanks(std::move(ranks)) {}
        bool operator()(const ItemKey& a, const ItemKey& b) const;

    private:
        std::map<PWItemType, int> mRanks;
    };
    using ItemOrder = std::multiset<ItemKey, ItemKeyOrder>;
    using UndoHandler = std::function<void(PWUndoObject&, PWUndoObject&)>;
    using ConnectorVisitor = std::function<int(const std::shared_ptr<PWListItem>&, const std::shared_ptr<PWItem>&)>;

    /// Shows items of one group, `kItemTypeGeneric`.
    PWDisplayBoard();
    /// The display types that the board shows, front group first.
    explicit PWDisplayBoard(const std::vector<PWItemType>& types);
    ~PWDisplayBoard() override;

    /// Null for a board that no shared pointer holds.
    [[nodiscard]] std::shared_ptr<PWDisplayBoard> GetShared();

    // ---- Its script, and what it hears

    void Notify(const PWNotification& notification) override;
    void SetScript(PWScript* script, const PWUUID* listId) override;
    void SetScript(PWScript* script) override;
    void ScriptDidLoad() override {}
    [[nodiscard]] PWScript* GetScript() const override { return mScript; }
    [[nodiscard]] PWUUID GetListID() const override { return mListId; }
    void SetListID(const PWUUID& id) override {
        mListId = id;
        InvalidateItemIndex();
    }
    [[nodiscard]] std::shared_ptr<PWSubscriberList> GetList() const { return mList; }
    /// `kSubscriberTypeNone` without a script.
    [[nodiscard]] PWSubscriberType GetListType() const override;
    /// Whether the board has built its items from its list.
    [[nodiscard]] virtual bool IsPopulated() const { return mPopulated; }

    // ---- Its undo history is where its command delegate says

    [[nodiscard]] PWUndoMgr* GetUndoMgr() override;
    [[nodiscard]] std::unique_ptr<PWUndoObject> CreateUndoObject(UndoKind kind) override;
    /// Opens an undo group on `undoable`, closing any that the board kept open before.
    virtual void BeginUndoGroup(PWUndoable* undoable, UndoKind kind);
    virtual void EndUndoGroup();
    /// The last handler that a view gives, the active view's when it has one.
    [[nodiscard]] UndoHandler GetUndoHandler() override;
    /// What every view needs to come back to where it is.
    [[nodiscard]] std::vector<std::function<void()>> CollectViewRestorers();

    // ---- Views

    void AddDelegate(std::weak_ptr<PWDisplayBoardDelegate> delegate) { mDelegates.push_back(std::move(delegate)); }
    /// Calls `call` for every living view, the active one last. Views that are gone drop out.
    void ForEachDelegate(const std::function<void(PWDisplayBoardDelegate&)>& call);
    [[nodiscard]] bool HasDelegates();
    virtual void SetEnabled(bool enabled);
    [[nodiscard]] virtual bool IsEnabled() const { return mEnabled; }
    /// Whether the script's Beat Board only shows its cards, as a shared script's does to a writer without control.
    /// The Beat Board takes in the beats that any board makes, so no board may make one then. False without one.
    [[nodiscard]] static bool IsBeatBoardReadOnly(const PWScript& script);
    [[nodiscard]] virtual bool IsDisplayScaled() const { return false; }
    [[nodiscard]] virtual bool UsesFixedScale() const { return false; }
    [[nodiscard]] virtual bool LiveBoxesPaintThemselves() const { return true; }
    /// Whether the items were drawn again for a view of that width (-1 for any).
    virtual bool Relayout(int /*width*/) { return false; }
    virtual void SendToViews(const std::any& value);
    void NotifyItemsChanged(const std::list<PWUUID>& ids) override;
    void NotifyFocusChanged(const PWUUID& focused, const PWUUID& previous);
    void NotifyItemTextWillChange(const PWUUID& id, const std::string& text);
    void NotifyItemTextChanged(const PWUUID& id, const std::string& text);
    void NotifyItemChanged(const std::shared_ptr<PWListItem>& item, int change);
    /// Tells the views that these items moved.
    void ItemsRearranged(const std::list<PWUUID>& ids);
    /// Brings the item into the views.
    virtual void RevealItem(const std::shared_ptr<PWListItem>& item);
    /// What a spelling check of the board reads; the boards that have text say.
    [[nodiscard]] virtual std::string GetSpellText() const { return {}; }
    /// Spell-as-you-type for the texts of its items, which their editors ask for as they take the keys; null on a
    /// board that checks none. It goes with the script.
    [[nodiscard]] virtual PWAutoSpellCheckerProvider* GetAutoSpellCheckerProvider() const {
        return mSpellCheckerProvider.get();
    }
    /// Drops any earlier one.
    void SetAutoSpellCheckerProvider(std::unique_ptr<PWAutoSpellCheckerProvider> provider);

    // ---- Scrolling and the visible part

    void CacheScrollPosition(bool tellDelegate) override;
    [[nodiscard]] virtual bool HasVisibleView();
    [[nodiscard]] PWGenericRect<int> GetViewVisibleRect() override;
    [[nodiscard]] PWGenericPoint<int> GetCachedActiveScrollPosition() const override { return mCachedScrollPosition; }
    void SetCachedActiveScrollPosition(const PWGenericPoint<int>& position, bool force) override;
    void CacheActiveScrollPosition();
    [[nodiscard]] virtual bool HasCachedScrollPosition() const { return mHasCachedScrollPosition; }
    virtual void MarkScrollPositionCached() { mHasCachedScrollPosition = true; }
    [[nodiscard]] virtual PWGenericPoint<int> GetActiveScrollPosition();
    /// Where a board point shows on the screen, as the active view shows it (or the first view, when none is
    /// active): menus open there, while their commands keep the board point.
    [[nodiscard]] PWGenericPoint<int> BoardToScreenPoint(const PWGenericPoint<int>& point);
    void SetScrollPosition(const PWGenericPoint<int>& position, bool force) override;
    /// Axis 0 across, 1 down, 3 both.
    virtual void SetScrollable(int axis, bool scrollable);
    [[nodiscard]] virtual bool IsScrollable(int axis) const;
    /// Asks the views to scroll; `view` null means all of them. The vertical part only where the board scrolls so.
    virtual void ScrollBy(const PWGenericPoint<int>& offset, const PWDisplayBoardDelegate* view);
    virtual void ScrollBy(int dx, int dy, const PWDisplayBoardDelegate* view, bool flag);
    virtual void DidScrollHorizontally() {}
    [[nodiscard]] virtual PWGenericRect<int> GetVisibleRect() const { return mVisibleRect; }
    virtual PWGenericRect<int> SetVisibleRect(const PWGenericRect<int>& rect);

    // ---- Bounds

    [[nodiscard]] PWGenericRect<int> GetBounds() const override { return mBounds; }
    virtual void GetBounds(PWGenericRect<int>& out) const { out = mBounds; }
    PWGenericRect<int> SetBounds(const PWGenericRect<int>& bounds) override;
    virtual PWGenericRect<int> SetBounds(int x, int y, int width, int height);
    /// What the scroll area is sized by.
    [[nodiscard]] virtual PWGenericRect<int> GetScrollBounds() const { return GetBounds(); }
    /// A negative amount grows the board to the left or top, moving every item the other way.
    virtual void GrowBounds(int dx, int dy);
    virtual PWGenericPoint<int> GrowBoundsToInclude(const PWGenericRect<int>& rect);
    virtual PWGenericPoint<int> GrowBoundsForOffset(int dx, int dy, const PWGenericRect<int>& rect);
    virtual PWGenericPoint<int> GrowBoundsToContain(const PWGenericRect<int>& rect);
    virtual bool RefreshBounds();
    /// The union of all items' bounds.
    [[nodiscard]] PWGenericRect<int> GetItemsBounds() const;
    virtual void OffsetAllItems(int dx, int dy, int originX, int originY);
    [[nodiscard]] virtual PWGenericPoint<int> GetMoveOrigin() const { return {}; }

    // ---- The grid

    [[nodiscard]] virtual int GetGridSize() const { return mGridSize; }
    virtual void SetGridSize(int size) { mGridSize = size; }
    [[nodiscard]] virtual bool IsSnapToGrid() const { return mSnapToGrid; }
    /// To the nearest half step, halves away from zero.
    [[nodiscard]] virtual PWGenericPoint<int> SnapPointToGrid(const PWGenericPoint<int>& point) const;
    /// Snaps only while snapping is on.
    [[nodiscard]] virtual PWGenericPoint<int> SnapPoint(const PWGenericPoint<int>& point) const;
    /// Flips snapping, records it and keeps it as the preference.
    virtual void ToggleSnapToGrid();
    /// As the board operation "ToggleSnapToGrid".
    virtual void SetSnapToGrid(bool on);

    // ---- Arranging the selected items

    virtual void AlignToGrid();
    /// (-1, -1) for no point.
    virtual void ArrangeAsColumn(const PWGenericPoint<int>& point);
    virtual void ArrangeAsRow(const PWGenericPoint<int>& point);
    virtual void CascadeItems(const PWGenericPoint<int>& point);

    // ---- Zoom

    [[nodiscard]] virtual double GetZoomFactor() const { return mZoom / 100.0; }
    [[nodiscard]] double GetZoom() const override { return mZoom; }
    void SetZoom(double zoom) override;
    void SetZoomValue(double zoom) override { mZoom = zoom; }
    [[nodiscard]] virtual double ScaleZoom(double zoom) const { return zoom; }
    [[nodiscard]] virtual double IdentityZoom(double zoom) const { return zoom; }
    [[nodiscard]] virtual double GetMinimumZoom() const;
    [[nodiscard]] virtual double GetMaximumZoom() const;
    virtual void ZoomIn();
    virtual void ZoomOut();

    // ---- Items and their order

    [[nodiscard]] const ItemOrder& GetItemOrder() const { return mItemOrder; }
    /// Changes whenever an item enters or leaves the drawing order, or moves in it.
    [[nodiscard]] std::uint64_t GetOrderRevision() const { return mOrderRevision; }
    [[nodiscard]] std::list<PWUUID> GetItemIdList() const override;
    [[nodiscard]] std::deque<PWUUID> GetItemList() const;
    /// The identifiers of the items in the board's list, in the list's order.
    [[nodiscard]] std::list<PWUUID> GetListItemIds() const;
    /// From the front (0) or the back (1).
    void VisitItems(const std::function<void(PWItemType, const PWUUID&)>& visitor, int direction) const;
    [[nodiscard]] virtual bool IsEmpty() const = 0;
    [[nodiscard]] virtual int GetItemCount() const { return static_cast<int>(mItemOrder.size()); }
    /// Items of the generic and beat groups.
    [[nodiscard]] virtual int CountBeatItems() const;
    [[nodiscard]] bool ContainsItem(const PWUUID& id) const override;
    [[nodiscard]] std::shared_ptr<PWListItem> GetListItem(const PWUUID& id) const override;
    [[nodiscard]] std::shared_ptr<PWItem> GetItem(const PWUUID& id) const override;
    [[nodiscard]] virtual bool HasListItemData(const PWUUID& id) const = 0;
    /// The list item's board item on this board.
    [[nodiscard]] virtual std::shared_ptr<PWItem> GetListItemData(const PWUUID& id) const;
    [[nodiscard]] virtual bool CanAcceptListItem(const std::shared_ptr<PWListItem>& /*item*/) const { return true; }
    [[nodiscard]] PWDisplayItemFactory* GetItemFactory() const { return mItemFactory.get(); }
    /// Exchanges the factory with the caller's.
    void SetItemFactory(std::unique_ptr<PWDisplayItemFactory>& factory) { mItemFactory.swap(factory); }
    std::shared_ptr<PWItem> MakeBoardItem(PWListItem& listItem, char itemKind) override;
    void AttachBoardItem(PWItem& item) override;

    [[nodiscard]] std::optional<PWGenericRect<int>> GetItemBounds(const PWUUID& id) const override;
    void SetItemRect(const PWUUID& id, const PWGenericRect<int>& rect, bool flag) override;
    [[nodiscard]] std::vector<std::string> GetShownAttributes(const PWUUID& id) const override;
    void SetShownAttributes(const PWUUID& id, const std::vector<std::string>& names) override;
    [[nodiscard]] PWUUID GetItemLane(const PWUUID& id) const override;
    void SetItemLane(const PWUUID& id, const PWUUID& lane) override;

    // ---- Making, placing and removing items

    /// In the base board these two throw `std::domain_error` "NOT IMPLEMENTED".
    virtual PWUUID CreateListItemInRect(const PWGenericRect<int>& rect, PWItemType type, const PWUUID& id);
    virtual PWUUID CreateListItemWithId(const PWGenericPoint<int>& point, PWItemType type, const PWUUID& id);
    /// Nil in the base board.
    virtual PWUUID CreateListItem(const PWGenericPoint<int>& point, PWItemType type);
    /// Makes the list item's board item; null in the base board.
    std::shared_ptr<PWItem> CreateItemForListItem(const std::shared_ptr<PWListItem>& item,
                                                  const PWGenericRect<int>* rect) override;
    std::shared_ptr<PWItem> AddListItem(const std::shared_ptr<PWListItem>& item,
                                        const PWGenericRect<int>* rect = nullptr) override;
    /// Takes dragged items in at a point; false in the base board.
    virtual bool AddItemsAt(const PWGenericPoint<int>& /*point*/, const std::list<PWUUID>& /*items*/) { return false; }
    /// Makes an item at the snapped point, selects and focuses it. Nil when nothing was made.
    virtual PWUUID CreateListItemAt(const PWGenericPoint<int>& point, PWItemType type);
    void PlaceNewListItem(const std::shared_ptr<PWListItem>& /*item*/) override {}
    void UpdateListItem(const std::shared_ptr<PWListItem>& item, const PWGenericRect<int>* oldRect, bool flag) override;
    virtual void RemoveSelectedItems();
    virtual void RemoveItem(ItemOrder::const_iterator position);
    void RemoveItem(const PWUUID& id) override;
    /// As the board operation "SetItemRect", or as the drag under way when it is one for the same item.
    virtual void SetItemRect(PWItem& item, const PWGenericRect<int>& rect, bool flag);
    /// As the board operation "MoveItemRect": one undoable move, snapped while snapping is on.
    virtual void MoveItemRect(PWItem& item, int dx, int dy, int originX, int originY, bool flag);
    /// One undoable move of all the items.
    virtual void MoveItemRects(const std::list<PWUUID>& ids, int dx, int dy, int originX, int originY);
    void MoveItemRects(const std::deque<PWUUID>& ids, int dx, int dy, int originX, int originY);
    virtual void BringItemToFrontInOrder(const PWUUID& id);
    virtual void BringSelectionToFront();
    virtual void SendItemToBack(const PWUUID& id);
    void BringItemToFront(const PWUUID& id) override;
    /// Throws `std::runtime_error` "Needs implementation".
    virtual void InsertItemAt(int index, const PWUUID& id);
    void SetItemOrder(const std::list<PWUUID>& ids) override;
    virtual void SyncWithList() {}
    /// Before the writer acts on the board or it is read: what it shows of the script becomes what the script now
    /// says, where the board leaves following the script's edits to the typing pause. Nothing for the boards that
    /// follow at once.
    virtual void CatchUpWithScript() {}
    /// After a paste made the item's body, `format` names the clipboard format that it came from.
    virtual void FitItemToText(const std::shared_ptr<PWListItem>& /*item*/, std::string_view /*format*/ = {}) {}
    /// The range inside the item's field being edited: kept by the item, and shown by the views, with the field
    /// open and the item in sight, as find and replace shows what it found.
    virtual void SetItemEditSelection(const PWUUID& id, int start, int end);

    // ---- Selection and focus

    virtual void BeginLasso(const PWGenericPoint<int>& point);
    virtual void EndLasso();
    virtual void ToggleLassoItem(const PWUUID& id);
    virtual void UntoggleLassoItem(const PWUUID& id);
    [[nodiscard]] virtual bool IsInLassoSet(const PWUUID& id) const { return mLassoSet.contains(id); }
    virtual void UpdateLasso(const PWGenericPoint<int>& point);
    [[nodiscard]] virtual int GetSelectedItemCount();
    void SelectItem(std::shared_ptr<PWListItem> item) override;
    void SelectItem(const PWUUID& id) override;
    virtual void RequestKeyboardFocus();
    virtual void DeselectItem(std::shared_ptr<PWListItem> item);
    virtual void DeselectItem(const PWUUID& id);
    virtual void ToggleItemSelection(std::shared_ptr<PWListItem> item);
    /// Nothing in the base board.
    virtual void SelectAll() {}
    void DeselectAll() override;
    bool SelectOnly(std::shared_ptr<PWListItem> item) override;
    virtual void BeginEditingListItem(std::shared_ptr<PWListItem> item);
    [[nodiscard]] virtual bool IsEditingSelectedItem();
    [[nodiscard]] virtual PWGenericRect<int> GetSelectionBounds() const;
    virtual void ClearSelection();
    [[nodiscard]] virtual const std::deque<PWUUID>& GetCachedSelection() const { return mSelection; }
    const std::deque<PWUUID>& GetSelectedItems(bool refresh) override;
    [[nodiscard]] virtual const std::deque<PWUUID>& GetSelectedItems() { return GetSelectedItems(false); }
    void SetFocusedItem(const PWUUID& id);
    [[nodiscard]] const PWUUID& GetCurrentFocusedItem() const override { return mFocusedItemId; }
    void ClearFocus() { SetFocusedItem({}); }
    /// Only when a single item is selected.
    void ClearFocusedItemOnDrag();
    /// Makes the item under the point the only selected one.
    void SelectItemAt(const PWGenericPoint<int>& point);

    // ---- The pointer and the keys

    virtual void OnSecondaryMouseDown(const PWMouseEvent& event, int flags);
    virtual void OnSecondaryMouseUp(const PWMouseEvent& event, int flags);
    virtual void HandleSecondaryClick(const PWMouseEvent& event, bool released);
    virtual void OnMouseDown(const PWMouseEvent& event);
    virtual void OnMouseUp(const PWMouseEvent& event);
    /// With no list item when the double click hit nothing.
    virtual void OnItemDoubleClick(const PWMouseEvent& event, std::shared_ptr<PWListItem> item) = 0;
    virtual void HandleClick(const PWMouseEvent& event, bool released);
    virtual void DragTo(const PWGenericPoint<int>& point, const PWGenericRect<int>& visible);
    virtual void OnMouseDragged(const PWMouseEvent& event, const PWGenericRect<int>& visible);
    virtual void OnMouseMoved(const PWMouseEvent& /*event*/, int /*flags*/) {}
    virtual void OnKeyDown(const PWKeyEvent& event);
    virtual void OnKeyUp(const PWKeyEvent& event);
    virtual void MoveSelection(const PWGenericPoint<int>& from, const PWGenericPoint<int>& to);
    virtual void ResizeSelection(const PWGenericPoint<int>& point);
    virtual void Pan(const PWGenericPoint<int>& point);
    /// Whether the item, moved by `delta` and snapped, stays inside the bounds.
    [[nodiscard]] virtual bool MoveStaysInBounds(const PWUUID& id, const PWGenericPoint<int>& delta);
    /// Drops dragged items: the item under the press point snaps to the grid, the others keep their distance.
    virtual void SnapDragPoint(const std::list<PWUUID>& items, const PWGenericPoint<int>& from,
                               const PWGenericPoint<int>& to);
    /// One step of a view's autoscroll timer. Returns whether the button is still down.
    virtual bool AutoScroll(const PWGenericPoint<int>& point, const PWGenericRect<int>& visible,
                            const PWDisplayBoardDelegate* view);
    virtual void AutoScrollLasso(const PWGenericPoint<int>& point, const PWGenericRect<int>& visible,
                                 const PWDisplayBoardDelegate* view);
    virtual void AutoScrollMove(const PWGenericPoint<int>& point, const PWGenericRect<int>& visible,
                                const PWDisplayBoardDelegate* view);
    virtual void AutoScrollResize(const PWGenericPoint<int>& point, const PWGenericRect<int>& visible,
                                  const PWDisplayBoardDelegate* view);
    [[nodiscard]] virtual bool CanAutoScrollResize() const { return false; }
    [[nodiscard]] virtual double AdjustScrollStepLeft(const PWGenericRect<int>& /*visible*/, double step) const {
        return step;
    }
    [[nodiscard]] virtual double AdjustScrollStepRight(const PWGenericRect<int>& /*visible*/, double step) const {
        return step;
    }
    [[nodiscard]] virtual double AdjustScrollStepUp(const PWGenericRect<int>& /*visible*/, double step) const {
        return step;
    }
    [[nodiscard]] virtual double AdjustScrollStepDown(const PWGenericRect<int>& /*visible*/, double step) const {
        return step;
    }
    /// The list item of the first visible item under the point, as the views see it.
    [[nodiscard]] virtual std::shared_ptr<PWListItem> HitTest(const PWGenericPoint<int>& point);
    [[nodiscard]] bool IsItemAt(const PWGenericPoint<int>& point) { return HitTest(point) != nullptr; }
    [[nodiscard]] virtual bool IsUnselectedItemAt(const PWGenericPoint<int>& point);
    /// The list items of the visible items that hold the point, front first; only the frontmost with `first`.
    /// What the views' default hit test answers.
    [[nodiscard]] std::list<std::shared_ptr<PWListItem>> FindItemsAt(const PWGenericPoint<int>& point, bool first);
    /// The ids of the drawing order whose frames may meet the rectangle, in that order: every item that meets it is
    /// among them, with a few near it; every id when the board keeps no index of frames. Each comes once; without
    /// `inOrder` in no particular order.
    [[nodiscard]] std::vector<PWUUID> ItemsNear(const PWGenericRect<int>& rect, bool inOrder = true);
    /// Whether an item of the order other than `except` has the top left corner of its frame exactly at `corner`.
    [[nodiscard]] bool HasItemCornerAt(const PWGenericPoint<int>& corner, const PWUUID& except);
    /// A number that stays the same for as long as no item of the board leaves a corner, for an item that a search
    /// starting at `from` cannot have passed over: one not among the board's frames, one at `from`, or one whose corner
    /// another item shares. None for any other, or when the board keeps no index of frames.
    [[nodiscard]] std::optional<std::uint64_t> GetCornersLeftFor(const PWUUID& id, const PWGenericPoint<int>& from);
    /// Told by an item whose bounds changed, so that the index of frames reads them again.
    void NoteItemFrameChanged(const PWUUID& id);
    [[nodiscard]] virtual int GetResizeEdges() const { return mResizeEdges; }
    virtual void SetResizeEdges(int edges) { mResizeEdges = edges; }
    [[nodiscard]] int GetActiveResizeEdges() const { return mActiveResizeEdges; }
    virtual void SetMouseMode(BoardMouseMode mode) { mMouseMode = mode; }
    [[nodiscard]] virtual BoardMouseMode GetMouseMode() const { return mMouseMode; }
    [[nodiscard]] bool IsMouseDown() const { return mMouseDown; }
    [[nodiscard]] PWGenericPoint<int> GetMouseDownPoint() const { return mMouseDownPoint; }
    [[nodiscard]] PWGenericPoint<int> GetMousePoint() const { return mMousePoint; }
    [[nodiscard]] PWGenericPoint<int> GetPreviousMousePoint() const { return mPreviousMousePoint; }
    /// Keeps the point it replaces as the previous one.
    void SetMousePoint(const PWGenericPoint<int>& point);
    [[nodiscard]] PWGenericRect<int> GetLassoRect() const { return mLassoRect; }
    [[nodiscard]] bool IsLassoActivated() const { return mLassoActive; }
    [[nodiscard]] PWKey GetHeldKey() const { return mHeldKey; }
    /// The height below which a resize is refused.
    [[nodiscard]] int GetMinimumItemHeight();

    // ---- Drawing over and under the items

    virtual void DrawForeground(PWGraphics& /*graphics*/, const PWGenericRect<int>& /*rect*/) {}
    virtual void DrawBackground(PWGraphics& /*graphics*/, const PWGenericRect<int>& /*rect*/) {}
    virtual void DrawItemOverlay(PWGraphics& /*graphics*/, PWItem& /*item*/, const PWGenericRect<int>& /*rect*/) {}

    // ---- Colours and connectors; the Beat Board gives these a meaning

    [[nodiscard]] virtual bool IsStoryMapBoard() const { return false; }
    virtual void SetConnectorColor(const PWColor& /*color*/, const std::set<PWUUID>& /*ids*/) {}
    /// None in the base board.
    [[nodiscard]] virtual std::optional<PWColor> GetConnectorColor() { return std::nullopt; }
    virtual void ChangeItemColor(const PWColor& /*color*/) {}
    void SetListItemColor(const PWUUID& /*id*/, const PWColor& /*color*/, int /*flag*/) override {}
    /// The connector between two items, made when missing; null on a board without connectors.
    virtual std::shared_ptr<PWItem> ConnectItems(const PWUUID& /*a*/, const PWUUID& /*b*/) { return nullptr; }
    /// Calls `visitor` for each connector named in `ids` or with one end (both, with `bothEnds`) there;
    /// a return of 1 stops.
    virtual void VisitConnectors(std::set<PWUUID> /*ids*/, const ConnectorVisitor& /*visitor*/, bool /*bothEnds*/) {}
    /// True when a connector was removed.
    virtual bool RemoveConnectorsBetween(const PWUUID& /*a*/, const PWUUID& /*b*/) { return false; }
    /// The invalid colour when there is no connector, or they differ.
    [[nodiscard]] virtual PWColor GetCommonConnectorColor(const std::set<PWUUID>& ids);

    // ---- Copying, pasting and dragging

    [[nodiscard]] virtual bool CanCut() const { return true; }
    [[nodiscard]] virtual bool CanCopy() const { return true; }
    /// Whether the items' rectangles are the user's to place, rather than worked out from their attributes.
    [[nodiscard]] virtual bool HasFreeItemLayout() const { return true; }
    [[nodiscard]] virtual bool CanDragItemsOut() const { return true; }
    [[nodiscard]] virtual bool DragItemsOver(const PWGenericPoint<int>& /*point*/) { return false; }
    virtual void DragItemsHover(const PWGenericPoint<int>& /*point*/, const std::list<PWUUID>& /*ids*/) {}
    /// The items that `DragItemsHover` told of are no longer over this board: the drag left it, or ended elsewhere
    /// or without a drop.
    virtual void EndDragHover() {}
    virtual void Cut();
    virtual void Copy();
    /// Pastes the clipboard with `point` as the place for new items.
    virtual void PasteAt(const PWGenericPoint<int>& point);
    /// Dropped or pasted data, by the text of its data ids. `fromThisBoard` when the drag started here.
    virtual bool ReceiveData(const std::map<std::string, PWMemObject>& data, const PWGenericPoint<int>& point,
                             const PWBoardDragContext& drag, bool fromThisBoard);
    /// Lets a board add to what it copies.
    virtual void AddToCopyStream(PWListItemsStream& /*stream*/) {}
    [[nodiscard]] virtual bool ExportToPDF(const std::string& /*path*/) { return false; }

    // ---- Menus and commands

    [[nodiscard]] virtual PWContextMenuItems GetContextMenuItems(const PWGenericPoint<int>& /*point*/,
                                                                 const std::shared_ptr<PWListItem>& /*item*/) {
        return {};
    }
    virtual void ShowContextMenu(const PWGenericPoint<int>& /*point*/, std::shared_ptr<PWListItem> /*item*/) {}
    virtual void ShowBoardContextMenu(const PWGenericPoint<int>& /*point*/) {}
    virtual void ShowSelectionMenu(const PWGenericPoint<int>& /*point*/) {}
    virtual void ShowPointMenu(const PWGenericPoint<int>& /*point*/) {}
    /// True when the board ran the entry.
    virtual bool HandleContextMenuCommand(const PWContextMenuItem& entry);
    /// Runs a command of a menu at the board point; false for one that the board does not know.
    virtual bool RunContextMenuCommand(int /*commandId*/, const PWGenericPoint<int>& /*point*/) { return false; }
    virtual void ReservedHook() {}
    /// The colour entries for the item, marked with its colour.
    virtual void AddColorMenuItems(PWContextMenuItems& menu, const std::shared_ptr<PWListItem>& item);
    /// Updates the command's state; false for a command that the board does not know.
    virtual bool CreateCommand(PWCommandUIObject& ui);
    /// False for a command that the board does not know. What a command throws goes to the views.
    virtual bool DoCommand(int id);
    [[nodiscard]] virtual bool GetHoldFlag() const { return true; }

    // ---- Who answers its operations

    [[nodiscard]] PWBoardTokenDelegate* GetCommandDelegate() const override;
    [[nodiscard]] PWDisplayBoardCmdDelegate* GetBoardCommandDelegate() const { return mCommandDelegate; }
    /// Null puts the board's own back.
    void SetCommandDelegate(PWDisplayBoardCmdDelegate* delegate);
    bool RegisterToken(PWBoardTokenDelegate::Token& token);
    void UnregisterToken(PWBoardTokenDelegate::Token& token);
    /// The drag operation under way, sent as one when the button goes up.
    void SetDragUndoSource(std::unique_ptr<PWBaseToken> token);
    [[nodiscard]] PWBaseToken* GetDragUndoSource() const { return mDragUndoSource.get(); }
    /// Gives a card that a resize under way has changed back its size, which the resize's operation then carries to
    /// the other writers as it ends, so that every copy keeps the old size.
    void PutBackResizedItem();

    // ---- Messages for the other boards

    void PostItemAdded(const std::shared_ptr<PWListItem>& item);
    void PostItemDisplayChanged(const std::shared_ptr<PWListItem>& item);
    void PostItemRemoved(const std::shared_ptr<PWListItem>& item);
    void PostBoardMessage(const PWMessage& message);

    /// Something that a board variant owns; the board model never uses it.
    class Attachment {
    public:
        virtual ~Attachment() = default;
    };
    [[nodiscard]] Attachment* GetAttachment() const { return mAttachment.get(); }
    void SwapAttachment(std::unique_ptr<Attachment>& attachment) { mAttachment.swap(attachment); }

protected:
    void SetPopulated(bool populated) { mPopulated = populated; }
    /// The edges that the resize under way moves.
    void SetActiveResizeEdges(int edges) { mActiveResizeEdges = edges; }
    /// Sets snapping as a stored preference says, without running or recording a board operation.
    void SetSnapToGridFlag(bool on) { mSnapToGrid = on; }
    /// Inserts at the front of the entry's group.
    ItemOrder::iterator InsertAtFront(const ItemKey& key);
    ItemOrder::iterator InsertAtBack(const ItemKey& key);
    /// Takes the entry out of the order; false when it is not there.
    bool EraseFromOrder(const PWUUID& id);
    /// Puts the item, as that type, at the front or the back of its group in the order, and tells the views.
    void MoveInOrder(const PWUUID& id, PWItemType type, bool toFront);
    /// The item's entry in the order; the order's end when it has none.
    [[nodiscard]] ItemOrder::const_iterator FindInOrder(const PWUUID& id) const;
    /// Told of each entry just after it joins the order, at the front of its group or at the back. Every entry
    /// joins through one of those two ends, so the entries of a group stand in the order in which they were told,
    /// those told at the front in reverse.
    virtual void DidEnterOrder(const ItemKey& /*key*/, bool /*atFront*/) {}
    [[nodiscard]] PWItemType GetDisplayTypeOf(const PWUUID& id) const;

private:
    /// The selection cache is the refreshed selection while the selection list and the board's own list are at
    /// the revisions it was taken at; the board's own changes keep it so.
    struct SelectionStamp {
        const PWSubscriberList* selection = nullptr;
        const PWSubscriberList* list = nullptr;
        std::uint64_t selectionRevision = 0;
        std::uint64_t listRevision = 0;
        bool valid = false;
    };

    void ApplyItemRect(PWItem& item, PWListItem& listItem, const PWGenericRect<int>& rect, bool flag);
    void HandleSelectionChanged(const PWNotification& notification);
    void PostSelectionChanged(std::deque<PWUUID> previous);
    [[nodiscard]] SelectionStamp TakeSelectionStamp() const;
    /// The same, for the script's selection list as already found (null when it has none).
    [[nodiscard]] SelectionStamp TakeSelectionStamp(const PWSubscriberList* selection) const;
    [[nodiscard]] bool IsSelectionCacheCurrent() const;
    [[nodiscard]] bool IsSelectionCacheCurrent(const PWSubscriberList* selection) const;
    /// After the board itself has changed the selection list by one item.
    void NoteSelected(const PWUUID& id, bool wasCurrent, bool wasListed, const PWSubscriberList* selection);
    void NoteDeselected(const PWUUID& id, bool wasCurrent, const PWSubscriberList* selection);
    /// A lasso step's flip of an item it has already found: `joins` adds it to the lasso set, otherwise it leaves.
    void FlipLassoItem(std::shared_ptr<PWListItem> listItem, const PWItem& item, bool joins);
    [[nodiscard]] PWGenericPoint<int> ComputeAutoScroll(const PWGenericPoint<int>& point,
                                                        const PWGenericRect<int>& visible) const;

    // The index of frames: only a board that a shared pointer holds hears of its items' changes, so the others
    // are scanned.
    [[nodiscard]] bool UsesItemIndex();
    void InvalidateItemIndex();
    void NoteOrderInserted(const PWUUID& id);
    void NoteOrderErased(const PWUUID& id);
    void RefreshItemIndex();
    /// The ids among `ids` that are in the order, sorted into it, front first.
    [[nodiscard]] std::vector<PWUUID> SortIntoOrder(std::vector<PWUUID> ids);

    std::map<PWItemType, int> mItemTypeRanks;
    ItemOrder mItemOrder;
    /// Where each list item stands in the order, so that none has to be searched for.
    std::unordered_map<PWUUID, ItemOrder::iterator> mOrderIndex;
    /// Where the items of the order lay when last read; `mStaleFrames` are to be read again, and
    /// `mUnresolvedFrames` had no board item then and are looked at each time.
    PWBoardItemIndex mItemIndex;
    std::unordered_set<PWUUID> mStaleFrames;
    std::unordered_set<PWUUID> mUnresolvedFrames;
    bool mItemIndexStale = true;
    /// Each id's place in the order, made again after the order changes.
    std::unordered_map<PWUUID, int> mOrderRanks;
    bool mOrderRanksStale = true;
    std::uint64_t mOrderRevision = 0;
    PWUUID mFocusedItemId;
    BoardMouseMode mMouseMode = BoardMouseMode::None;
    int mResizeEdges = 0;
    int mActiveResizeEdges = 0;
    PWGenericRect<int> mVisibleRect;
    PWUUID mListId;
    PWScript* mScript = nullptr;
    bool mMouseDown = false;
    PWGenericPoint<int> mMouseDownPoint;
    PWGenericPoint<int> mMousePoint;
    PWGenericPoint<int> mPreviousMousePoint;
    PWKey mHeldKey{std::string_view()};
    bool mLassoActive = false;
    PWGenericRect<int> mLassoRect;
    PWGenericPoint<int> mLassoAnchor;
    std::unordered_set<PWUUID> mLassoSet;
    bool mHasCachedScrollPosition = false;
    bool mSnapToGrid = true;
    bool mPopulated = false;
    std::shared_ptr<PWSubscriberList> mList;
    std::list<std::weak_ptr<PWDisplayBoardDelegate>> mDelegates;
    std::unique_ptr<PWBaseToken> mDragUndoSource;
    std::unique_ptr<PWDisplayBoardCmdDelegate> mOwnCommandDelegate;
    PWDisplayBoardCmdDelegate* mCommandDelegate = nullptr;
    std::unique_ptr<Attachment> mAttachment;
    PWGenericRect<int> mBounds;
    bool mEnabled = true;
    int mGridSize = kDefaultGridSize;
    PWGenericPoint<int> mCachedScrollPosition;
    double mZoom = kDefaultZoom;
    bool mScrollsVertically = false;
    bool mScrollsHorizontally = false;
    std::unique_ptr<PWDisplayItemFactory> mItemFactory;
    std::deque<PWUUID> mSelection;
    SelectionStamp mSelectionStamp;
    std::unique_ptr<PWUndoRecorder> mUndoGroup;
    std::unique_ptr<PWAutoSpellCheckerProvider> mSpellCheckerProvider;
};
