#include "panes/scenes/PWScenePaneCommands.h"

#include "core/color/PWColorMenuMgr.h"
#include "core/commands/CommandId.h"
#include "core/messaging/PWNotificationCenter.h"
#include "core/messaging/PWNotificationNames.h"
#include "editing/clipboard/ClipboardTypes.h"
#include "editing/clipboard/SceneClipboard.h"
#include "panes/scenes/PWScenePane.h"
#include "platform/clipboard/PWClipboard.h"
#include "platform/dialogs/PWColorPicker.h"
#include "script/PWScript.h"
#include "script/scenes/PWSceneCopyScrap.h"
#include "script/text/PWSPText.h"
#include "script/undo/ScriptUndoKinds.h"
#include "text/undo/PWUndoRecorder.h"

#include <algorithm>

namespace {

/// After a cut or a clear the scene that followed the first removed one is selected: where the block stood.
void SelectAfterRemoval(PWScenePane& pane, const std::vector<int>& removed) {
    pane.ReloadScenes();
    const int count = pane.GetSceneCount();
    if (removed.empty() || count == 0)
        return;
    pane.SelectOnly(std::min(*std::ranges::min_element(removed), count - 1));
}

template <typename Remove>
bool RemoveSelectedScenes(PWScenePane& pane, Remove remove) {
    PWScript* script = pane.GetScript();
    const std::vector<PWScene> scenes = pane.GetSelectedScenes();
    if (!script || scenes.empty())
        return true;
    std::vector<int> removed;
    for (const PWScene& scene : scenes)
        removed.push_back(script->FindSceneIndex(scene));
    remove(*script, scenes);
    SelectAfterRemoval(pane, removed);
    return true;
}

} // namespace

bool PWScenePaneCommand::UpdateForSelection(PWCommandUIObject& ui) const {
    PWScript* script = mPane.GetScript();
    if (!script)
        return true;
    const std::vector<int> selected = mPane.GetSelectedIndices();
    const PWRange range = selected.empty() ? PWRange() : script->GetScene(selected.front()).GetRange();
    ui.Enable(!selected.empty() && range.start < range.end);
    return true;
}

bool PWScenePaneCutCommand::Execute() {
    return RemoveSelectedScenes(GetPane(), [](PWScript& script, const std::vector<PWScene>& scenes) {
        CutScenes(script, scenes);
    });
}

bool PWScenePaneCopyCommand::Execute() {
    if (PWScript* script = GetPane().GetScript())
        CopyScenes(*script, GetPane().GetSelectedScenes());
    return true;
}

bool PWScenePaneClearCommand::Execute() {
    return RemoveSelectedScenes(GetPane(), [](PWScript& script, const std::vector<PWScene>& scenes) {
        DeleteScenes(script, scenes);
    });
}

bool PWScenePanePasteCommand::Update(PWCommandUIObject& ui) {
    const bool scenes = PWClipboard::IsFormatAvailable(clipboard_formats::Scenes());
    ui.Enable(scenes && (!GetPane().GetSelectedIndices().empty() || GetPane().GetSceneCount() == 0));
    return true;
}

bool PWScenePanePasteCommand::Execute() {
    PWScenePane& pane = GetPane();
    PWScript* script = pane.GetScript();
    if (!script)
        return true;
    const int count = PWSceneCopyScrap::FromClipboard().GetCount();
    const int after = pane.GetCurrentSceneIndex();
    if (!PasteScenes(*script, after))
        return true;
    pane.ReloadScenes();
    pane.SelectOnly(after + 1);
    for (int index = after + 2; index <= after + count; ++index)
        pane.SelectScene(index, false);
    return true;
}

bool PWScenePaneFontCommand::Update(PWCommandUIObject& ui) {
    ui.Enable(true);
    return true;
}

bool PWScenePaneInsertNewSceneCommand::Execute() {
    GetPane().InsertNewScene();
    return true;
}

bool PWScenePaneInsertNewSceneCommand::Update(PWCommandUIObject& ui) {
    ui.Enable(true);
    return true;
}

bool PWScenePaneSelectAllCommand::Execute() {
    GetPane().SelectAllScenes();
    return true;
}

bool PWScenePaneSelectAllCommand::Update(PWCommandUIObject& ui) {
    ui.Enable(true);
    return true;
}

bool PWSceneColorCommand::Update(PWCommandUIObject& ui) {
    ui.Enable(true);
    return true;
}

bool PWSceneColorCommand::Execute() {
    PWScenePane& pane = GetPane();
    PWScript* script = pane.GetScript();
    const std::vector<PWScene> scenes = pane.GetSelectedScenes();
    if (!script || scenes.empty())
        return true;
    PWColor color = PWColorMenuMgr::GetColorForCommand(mId);
    if (color == PWColor::kInvalid) {
        PWColorPickerFactory* pickers = PWColorPickerFactory::GetInstance();
        const std::unique_ptr<PWColorPicker> picker = pickers ? pickers->CreateColorPicker() : nullptr;
        if (!picker)
            return true;
        const PWColor initial = scenes.front().GetColor().GetColor();
        color = picker->PickColor(&initial);
        if (color == PWColor::kInvalid)
            return true;
    }
    {
        const PWUndoRecorder step(*script, undokinds::kSceneColor);
        for (PWScene scene : scenes)
            scene.SetColor(color);
    }
    pw::Notifications().PostGenericNotification(notifications::kTextChanged, script->GetText());
    return true;
}

PWInsertScenePaneNonSpeakingCharacterCommand::PWInsertScenePaneNonSpeakingCharacterCommand(PWScenePane& pane)
    : PWInsertNonSpeakingCharacterCommand(pane.GetScript()), mPane(pane) {}

bool PWInsertScenePaneNonSpeakingCharacterCommand::Enabled() {
    return mPane.GetSelectedIndices().size() < 2 && PWInsertNonSpeakingCharacterCommand::Enabled();
}

PWScene PWInsertScenePaneNonSpeakingCharacterCommand::GetTargetScene() const {
    return mPane.GetCurrentScene();
}
