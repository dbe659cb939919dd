#include "script/PWScript.h"

#include "core/messaging/PWNotificationCenter.h"
#include "core/strings/PWStringUtils.h"
#include "script/cast/PWCastList.h"
#include "script/cast/PWTraitManager.h"
#include "script/scenes/PWSceneCharacterUtils.h"
#include "script/text/PWSPText.h"
#include "script/text/PWSPTextData.h"
#include "script/undo/ScriptUndoKinds.h"
#include "text/undo/PWUndoMgr.h"

#include <algorithm>
#include <utility>

namespace {

/// Stands between the arc beats of scenes that have become one.
constexpr char kBeatSeparator[] = "\r\r";

} // namespace

std::vector<PWCharacter>& PWScript::GetCharacterList() const {
    return mText->GetData().characters;
}

std::vector<PWActor>& PWScript::GetActorList() const {
    return mText->GetData().actors;
}

PWVoicePrefs& PWScript::GetVoicePrefs() const {
    return mText->GetData().voicePrefs;
}

std::string PWScript::GetSpeakingCharacterName(int offset, bool* crossedAction, bool* crossedHeading) const {
    if (crossedAction)
        *crossedAction = false;
    if (crossedHeading)
        *crossedHeading = false;
    const PWSPText* text = GetText();
    if (!text)
        return {};
    for (int at = std::clamp(offset, 0, text->GetLength());;) {
        const PWRange paragraph = text->GetRange(PWParagraphRangeSpec(ParagraphMode::WithoutMark, PWRangeSpec(at)));
        switch (text->GetElementType(paragraph.start)) {
        case ElementType::Character:
            return text->GetText(PWRangeSpec(paragraph));
        case ElementType::Action:
            if (crossedAction)
                *crossedAction = true;
            break;
        case ElementType::SceneHeading:
            if (crossedHeading)
                *crossedHeading = true;
            break;
        default:
            break;
        }
        if (paragraph.start <= 0)
            return {};
        at = paragraph.start - 1;
    }
}

void PWScript::RefreshCastListOrder(const PWCastList& list) {
    if (mCastSortOrder == CastListSortOrder::Custom)
        mCastOrder = PWSceneCharacterUtils::GetNames(list);
}

void PWScript::RebuildAllSceneCastLists() {
    mPendingCast = mText->GetWholeRange();
    UpdatePendingSceneCastLists();
}

void PWScript::UpdatePendingSceneCastLists() {
    const PWRange edited = std::exchange(mPendingCast, kNoRange);
    if (edited.IsNull())
        return;
    // A new heading takes speakers from the scene before it, and a deletion may end where the next one starts.
    for (PWScene& scene : GetScenesFromRange({std::max(edited.start - 1, 0), edited.end + 1}))
        scene.RebuildCastList();
}

void PWScript::AddToCastList(const std::string& name, const PWAttributedString& attributedName, PWCastList& list) {
    const PWCastMember* member = list.Find(name);
    if (!member || member->GetAttributedName().Empty()) {
        list.SetAttributedName(name, attributedName, CastListSortOrder::Custom);
    } else if (!attributedName.Empty()) {
        PWAttributedString beats = member->GetAttributedName();
        beats.SetText(beats.GetText() + kBeatSeparator + attributedName.GetText());
        list.SetAttributedName(name, beats, CastListSortOrder::Custom);
    }
}

void PWScript::MergeSceneCastLists(PWScene target, const PWScene& source) {
    PWCastList cast = target.GetCastList();
    for (const PWCastMember& member : source.GetCastList())
        AddToCastList(member.GetName(), member.GetAttributedName(), cast);
    target.SetCastList(cast);
}

void PWScript::MergeSceneBeforeHeadingChange(int headingOffset) {
    const int index = GetSceneIndexAt(headingOffset);
    if (index <= 0)
        return;
    // An undo step keeps the data of only those paragraphs that it is told of.
    const PWScene target = GetScene(index - 1);
    mText->PrepareFormatUndo(target.GetHeadingOffset(), target.GetHeadingRange().end);
    MergeSceneCastLists(target, GetScene(index));
}

/// When a deletion takes a heading but leaves some of its scene, what the writer noted of that scene's characters
/// passes to the scene that the rest joins. The text has changed already; its paragraph data has not.
void PWScript::MergeCastListsOnDelete(const PWRange& deleted) {
    if (mUndoMgr && mUndoMgr->GetState() != UndoState::Idle)
        return;
    PWSPParagraphDataMgr& runs = mText->GetParagraphRuns();
    const PWSPParagraphRun* source = nullptr;
    for (PWAbstractParagraphRun* run : runs.GetRunsInRange(deleted)) {
        const auto* candidate = static_cast<const PWSPParagraphRun*>(run);
        if (deleted.Contains(run->GetRange().start) && !candidate->GetCastList().empty())
            source = candidate;
    }
    if (!source || deleted.start == mText->GetLength() ||
        mText->GetParagraphRange(deleted.start).end == deleted.start + 1)
        return;

    const int headingOffset = GetSceneStart(GetSceneIndexAt(deleted.start));
    PWSPParagraphRun* target =
        headingOffset >= 0 && headingOffset < deleted.start ? runs.FindRun(PWTextPosition(headingOffset)) : nullptr;
    if (!target)
        return;
    mText->PrepareUndo(ToPrepareKind(undokinds::kSceneCastList), headingOffset);
    PWCastList cast = target->GetCastList();
    for (const PWCastMember& member : source->GetCastList()) {
        if (!member.IsSpeaking() || !member.GetAttributedName().Empty())
            AddToCastList(member.GetName(), member.GetAttributedName(), cast);
    }
    target->SetCastList(std::move(cast));
}

PWCharacterHighlightList PWScript::GetCharacterHighlights() {
    PWCastList cast = PWSceneCharacterUtils(*this).GetAllCharacters();
    PWSceneCharacterUtils::ApplyDefaultOrder(cast);
    PWCharacterHighlightList highlights;
    for (const PWCastMember& member : cast)
        highlights.Add(mText->GetData().highlights.GetHighlight(member.GetName()));
    return highlights;
}

void PWScript::SetCharacterHighlights(const PWCharacterHighlightList& highlights) {
    mText->GetData().highlights = highlights;
}

void PWScript::RenameCharacter(const std::string& oldName, const std::string& newName) {
    const PWCharacterNameChangeMessage change(PWStringUtils::Uppercased(oldName), PWStringUtils::Uppercased(newName));
    mText->GetData().highlights.Rename(change.GetOldName(), change.GetNewName());
    RenameCharacterInColumns(change.GetOldName(), change.GetNewName());
    mTraits->RenameCharacter(change.GetOldName(), change.GetNewName());
    pw::Notifications().PostNotification(change, this);
}
