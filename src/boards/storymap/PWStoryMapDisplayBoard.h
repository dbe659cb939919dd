#pragma once

#include "boards/board/PWDisplayBoard.h"
#include "boards/storymap/PWStoryMapLaneIndex.h"
#include "core/geometry/PWGenericRange.h"
#include "core/streams/PWStreamObject.h"
#include "core/color/PWColor.h"
#include "script/PWScriptEditListener.h"
#include "script/PWScriptUtils.h"
#include "script/boards/PWBoardLane.h"

#include "script/lists/ListTypes.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <ranges>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

class PWBeatStatusChangedMessage;
class PWList;
template <typename T>
class PWAttributeValue;
class PWSPText;
class PWMouseEvent;

/// The ids of the Story Map's own menu commands.
namespace storymap_commands {
inline constexpr int kShowItem = 34096;
inline constexpr int kRemoveOutlineGoal = 34045;
inline constexpr int kChangeTargetScriptLength = 34051;
} // namespace storymap_commands
class PWElement;
class PWStoryMapPanel;

/// The Story Map: the script laid out along a timeline of pages, each split into eighths, with lanes stacked above
/// it. Each outline lane shows the paragraphs of one outline element, and the beats dragged into it become page
/// goals; below them lie the number line and the script lane, which shows where the scenes really fall.
///
/// Zooming widens or narrows the timeline instead of scaling the board. Lanes share the board's height evenly and
/// are laid out again whenever the lanes or the bounds change.
class PWStoryMapDisplayBoard : public PWDisplayBoard, private PWScriptEditListener {
public:
    static constexpr int kEighthsPerPage = 8;
    static constexpr int kMinimumBoardHeight = 90;
    /// The minimum lane height is that of three lanes sharing the minimum board height.
    static constexpr int kMinimumLanes = 3;
    /// Between the last outline lane and the number line.
    static constexpr int kLaneGap = 4;
    static constexpr double kDefaultGoalLength = 0.5;
    static constexpr double kShortestGoalLength = 0.125;
    /// The widest that an eighth may be drawn.
    static constexpr double kMaximumEighthWidth = 30.0;
    static constexpr char kScriptLaneLabel[] = "Script";
    static constexpr char kScriptLaneDescription[] = "Actual script content";

    using LaneItemIndex = PWStoryMapLaneIndex;

    /// A lane as the map keeps it: what every board knows of a lane, and the beats placed in it by the pages they
    /// cover. Neither the band nor the index is stored.
    class LaneInfo : public PWBoardLane, public PWStreamObject {
    public:
        /// The nil lane: no style, no level, no text.
        LaneInfo();
        LaneInfo(const PWUUID& id, int styleId, int level, std::string label, std::string description,
                 bool isScriptLane);
        /// A new lane whose label is also its description.
        LaneInfo(const std::string& label, int styleId, int level);
        explicit LaneInfo(const PWBoardLane& lane) : PWBoardLane(lane) {}

        void Read(PWIStream& stream) override;
        void Write(PWOStream& stream) const override;

        [[nodiscard]] bool operator==(const LaneInfo& other) const { return PWBoardLane::operator==(other); }

        LaneItemIndex itemIndex;
    };

    /// One eighth of a page of the timeline.
    struct EighthSlot {
        int pageIndex = 0;
        /// On the first slot of a page only.
        std::string label;
        /// -1 for a slot that carries no page number.
        int pageNumber = -1;
        int ordinal = 0;
        /// The left edge; -1 until the timeline is laid out.
        double x = -1.0;
        bool hidden = false;
        /// The slot belongs to a page that locked pagination inserted after a text page.
        bool insertedPage = false;
    };

    /// The colours of the lane column, from the board's theme.
    struct ThemeColors {
        PWColor background;
        PWColor line;
        PWColor text;
    };

    /// Serves the Story Map's item types.
    class ItemFactory : public PWDisplayItemFactory {
    public:
        /// The item has empty bounds; null for a type that the map does not show.
        [[nodiscard]] std::shared_ptr<PWItem> CreateItem(PWItemType type) override;
        [[nodiscard]] PWItemType GetDisplayType(PWListItemType type) const override;
    };

    /// Where beats are drawn: at their page goals, or where their text really is.
    enum class PlacementMode { Goal, Page };
    /// What the script lane shows of the scenes: one item each, none, or also one for the text before the first.
    enum class ScriptLaneMode { Scenes, NoScenes, ScenesAndOpening };
    /// Whether a beat placed onto others of its lane pushes them on, or lies over them.
    enum class InsertionMode { PushAside, Overlap };

    /// What making an item of a type gave.
    struct CreatedItem {
        PWListResult status = kListResultCreateFailed;
        std::shared_ptr<PWItem> item;
        std::shared_ptr<PWListItem> listItem;
    };

    /// What bringing the board's beats and structure points in line with the script changed.
    struct SyncResult {
        bool changed = false;
        std::list<PWUUID> added;
        std::list<PWUUID> removed;
        std::list<PWUUID> updated;
    };

    PWStoryMapDisplayBoard();
    ~PWStoryMapDisplayBoard() override;

    void SetPlacementMode(PlacementMode mode) { mPlacementMode = mode; }
    void SetInsertionMode(InsertionMode mode) { mInsertionMode = mode; }
    void SetScriptLaneMode(ScriptLaneMode mode) { mScriptLaneMode = mode; }

    /// The height of a horizontal scroll bar in device pixels, which the platform reads once at start-up.
    static void SetScrollBarExtent(int pixels);
    /// The scroll bar's height in board units.
    [[nodiscard]] static int GetScrollBarHeight();

    // ---- Its script

    [[nodiscard]] PWSubscriberType GetListType() const override { return kSubscriberTypeStoryMap; }
    /// Gives the script its default lanes when it has none, and tells the views.
    void ScriptDidLoad() override;
    void Notify(const PWNotification& notification) override;
    /// Has the script read again where the beats linked to its paragraphs fall, at the next rebuild of the timeline.
    void QueueLinkedListItems(PWScript& script);
    /// Beats added elsewhere come on, those removed elsewhere go, and a changed goal is followed.
    void HandleBeatStatus(const PWBeatStatusChangedMessage& message);
    /// Puts the marker of the script's caret or selection where it falls on the timeline.
    void UpdateScriptLocationMarker();
    /// Takes off the named items that no longer show; answers those taken off.
    virtual std::list<PWUUID> RemoveListItemsFromMessage(const PWBeatStatusChangedMessage& message);
    /// Whether the script's Beat Board has been given a size.
    [[nodiscard]] virtual bool IsBeatBoardSized() const;
    /// How many items of the list item's kind share its position, up to the item itself when asked to stop there;
    /// 0 for an item placed below position 1.
    [[nodiscard]] virtual int CountItemsAtPosition(const std::shared_ptr<PWListItem>& item, bool stopAtItem) const;
    /// Drops beats and structure points that no longer show, then rebuilds the timeline.
    void SyncWithList() override;
    /// The map follows an edit of the script at the typing pause, when the scene list is built again; a click, a
    /// key or a read that comes first has it built now, so that none acts on the places of scenes before the edit.
    void CatchUpWithScript() override;
    /// Whether the board has a script that has finished loading.
    [[nodiscard]] bool IsScriptReady() const;

    // ---- Lanes

    [[nodiscard]] const std::vector<LaneInfo>& GetLaneInfos() const { return mLanes; }
    [[nodiscard]] std::vector<PWBoardLane> GetLanes() const override;
    void SetLanes(std::vector<PWBoardLane> lanes) override;
    /// Takes the given list's leading outline lanes in place of the board's; a list without outline lanes puts the
    /// default lanes back.
    void SetLanes(const std::vector<LaneInfo>& lanes);
    /// Puts a fresh script lane at the end, in place of any script lanes there.
    void AddScriptLane();
    /// Gives a script whose lanes are all script lanes the lanes of "Outline 1" and "Outline 2", adding those
    /// elements to the script when it lacks them.
    void EnsureDefaultLanes();
    /// Nothing for a definition without a paragraph style.
    void AddOutlineLane(const PWElement& element);
    /// Shares the board's height among the lanes, with the number line between the outline lanes and the script's.
    void LayoutLanes();
    /// The beats that lay in the lane lose their page goals.
    void RemoveLane(const LaneInfo& lane);
    /// The beats that lay in the old lane move to the new one.
    void ReplaceLane(const LaneInfo& oldLane, const LaneInfo& newLane);
    /// By id unless it is nil, else by style id when one is given; null when none matches.
    [[nodiscard]] LaneInfo* FindLane(const PWUUID& id, const int* styleId = nullptr);
    [[nodiscard]] LaneInfo* FindLaneAt(const PWGenericPoint<int>& point);
    /// The lane whose band holds the middle of the item; null for an item outside every lane, such as a structure
    /// point across the top.
    [[nodiscard]] const LaneInfo* FindLaneOf(const PWItem& item) const;
    /// What the lane column shows a lane as: an outline lane by the name of its element, any other by its label.
    [[nodiscard]] std::string GetLaneName(const LaneInfo& lane) const;
    /// The element whose paragraphs a lane of that outline level shows; null when there is none.
    [[nodiscard]] const PWElement* GetLaneElement(int level) const;
    [[nodiscard]] virtual PWGenericRect<int> GetNumberLineRect() const { return mNumberLineRect; }
    /// All zero outside the lanes.
    [[nodiscard]] virtual PWGenericRect<int> GetLaneRect(int index) const;

    // ---- Bounds

    [[nodiscard]] float GetMinimumLaneHeight() const;
    [[nodiscard]] int GetMinimumBoardHeight() const;
    /// The base bounds, the height in board units.
    [[nodiscard]] PWGenericRect<int> GetBounds() const override;
    void GetBounds(PWGenericRect<int>& out) const override { out = GetBounds(); }
    /// The width always follows the timeline; a height too low for the lanes is raised to the minimum, unless it
    /// is no taller than a scroll bar.
    PWGenericRect<int> SetBounds(const PWGenericRect<int>& bounds) override;
    /// The height in device pixels.
    PWGenericRect<int> SetBounds(int x, int y, int width, int height) override;
    PWGenericPoint<int> GrowBoundsToInclude(const PWGenericRect<int>& /*rect*/) override { return {}; }
    /// Never grows either: the map's bounds follow its timeline and its strip, and its items stand where their
    /// pages put them, so moving them to make room on the left or top would part them from their pages.
    PWGenericPoint<int> GrowBoundsToContain(const PWGenericRect<int>& /*rect*/) override { return {}; }
    [[nodiscard]] int GetTimelineWidth() const { return mTimelineWidth; }
    [[nodiscard]] int GetHeaderHeight() const { return mHeaderHeight; }
    [[nodiscard]] int GetLeftMargin() const { return mLeftMargin; }
    [[nodiscard]] int GetRightMargin() const { return mRightMargin; }
    void SetRightMargin16() { mRightMargin = 16; }
    void SetZoomMargin16() { mZoomMarginA = 16; }

    // ---- The timeline of page eighths, and zoom, which widens it rather than scaling the board

    /// Builds the eighth slots from the script's pages, its target length and the beats' goals, then lays the script
    /// lane out along them. False when a rebuild is already under way.
    bool RefreshBounds() override { return RebuildTimeline(); }
    bool RebuildTimeline();
    /// Takes the timeline's width from the zoom and the script lane's content, and sizes the board to it.
    void LayoutScriptLane();
    /// One scene item for each scene of the script, reusing those the board has; answers them in order, or none
    /// when they stand as they were last laid out.
    virtual std::list<std::shared_ptr<PWItem>> CollectScriptLaneScenes();
    /// One outline item for each paragraph of an outline element below the top level; the same.
    virtual std::list<std::shared_ptr<PWItem>> CollectScriptLaneOutlines();
    /// Whether the script lane is laid out only once, for a board that draws a fixed script.
    void SetLayoutOnlyOnce(bool once) { mLayoutOnlyOnce = once; }
    /// Whether what the last rebuild laid the map out for has changed since: the bounds, the lanes with their bands,
    /// the zoom or the theme's colours. True before the first rebuild. The pages, the target length, the scenes and
    /// the beats are not compared: their own changes rebuild the timeline.
    [[nodiscard]] bool HasLayoutChangedSinceRebuild() const;
    [[nodiscard]] const std::vector<EighthSlot>& GetEighthSlots() const { return mEighthSlots; }
    [[nodiscard]] const std::vector<EighthSlot>& GetVisibleSlots() const { return mVisibleSlots; }
    [[nodiscard]] virtual int GetEighthCount() const { return static_cast<int>(mEighthSlots.size()); }
    /// The page after the last beat's goal ends; 0 without beats.
    [[nodiscard]] double GetLastBeatEnd() const;
    /// 5 while the timeline has no slots.
    [[nodiscard]] float GetEighthWidth() const;
    /// -1 before the timeline; its right end after it.
    [[nodiscard]] int EighthToX(double eighth) const;
    /// The visible eighth at or left of x, never one of a page that locking inserted; 0 left of the timeline.
    [[nodiscard]] int XToEighth(int x) const;
    /// A position in pages of the script's text as a position along the timeline, which in a locked script also
    /// holds the pages that the locking inserted before it.
    [[nodiscard]] double ToTimelinePages(double textPages) const;
    /// The left edges of the eighths of pages that locking inserted, which the script lane shades.
    [[nodiscard]] const std::vector<double>& GetInsertedPagePositions() const { return mInsertedPagePositions; }
    [[nodiscard]] int ClampToTimeline(int x) const;
    [[nodiscard]] double GetZoomFactor() const override { return 1.0; }
    /// Never narrower than the view, and an eighth never wider than 30 units.
    void SetZoom(double zoom) override;
    /// The zoom at which an eighth is that wide.
    [[nodiscard]] double ScaleZoom(double eighthWidth) const override;
    /// The width of an eighth at that zoom.
    [[nodiscard]] double IdentityZoom(double zoom) const override;
    /// The zooms the board keeps: from the one at which the timeline just fills the views' visible width (none
    /// lower) to the one at which an eighth is 30 units wide, or the least zoom when the timeline cannot reach the
    /// view's width even then. `SetZoom` keeps to it and the zoom slider shows it.
    struct ZoomRange {
        double minimum = 0;
        double maximum = 0;
    };
    [[nodiscard]] ZoomRange GetZoomRange() const;
    [[nodiscard]] double GetMinimumZoom() const override { return GetZoomRange().minimum; }
    [[nodiscard]] double GetMaximumZoom() const override { return GetZoomRange().maximum; }

    // ---- Scrolling: only across

    [[nodiscard]] bool CanAutoScrollResize() const override { return true; }
    void DidScrollHorizontally() override;
    [[nodiscard]] double AdjustScrollStepLeft(const PWGenericRect<int>& visible, double step) const override;
    [[nodiscard]] double AdjustScrollStepRight(const PWGenericRect<int>& visible, double step) const override;
    [[nodiscard]] double AdjustScrollStepUp(const PWGenericRect<int>& /*visible*/, double /*step*/) const override {
        return 0;
    }
    [[nodiscard]] double AdjustScrollStepDown(const PWGenericRect<int>& /*visible*/, double /*step*/) const override {
        return 0;
    }
    void SetScrollable(int axis, bool scrollable) override;
    [[nodiscard]] bool IsScrollable(int axis) const override;
    /// Keeps only the right edge, else the left one.
    void SetResizeEdges(int edges) override;
    [[nodiscard]] bool IsDisplayScaled() const override;

    // ---- Items

    [[nodiscard]] bool IsStoryMapBoard() const override { return true; }
    [[nodiscard]] bool IsEmpty() const override { return CountBeatItems() == 0; }
    /// Items of the generic and beat groups that lie on the timeline.
    [[nodiscard]] int CountBeatItems() const override;
    [[nodiscard]] bool HasListItemData(const PWUUID& id) const override;
    /// Beats and structure points show while they are linked to script text or placed on the timeline.
    [[nodiscard]] virtual bool ShowsListItem(const std::shared_ptr<PWListItem>& item) const;
    /// Files the list item in the board's list and places it; its board item, or null.
    std::shared_ptr<PWItem> CreateItemForListItem(const std::shared_ptr<PWListItem>& item,
                                                  const PWGenericRect<int>* rect) override;
    /// Takes the list item onto the board at the place its attributes give; answers its id.
    virtual PWUUID AddListItemToBoard(const std::shared_ptr<PWListItem>& item);
    /// Adds the beats and structure points of a message that have page goals; answers those added.
    virtual std::list<PWUUID> AddListItemsFromMessage(const PWBeatStatusChangedMessage& message);
    /// Takes on the script's beats and structure points that show, and lets go of those that no longer do.
    virtual SyncResult SyncListItems();
    /// Gives the item the rectangle that its attributes call for; in goal mode, with insertion, a beat pushes the
    /// beats of its lane that it overlaps to start right after it.
    virtual void PlaceItem(const std::shared_ptr<PWListItem>& item, bool allowInsertion);
    /// Places the item without pushing others; one that no longer shows leaves the drawing order, and one that
    /// shows again comes back to it.
    void PlaceNewListItem(const std::shared_ptr<PWListItem>& item) override;
    /// Places the item and puts it at the front of its group.
    virtual void ReinsertItem(const PWUUID& id, bool allowInsertion);
    void BringItemToFront(const PWUUID& id) override;
    void BringItemToFrontInOrder(const PWUUID& id) override;
    void SendItemToBack(const PWUUID& id) override;
    /// Nothing for an empty list.
    void SetItemOrder(const std::list<PWUUID>& ids) override;
    /// As the board operation "RemoveItem": the item loses its page goal and leaves the map.
    void RemoveItem(const PWUUID& id) override;
    using PWDisplayBoard::RemoveItem;
    /// Takes the item out of the index of its lane, or of `lane` when given.
    void RemoveFromLaneIndex(const PWUUID& id, LaneInfo* lane = nullptr);
    /// As the board operation "SetListItemPageGoal", in eighths; a negative start clears the goal. Answers the
    /// start, -1 when there is none.
    double SetListItemGoal(const PWUUID& id, double start, double length, int styleId);
    /// Makes a list item and its board item for an item type; a scene for the generic type.
    virtual CreatedItem CreateListItemOfType(PWItemType type, int tag);
    /// A new item at the point, dropped as if dragged there.
    PWUUID CreateListItem(const PWGenericPoint<int>& point, PWItemType type) override;
    /// Beats and structure points dropped at the point: each takes the lane's style and a goal where it fell, and
    /// in a lane of outline level 2 becomes a paragraph of the script as well.
    bool AddItemsAt(const PWGenericPoint<int>& point, const std::list<PWUUID>& items) override;
    /// The script offset where a beat dropped at the point goes: before or after the scene under it, at the
    /// start of the text when the first scene lies right of it; -1 for the end of the text.
    [[nodiscard]] virtual int ScriptOffsetForDrop(const PWGenericPoint<int>& point);
    /// Writes the beat into the script at the offset (-1 for the end), in a paragraph of its own: its title linked
    /// to it, then its body, both in the element of its "StyleID".
    void InsertListItemText(PWListItem& item, int offset);
    /// Items are never made by rectangle here: a request for one, a peer's included, throws std::domain_error.
    PWUUID CreateListItemInRect(const PWGenericRect<int>& rect, PWItemType type, const PWUUID& id) override;
    [[nodiscard]] bool CanCut() const override { return false; }
    [[nodiscard]] bool HasFreeItemLayout() const override { return false; }
    /// Items move only by the map's own drag.
    void MoveSelection(const PWGenericPoint<int>& /*from*/, const PWGenericPoint<int>& /*to*/) override {}
    /// An item's place follows from its goal and lane, so no rectangle is moved: neither a peer's nor the board's own.
    void MoveItemRect(PWItem& /*item*/, int /*dx*/, int /*dy*/, int /*originX*/, int /*originY*/,
                      bool /*flag*/) override {}

    // ---- Dragging on the map: beats move along the timeline and between lanes, scenes move in the script

    /// A move or a resize begins a drag of its own; any other mode ends it.
    void SetMouseMode(BoardMouseMode mode) override;
    void DragTo(const PWGenericPoint<int>& point, const PWGenericRect<int>& visible) override;
    /// Widens or narrows the first selected beat to the eighth under the point, never below one eighth.
    void ResizeSelection(const PWGenericPoint<int>& point) override;
    /// To the eighth under the point, and to the top of the lane under it while moving or resizing.
    [[nodiscard]] PWGenericPoint<int> SnapPoint(const PWGenericPoint<int>& point) const override;
    /// While resizing with insertion on, a beat keeps an eighth and its left edge stops at the beat to its left.
    /// `page` counts from 1.
    double ClampResize(const LaneInfo& lane, double page);
    void SnapDragPoint(const std::list<PWUUID>& items, const PWGenericPoint<int>& from,
                       const PWGenericPoint<int>& to) override;
    void OnMouseUp(const PWMouseEvent& event) override;
    /// Drops what is being moved where the pointer is: beats take the page and lane, scenes move their text.
    /// Answers the beats that changed.
    std::list<PWUUID> FinishMove();
    /// The beats of deeper lanes that lie within the beat's pages, which move with it.
    [[nodiscard]] std::vector<std::shared_ptr<PWListItem>> CollectFollowers(const PWListItem& beat);
    /// Moves the beat and its followers by `delta` pages, pushing the beats of its lane that they would land on.
    std::list<PWUUID> RearrangeLane(const std::shared_ptr<PWListItem>& beat, double delta);
    std::list<PWUUID> MoveWithFollowers(const std::shared_ptr<PWListItem>& beat, double delta);
    [[nodiscard]] bool IsDragging() const { return mDragging; }
    /// The map's beats are placed on its timeline only: dragged beyond its view they go to no other board or text.
    [[nodiscard]] bool CanDragItemsOut() const override { return false; }
    /// Beats of another board dragged over the map: the beats of the lane under the point that a drop there would
    /// push are marked, for `DrawItemOverlay` to tint.
    void DragItemsHover(const PWGenericPoint<int>& point, const std::list<PWUUID>& ids) override;
    /// Tints a beat that the drop under way would push.
    void DrawItemOverlay(PWGraphics& graphics, PWItem& item, const PWGenericRect<int>& rect) override;
    /// The dragged beats have left or been dropped: nothing is marked any more.
    void EndDragHover() override;
    /// A beat moved on the map: the beats that a release at the point would push, and those that would come with it,
    /// are marked, for `DrawItemOverlay` to tint.
    void MarkBeatsAMoveWouldPush(const PWGenericPoint<int>& point);
    /// A scene takes the script there, a beat or structure point is shown on the other boards, and the number
    /// line asks for the target length.
    void OnItemDoubleClick(const PWMouseEvent& event, std::shared_ptr<PWListItem> item) override;

    /// Where a new item of the type starts at that eighth: a structure point centred on it across the top, a beat
    /// one eighth wide; empty for other types.
    [[nodiscard]] virtual PWGenericRect<int> GetNewItemRect(PWItemType type, double eighth) const;

    // ---- Colours

    /// The selected items take the colour as one step: a scene in the script, a beat on its card.
    void ChangeItemColor(const PWColor& color) override;
    /// `record` nonzero makes the change an undo step of its own.
    void SetListItemColor(const PWUUID& id, const PWColor& color, int record) override;
    /// The paragraph that an outline item of the script lane stands for takes the colour.
    void SetOutlineParagraphColor(const PWListItem& item, const PWColor& color, bool record);

    // ---- The context menu

    /// The entries for a secondary click at the board point, by what lies under it.
    [[nodiscard]] virtual PWContextMenuItems BuildContextMenuItems(const PWGenericPoint<int>& point);
    [[nodiscard]] PWContextMenuItems GetContextMenuItems(const PWGenericPoint<int>& point,
                                                         const std::shared_ptr<PWListItem>& item) override;
    /// Shows the menu at the board point and runs the entry chosen.
    void ShowPointMenu(const PWGenericPoint<int>& point) override;
    /// The menu of the item, at its centre.
    void ShowContextMenu(const PWGenericPoint<int>& point, std::shared_ptr<PWListItem> item) override;
    void OnSecondaryMouseUp(const PWMouseEvent& event, int flags) override;
    /// Runs a command of the menu for the board point; false for one that is not the map's.
    bool RunContextMenuCommand(int commandId, const PWGenericPoint<int>& point) override;
    /// A new beat of half a page where the point falls in a lane; on the number line, in the lane above it.
    PWUUID AddBeatAt(const PWGenericPoint<int>& point);
    /// Scrolls the script to the scene.
    void NavigateToScene(int sceneIndex);
    /// Puts the script's caret at the offset and scrolls to it.
    void NavigateToPosition(int offset);
    /// Where the first paragraph of the script that is linked to the list item starts, if one is.
    [[nodiscard]] std::optional<int> FindFirstLinkedParagraph(const PWUUID& listItemId) const;

    // ---- Drawing over the items

    /// The hint of an empty map, once the Beat Board has a size to drag beats from.
    void DrawForeground(PWGraphics& graphics, const PWGenericRect<int>& rect) override;
    virtual void DrawEmptyBoardHint(PWGraphics& graphics, const PWGenericRect<int>& rect);
    /// The lanes and the number line, under the items.
    void DrawBackground(PWGraphics& graphics, const PWGenericRect<int>& rect) override;
    /// Page numbers every `labelStep` pages, and a tick at each eighth that there is room for.
    void DrawNumberLine(PWGraphics& graphics, int labelStep);

    // ---- What the views and the panel keep here

    [[nodiscard]] bool GetHoldFlag() const override { return mHoldFlag; }
    /// Returns the previous value.
    virtual bool SetHoldFlag(bool hold);
    PWGenericPoint<int> SetContextPoint(const PWGenericPoint<int>& point) { return mContextPoint = point; }
    [[nodiscard]] PWGenericPoint<int> GetContextPoint() const { return mContextPoint; }
    void SetPanel(std::weak_ptr<PWStoryMapPanel> panel) { mPanel = std::move(panel); }
    [[nodiscard]] std::shared_ptr<PWStoryMapPanel> GetPanel() const { return mPanel.lock(); }
    void LoadThemeColors();
    [[nodiscard]] ThemeColors GetThemeColors() const {
        return {mLaneBackgroundColor, mLaneGridColor, mLaneTextColor};
    }
    /// Places text of that size in the box, never larger than it: alignment 0 left, 2 right, otherwise centred.
    [[nodiscard]] static PWGenericRect<int> AlignRect(int x, int y, int width, int height, int textWidth,
                                                      int textHeight, int alignment);

private:
    /// What a rebuild lays the map out for, besides the script and its beats.
    struct LayoutInput {
        PWGenericRect<int> bounds;
        double zoom = 0;
        /// With their bands and whether each mirrors the script, which a lane's own equality leaves out.
        std::vector<PWBoardLane> lanes;
        std::array<PWColor, 4> colors;

        [[nodiscard]] bool operator==(const LayoutInput& other) const;
    };
    [[nodiscard]] LayoutInput GetLayoutInput() const;
    /// The four colours of the theme in force that the map draws its lanes and number line in.
    [[nodiscard]] static std::array<PWColor, 4> GetCurrentThemeColors();

    /// The entries of the drawing order of one of the map's own types, in order. The order keeps each type's entries
    /// together, so they are found without walking those of the others.
    [[nodiscard]] auto KeysOfType(PWItemType type) const {
        const auto [first, last] = GetItemOrder().equal_range(ItemKey{type, {}});
        return std::ranges::subrange(first, last) |
               std::views::filter([type](const ItemKey& key) { return key.type == type; });
    }
    /// Where one scene or outline paragraph lies in the script: its index and its text.
    struct ScriptLaneSpan {
        int index;
        PWRange range;

        bool operator==(const ScriptLaneSpan&) const = default;
    };
    /// The writes of values and of items' geometry that the map did not make itself as it laid its items out. What
    /// it laid out still stands while these stay as they were after.
    struct ForeignChanges {
        std::uint64_t values = 0;
        std::uint64_t geometry = 0;

        bool operator==(const ForeignChanges&) const = default;
    };
    [[nodiscard]] ForeignChanges GetForeignChanges() const;
    /// Runs a placement of the map's own, whose writes are those that placing from scratch makes, and counts them as
    /// its own.
    template <typename Placement>
    void PlaceAsOwn(Placement&& placement);
    /// What the beats and structure points were placed by, and the lanes' indexes filled from. While all of it is as
    /// it was, placing them again would write nothing and fill the indexes as they already are.
    struct BeatPlacementInput {
        const PWScript* script = nullptr;
        PWUUID listId;
        std::uint64_t listRevision = 0;
        std::uint64_t orderRevision = 0;
        std::uint64_t slotsRevision = 0;
        std::uint64_t laneIndexChanges = 0;
        ForeignChanges changes;
        /// With their bands, which a lane's own equality leaves out.
        std::vector<PWBoardLane> lanes;
        std::vector<PWGenericRect<int>> bands;
        /// Each element's style sheet, class and outline level, by which a beat finds its lane.
        std::vector<std::tuple<int, int, int, int>> elements;
        PlacementMode placement = PlacementMode::Goal;
        std::array<int, 3> structurePoint{};

        bool operator==(const BeatPlacementInput&) const = default;
    };
    [[nodiscard]] BeatPlacementInput GetBeatPlacementInput() const;
    /// What the last end of the beats' goals was found for: it holds while the beats and their values stay as they
    /// were.
    struct LastBeatEnd {
        const PWScript* script = nullptr;
        std::uint64_t listRevision = 0;
        std::uint64_t orderRevision = 0;
        ForeignChanges changes;
        double end = 0;
    };
    /// What the script lane's items were laid out along: while it, the spans and the places measured for them stay
    /// as they were, and the items are the same ones, laying them out again would write nothing.
    struct ScriptLaneLayout {
        float eighthWidth = 0;
        int leftMargin = 0;
        int rightMargin = 0;
        std::optional<PWGenericRect<int>> band;
        std::vector<double> insertedPages;
        std::vector<int> textPageSlots;
        ForeignChanges changes;

        bool operator==(const ScriptLaneLayout&) const = default;
    };
    [[nodiscard]] ScriptLaneLayout GetScriptLaneLayout() const;
    /// One type's items of the script lane as they were last laid out.
    struct LaidOutScriptLane {
        bool valid = false;
        std::vector<ScriptLaneSpan> spans;
        /// How far right its items reach, past the margins.
        int contentRight = 0;
    };
    /// Where the text of a scene or outline item of the script lane begins and ends, in pages.
    struct ScriptLanePages {
        const PWItem* item;
        double start;
        double end;
        /// Nothing that the item shows, but for where it stands, has changed since the last layout: it is the same
        /// item at the same index. Where it stands its bounds tell; the text's lines do not show in it, and what
        /// others write to it they tell of themselves.
        bool sameLook = false;
    };
    /// A scene or outline item of the script lane as the layout reaches it: the list item, the board item that shows
    /// it here, and the two attributes that each layout sets, found once. A list item never loses an attribute, so
    /// they last as long as it does; one that has come to stand for a principal is looked up again each time.
    struct ScriptLaneEntry {
        std::shared_ptr<PWListItem> listItem;
        std::shared_ptr<PWItem> item;
        const PWAttributeValue<std::shared_ptr<PWListItem>>* principal = nullptr;
        PWAttributeValue<int>* sceneIndex = nullptr;
        PWAttributeValue<double>* page = nullptr;
        /// False when the attributes above were not taken from the list item itself.
        bool ownAttributes = false;
    };
    /// The items of one type of the script lane, in drawing order, in one block: a layout walks them in order instead
    /// of finding each one's list item, board item and attributes by key in the script's lists. They hold while the
    /// drawing order and the board's list are the ones they were taken from, which both count every item that comes
    /// or goes; anything else makes the next layout take them again.
    struct ScriptLaneStore {
        const PWScript* script = nullptr;
        PWUUID listId;
        std::weak_ptr<const PWList> list;
        std::uint64_t listRevision = 0;
        std::uint64_t orderRevision = 0;
        bool taken = false;
        std::vector<ScriptLaneEntry> entries;
    };
    /// The outline paragraphs that the script lane shows, as the last walk of the paragraph formats found them. They
    /// hold until the script tells of an edit or a change of formats, or until the text, its length or what its
    /// elements make of a style sheet differ from those they were found in.
    struct OutlineSpans {
        const PWSPText* text = nullptr;
        int length = 0;
        /// Each element's style sheet, class and outline level.
        std::vector<std::tuple<int, int, int>> elements;
        std::vector<ScriptLaneSpan> spans;
    };
    /// Where the ends of the script lane's items of one type lay on the pages when they were last measured. They hold
    /// for as long as the same offsets are asked of a text whose lines and pages are as they were.
    struct MeasuredPlaces {
        std::optional<PWScriptUtils::PagePositionSource> source;
        std::vector<int> offsets;
        std::vector<double> pages;
    };
    /// The page positions of the start and the end of each span, in turn; measured again only when the kept ones no
    /// longer hold, which `kept` tells.
    [[nodiscard]] const std::vector<double>& MeasurePlaces(PWItemType type, const PWSPText& text,
                                                          const std::vector<ScriptLaneSpan>& spans, bool& kept);
    void TextChanged(int offset, int delta) override;
    void FormatsChanged(const PWRange& range) override;
    void AllChanged() override;
    /// Hears of the edits of this script, and of no other.
    void HearEditsOf(PWScript& script);
    /// The store of the type's items, when it still holds for the board as it is.
    [[nodiscard]] const ScriptLaneStore* FindHoldingScriptLaneStore(PWItemType type) const;
    /// Takes the type's items into its store from the drawing order; none when an item there has no list item.
    void TakeScriptLaneStore(PWItemType type);
    /// Takes a script-lane item off the map: out of the drawing order, the selection and the map's list, and out of
    /// the script's lists altogether unless another board has it.
    void DropScriptLaneItem(const PWUUID& id);
    /// Drops the items of the type's kind that the map's list holds and the drawing order does not.
    void DropUnshownScriptLaneItems(PWItemType type);
    /// Gives each span an item of the type, reusing the board's own in order, and drops the ones left over. None
    /// when the items are as they were last laid out and nothing they are laid out by has changed.
    std::list<std::shared_ptr<PWItem>> PlaceScriptLaneItems(PWItemType type, const std::vector<ScriptLaneSpan>& spans);
    /// Lays the items of one type out along the script lane and answers how far right they reach past the margins;
    /// the items whose look changed are handed to the views after.
    int LayOutScriptLaneItems(const std::list<std::shared_ptr<PWItem>>& items);
    /// The pages collected for an item; `next` is where the last one was found, for a walk in the same order.
    [[nodiscard]] const ScriptLanePages* FindScriptLanePages(const PWItem& item, std::size_t& next) const;
    [[nodiscard]] int LaneElementStyleId() const;
    /// The timeline at full width, margins included, on which the zoom limits are reckoned.
    [[nodiscard]] int GetZoomBaseWidth() const { return mBaseTimelineWidth + 2 * mZoomMarginA + 2 * mZoomMarginB; }
    /// The right end of the timeline at the current zoom.
    [[nodiscard]] int GetZoomedTimelineWidth() const;
    /// One page of the timeline as a rebuild plans it; its eight slots follow from it.
    struct PagePlan {
        int page = 0;
        int pageNumber = -1;
        bool hidden = false;
        bool inserted = false;
        std::string label;

        bool operator==(const PagePlan&) const = default;
    };
    /// What the plan of a script without locked pages follows from, every label included.
    struct UnlockedPlanSource {
        const PWSPText* text = nullptr;
        std::uint64_t labelRevision = 0;
        int startingPage = 0;
        int textPages = 0;
        int pages = 0;

        bool operator==(const UnlockedPlanSource&) const = default;
    };
    struct SlotLayout {
        float eighthWidth = 0;
        int leftMargin = 0;

        bool operator==(const SlotLayout&) const = default;
    };
    /// What the views draw under the items: the ground, the lanes and the number line follow from these alone.
    struct GroundLook {
        PWGenericRect<int> bounds;
        std::vector<PWGenericRect<int>> lanes;
        PWGenericRect<int> numberLine;
        PWGenericRect<int> hint;
        PWGenericRect<int> overlay;
        std::array<PWColor, 4> colors{};
        float eighthWidth = 0;
        std::uint64_t slotsRevision = 0;
        /// The text's pages: the number line greys the pages past them.
        int textPages = 0;

        bool operator==(const GroundLook&) const = default;
    };
    [[nodiscard]] GroundLook GetGroundLook() const;
    /// The part of the board whose ground looks otherwise than when the views were last told of it, if any: all of
    /// it, or only the number line over the pages that the text's end passed.
    [[nodiscard]] std::optional<PWGenericRect<int>> FindGroundChange(const GroundLook& now) const;
    /// The number line over the slots of the numbered pages after `from` up to `to`, with the labels' reach.
    [[nodiscard]] PWGenericRect<int> GetNumberLineOverPages(int from, int to) const;
    /// The pages that the target and the beats' goals call for, whole pages, at most the longest target.
    [[nodiscard]] int GetPlannedPages(const PWScript& script) const;
    /// Plans the timeline's pages, and answers whether the plan is the last rebuild's.
    bool PlanPages(const PWScript& script, const PWSPText& text, int textPages, int pages);
    /// Plans the eight slots of a page.
    void AddPageSlots(int page, bool hidden, bool inserted, bool noNumber, const std::string& label, int& counter);
    /// Makes the slots of the planned pages.
    void FillSlots();
    /// Gives each slot its ordinal and left edge, and copies the visible ones.
    void LayOutSlots();
    /// How many slots, of all of them, have their left edge (rounded down) at or left of x.
    [[nodiscard]] std::size_t CountSlotsAtOrLeftOf(int x) const;
    /// The pages of a locked script's text numbered as the locking numbers them: a lettered page takes room but no
    /// number, and a number whose page has gone (merged or unlocked) is an inserted page.
    void AddLockedTextPages(const PWSPText& text, int textPages, int& counter);
    /// Sets the stored bounds again, so the width follows the timeline and the lanes are laid out anew. The stored
    /// height is in device pixels while `GetBounds` answers in board units, so the round trip goes through the base.
    void ReapplyBounds();
    /// Gives the item its rectangle and tells the views; the rectangle follows from its attributes, so no
    /// operation is made of it.
    void ApplyItemBounds(PWItem& item, const PWGenericRect<int>& rect);
    void PlaceBeat(PWListItem& listItem, PWItem& item, bool allowInsertion);
    /// Re-places every beat and structure point along the timeline, filling the lanes' indexes again.
    void PlaceAllItems();
    [[nodiscard]] bool IsUndoingOrRedoing();
    [[nodiscard]] PWListResult ApplyToBoardList(const std::shared_ptr<PWListItem>& item);
    /// A beat that a file puts on the map without a goal gets the next free place of its lane.
    void GiveUnplacedBeatsAPlace();

    struct GoalMove {
        std::shared_ptr<PWListItem> beat;
        double start;
        double length;
        int styleId;
    };
    [[nodiscard]] std::optional<PWGenericRange<double>> IndexRangeOf(const PWListItem& beat);
    [[nodiscard]] GoalMove MoveBy(const std::shared_ptr<PWListItem>& beat, double delta) const;
    std::list<PWUUID> RunMoves(const std::vector<GoalMove>& moves);

    PlacementMode mPlacementMode = PlacementMode::Goal;
    bool mDragging = false;
    /// Raised at every pointer update of a drag from another board; the beats marked with it are tinted.
    int mDragTick = 0;
    bool mHovering = false;
    InsertionMode mInsertionMode = InsertionMode::PushAside;
    ScriptLaneMode mScriptLaneMode = ScriptLaneMode::Scenes;

    int mTimelineWidth = 2000;
    int mHeaderHeight = 58;
    int mRightMargin = 0;
    int mLeftMargin = 0;
    int mZoomMarginA = 0;
    int mZoomMarginB = 0;
    int mContentRight = 2000;
    PWGenericPoint<int> mContextPoint;
    PWColor mNumberLineBackgroundColor;
    PWColor mLaneBackgroundColor;
    PWColor mLaneGridColor;
    PWColor mLaneTextColor;
    std::vector<LaneInfo> mLanes;
    std::weak_ptr<PWStoryMapPanel> mPanel;
    int mNumberLineHeight = 24;
    int mBaseTimelineWidth = 2000;
    int mStructurePointTop = 0;
    int mStructurePointWidth = 16;
    int mNewBeatTop = 5;
    int mNewBeatHeight = 16;
    int mStructurePointHeight = 58;
    bool mLayoutOnlyOnce = false;
    bool mScriptLaneLaidOut = false;
    std::atomic<int> mRebuildingTimeline = 0;
    /// What the last rebuild that ran laid the map out for; none before the first.
    std::optional<LayoutInput> mLastLayoutInput;
    bool mHoldFlag = true;
    std::vector<EighthSlot> mEighthSlots;
    std::vector<EighthSlot> mVisibleSlots;
    /// Entry n counts the visible slots among the first n slots: one more entry than there are slots.
    std::vector<int> mVisibleUpTo{0};
    /// The pages that the slots were made for, in order.
    std::vector<PagePlan> mPagePlans;
    /// What the plan was made from when the script had no locked pages; none otherwise.
    std::optional<UnlockedPlanSource> mPlannedFrom;
    /// What the slots were last laid out with; none before they are.
    std::optional<SlotLayout> mSlotsLaidOut;
    /// In a locked script, the first slot of each page of the text; empty otherwise.
    std::vector<int> mTextPageSlots;
    std::vector<double> mInsertedPagePositions;
    PWGenericRect<int> mNumberLineRect;
    /// Areas of the number line that the views draw over themselves.
    PWGenericRect<int> mHintRect;
    /// The script lane's items while it is laid out, in the order collected.
    std::vector<ScriptLanePages> mScriptLanePages;
    /// The writes of values and of items' geometry that the map's own placements made.
    ForeignChanges mOwnChanges;
    /// Counts every time the slots are made or laid out again.
    std::uint64_t mSlotsRevision = 0;
    /// What the beats were last placed by; none before, and none while they are being placed.
    std::optional<BeatPlacementInput> mBeatsPlacedFor;
    /// Kept by the answer that it keeps.
    mutable std::optional<LastBeatEnd> mLastBeatEnd;
    /// What the script lane was last laid out along; none before, and none while it is being laid out.
    std::optional<ScriptLaneLayout> mScriptLaneLaidOutFor;
    /// While the script lane is laid out: whether what it is laid out along is as it was the last time.
    bool mScriptLaneLayoutHeld = false;
    /// The scene items and the outline items as they were last laid out, and whether this layout leaves them so.
    std::array<LaidOutScriptLane, 2> mLaidOutScriptLane;
    std::array<bool, 2> mScriptLaneHeld{};
    /// The items of the script lane whose look changed in this layout, for the views.
    std::vector<PWItem*> mRecacheItems;
    /// The script lane's scene items and its outline items.
    std::array<ScriptLaneStore, 2> mScriptLaneStores;
    /// The places of the script lane's scene items and of its outline items.
    std::array<MeasuredPlaces, 2> mMeasuredPlaces;
    /// The scenes that the script lane shows, kept between layouts only for the room they take.
    std::vector<ScriptLaneSpan> mSceneSpans;
    /// The scenes' ranges as the script last gave them, kept for their room.
    std::vector<PWRange> mSceneRanges;
    /// The script whose edits the map hears of, until it goes.
    PWScript* mEditsHeardFrom = nullptr;
    std::optional<OutlineSpans> mOutlineSpans;
    PWGenericRect<int> mOverlayRect;
    /// The ground as the views were last told of it by a layout of the script lane; none before the first.
    std::optional<GroundLook> mGroundTold;
};
