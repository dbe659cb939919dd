#include "panes/scenes/PWScenePane.h"

#include "core/color/PWColorMenuMgr.h"
#include "core/commands/CommandId.h"
#include "core/commands/PWCommandUIObject.h"
#include "core/commands/PWContextMenu.h"
#include "core/input/PWKeyEvent.h"
#include "core/messaging/PWNotification.h"
#include "core/messaging/PWNotificationCenter.h"
#include "core/messaging/PWNotificationNames.h"
#include "core/strings/PWStringUtils.h"
#include "panes/PWPaneNavigator.h"
#include "panes/PaneNotifications.h"
#include "panes/scenes/PWScenePaneArea.h"
#include "panes/scenes/PWScenePaneCommandFactory.h"
#include "panes/scenes/PWScenePaneCommands.h"
#include "panes/scenes/ScenePaneKeys.h"
#include "platform/analytics/PWAnalytics.h"
#include "printing/scenes/SceneFieldFonts.h"
#include "script/PWScript.h"
#include "script/ScriptNotifications.h"
#include "script/scenes/PWSceneCopyScrap.h"
#include "script/text/PWSPText.h"
#include "script/text/PWSPTextData.h"
#include "script/undo/ScriptUndoKinds.h"
#include "text/edit/PWStyledTextEdit.h"
#include "text/input/PWKeyHandler.h"
#include "text/undo/PWUndoRecorder.h"

#include <algorithm>

PWScenePane::PWScenePane(int mode, PWScript* script)
    : mFont(scenefonts::DefaultCardFont()), mCurrentArea(std::make_shared<PWInactiveEditableArea>()), mMode(mode),
      mScript(script), mEditorHandler(*this) {}

PWScenePane::~PWScenePane() {
    pw::Notifications().RemoveObserver(this);
}

void PWScenePane::SetMode(int mode) {
    EndEditing();
    mMode = mode;
    Redraw();
}

std::vector<PWRange> PWScenePane::GetSelectedRanges() const {
    std::vector<PWRange> ranges;
    if (!mScript)
        return ranges;
    for (const int index : GetSelectedIndices()) {
        const int start = mScript->GetSceneStart(index);
        ranges.emplace_back(start, start);
    }
    return ranges;
}

void PWScenePane::SetSelectedRanges(const std::vector<PWRange>& ranges) {
    ClearSelection();
    if (ranges.empty() || !mScript)
        return;
    for (const PWRange& range : ranges)
        for (const PWScene& scene : mScript->GetScenesFromRange(PWRangeSpec(range.start, range.end)))
            SelectScene(mScript->FindSceneIndex(scene), false);
    ScrollIntoView(mScript->GetSceneIndexAt(ranges.front().start));
}

int PWScenePane::GetSceneCount() const {
    return mScript ? mScript->GetSceneCount() : 0;
}

int PWScenePane::GetRowHeight() const {
    return GetSceneBounds(0).height;
}

void PWScenePane::MarkEdited() {
    mModified = true;
    if (mScript)
        mScript->MarkDocumentModified();
}

// ---- Scrolling

int PWScenePane::GetScrollPosition() const {
    return GetVisibleBounds().y;
}

void PWScenePane::ScrollIntoView(int index) {
    // The script answers its scene count for a place in no scene, such as the text before the first heading: there
    // is no card there to show, and the view would scroll past the last.
    if (index < 0 || index >= GetSceneCount())
        return;
    const PWRect scene = GetSceneBounds(index);
    const PWRect view = GetVisibleBounds();
    if (view.Contains(scene))
        return;
    int target = scene.y;
    // A scene below the view comes up until its bottom shows, but no further than its top: a card taller than the
    // window (one card across) keeps its heading in sight.
    if (scene.GetBottom() > view.GetBottom())
        target = std::min(scene.y, scene.GetBottom() + GetScrollMargin() - view.height);
    ScrollTo(target);
}

void PWScenePane::ScrollToScene(int index) {
    ScrollTo(GetSceneBounds(index).y);
}

void PWScenePane::ShowSceneAtTop(int index) {
    ScrollToSceneTop(GetSceneBounds(index).y);
}

// ---- Commands

bool PWScenePane::UpdateCommand(PWCommandUIObject& ui) {
    if (!mCommandFactory)
        return false;
    const PWCommand command = mCommandFactory->MakeCommand(ui.GetCommandId(), *this);
    return command && command.Update(ui);
}

void PWScenePane::TrackCommand(CommandId id) const {
    static constexpr char kCards[] = "Cards";
    switch (id) {
    case CommandId::ShowSceneViewAction:
        return PWAnalytics::TrackEvent("HideShowSceneViewAction", kCards);
    case CommandId::ShowSceneViewTitle:
        return PWAnalytics::TrackEvent("HideShowSceneViewTitle", kCards);
    case CommandId::ShowSceneViewSummary:
        return PWAnalytics::TrackEvent("HideShowSceneViewSummary", kCards);
    case CommandId::NewScene:
        return PWAnalytics::TrackEvent("New Scene", {});
    case CommandId::SendSummaryToScript:
        return PWAnalytics::TrackEvent("Send to Script", {});
    default:
        break;
    }
    if (kColorCommands.IndexOf(id))
        PWAnalytics::TrackEvent(ByMode("ChangeSummaryColor", "ChangeScriptColor", "ChangeSceneViewColor"), kCards);
}

/// The usage events name the variant of the pane that the split view chose.
const char* PWScenePane::ByMode(const char* summaries, const char* script, const char* other) const {
    return mMode == kSummaryCardsMode ? summaries : mMode == kScriptCardsMode ? script : other;
}

bool PWScenePane::ExecuteCommand(CommandId id) {
    TrackCommand(id);
    return mCommandFactory && mCommandFactory->MakeCommand(id, *this).Execute();
}

// ---- Fields

PWRect PWScenePane::GetHeadingBounds(int index) const {
    PWRect rect = GetSceneItem(index).GetHeadingRect();
    AdjustHeadingBounds(rect);
    return rect;
}

PWRect PWScenePane::GetSummaryBounds(int index) const {
    return GetSceneItem(index).GetContentRect();
}

PWRect PWScenePane::GetTitleBounds(int index) const {
    return GetSceneItem(index).GetTitleRect();
}

PWRect PWScenePane::GetBodyBounds(int index) const {
    return GetSceneItem(index).GetSummaryRect();
}

bool PWScenePane::IsEditing() const {
    return mCurrentArea->GetKind() != SceneFieldKind::None;
}

SceneFieldKind PWScenePane::GetEditingKind() const {
    return mCurrentArea->GetKind();
}

void PWScenePane::BeginHeadingEdit(int index, const PWRange& selection) {
    BeginEditingArea(std::make_shared<PWSceneHeadingEditableArea>(this, index, PWPoint()));
    if (PWStyledTextEdit* editor = GetEditor(); editor && IsEditing())
        editor->SetSelection(PWRangeSpec(selection.start, selection.end));
}

void PWScenePane::BeginEditingArea(std::shared_ptr<PWScenePaneArea> area) {
    mCurrentArea = std::move(area);
    mCurrentArea->BeginEditing();
}

void PWScenePane::DropEdit() {
    if (PWStyledTextEdit* editor = GetEditor(); editor && editor->IsEditing())
        editor->EndEdit();
    mCurrentArea = std::make_shared<PWInactiveEditableArea>();
}

void PWScenePane::EndEditing() {
    // The area may end the pane's edit again through the editor's messages: keep it alive until it is done.
    const std::shared_ptr<PWScenePaneArea> area =
        std::exchange(mCurrentArea, std::make_shared<PWInactiveEditableArea>());
    area->EndEditing();
    if (mModified && !GetSelectedIndices().empty())
        PostEndOfEdit();
    mModified = false;
}

void PWScenePane::PostEndOfEdit() {
    PWNotificationCenter& center = pw::Notifications();
    center.PostGenericNotification(notifications::kTextFinishedEditing);
    // Those who hear of it find the scene by its heading's offset.
    const int heading = GetScene(GetSelectedIndices().front()).GetHeadingOffset();
    center.PostGenericNotification(notifications::kScenePropertiesChanged, std::to_string(heading), mScript);
    center.PostGenericNotification(notifications::kTextBeginEditing);
}

std::shared_ptr<PWScenePaneArea> PWScenePane::HitTestArea(int /*index*/, const PWPoint& /*point*/) {
    return std::make_shared<PWInactiveEditableArea>();
}

bool PWScenePane::IsAtFirstField() const {
    return GetCurrentSceneIndex() == 0 && GetEditingKind() == SceneFieldKind::Heading;
}

void PWScenePane::TabToNextField() {
    if (IsAtLastField())
        return;
    const SceneFieldKind kind = GetEditingKind();
    const int index = GetCurrentSceneIndex();
    EndEditing();
    MoveToNextField(kind, index);
}

void PWScenePane::TabToPreviousField() {
    if (IsAtFirstField())
        return;
    const SceneFieldKind kind = GetEditingKind();
    const int index = GetCurrentSceneIndex();
    EndEditing();
    MoveToPreviousField(kind, index);
}

void PWScenePane::OnAreaClicked(int index, const PWPoint& point) {
    if (IsEditing())
        DropEdit();
    mCurrentArea = HitTestArea(index, point);
    mCurrentArea->Activate();
}

void PWScenePane::OnSceneDoubleClicked() {
    const int current = GetCurrentSceneIndex();
    if (current < 0)
        return;
    pw::Notifications().PostGenericNotification(notifications::kSceneDoubleClick, std::to_string(current), this);
    EndEditing();
}

// ---- Keys and menus

bool PWScenePane::HandleKey(const PWKeyEvent& event) {
    if (GetSelectedIndices().empty())
        return false;
    if (MakeKeyNavigator(*this, event)->HandleKey())
        return true;
    switch (event.GetKey().GetCode()) {
    case KeyCode::Backspace:
    case KeyCode::ForwardDelete:
        // The keys reach the command without the factory, so they heed a suspended script here.
        if (const PWSPText* text = GetText(); !text || !text->IsSuspended())
            PWScenePaneClearCommand(*this).Execute();
        return true;
    case KeyCode::Enter:
        BeginHeadingEdit(GetCurrentSceneIndex(), PWRange(0, 0));
        return true;
    default:
        return TypeIntoClickedField(event);
    }
}

/// A click opens its field only after the double-click time: what the writer types meanwhile opens it at once and
/// goes into it, rather than being lost.
bool PWScenePane::TypeIntoClickedField(const PWKeyEvent& event) {
    const PWKey& key = event.GetKey();
    if (!key.IsCharacterKey() || event.IsControlDown() || event.IsAltDown() || IsEditing() ||
        mCurrentArea->GetFieldKind() == SceneFieldKind::None || mCurrentArea->GetIndex() != GetCurrentSceneIndex())
        return false;
    mCurrentArea->BeginEditing();
    PWStyledTextEdit* editor = GetEditor();
    if (!editor || !IsEditing())
        return false;
    editor->HandleKey(event);
    return true;
}

PWContextMenuItem PWScenePane::GetContextMenuCommand(const PWPoint& screenPoint) {
    PWContextMenuItem chosen = PWContextMenu().Show(BuildContextMenu(), screenPoint);
    if (chosen.commandId != CommandId::None && ExecuteCommand(chosen.commandId))
        return {};
    return chosen;
}

void PWScenePane::AddSceneColorMenu(PWContextMenuItems& items) const {
    const std::vector<int> selected = GetSelectedIndices();
    std::optional<PWColor> current;
    if (selected.size() == 1)
        current = GetScene(selected.front()).GetColor().GetColor();
    for (auto& item : PWColorMenuMgr::MakeColorMenuItems(current))
        items.push_back(std::move(item));
}

// ---- The script's scenes

PWSPText* PWScenePane::GetText() const {
    return mScript ? mScript->GetText() : nullptr;
}

PWScene PWScenePane::GetScene(int index) const {
    return mScript ? mScript->GetScene(index) : PWScene();
}

void PWScenePane::SetFont(const PWFontSpec& font) {
    mFont = font;
    Redraw();
}

void PWScenePane::SetCardFont(const PWFontSpec& font) {
    SetFont(font);
    if (PWSPText* text = GetText())
        text->GetData().indexCards.font = font;
}

int PWScenePane::GetCurrentSceneIndex() const {
    const std::vector<int> selected = GetSelectedIndices();
    return selected.empty() ? -1 : selected.back();
}

bool PWScenePane::IsSceneSelected(int index) const {
    const std::vector<int> selected = GetSelectedIndices();
    return std::ranges::find(selected, index) != selected.end();
}

bool PWScenePane::IsLastScene() const {
    const int current = GetCurrentSceneIndex();
    return current >= 0 && current == GetSceneCount() - 1;
}

bool PWScenePane::HasNoStoredSummary(int index) const {
    // An omitted scene is its heading alone, with the scene and its summary kept in an object at its end.
    return !GetScene(index).IsOmitted();
}

void PWScenePane::SelectScene(int index, bool scroll) {
    if (scroll)
        ScrollIntoView(index);
    AddToSelection(index);
}

void PWScenePane::SelectScenesInRange(const PWRangeSpec& range) {
    if (!mScript)
        return;
    ClearSelection();
    const std::vector<PWScene> scenes = mScript->GetScenesFromRange(range);
    if (!scenes.empty())
        SelectRange(mScript->FindSceneIndex(scenes.front()), mScript->FindSceneIndex(scenes.back()));
}

void PWScenePane::SelectAllScenes() {
    SelectScenesInRange(PWDocumentRangeSpec());
    Redraw();
}

void PWScenePane::SelectScenesOfTextSelection() {
    SelectScenesInRange(PWSelectionRangeSpec());
}

std::vector<PWScene> PWScenePane::GetSelectedScenes() const {
    std::vector<PWScene> scenes;
    if (!mScript)
        return scenes;
    for (const int index : GetSelectedIndices())
        if (PWScene scene = mScript->GetScene(index); scene.IsValid())
            scenes.push_back(scene);
    return scenes;
}

PWScene PWScenePane::GetCurrentScene() const {
    const std::vector<PWScene> scenes = GetSelectedScenes();
    return scenes.empty() ? PWScene() : scenes.back();
}

void PWScenePane::RedrawScene(const PWScene& scene) {
    // Painting happens in the window's paint event; a changed scene only has it repaint.
    if (mScript && mScript->FindSceneIndex(scene) < GetSceneCount())
        Redraw();
}

void PWScenePane::DrawScene(const PWGraphics& graphics, int index, const PWPoint& size, bool outlined) const {
    CreateSceneItem(graphics, index, size, outlined).Draw();
}

bool PWScenePane::DropScenes(PWSceneCopyScrap& scrap) {
    if (!mScript)
        return false;
    PWAnalytics::TrackEvent(ByMode("RearrangeSummary", "RearrangeScript", "RearrangeSceneView"), "Cards");
    int index = GetDropIndex();
    if (!scrap.CanPasteAt(*mScript, GetSceneCount(), index))
        return false;
    {
        const PWUndoRecorder step(*mScript->GetText(), undokinds::kMoveScenes);
        if (scrap.IsFromScript(*mScript)) {
            // Taking the dragged scenes out moves the gap up by one for each of them that stood before it.
            const std::set<int> dragged = scrap.GetSceneIndexes();
            std::vector<PWScene> scenes;
            for (const int at : dragged)
                scenes.push_back(mScript->GetScene(at));
            index -= static_cast<int>(std::ranges::count_if(dragged, [&](int at) { return at < index; }));
            mScript->DeleteScenes(scenes);
        }
        scrap.InsertIntoScript(*mScript, index);
        mScript->InvalidateSceneList();
        UpdateSceneList();
    }
    ReloadScenes();
    ClearSelection();
    for (int at = index; at < index + scrap.GetCount(); ++at)
        AddToSelection(at);
    pw::Notifications().PostGenericNotification(notifications::kDragAndDropScene, this);
    return true;
}

void PWScenePane::InsertNewScene() {
    if (!mScript)
        return;
    {
        const PWUndoRecorder step(*mScript->GetText(), undokinds::kInsertScene);
        if (IsEditing())
            EndEditing();
        const int current = GetCurrentSceneIndex();
        if (current < 0 || current >= GetSceneCount() - 1) {
            mScript->AppendScene();
            mScript->UpdateSceneList();
            const int last = GetSceneCount() - 1;
            ReloadScenes();
            SelectOnly(last);
            ScrollIntoView(last);
        } else {
            mScript->InsertSceneBefore(current + 1);
            mScript->UpdateSceneList();
            ReloadScenes();
            SelectOnly(current + 1);
            ScrollIntoView(current + 1);
        }
    }
    ReloadScenes();
}

// ---- Notifications

void PWScenePane::StartObserving() {
    PWNotificationCenter& center = pw::Notifications();
    if (mScript) {
        for (const std::string_view name : {notifications::kScriptChanged, notifications::kScriptDestroyed,
                                            notifications::kScenePropertiesChanged, notifications::kBuildSceneList})
            center.AddObserver(this, name, mScript);
    }
    center.AddObserver(this, notifications::kSceneDoubleClick);
    mEditorHandler.SetDispatcher(GetEditor());
}

void PWScenePane::Notify(const PWNotification& notification) {
    const std::string_view name = notification.GetMessageName();
    if (name == notifications::kScriptChanged || name == notifications::kScenePropertiesChanged) {
        OnScriptChanged(name);
    } else if (name == notifications::kScriptDestroyed) {
        EndEditing();
        mScript = nullptr;
    } else if (name == notifications::kBuildSceneList) {
        UpdateSceneList();
    } else if (name == notifications::kSceneDoubleClick && notification.GetSender() != this) {
        if (const auto navigator = PWPaneNavigator::Create(this))
            navigator->GoToScene(PWStringUtils::GetIntFromString(notification.GetMessageData()));
    }
}

void PWScenePane::OnScriptChanged(std::string_view name) {
    if (IsEditing()) {
        if (GetFocusedIndex() >= GetSceneCount())
            DropEdit();
        return;
    }
    const std::vector<int> selected = GetSelectedIndices();
    ReloadScenes();
    if (name != notifications::kScriptChanged)
        return;
    ClearSelection();
    const int last = GetSceneCount() - 1;
    if (last < 0)
        return;
    for (const int index : selected)
        AddToSelection(std::min(index, last));
}
