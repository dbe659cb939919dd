#include "boards/storymap/StoryMapServices.h"

#include "script/PWScript.h"
#include "script/text/PWSPText.h"
#include "text/scraps/PWEngineScrapText.h"
#include "text/undo/PWUndoRecorder.h"

namespace storymap_services {

bool MoveSceneTo(PWScript& script, int sceneIndex, int offset) {
    PWSPText* text = script.GetText();
    if (!text || sceneIndex < 0 || sceneIndex >= script.GetSceneCount())
        return false;
    const PWRange scene = script.GetSceneRange(sceneIndex);
    const int length = text->GetLength();
    const int target = offset < 0 || offset > length ? length : offset;
    if (scene.IsEmpty() || (target > scene.start && target < scene.end) || target == scene.start ||
        target == scene.end)
        return false;
    const PWUndoRecorder step(*text, UndoKind::TextChange);
    const std::unique_ptr<PWEngineScrapText> scrap = text->CopyToScrap(PWRangeSpec(scene));
    // The last scene has no mark of its own after it: it takes the one before it along, and gets one where it
    // goes.
    const bool last = scene.end >= length && scene.start > 0;
    const PWRange cut = last ? PWRange{scene.start - 1, scene.end} : scene;
    const int moved = cut.end - cut.start;
    // Where the text goes is counted before the scene is taken out of it.
    const int at = target > scene.end ? target - moved : target;
    text->DeleteText(PWRangeSpec(cut));
    if (at >= text->GetLength()) {
        text->ReplaceText("\r", PWRangeSpec(text->GetLength()));
        text->PasteScrap(*scrap, PWRangeSpec(text->GetLength()));
    } else if (last) {
        text->ReplaceText("\r", PWRangeSpec(at));
        text->PasteScrap(*scrap, PWRangeSpec(at));
    } else {
        text->PasteScrap(*scrap, PWRangeSpec(at));
    }
    script.InvalidateSceneList();
    return true;
}

} // namespace storymap_services
