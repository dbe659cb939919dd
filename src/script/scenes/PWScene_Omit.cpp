#include "script/scenes/PWScene.h"

#include "core/strings/PWStringUtils.h"
#include "platform/analytics/PWAnalytics.h"
#include "platform/dialogs/PWDialogFactory.h"
#include "script/PWScript.h"
#include "script/commands/PWShowHideImagesCommand.h"
#include "script/notes/PWScriptNoteMgr.h"
#include "script/notes/PWScriptNoteRunsMgr.h"
#include "script/revisions/PWDeletionMgr.h"
#include "script/revisions/PWRevisionModeSuspender.h"
#include "script/scenes/PWEmbeddedOmittedScene.h"
#include "script/text/PWSPParagraphDataMgr.h"
#include "script/text/PWSPText.h"
#include "script/text/ParagraphFormats.h"
#include "script/text/ScriptTokens.h"
#include "script/undo/ScriptUndoKinds.h"
#include "tables/keys/ScriptStrings.h"
#include "text/PWTextUpdateBlocker.h"
#include "text/engine/PWEngineConversions.h"
#include "text/undo/PWUndoRecorder.h"
#include "textengine/format/StyleSheets.h"

#include <algorithm>
#include <optional>

namespace {

constexpr char kOmitCategory[] = "OmitScene";

std::optional<PWSPParagraphRun> CopyOf(const PWSPParagraphRun* run) {
    return run ? std::optional(*run) : std::nullopt;
}

/// Gives the target's paragraphs the data of those that lie `shift` units earlier in the source.
void CopyParagraphData(const std::vector<PWSPParagraphRun>& runs, int shift, PWSPParagraphDataMgr& target) {
    for (const PWSPParagraphRun& run : runs)
        target.CreateRun(PWTextPosition(run.GetRange().start + shift)).CopyDataFrom(run);
}

PWEmbeddedOmittedScene HideScene(const PWSPText& text, const PWRange& scene) {
    PWEmbeddedOmittedScene object;
    object.LoadText(*text.CopyRangeToTemporaryText(scene));
    // A mark at the end of the hidden text closes its last paragraph, so an empty last paragraph needs one.
    if (PWStyledText& hidden = *object.GetText(); scene.flag && EndsWithMark(hidden)) {
        hidden.InsertTextAt("\r", PWRangeSpec(scene.GetLength()));
        CopyParagraphFormat(text, scene.end, hidden, scene.GetLength());
    }
    const PWRange starts(scene.start, scene.flag ? scene.end : scene.end - 1);
    CopyParagraphData(text.GetParagraphRuns().CopyRuns(starts), -scene.start, object.GetParagraphRuns());
    for (const auto& note : text.GetScriptNoteRunsMgr()->GetRunsWhollyIn(scene)) {
        const PWRange& anchor = note->GetRange();
        object.SetNoteAnchor(note->GetNoteId(), {anchor.start - scene.start, anchor.end - scene.start});
    }
    return object;
}

using NoteRuns = PWScriptNoteRunsMgr::Runs;

/// While their words are hidden the notes lie on the heading, where they still show and are saved.
void GatherNotes(const NoteRuns& notes, const PWRange& heading) {
    for (const auto& note : notes) {
        note->SetRange(heading);
        note->SetInDualDialogue(false);
    }
}

/// Puts the notes back on their words; one that the object does not know goes to the start of the scene.
void SpreadNotes(const PWSPText& text, const NoteRuns& notes, const PWEmbeddedOmittedScene& object,
                 const PWRange& scene) {
    const auto place = [&](int offset) { return scene.start + std::clamp(offset, 0, scene.GetLength()); };
    for (const auto& note : notes) {
        const auto found = object.GetNoteAnchors().find(note->GetNoteId());
        const PWRange anchor = found == object.GetNoteAnchors().end() ? PWRange(0, 0) : found->second;
        note->SetRange({place(anchor.start), place(anchor.end)});
        note->SetInDualDialogue(anchor.IsEmpty() && text.IsDualDialogueAt(note->GetRange().start));
    }
}

/// A paragraph that ends the text has no mark to carry its format through an edit.
void KeepElement(PWScript& script, int offset, const PWElement* element) {
    if (script.FindElementAt(offset) != element)
        script.ApplyElementToRange(element, PWRangeSpec(offset), {.noSideEffects = true, .keepSceneNumbers = true});
}

/// The elements may have been redefined while the scene was hidden.
void RedefineElements(PWStyledText& hidden, const PWSPText& script) {
    hidden.SetViewRect(script.GetPageAreaRect());
    for (PWElement element : *script.GetElementList())
        hidden.SetDefaultFormat(element.GetFontSpec(), element.GetParagraphSpec(), true);
}

/// The characters of a scene that came from another script may still follow that script's sheets.
bool HasLookOfAnother(PWSPText& text, const PWRange& words, const PWElement& element) {
    if (words.IsEmpty())
        return false;
    const int sheet =
        textengine::GetSheetInEffect(text.EngineRef(), textengine::RunKind::Style, PWRangeToEngineRange(words))
            .value_or(0);
    return sheet != 0 && std::abs(sheet) != std::abs(element.GetStyleSheetID().GetStyleID());
}

/// Paragraphs of an element that is gone become Action; the others get the look of theirs.
void FitToElements(PWScript& script, const PWRange& range) {
    PWSPText& text = *script.GetText();
    text.ForEachInRange(WalkDirection::Forward, range, [&](const PWRange& paragraph) {
        const PWElement* element = script.FindElementAt(paragraph.start);
        if (!element)
            script.ApplyElementTypeToRange(ElementType::Action, paragraph, {.noSideEffects = true});
        else if (HasLookOfAnother(text, GetParagraphWords(text, paragraph.start), *element))
            ApplyElementLook(text, text.GetParagraphRange(paragraph.start), *element);
        return PWVisitorStatus::Continue;
    });
}

/// Restoring replaces the paragraph of the object, which holds only the words that mark the omission until an edit
/// joins another paragraph to it. Such words go to a paragraph of their own first: those after the object when words
/// precede it too, and those before the mark. Answers the object's offset then.
int IsolateOmittedScene(PWStyledText& text, int object, int heading) {
    constexpr int kObjectLength = 2;
    const PWRange words = GetParagraphWords(text, object);
    if (object > words.start && object + kObjectLength < words.end)
        text.SetText("\r", PWRangeSpec(object + kObjectLength));

    // A heading's words before the object are its mark, however the writer changed them, unless the mark itself
    // follows them.
    const std::string label = strings::kOmittedSceneText.GetString();
    const int labelLength = static_cast<int>(PWStringUtils::GetWStringFromUTF8(label).size());
    const bool labelled =
        object - labelLength >= words.start && text.GetText(PWRange(object - labelLength, object)) == label;
    const int start = labelled ? object - labelLength : object;
    if (start == words.start || (words.start == heading && !labelled))
        return object;
    text.SetText("\r", PWRangeSpec(start));
    return object + 1;
}

} // namespace

int PWScene::FindOmittedSceneObject() const {
    PWRange range = GetRange();
    if (range.IsEmpty() ||
        !mText->FindEmbeddedRefInRange(WalkDirection::Forward, range, EmbedKind::OmittedScene).IsValid())
        return PWScript::kNotFound;
    return range.start;
}

bool PWScene::IsOmitted() const {
    return FindOmittedSceneObject() != PWScript::kNotFound;
}

void PWScene::Omit() {
    if (GetRange().IsNull() || IsOmitted())
        return;
    PWAnalytics::TrackEvent("Omit", kOmitCategory);
    const PWTextUpdateBlocker blocker(*mText);
    if (const PWAttributedString summary = GetSummary(); !summary.Empty())
        SetStoredSummary(summary);
    const std::optional<PWSPParagraphRun> headingData = CopyOf(FindParagraphData());
    const PWElement* headingElement = GetScript()->FindElementAt(mHeadingOffset);
    const PWRange scene = GetRange();
    const PWEmbeddedOmittedScene object = HideScene(*mText, scene);
    const NoteRuns notes = mText->GetScriptNoteRunsMgr()->GetRunsWhollyIn(scene);

    // The last scene gives up its heading's mark too, or an empty paragraph would follow it.
    const int bodyStart = scene.flag ? GetHeadingRange().end : mText->GetParagraphRange(scene.start).end;
    {
        // The heading's new words mark the omission; a place of deleted text would mark the next heading too.
        const PWRevisionModeSuspender unmarked(*mText);
        mText->DeleteText({bodyStart, scene.end});
    }
    mText->SetText(strings::kOmittedSceneText.GetString(), GetHeadingRange());
    // A paste adapts the object in place, so copies of the text must not share it.
    mText->InsertEmbeddedRefAt(object, PWSelectionRangeSpec(), true, false);
    GatherNotes(notes, GetHeadingRange());

    KeepElement(*GetScript(), mHeadingOffset, headingElement);
    if (headingData)
        SetParagraphData(*headingData);
    mText->ScrollRangeIntoView(RevealMode::WithMargin, PWSelectionRangeSpec());
}

void PWScene::Restore() {
    const int found = FindOmittedSceneObject();
    if (found == PWScript::kNotFound)
        return;
    PWAnalytics::TrackEvent("Unomit", kOmitCategory);
    const PWTextUpdateBlocker blocker(*mText);
    const int offset = IsolateOmittedScene(*mText, found, mHeadingOffset);
    const PWEmbeddedOmittedScene object(mText->GetEmbedRefAt(offset));
    PWStyledText& hidden = *object.GetText();
    const std::optional<PWSPParagraphRun> headingData = CopyOf(FindParagraphData());
    const PWRange paragraph = mText->GetParagraphRange(offset);

    RedefineElements(hidden, *mText);
    // Only a scene that another follows ends in a mark, and that may have changed since it was omitted.
    const bool isFollowed = mText->GetCharAt(paragraph.end - 1) == u'\r';
    const bool hasMark = EndsWithMark(hidden);
    const PWStyleSheetID lastSheet(hidden.GetParagraphStyleSheetAt(hidden.GetLength() - hasMark));
    if (isFollowed && !hasMark)
        hidden.InsertTextAt("\r", PWRangeSpec(hidden.GetLength()));
    else if (!isFollowed && hasMark)
        hidden.RemoveRange({hidden.GetLength() - 1, hidden.GetLength()});

    const NoteRuns notes = mText->GetScriptNoteRunsMgr()->GetRunsWhollyIn(paragraph);
    const NoteRuns following = mText->GetScriptNoteRunsMgr()->GetRunsStartingIn({paragraph.end, paragraph.end}, false);
    const PWRange pasted = mText->PasteText(hidden, paragraph);
    // An empty anchor at the next heading would stay in front of what is pasted.
    for (const auto& note : following)
        note->MoveTo(pasted.end);
    SpreadNotes(*mText, notes, object, pasted);
    if (!isFollowed)
        KeepElement(*GetScript(), pasted.end, GetScript()->GetElementList().FindElementByStyleSheetID(lastSheet));
    FitToElements(*GetScript(), pasted);
    GetScript()->GetDeletionMgr().RemoveRuns(PWDeletionMgr::kAnyId, paragraph);
    CopyParagraphData(object.GetParagraphRuns().GetRuns(), pasted.start, mText->GetParagraphRuns());
    if (headingData)
        SetParagraphData(*headingData);
    PWShowHideImagesCommand(mText).ReapplyImageVisibility(mText->GetShowImages());
    mText->SetSelection(PWRangeSpec(mHeadingOffset), false);
}

bool PWScene::OfferToRestore(int markOffset) {
    if (!IsOmitted())
        return false;
    // Unomit, Open to read or edit the hidden text in a window of its own, or Cancel.
    const PW3BttnResult answer =
        PWDialogFactory::ShowThreeButtonMessage({.title = "Penwick",
                                                 .text = strings::kOmittedSceneQuestion.GetString(),
                                                 .labels = {"&" + strings::kOmittedSceneUnomitButton.GetString(),
                                                            "&" + strings::kOmittedSceneOpenButton.GetString(),
                                                            strings::kOmittedSceneCancelButton.GetString()}});
    if (answer == PW3BttnResult::Second) {
        mText->GetScriptNoteMgr()->ShowOmittedSceneAt(markOffset);
        return false;
    }
    if (answer != PW3BttnResult::First)
        return false;
    return ToggleOmitted();
}

bool PWScene::ToggleOmitted() {
    if (!IsValid())
        return false;
    // Its steps are made anew by every copy that takes the operation: made one by one, they would reach the other
    // writers without the object that holds the scene, and the scene would be gone there.
    const PWScriptToken token(*mText, tokens::kOmitScene, mHeadingOffset);
    if (!token.IsAccepted())
        return false;
    const PWUndoRecorder step(*mText, undokinds::kOmitScene);
    if (IsOmitted())
        Restore();
    else
        Omit();
    return true;
}
