#include "editing/clipboard/SceneClipboard.h"

#include "core/PWScopedHandler.h"
#include "core/messaging/PWNotificationCenter.h"
#include "editing/clipboard/ClipboardTypes.h"
#include "editing/clipboard/PWTextCommand.h"
#include "platform/clipboard/PWClipboard.h"
#include "script/PWScript.h"
#include "script/scenes/PWSceneCopyScrap.h"
#include "script/text/PWSPText.h"
#include "script/text/ScriptTextNotifications.h"
#include "script/undo/ScriptUndoKinds.h"
#include "text/undo/PWUndoRecorder.h"

#include <string>
#include <string_view>

namespace {

/// Tells the writing statistics that the words of the change only move within the script.
PWScopedHandler MovingText(std::string_view how) {
    return PWScopedHandler(
        [how] {
            pw::Notifications().PostGenericNotification(notifications::kMovingTextBegins, std::string(how), nullptr);
        },
        [how] {
            pw::Notifications().PostGenericNotification(notifications::kMovingTextEnds, std::string(how), nullptr);
        });
}

} // namespace

bool CopyScenes(PWScript& script, const std::vector<PWScene>& scenes) {
    if (scenes.empty())
        return false;
    const PWSceneCopyScrap scrap(script, scenes);
    const auto joined = std::make_shared<PWStyledText>();
    for (const PWScene& scene : scenes)
        joined->PasteText(*script.GetText()->CopyRangeToTemporaryText(scene.GetRange()),
                          PWRangeSpec(joined->GetLength()));

    if (!PWTextCommand(joined.get()).CopyRangeToClipboard(joined->GetWholeRange(), ScrapOrigin::Cut))
        return false;
    PWClipboard::SetObject(clipboard_formats::Scenes(), scrap);
    return PWClipboard::IsFormatAvailable(clipboard_formats::Scenes());
}

void CutScenes(PWScript& script, const std::vector<PWScene>& scenes) {
    if (!CopyScenes(script, scenes))
        return;
    const PWScopedHandler moving = MovingText(notifications::kMovingTextCut);
    const PWUndoRecorder step(*script.GetText(), undokinds::kCutScene);
    script.DeleteScenes(scenes);
}

void DeleteScenes(PWScript& script, const std::vector<PWScene>& scenes) {
    const PWUndoRecorder step(*script.GetText(), undokinds::kClearScene);
    script.DeleteScenes(scenes);
}

bool PasteScenes(PWScript& script, int index) {
    PWSceneCopyScrap scrap = PWSceneCopyScrap::FromClipboard();
    if (scrap.GetCount() == 0)
        return false;
    // Scenes cut from this script come back; any other scenes are new to it.
    PWScopedHandler moving;
    if (scrap.IsFromScript(script))
        moving = MovingText(notifications::kMovingTextPaste);
    const PWUndoRecorder step(*script.GetText(), undokinds::kPasteScene);
    scrap.InsertIntoScript(script, index + 1);
    script.InvalidateSceneList();
    return true;
}
