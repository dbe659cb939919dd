#pragma once

#include "boards/storymap/PWOutlineEditorPanelDelegate.h"
#include "boards/storymap/PWStoryMapDisplayBoard.h"
#include "core/commands/PWContextMenuItem.h"
#include "core/geometry/PWGenericPoint.h"
#include "core/geometry/PWGenericRect.h"
#include "core/messaging/PWObserver.h"
#include "core/styles/PWAttributedString.h"
#include "core/styles/PWFontSpec.h"
#include "core/streams/PWStreamObject.h"
#include "core/values/PWUUID.h"
#include "core/values/PWVisitorStatus.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class PWGraphics;
class PWStoryMapLaneUndo;

/// The commands of a lane's menu. The lane travels beside the id; the element commands add a paragraph style id
/// to their base, so each range is a hundred wide and only styles 1 to 99 are offered in it.
namespace lane_commands {
inline constexpr int kOutdent = 52000;
inline constexpr int kIndent = 52010;
inline constexpr int kMoveLaneUp = 52020;
inline constexpr int kMoveLaneDown = 52030;
inline constexpr int kRemoveLane = 52040;
/// Alone: a new element that the writer defines. Plus a style id: a lane for that element.
inline constexpr int kAddLane = 52100;
/// Alone: a new element for the lane. Plus a style id: that element for the lane.
inline constexpr int kChangeElement = 52200;
/// Plus the lane's style id.
inline constexpr int kFormat = 52300;
/// Plus the lane's style id.
inline constexpr int kRename = 52400;
/// The width of each range of element commands.
inline constexpr int kRangeWidth = 100;
/// A submenu's parent.
inline constexpr int kSubmenu = -2;
/// Offered by the column for sending the outline lanes' beats to the script.
inline constexpr int kSendOutlineToScript = 123215;
} // namespace lane_commands

/// The column of lane labels at the Story Map's left edge. It keeps no lanes of its own: it measures and draws the
/// board's, answers where they are, and turns every change that the writer makes to a lane into a named operation
/// of the board, so that a collaboration session can share it.
///
/// It holds the board weakly; once the board is gone every call does nothing and answers its neutral value.
class PWStoryMapPanel : public PWObserver {
public:
    static constexpr int kDefaultWidth = 70;
    static constexpr int kDefaultIndentWidth = 4;
    static constexpr float kDefaultLabelLineHeight = 17.0F;
    static constexpr double kNoZoom = -1.0;
    static constexpr int kLabelFontSize = 10;
    static constexpr int kShallowestLevel = 3;
    static constexpr int kDeepestLevel = 11;
    static constexpr int kLevelStep = 2;
    static constexpr char kLabelFontName[] = "Courier Penwick";
    static constexpr char kSendOutlineTitle[] = "Send Outline to Script";

    /// How one lane is drawn, by its id.
    struct DisplayInfo {
        PWAttributedString label;
        std::string toolTip;
        int width = 0;
        int height = 0;
        /// In steps of the width of "W": (the deepest level - the lane's level) / 2.
        int indent = 0;
        /// The lane being dragged.
        bool highlighted = false;
        /// The window's own, never looked into here.
        std::shared_ptr<void> userData;
    };

    /// One changed lane, as a peer receives it.
    class UpdateInfo : public PWStreamObject {
    public:
        enum Kind : std::uint8_t { kNone = 0, kElementChanged = 3, kLaneEdited = 4 };

        UpdateInfo() = default;
        UpdateInfo(Kind kind, int laneIndex, PWStoryMapDisplayBoard::LaneInfo lane, bool newElement)
            : kind(kind), laneIndex(laneIndex), lane(std::move(lane)), newElement(newElement) {}

        void Read(PWIStream& stream) override;
        void Write(PWOStream& stream) const override;

        Kind kind = kNone;
        int laneIndex = -1;
        /// The lane as it should become.
        PWStoryMapDisplayBoard::LaneInfo lane;
        /// The lane's element is to be replaced by a new copy named after the lane.
        bool newElement = false;
    };

    using ItemFunction = std::function<void(const std::shared_ptr<PWContextMenuItem>&)>;
    using DisplayInfoVisitor = std::function<PWVisitorStatus(const DisplayInfo&)>;

    explicit PWStoryMapPanel(std::weak_ptr<PWStoryMapDisplayBoard> board);
    ~PWStoryMapPanel() override;
    PWStoryMapPanel(const PWStoryMapPanel&) = delete;
    PWStoryMapPanel& operator=(const PWStoryMapPanel&) = delete;
    /// What the column hears reaches it through the callbacks it registers.
    void Notify(const PWNotification& /*notification*/) override {}


    /// Hands back the delegate that it replaces.
    std::unique_ptr<PWOutlineEditorPanelDelegate> SetDelegate(std::unique_ptr<PWOutlineEditorPanelDelegate> delegate);
    [[nodiscard]] PWOutlineEditorPanelDelegate* GetDelegate() const { return mDelegate.get(); }
    [[nodiscard]] std::shared_ptr<PWStoryMapDisplayBoard> GetBoard() const { return mBoard.lock(); }

    // ---- Geometry

    /// The column's width; 70 once the board is gone.
    [[nodiscard]] int GetWidth() const;
    /// The lanes above the number line.
    [[nodiscard]] int GetLaneCount() const { return mLaneCount; }
    [[nodiscard]] int GetIndentWidth() const { return mIndentWidth; }
    [[nodiscard]] int GetMaxLevel() const { return mMaxLevel; }
    [[nodiscard]] const PWFontSpec& GetFont() const { return mFont; }
    [[nodiscard]] int GetMargin() const { return mMargin; }
    [[nodiscard]] int GetSpacing() const { return mSpacing; }
    /// Null out of range.
    [[nodiscard]] const PWStoryMapDisplayBoard::LaneInfo* GetLane(int index) const;
    /// An empty one out of range.
    [[nodiscard]] const DisplayInfo& GetDisplayInfo(int index) const;
    /// The lane's band across the column; all zero out of range.
    [[nodiscard]] PWGenericRect<int> GetLaneRect(int index) const;
    /// The number line's band across the column.
    [[nodiscard]] PWGenericRect<int> GetDividerRect() const;
    [[nodiscard]] float GetLabelLineHeight() const;
    /// -1 once the board is gone.
    [[nodiscard]] double GetZoom() const;
    void SetZoom(double zoom);
    [[nodiscard]] std::shared_ptr<void> GetDisplayInfoUserData(int index) const;
    /// Hands back the object that it replaces.
    std::shared_ptr<void> SetDisplayInfoUserData(int index, std::shared_ptr<void> data);
    /// In lane order, until the visitor says stop.
    void VisitDisplayInfos(const DisplayInfoVisitor& visitor) const;
    /// "Send Outline to Script", for a window that offers it in a menu.
    [[nodiscard]] PWContextMenuItems GetSendOutlineMenuItems() const;

    // ---- Drawing, in the clip rectangle of the graphics

    void Draw(PWGraphics& graphics, const PWGenericRect<int>& rect);
    void DrawLane(PWGraphics& graphics, const PWStoryMapDisplayBoard::LaneInfo& lane, const PWGenericRect<int>& rect);
    /// Where a label of that size stands in a lane's band: alignment 0 left, 2 right, otherwise centred.
    [[nodiscard]] PWGenericRect<int> GetLabelTextRect(PWGraphics& graphics, int textWidth, int textHeight,
                                                      const PWGenericRect<int>& rect, int alignment);

    // ---- Changing the lanes; each change is an operation of the board

    /// As "OutlineEditorUpdateLane". Only outline lanes are changed.
    void UpdateLane(const UpdateInfo& update);
    /// As "OutlineEditorUpdateLanes": the board's outline lanes become these. An empty list only measures again.
    void UpdateLanes(const std::vector<PWStoryMapDisplayBoard::LaneInfo>& outlineLanes);
    /// Moves an outline lane among the outline lanes of the board's lanes, or of `lanes`.
    void MoveLane(int from, int to);
    void MoveLane(std::vector<PWStoryMapDisplayBoard::LaneInfo> lanes, int from, int to);
    /// The last lane, the script's, cannot be dragged.
    void BeginLaneDrag(int index);
    void DragLaneTo(int index);
    /// A cancelled drag puts the lanes back as they were when it began.
    void EndLaneDrag(bool cancel);
    [[nodiscard]] bool IsDraggingLane() const { return mLaneDrag != nullptr; }
    /// Whether changing a lane of that element calls for a copy of it: for an edit of the lane (kind 4), when the
    /// script has paragraphs of it; otherwise when it has no paragraph style, or a lane shows it already.
    [[nodiscard]] bool ElementNeedsCopy(const PWElement& element, int kind) const;
    /// The name made unique among the script's elements, and whether it had to change.
    [[nodiscard]] std::pair<std::string, bool> MakeUniqueElementName(const std::string& name) const;
    /// Measures every lane's label again, and the column's width.
    void RebuildDisplayInfo(PWGraphics& graphics);

    // ---- The lane menu

    /// Builds the lane's menu, shows it at the screen point and runs what is chosen.
    void ShowLaneMenu(const PWGenericPoint<int>& screenPoint, int laneIndex, bool withElements);
    /// The entries, in menu order, for an outline lane; none for another.
    void BuildLaneMenu(int laneIndex, bool withElements, const ItemFunction& add);
    /// The outline elements that a lane may take, deepest level last, then "New Outline Element...".
    [[nodiscard]] PWContextMenuItems BuildElementSubmenu(int laneIndex, int commandBase);
    /// As "OutlineEditorPanelCommand".
    void DoLaneCommand(int commandId, int laneIndex);
    /// The paragraph style of an outline element that the writer defines; -1 when they cancel or define another.
    [[nodiscard]] int ChooseNewOutlineElement();
    /// Lets the writer name a lane that has just been given an element, unless another writer has control.
    void BeginRenameNewLane(int laneIndex);

private:
    struct LaneDrag {
        std::vector<PWStoryMapDisplayBoard::LaneInfo> lanes;
        int fromIndex = 0;
        PWUUID laneId;
        int currentIndex = -1;
        bool active = true;
        /// The undo step of the drag, as the lanes were when it began.
        std::unique_ptr<PWStoryMapLaneUndo> step;
    };

    void Initialize();
    void SetupFont(PWGraphics& graphics);
    /// The labels take the theme's lane ground, and its ink where they carry only the default black, so that a
    /// change of theme after they were measured shows on them.
    void FollowThemeColors(const PWStoryMapDisplayBoard::ThemeColors& colors);
    /// Drops lanes whose element the script no longer has, and takes the others' current levels.
    void CheckLanesAgainstElements(PWStoryMapDisplayBoard& board);
    void MeasureLanes(PWStoryMapDisplayBoard& board, PWGraphics& graphics);
    /// While another writer's operation is replayed, nobody here is asked anything.
    [[nodiscard]] bool IsApplyingRemoteEdit(const PWStoryMapDisplayBoard& board) const;
    [[nodiscard]] bool CollaboratorLacksControl(const PWStoryMapDisplayBoard& board) const;
    /// Whether the board's command delegate is a collaboration session's.
    [[nodiscard]] bool InCollaboration(const PWStoryMapDisplayBoard& board) const;
    void RebuildWithMeasuringGraphics();

    int mMargin = 8;
    int mSpacing = 2;
    std::weak_ptr<PWStoryMapDisplayBoard> mBoard;
    PWGenericRect<int> mFrame = PWGenericRect<int>::FromSize(0, 0, kDefaultWidth, 0);
    PWFontSpec mFont;
    int mIndentWidth = kDefaultIndentWidth;
    std::unordered_map<PWUUID, DisplayInfo> mDisplayInfos;
    std::unique_ptr<PWOutlineEditorPanelDelegate> mDelegate;
    int mLaneCount = 0;
    int mMaxLevel = 0;
    std::unique_ptr<LaneDrag> mLaneDrag;
    bool mObserving = false;
};
