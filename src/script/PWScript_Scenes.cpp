#include "script/PWScript.h"

#include "core/PWScopedHandler.h"
#include "core/messaging/PWNotificationCenter.h"
#include "core/streams/PWIStream.h"
#include "core/streams/PWOStream.h"
#include "core/streams/PWStreamObjectVector.h"
#include "script/PWScriptEditListener.h"
#include "script/PWScriptUtils.h"
#include "script/ScriptNotifications.h"
#include "script/notes/PWScriptNoteMgr.h"
#include "script/revisions/PWDeletionMgr.h"
#include "script/scenes/PWSceneIndex.h"
#include "script/text/PWSPParagraphDataMgr.h"
#include "script/text/PWSPText.h"
#include "text/PWTextUpdateBlocker.h"

#include <functional>
#include <optional>

namespace {

/// Stands between the scenes' lengths and their pages in a stream.
constexpr char kPagesMarker[] = "PAGE";

} // namespace

int PWScript::GetSceneCount() const {
    return mScenes->GetCount();
}

PWRange PWScript::GetSceneRange(int index) const {
    return index >= 0 && index < GetSceneCount() ? mScenes->GetRange(index) : kNoRange;
}

void PWScript::GetSceneRanges(std::vector<PWRange>& ranges) const {
    mScenes->GetRanges(ranges);
}

int PWScript::GetSceneStart(int index) const {
    const PWRange range = GetSceneRange(index);
    return range.IsNull() ? kNotFound : range.start;
}

PWScene PWScript::GetScene(int index) const {
    const int start = GetSceneStart(index);
    return start == kNotFound ? PWScene() : PWScene(mText.get(), start);
}

std::vector<PWScene> PWScript::GetScenesFromRange(const PWRangeSpec& range) const {
    const PWRange offsets = mText->GetRangeOffsets(range);
    if (offsets.IsNull())
        return {};
    // A range that ends the text takes in an empty heading there.
    const bool stopsShort = !offsets.IsEmpty() && offsets.end < mText->GetLength();
    const int last = mScenes->FindAt(stopsShort ? offsets.end - 1 : offsets.end);

    std::vector<PWScene> scenes;
    for (int index = std::max(mScenes->FindAt(offsets.start), 0); index <= last; ++index)
        scenes.push_back(GetScene(index));
    return scenes;
}

int PWScript::FindSceneIndex(const PWScene& scene) const {
    const int index = mScenes->FindAt(scene.GetHeadingOffset());
    return index >= 0 && GetScene(index) == scene ? index : GetSceneCount();
}

int PWScript::GetSceneIndexAt(int offset) const {
    const int index = mScenes->FindAt(offset);
    return index >= 0 || mText->GetLength() == 0 ? index : GetSceneCount();
}

int PWScript::GetCurrentSceneIndex() const {
    return GetSceneIndexAt(mText->GetSelectionOffsets().start);
}

PWRange PWScript::GetRangeBeforeFirstScene() const {
    return GetSceneCount() == 0 ? mText->GetWholeRange() : PWRange(0, std::max(GetSceneStart(0) - 1, 0));
}

std::string PWScript::GetEighthsBeforeFirstScene() const {
    return GetSceneStart(0) > 0 ? PWScriptUtils::GetLengthInEighthsText(GetRangeBeforeFirstScene(), *mText) : "0";
}

void PWScript::UpdateSceneList() {
    if (!mSceneListDirty || mAnnouncingScenes)
        return;
    mAnnouncingScenes = true;
    const PWScopedHandler done([this] { mAnnouncingScenes = false; });
    mSceneListDirty = false;
    Post(notifications::kDidRebuildSceneList);
    Post(notifications::kScriptChanged);
}

void PWScript::InvalidateSceneList() {
    mScenesToInvalidate = false;
    mScenes->InvalidateAll();
    for (PWScriptEditListener* listener : mEditListeners)
        listener->AllChanged();
    mSceneListDirty = true;
    UpdateSceneList();
}

void PWScript::InvalidateSceneListLater() {
    mScenesToInvalidate = true;
    pw::Notifications().PostGenericNotificationLater(notifications::kBuildSceneListAtIdle, this);
}

void PWScript::AppendScene() {
    mText->SetText("\r", PWRangeSpec(mText->GetLength()));
    ApplyElementTypeToRange(ElementType::SceneHeading, PWRangeSpec(mText->GetLength()));
    UpdateSceneList();
}

void PWScript::InsertSceneBefore(int index) {
    const int start = GetSceneStart(index);
    if (start == kNotFound)
        return;
    PWSPParagraphDataMgr& runs = mText->GetParagraphRuns();
    const PWSPParagraphRun* run = runs.FindRun(PWTextPosition(start));
    const std::optional<PWSPParagraphRun> data = run ? std::optional(*run) : std::nullopt;

    mText->SetText("\r", PWRangeSpec(start));
    // The scene's data stays with its heading, even one that has no text.
    if (data) {
        runs.CreateRun(PWTextPosition(start)).CopyDataFrom({});
        runs.CreateRun(PWTextPosition(start + 1)).CopyDataFrom(*data);
    }
    ApplyElementTypeToRange(ElementType::SceneHeading, PWRangeSpec(start));
    mText->SetSelection(PWRangeSpec(start));
    UpdateSceneList();
}

void PWScript::DeleteScene(int index) {
    const PWRange scene = GetSceneRange(index);
    if (scene.IsNull())
        return;
    const PWTextUpdateBlocker blocker(*mText);
    mDeletions->RemoveRuns(PWDeletionMgr::kAnyId, scene);
    if (const std::shared_ptr<PWScriptNoteMgr> notes = GetScriptNoteMgr())
        notes->RemoveNotesIn(scene);

    if (scene.flag && scene.start > 0)
        DeleteLastScene(scene);
    else
        mText->DeleteText(scene);
    mSceneListDirty = true;
    UpdateSceneList();
}

/// The mark before it goes too, and the paragraph that then ends the text stays what it was.
void PWScript::DeleteLastScene(const PWRange& scene) {
    const PWTextPosition before(scene.start - 1);
    const PWElement* element = FindElementAt(before);
    const PWSPParagraphRun* run = mText->GetParagraphRuns().FindRun(before);
    const std::optional<PWSPParagraphRun> data = run ? std::optional(*run) : std::nullopt;

    mText->DeleteText({scene.start - 1, scene.end});
    if (FindElementAt(before) != element)
        ApplyElementToRange(element, before, {.noSideEffects = true});
    if (data)
        mText->GetParagraphRuns().CreateRun(before).CopyDataFrom(*data);
}

void PWScript::DeleteScenes(const std::vector<PWScene>& scenes) {
    // From the last, so that the indexes of the others hold.
    std::set<int, std::greater<>> indexes;
    for (const PWScene& scene : scenes)
        indexes.insert(FindSceneIndex(scene));
    for (const int index : indexes)
        DeleteScene(index);
}

void PWScript::WriteSceneSummary(PWOStream& stream) const {
    std::vector<std::string> lengths{GetEighthsBeforeFirstScene()};
    std::vector<std::string> pages;
    for (const PWScene& scene : GetScenes()) {
        lengths.push_back(scene.GetLengthInEighthsText());
        pages.push_back(scene.GetPageNumberText());
    }
    stream << PWStreamObjectVector<std::string>(&lengths) << kPagesMarker << PWStreamObjectVector<std::string>(&pages);
}

void PWScript::ReadSceneSummary(PWIStream& stream) {
    std::vector<std::string> texts;
    PWStreamObjectVector<std::string> list(&texts);
    std::string marker;
    stream >> list >> marker >> list;
}
