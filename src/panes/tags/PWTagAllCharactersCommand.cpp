#include "panes/tags/PWTagAllCharactersCommand.h"

#include "core/commands/PWCommandUIObject.h"
#include "core/strings/PWStringUtils.h"
#include "document/PWSPDocument.h"
#include "panes/tags/PWTagDisplayMgr.h"
#include "platform/analytics/PWAnalytics.h"
#include "script/PWScript.h"
#include "script/ScriptNotifications.h"
#include "script/elements/PWCharacterElement.h"
#include "script/elements/PWElement.h"
#include "script/tags/PWTagManager.h"
#include "script/tags/TagTypes.h"
#include "script/text/PWSPText.h"
#include "text/undo/PWUndoRecorder.h"

bool PWTagAllCharactersCommand::Update(PWCommandUIObject& ui) {
    ui.Enable(PWTagManager::InTagMode());
    return true;
}

bool PWTagAllCharactersCommand::Execute() {
    PWScript* script = mDocument.GetScript();
    PWSPText* text = mDocument.GetScriptText();
    if (!script || !text)
        return false;
    {
        const PWUndoRecorder step(*script, undokinds::kTagCharacters);
        PWTagManager& tags = script->AccessTagManager();
        const PWTagCategory* cast = tags.GetCastMembersCategory(true);
        mCastMembers = cast ? cast->Id() : PWUUID();
        text->BeginUpdate();
        const int scenes = script->GetSceneCount();
        const int firstScene = scenes > 0 ? script->GetSceneRange(0).start : text->GetLength();
        if (firstScene > 0)
            TagPass(tags, PWRange(0, firstScene));
        for (int scene = 0; scene < scenes; ++scene)
            TagPass(tags, script->GetSceneRange(scene));
        text->EndUpdate(true);
    }
    text->Post(notifications::kDocModified);
    PWAnalytics::TrackEvent("TagAllCharacters", "Tags");
    PWTagDisplayMgr::RefreshActiveWindow();
    return true;
}

void PWTagAllCharactersCommand::TagPass(PWTagManager& tags, const PWRange& range) {
    mSeenNames.clear();
    PWSPText& text = *mDocument.GetScriptText();
    // A pass ends before the paragraph that opens the next one.
    const PWRange walked(range.start, std::max(range.start, range.end - 1));
    text.VisitElementsWithDualDialogue(
        PWRangeSpec(walked),
        [&](const std::vector<PWRange>& ranges, PWStyledText* holder, ElementType type, const PWElement&) {
            if (type == ElementType::Character && holder)
                TagCharacterCue(tags, *holder, ranges.back());
            return PWVisitorStatus::Continue;
        });
}

void PWTagAllCharactersCommand::TagCharacterCue(PWTagManager& tags, PWStyledText& text, const PWRange& paragraph) {
    std::string name = PWCharacterElement::StripExtension(text.GetText(PWRangeSpec(paragraph)), true);
    PWStringUtils::Trim(name, "\t\r ");
    PWStringUtils::ToUpper(name);
    if (name.empty() || !mSeenNames.insert(name).second)
        return;
    const PWTagDefinition* existing = tags.FindDefinitionByLabel(name, mCastMembers, true);
    const PWUUID tag = existing ? existing->Id() : tags.CreateDefinition(name, mCastMembers);
    if (tag.IsNil())
        return;
    const PWRange cue(paragraph.start, paragraph.start + PWStringUtils::GetUTF16Length(name));
    if (&text == mDocument.GetScriptText())
        tags.TagRange(tag, cue, true);
    else
        tags.TagRangeOfText(text, tag, cue, true);
}
