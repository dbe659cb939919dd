#pragma once

#include "core/commands/PWContextMenuItem.h"
#include "core/messaging/PWObserver.h"
#include "core/styles/PWFontSpec.h"
#include "document/PWSplitViewState.h"
#include "panes/PWDisplayPane.h"
#include "panes/scenes/PWScenePaneEditorMessageHandler.h"
#include "panes/scenes/SceneFieldKind.h"
#include "panes/script/PWScriptPaneInterface.h"
#include "platform/graphics/GraphicsTypes.h"
#include "platform/graphics/PWGraphics.h"
#include "printing/scenes/PWSceneItem.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class PWCommandUIObject;
class PWKeyEvent;
class PWRangeSpec;
class PWScenePaneArea;
class PWScenePaneCommandFactory;
class PWSceneCopyScrap;
class PWScript;
class PWSPText;
class PWStyledTextEdit;
enum class CommandId : int;

/// Shows a script as a list of scenes rather than as text: the base of the index-card pane and of the outline pane.
/// It owns the editing of one field at a time in place, the keys, the commands, the context menu, dropping scenes
/// and the notifications that keep it in step with the script. The window that hosts it keeps the selection and the
/// scrolling and supplies the operations that need it; the index-card and outline panes supply their layout.
///
/// Scenes are known by their index in the script's list. The selection lists indices in the order in which they
/// were selected; the last of them is the current scene. Coordinates are the document's: y includes the scroll.
class PWScenePane : public PWDisplayPane, public PWScriptPaneInterface, public PWObserver {
public:
    using PaneType = PWSplitViewState::PaneType;

    /// The script may be null: there are then no scenes. A derived pane installs its command factory.
    PWScenePane(int mode, PWScript* script);
    ~PWScenePane() override;

    // ---- What the split view chose

    /// Ends an edit first.
    virtual void SetMode(int mode);
    [[nodiscard]] virtual int GetMode() const { return mMode; }
    /// The pane window or its editor has the keyboard focus.
    [[nodiscard]] bool HasFocus() const override = 0;
    /// Gives the pane window the focus.
    virtual void Focus() = 0;

    /// One empty range at the start of each selected scene, in the order of selection.
    [[nodiscard]] std::vector<PWRange> GetSelectedRanges() const override;
    /// Selects the scenes that the ranges touch, and shows the first.
    void SetSelectedRanges(const std::vector<PWRange>& ranges) override;

    [[nodiscard]] virtual PaneType GetPaneType() const { return PaneType::None; }
    [[nodiscard]] virtual int GetSceneCount() const;
    /// -1 where the window cannot say.
    [[nodiscard]] virtual int GetTopVisibleScene() const { return -1; }
    /// Scenes in a row: 1 in the outline.
    [[nodiscard]] virtual int GetColumnCount() const = 0;
    [[nodiscard]] virtual int GetRowHeight() const;

    // ---- The window's list and selection

    /// As many items as scenes; the selection goes when its focused item is past the end.
    virtual void ReloadScenes() = 0;
    virtual void SelectRange(int first, int last) = 0;
    virtual void ClearSelection() = 0;
    /// Notes that an edit changed a field, and marks the document modified.
    virtual void MarkEdited();
    [[nodiscard]] virtual int GetFocusedIndex() const = 0;
    [[nodiscard]] virtual std::vector<int> GetSelectedIndices() const = 0;
    [[nodiscard]] virtual PWRect GetVisibleBounds() const = 0;
    [[nodiscard]] virtual PWRect GetSceneBounds(int index) const = 0;

    // ---- Scrolling

    virtual void ScrollTo(int y) = 0;
    /// Only where the window keeps scenes at its top.
    virtual void ScrollToSceneTop(int /*y*/) {}
    virtual void ScrollBy(int delta) = 0;
    [[nodiscard]] virtual int GetScrollPosition() const;
    /// Scrolls as little as it takes to show the whole scene, or its bottom when it is taller than the view.
    virtual void ScrollIntoView(int index);
    virtual void ScrollToScene(int index);
    virtual void ShowSceneAtTop(int index);

    // ---- Commands

    /// The in-place editor, which the window owns.
    [[nodiscard]] virtual PWStyledTextEdit* GetEditor() const = 0;
    /// Both answer false for a command that no scene pane knows, so that it goes on along the route.
    virtual bool UpdateCommand(PWCommandUIObject& ui);
    virtual bool ExecuteCommand(CommandId id);

    // ---- Where a scene's fields lie

    [[nodiscard]] virtual PWRect GetHeadingBounds(int index) const;
    /// What lies below the heading line: where a summary is edited.
    [[nodiscard]] virtual PWRect GetSummaryBounds(int index) const;
    [[nodiscard]] virtual PWRect GetTitleBounds(int index) const;
    /// Where a summary is drawn.
    [[nodiscard]] virtual PWRect GetBodyBounds(int index) const;
    /// Below the last scene, where a drop appends.
    [[nodiscard]] virtual PWPoint GetEndPoint() const = 0;
    [[nodiscard]] virtual bool ShowsTitle() const = 0;
    [[nodiscard]] virtual bool ShowsSummary() const = 0;
    [[nodiscard]] virtual bool ShowsAction() const = 0;

    // ---- Editing a field

    [[nodiscard]] virtual bool IsEditing() const;
    /// Commits the edit, and tells the others of a changed field.
    virtual void EndEditing();
    [[nodiscard]] virtual SceneFieldKind GetEditingKind() const;
    virtual void AdjustEditorBounds(PWRect& /*rect*/) const {}
    [[nodiscard]] virtual PWPoint PaneToEditorPoint(const PWPoint& point) const { return point; }
    /// Opens the heading's editor at once, with `selection` selected.
    virtual void BeginHeadingEdit(int index, const PWRange& selection);
    virtual void AdjustHeadingBounds(PWRect& /*rect*/) const {}
    /// The windows call it once they are made.
    virtual void StartObserving();
    [[nodiscard]] virtual PWContextMenuItems BuildContextMenu() = 0;

    // ---- The window's selection, changed

    /// Unless it is selected already.
    virtual void AddToSelection(int index) = 0;
    virtual void RemoveFromSelection(int index) = 0;
    virtual void SelectOnly(int index) = 0;
    /// From the first selected scene, which stays first; only the scene when none is selected.
    virtual void ExtendSelectionTo(int index) = 0;

    // ---- Pictures of scenes

    /// Placed where the scene is in the pane, for its fields' rectangles.
    [[nodiscard]] virtual PWSceneItem GetSceneItem(int index) const = 0;
    /// At the origin of a graphics of the cell's size, for painting.
    [[nodiscard]] virtual PWSceneItem CreateSceneItem(const PWGraphics& graphics, int index, const PWPoint& size,
                                                      bool outlined) const = 0;
    /// The gap before which a drag in progress would insert.
    [[nodiscard]] virtual int GetDropIndex() const = 0;
    virtual void SetDropIndex(int index) = 0;
    /// On the pane's screen.
    [[nodiscard]] virtual PWGraphics CreateGraphics() const = 0;
    [[nodiscard]] virtual bool IsCardLayout() const = 0;
    virtual void Redraw() = 0;

    // ---- Fields, for the mouse and for Tab

    /// The field under the point; the base knows none.
    [[nodiscard]] virtual std::shared_ptr<PWScenePaneArea> HitTestArea(int index, const PWPoint& point);
    [[nodiscard]] virtual bool IsAtLastField() const = 0;
    virtual void MoveToNextField(SceneFieldKind kind, int index) = 0;
    [[nodiscard]] virtual bool IsAtFirstField() const;
    virtual void MoveToPreviousField(SceneFieldKind kind, int index) = 0;
    [[nodiscard]] virtual int GetScrollMargin() const = 0;
    /// For "Script Changed" and "scene properties changed".
    virtual void OnScriptChanged(std::string_view name);

    // ---- PWScriptPaneInterface

    [[nodiscard]] PWScript* GetScript() const override { return mScript; }
    [[nodiscard]] std::vector<PWScene> GetSelectedScenes() const override;
    [[nodiscard]] PWScene GetCurrentScene() const override;
    void RedrawScene(const PWScene& scene) override;

    void Notify(const PWNotification& notification) override;

    // ---- Shared by every scene pane

    /// Null without a script.
    [[nodiscard]] PWSPText* GetText() const;
    /// An empty scene without a script.
    [[nodiscard]] PWScene GetScene(int index) const;
    [[nodiscard]] PWFontSpec GetFont() const { return mFont; }
    void SetFont(const PWFontSpec& font);
    /// Also the document's font of index cards.
    void SetCardFont(const PWFontSpec& font);
    [[nodiscard]] const std::shared_ptr<PWScenePaneCommandFactory>& GetCommandFactory() const {
        return mCommandFactory;
    }
    [[nodiscard]] const std::shared_ptr<PWScenePaneArea>& GetCurrentArea() const { return mCurrentArea; }

    /// The last selected scene; -1 when none is.
    [[nodiscard]] int GetCurrentSceneIndex() const;
    [[nodiscard]] bool IsSceneSelected(int index) const;
    [[nodiscard]] bool IsLastScene() const;
    /// Its heading carries no stored summary, so it may be edited.
    [[nodiscard]] bool HasNoStoredSummary(int index) const;
    void SelectScene(int index, bool scroll);
    void SelectScenesInRange(const PWRangeSpec& range);
    void SelectAllScenes();
    /// Those that the script's text selection touches.
    void SelectScenesOfTextSelection();

    /// Every key press, before the window's list sees it. True when it was used.
    bool HandleKey(const PWKeyEvent& event);
    /// Shows the context menu; answers the chosen item when no scene pane command took it.
    PWContextMenuItem GetContextMenuCommand(const PWPoint& screenPoint);
    /// The colour items, the selected scene's colour checked when just one is selected.
    void AddSceneColorMenu(PWContextMenuItems& items) const;

    /// A release of the left button over a scene, without a move.
    void OnAreaClicked(int index, const PWPoint& point);
    void OnSceneDoubleClicked();
    void TabToNextField();
    void TabToPreviousField();

    void DrawScene(const PWGraphics& graphics, int index, const PWPoint& size, bool outlined) const;
    /// Moves or copies dragged scenes to the drop index, as one undo step. False when they may not go there.
    bool DropScenes(PWSceneCopyScrap& scrap);
    /// "New Scene": after the current one, or at the end.
    void InsertNewScene();

    [[nodiscard]] bool IsModified() const { return mModified; }

protected:
    void SetCommandFactory(std::shared_ptr<PWScenePaneCommandFactory> factory) { mCommandFactory = std::move(factory); }
    /// The area becomes the current one, and opens its editor at once.
    void BeginEditingArea(std::shared_ptr<PWScenePaneArea> area);
    /// Hides the editor without storing its text, and forgets the area.
    void DropEdit();

private:
    /// The modes of the index-card pane that the split view gives it for summaries and for the script's text.
    static constexpr int kSummaryCardsMode = 3;
    static constexpr int kScriptCardsMode = 4;

    void TrackCommand(CommandId id) const;
    [[nodiscard]] const char* ByMode(const char* summaries, const char* script, const char* other) const;
    void PostEndOfEdit();
    bool TypeIntoClickedField(const PWKeyEvent& event);

    PWFontSpec mFont;
    std::shared_ptr<PWScenePaneArea> mCurrentArea;
    std::shared_ptr<PWScenePaneCommandFactory> mCommandFactory;
    int mMode;
    PWScript* mScript;
    bool mModified = false;
    PWScenePaneEditorMessageHandler mEditorHandler;
};
