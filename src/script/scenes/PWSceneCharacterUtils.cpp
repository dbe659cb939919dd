#include "script/scenes/PWSceneCharacterUtils.h"

#include "core/messaging/PWNotificationCenter.h"
#include "core/strings/PWStringUtils.h"
#include "platform/analytics/PWAnalytics.h"
#include "platform/dialogs/PWDialogFactory.h"
#include "script/PWScript.h"
#include "script/PWScriptUtils.h"
#include "script/cast/PWCastList.h"
#include "script/dual/PWEmbeddedDualDialogue.h"
#include "script/scenes/PWEmbeddedOmittedScene.h"
#include "script/text/EmbeddedLooks.h"
#include "script/text/PWSPText.h"
#include "script/text/ParagraphFormats.h"
#include "script/undo/ScriptUndoKinds.h"
#include "text/undo/PWUndoRecorder.h"

#include <optional>

using PWStringUtils::Uppercased;

namespace {

constexpr CastListSortOrder kAsFound = CastListSortOrder::Custom;

std::string ParagraphTextAt(const PWStyledText& text, int offset) {
    return text.GetText(GetParagraphWords(text, offset), kWithoutEmbeds);
}

std::vector<std::string> FindCues(const PWStyledText& text, const PWRange& range, const PWElementList& elements) {
    std::vector<std::string> cues;
    const PWElement* character = elements.GetCharacterElement();
    text.ForEachInRange(WalkDirection::Forward, range, [&](const PWRange& paragraph) {
        if (character && PWStyleSheetID(text.GetParagraphStyleSheetAt(paragraph.start)) == character->GetStyleSheetID())
            cues.push_back(ParagraphTextAt(text, paragraph.start));
        return PWVisitorStatus::Continue;
    });
    return cues;
}

std::vector<std::string> FindAllCues(const PWScript& script, const PWStyledText& text, const PWRange& range) {
    std::vector<std::string> cues;
    text.ForEachEmbeddedRef(WalkDirection::Forward, range, [&](const PWEmbeddedRef& object, int) {
        if (object.GetKind() != EmbedKind::DualDialogue)
            return;
        const auto block = LookIntoDualDialogue(text, object.GetEngineRecord());
        cues.push_back(ParagraphTextAt(*block->GetLeftText(), 0));
        cues.push_back(ParagraphTextAt(*block->GetRightText(), 0));
    });
    std::ranges::move(FindCues(text, range, script.GetElementList()), std::back_inserter(cues));
    return cues;
}

std::vector<std::string> FindSceneCues(const PWScript& script, const PWScene& scene) {
    const PWSPText& text = *script.GetText();
    PWRange range = scene.GetRange();
    if (range.IsEmpty())
        return {};
    const PWEmbeddedRef omitted = text.FindEmbeddedRefInRange(WalkDirection::Forward, range, EmbedKind::OmittedScene);
    if (!omitted.IsValid())
        return FindAllCues(script, text, scene.GetRange());
    const auto hidden = LookIntoOmittedScene(text, omitted.GetEngineRecord());
    return FindAllCues(script, *hidden->GetText(), hidden->GetText()->GetWholeRange());
}

/// One who speaks in either list speaks in the result.
void Merge(PWCastList& target, const PWCastList& source) {
    for (const PWCastMember& member : source) {
        const PWCastMember* known = target.Find(member.GetName());
        if (!known)
            target.AddCharacter(member.GetName(), member.GetAttributedName(), member.IsSpeaking(), kAsFound);
        else if (member.IsSpeaking() && !known->IsSpeaking())
            target.MarkSpeaking(member.GetName());
    }
}

std::optional<bool> SpeaksIn(const std::string& name, const PWScene& scene) {
    const PWCastList cast = scene.GetCastList();
    const PWCastMember* member = cast.Find(name);
    return member ? std::optional(member->IsSpeaking()) : std::nullopt;
}

} // namespace

PWCastList PWSceneCharacterUtils::BuildSceneCastList(const PWScene& scene) const {
    PWCastList cast;
    for (const std::string& cue : FindSceneCues(mScript, scene)) {
        if (const std::string name = PWStringUtils::GetTextBeforeParenthesis(cue); !name.empty())
            cast.AddCharacter(name, scene.GetCastMemberAttributedName(name), true, kAsFound);
    }
    Merge(cast, scene.GetNonSpeakingCast());
    return cast;
}

PWCastList PWSceneCharacterUtils::GetAllCharacters() const {
    mScript.UpdatePendingSceneCastLists();
    PWCastList cast;
    for (const PWScene& scene : mScript.GetScenes())
        Merge(cast, scene.GetCastList());

    if (mScript.GetSceneCount() == 0) {
        const PWSPText& text = *mScript.GetText();
        for (const std::string& cue : FindCues(text, text.GetWholeRange(), mScript.GetElementList())) {
            if (!cue.empty())
                cast.AddCharacter(cue, {}, false, kAsFound);
        }
    }
    return cast;
}

std::vector<std::string> PWSceneCharacterUtils::GetNames(const PWCastList& list) {
    std::vector<std::string> names;
    for (const PWCastMember& member : list)
        names.push_back(member.GetName());
    return names;
}

void PWSceneCharacterUtils::ApplyCustomOrder(PWCastList& list) const {
    PWAnalytics::TrackEvent("Cast List Options", {});
    list.SortByOrder(mScript.GetCastListOrder());
}

void PWSceneCharacterUtils::ApplyDefaultOrder(PWCastList& list) {
    list.Sort(CastListSortOrder::Alphabetical);
}

bool PWSceneCharacterUtils::IsInScene(const std::string& name, const PWScene& scene) {
    return scene.GetCastList().Contains(Uppercased(name));
}

bool PWSceneCharacterUtils::IsInCastList(const std::string& name, const PWScene& scene) {
    return std::ranges::any_of(scene.GetCastList(), [&](const PWCastMember& member) {
        return PWStringUtils::EqualsNoCase(member.GetName(), name);
    });
}

bool PWSceneCharacterUtils::IsSpeakingInScene(const std::string& name, const PWScene& scene) {
    return SpeaksIn(name, scene) == true;
}

bool PWSceneCharacterUtils::IsNonSpeakingInScene(const std::string& name, const PWScene& scene) {
    return SpeaksIn(name, scene) == false;
}

void PWSceneCharacterUtils::AddNonSpeakingCharacter(const std::string& name, PWScene scene) {
    ChangeCastOf(scene, true, [&] { scene.AddCastMember(name, {}, false); });
}

bool PWSceneCharacterUtils::RemoveNonSpeakingCharacter(const std::string& name, PWScene scene, bool recordUndo) {
    if (!scene.GetNonSpeakingCast().Contains(Uppercased(name)))
        return false;
    ChangeCastOf(scene, recordUndo, [&] { scene.RemoveCastMember(name); });
    return true;
}

bool PWSceneCharacterUtils::RemoveNonSpeakingCharacterEverywhere(const std::string& name) {
    std::vector<PWScene> scenes = mScript.GetScenes();
    std::erase_if(scenes, [&](const PWScene& scene) { return !scene.GetNonSpeakingCast().Contains(Uppercased(name)); });
    if (scenes.empty())
        return false;

    const PWUndoRecorder step(mScript, undokinds::kRemoveNonSpeaking);
    for (const PWScene& scene : scenes)
        RemoveNonSpeakingCharacter(name, scene, false);
    mScript.Post(notifications::kCastListChanged);
    return true;
}

bool PWSceneCharacterUtils::RenameNonSpeakingCharacter(const std::string& oldName, const std::string& newName,
                                                       PWScene scene, bool recordUndo) {
    if (IsInScene(newName, scene) || !IsInCastList(oldName, scene))
        return false;
    ChangeCastOf(scene, recordUndo, [&] { scene.RenameCastMember(oldName, Uppercased(newName)); });
    return true;
}

bool PWSceneCharacterUtils::ValidateNonSpeakingName(const std::string& name, const PWScene& scene,
                                                    const std::function<void(DialogResponse)>& completion) {
    if (!name.empty() && !IsInScene(name, scene))
        return true;
    const std::string reason = name.empty() ? "Non-speaking characters cannot have blank names"
                                            : Uppercased(name) + " is already in the scene";
    PWDialogFactory::MessageWithCompletion(PWMessageRequest{.text = reason, .type = kErrorDialogType}, completion);
    return false;
}

std::string PWSceneCharacterUtils::MakeNewCharacterName(const PWScene& scene) {
    return PWScriptUtils::MakeNumberedName(GetNames(scene.GetCastList()), "NEW CHARACTER");
}

void PWSceneCharacterUtils::NormaliseCastListElement(bool enabled, const std::string& elementName) {
    if (!enabled || elementName != kCastListElementName)
        PWScriptUtils::ReplaceElement(kCastListElementName, kGeneralElementName, mScript);
    if (enabled)
        PWScriptUtils::ReplaceElement(elementName, kCastListElementName, mScript);
}

void PWSceneCharacterUtils::ChangeCastOf(const PWScene& scene, bool recordUndo, const std::function<void()>& change) {
    std::optional<PWUndoRecorder> step;
    if (recordUndo)
        step.emplace(mScript, undokinds::kSceneCastList);
    change();
    pw::Notifications().PostGenericNotification(notifications::kScenePropertiesChanged,
                                                std::to_string(scene.GetHeadingOffset()), &mScript);
}
