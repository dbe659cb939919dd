#include "script/processors/PWAutoContinuedsProcessor.h"

#include "core/messaging/PWNotificationCenter.h"
#include "core/strings/PWStringUtils.h"
#include "script/PWScript.h"
#include "script/dual/PWEmbeddedDualDialogue.h"
#include "script/pagination/PWMoreContinued.h"
#include "script/revisions/PWRevisionModeSuspender.h"
#include "script/scenes/PWSceneRangeSpec.h"
#include "script/text/EmbeddedLooks.h"
#include "script/text/PWSPParagraphDataMgr.h"
#include "script/text/PWSPScrapText.h"
#include "script/text/PWSPText.h"
#include "text/PWTextUpdateBlocker.h"

#include <algorithm>
#include <limits>

namespace {

constexpr int kIdleDelay = 500;
constexpr std::array kColumns{DualColumn::Left, DualColumn::Right};

std::string ReadCue(const PWStyledText& text, int offset) {
    return text.GetText(text.GetParagraphRange(offset), {.removeEmbeds = true, .omitted = OmittedText::PadAtEnd});
}

/// Where the words, with either kind of quotes, stand in the paragraph; no range when they do not.
PWRange FindWords(const PWStyledText& text, int offset, std::u16string_view words) {
    const PWRange paragraph = text.GetParagraphRange(offset);
    std::u16string cue = text.GetWideText(paragraph);
    PWStringUtils::MakeStraightQuotes(cue);
    const std::size_t index = cue.find(words);
    if (index == std::u16string::npos)
        return {};
    const int start = paragraph.start + static_cast<int>(index);
    return {start, start + static_cast<int>(words.size())};
}

bool RemoveWordsFromBlock(PWSPText& text, int offset, std::u16string_view words) {
    PWEmbeddedDualDialogue block(&text, text.GetEmbedRefAt(offset));
    bool removed = false;
    for (const DualColumn column : kColumns) {
        const PWRange found = FindWords(*block.GetText(column), 0, words);
        if (found.IsNull())
            continue;
        block.GetText(column)->RemoveRange(found);
        const auto follow = [&](int place) { return PWAbstractParagraphRun::MapOffsetAfterDeletion(place, found); };
        for (PWSPParagraphRun& run : block.GetScrap(column).GetParagraphRuns())
            run.SetRange({follow(run.GetRange().start), follow(run.GetRange().end)});
        for (PWDeletionRun& deletion : block.GetScrap(column).GetDeletions())
            deletion.position = follow(deletion.position);
        removed = true;
    }
    if (removed) {
        block.RecalculateSize();
        StoreAndKeepLook(text, block);
        text.SetEmbedBounds(block, offset);
    }
    return removed;
}

} // namespace

PWAutoContinuedsProcessor::PWAutoContinuedsProcessor(PWScript& script)
    : PWTextProcessor(script.GetText(), true), mScript(script), mScriptText(*script.GetText()) {
    SetVisibleOnly(false);
    SetInvoker(PWPeriodicActionFactory::GetInstance()->CreateOneShotIdleInvoker(this, kIdleDelay));
}

bool PWAutoContinuedsProcessor::IsSwitchedOn() const {
    return mScript.GetMoreContinued().GetAutomaticCharacterContinueds();
}

bool PWAutoContinuedsProcessor::IsVoiceOver(std::string_view cue) {
    return PWStringUtils::EqualsNoCase(PWStringUtils::GetTextFromLastParenthesis(cue), "(v.o.)");
}

bool PWAutoContinuedsProcessor::IsRepeatedSpeaker(std::string_view cue, std::vector<std::string>& previous) {
    const std::string name = PWStringUtils::GetTextBeforeParenthesis(cue);
    if (name.empty() || IsVoiceOver(cue)) {
        previous.clear();
        return false;
    }
    const bool repeated = std::ranges::any_of(
        previous, [&](const std::string& other) { return PWStringUtils::EqualsNoCase(other, name); });
    previous = {name};
    return repeated;
}

void PWAutoContinuedsProcessor::AddRange(const Range& range, bool priority) {
    if (priority) {
        for (PWAbstractParagraphRun* run : mScriptText.GetParagraphRuns().GetRunsInRange(range)) {
            if (run->GetRange().Intersects(range))
                static_cast<PWSPParagraphRun*>(run)->SetAutoContinued(false);
        }
    }
    PWTextProcessor::AddRange(range, false);
}

void PWAutoContinuedsProcessor::ProcessStep(int /*budget*/) {
    if (!IsEnabled() || !mScript.IsLoaded())
        return;
    if (!std::exchange(mHasSeenAll, IsSwitchedOn()))
        AddRange(GetWholeRange(), false);
    // A change of element, or the caret's leaving a cue, marks nothing as dirty.
    AddRange(mScriptText.IsActive() ? GetVisibleRange() : kNoRange, false);
    AddRange(mScriptText.ResolveRange(PWSceneRangeSpec()), false);
    PWTextProcessor::ProcessStep(std::numeric_limits<int>::max());
    AnnounceChanges();
}

void PWAutoContinuedsProcessor::UpdateAllContinueds() {
    UpdateScenes(GetWholeRange(), false);
    AnnounceChanges();
}

void PWAutoContinuedsProcessor::ProcessRange(const Range& range, std::vector<Range>& /*requeue*/) {
    UpdateScenes(range, true);
}

void PWAutoContinuedsProcessor::UpdateScenes(const Range& range, bool skipCueAtCaret) {
    if (!IsSwitchedOn())
        return;
    for (const PWScene& scene : mScript.GetScenesFromRange(range))
        UpdateScene(scene.GetRange(), skipCueAtCaret);
}

void PWAutoContinuedsProcessor::UpdateScene(const Range& scene, bool skipCueAtCaret) {
    const int beingTyped = mScriptText.GetParagraphRange(GetSelection().start).start;
    std::vector<std::string> previous;
    for (int start = scene.start; start < scene.end; start = mScriptText.GetParagraphRange(start).end) {
        if (mScriptText.IsDualDialogueAt(start)) {
            UpdateDualDialogue(start, previous);
        } else if (mScriptText.GetElementType(start) != ElementType::Character) {
            SetContinued(start, false);
        } else {
            const bool repeated = IsRepeatedSpeaker(ReadCue(mScriptText, start), previous);
            if (!skipCueAtCaret || start != beingTyped)
                SetContinued(start, repeated);
        }
    }
}

void PWAutoContinuedsProcessor::UpdateDualDialogue(int offset, std::vector<std::string>& previous) {
    PWEmbeddedDualDialogue block(&mScriptText, mScriptText.GetEmbedRefAt(offset));
    std::vector<std::string> speakers;
    bool changed = false;
    for (const DualColumn column : kColumns) {
        std::vector<std::string> names = previous;
        const bool repeated = IsRepeatedSpeaker(ReadCue(*block.GetText(column), 0), names);
        speakers.insert(speakers.end(), names.begin(), names.end());
        if (repeated != block.IsContinued(column)) {
            block.SetContinued(column, repeated);
            changed = true;
        }
    }
    if (changed) {
        StoreAndKeepLook(mScriptText, block);
        mChanged = true;
    }
    previous = std::move(speakers);
}

void PWAutoContinuedsProcessor::SetContinued(int offset, bool continued) {
    const PWTextPosition cue(offset);
    const PWSPParagraphRun* run = mScriptText.GetParagraphRuns().FindRun(cue);
    if (continued != (run && run->GetAutoContinued())) {
        mScriptText.GetParagraphRuns().CreateRun(cue).SetAutoContinued(continued);
        mChanged = true;
    }
}

void PWAutoContinuedsProcessor::AnnounceChanges() {
    if (std::exchange(mChanged, false)) {
        mScriptText.InvalidateAll();
        mScriptText.Post(notifications::kCharacterContinuedChanged);
    }
}

void PWAutoContinuedsProcessor::ClearContinueds() {
    for (int start = 0; start < mScriptText.GetLength(); start = mScriptText.GetParagraphRange(start).end) {
        std::vector<std::string> nobody;
        if (mScriptText.IsDualDialogueAt(start))
            UpdateDualDialogue(start, nobody);
        else
            SetContinued(start, false);
    }
    mHasSeenAll = false;
    AnnounceChanges();
}

/// Takes the typed continued off the cue at the offset, keeping the selection on the same words.
bool PWAutoContinuedsProcessor::RemoveContinuedText(int offset, std::u16string_view words, Range& selection) {
    const Range found = FindWords(mScriptText, offset, words);
    if (found.IsNull())
        return false;
    mScriptText.RemoveRange(found);
    selection = {PWAbstractParagraphRun::MapOffsetAfterDeletion(selection.start, found),
                 PWAbstractParagraphRun::MapOffsetAfterDeletion(selection.end, found)};
    return true;
}

void PWAutoContinuedsProcessor::RemoveContinuedTexts() {
    const std::string mark = mScript.GetMoreContinued().GetOutputText(ContinuedMark::DialogueTop, false);
    if (!mScript.IsLoaded() || !IsSwitchedOn() || mark.empty())
        return;
    const std::u16string words = PWStringUtils::GetWStringFromUTF8(' ' + mark);
    bool removed = false;
    {
        const PWRevisionModeSuspender unmarked(mScript);
        const PWTextUpdateBlocker blocker(&mScriptText, true);
        const PWNotificationCenter::ScopedIgnore silence;
        Range selection = GetSelection();
        for (int end = mScriptText.GetLength(); end > 0;) {
            const int start = mScriptText.GetParagraphRange(end - 1).start;
            if (mScriptText.IsDualDialogueAt(start)) {
                removed |= RemoveWordsFromBlock(mScriptText, start, words);
            } else if (mScriptText.GetElementType(start) == ElementType::Character) {
                removed |= RemoveContinuedText(start, words, selection);
            }
            end = start;
        }
        if (!removed)
            return;
        mScriptText.SetSelection(selection);
        mScript.InvalidateSceneList();
    }
    UpdateScenes(GetWholeRange(), false);
    mScriptText.Post(notifications::kSelectionChanged);
    mScriptText.PostTextChanged();
    mChanged = true;
    AnnounceChanges();
}
