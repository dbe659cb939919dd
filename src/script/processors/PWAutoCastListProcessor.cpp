#include "script/processors/PWAutoCastListProcessor.h"

#include "core/messaging/PWNotificationCenter.h"
#include "core/strings/PWStringUtils.h"
#include "script/PWScript.h"
#include "script/cast/PWCastList.h"
#include "script/scenes/PWSceneCharacterUtils.h"
#include "script/text/PWSPText.h"
#include "script/text/ParagraphFormats.h"
#include "text/undo/PWEngineUndo.h"
#include "text/undo/PWUndoMgr.h"
#include "text/undo/PWUndoRecorder.h"

#include <fmt/ranges.h>

namespace {

constexpr int kCharactersPerStep = 20000;
constexpr double kStepsPerSecond = 2;

/// Only a step of this very text can take a further edit of it.
bool CanJoinNewestStep(PWSPText& text) {
    const PWUndoMgr* history = text.GetUndoMgr();
    if (!history || !history->CanUndo())
        return true;
    const auto* step = dynamic_cast<const PWEngineUndo*>(history->GetTopUndoObject());
    return step && &step->GetText() == &text;
}

} // namespace

PWAutoCastListProcessor::PWAutoCastListProcessor(PWScript& script)
    : PWTextProcessor(script.GetText(), true), mScript(script), mScriptText(*script.GetText()) {
    SetVisibleOnly(false);
    SetStepBudget(kCharactersPerStep);
    SetInvoker(PWPeriodicActionFactory::GetInstance()->CreatePeriodicIdleInvoker(this, kStepsPerSecond));
    for (const std::string_view name : {notifications::kScenePropertiesChanged, notifications::kElementChanged,
                                        notifications::kCastListSortOrderChanged}) {
        pw::Notifications().AddObserver(this, name, &mScript);
        pw::Notifications().AddObserver(this, name, &mScriptText);
    }
}

/// Any edit would make the steps that can be redone meaningless, so the work waits while there are some.
bool PWAutoCastListProcessor::CanWork() const {
    const PWUndoMgr* history = mScriptText.GetUndoMgr();
    const bool historyIsBusy = history && (history->CanRedo() || history->HasOpenUndoObject());
    return mScript.IsLoaded() && mScriptText.IsActive() && !mScriptText.IsSuspended() && !historyIsBusy;
}

bool PWAutoCastListProcessor::WantsIdleTime() const {
    return CanWork() && PWTextProcessor::WantsIdleTime();
}

void PWAutoCastListProcessor::ProcessStep(int budget) {
    if (CanWork())
        PWTextProcessor::ProcessStep(budget);
}

void PWAutoCastListProcessor::UpdateAllCastLists() {
    std::vector<Range> requeue;
    ProcessRange(GetWholeRange(), requeue);
}

void PWAutoCastListProcessor::Notify(const PWNotification& notification) {
    if (notification.GetMessageName() == notifications::kCastListSortOrderChanged) {
        AddRange(GetWholeRange(), false);
        return;
    }
    for (const PWScene& scene : mScript.GetScenesFromRange(PWSelectionRangeSpec()))
        AddRange(scene.GetRange(), false);
}

int PWAutoCastListProcessor::FindCastListParagraph(const Range& range) const {
    const PWElement* element = mScript.GetElementList().FindElementByName(kCastListElementName);
    const int found = element ? mScript.FindFirstParagraphOfElement(element, range) : PWScript::kNotFound;
    return found >= range.start ? found : PWScript::kNotFound;
}

void PWAutoCastListProcessor::ProcessRange(const Range& range, std::vector<Range>& /*requeue*/) {
    const std::vector<PWScene> scenes = mScript.GetScenesFromRange(range);
    if (scenes.empty())
        return;
    const Range span(scenes.front().GetRange().start, scenes.back().GetRange().end);

    std::vector<int> paragraphs;
    for (int from = span.start; from <= span.end;) {
        const int found = FindCastListParagraph({from, span.end});
        if (found == PWScript::kNotFound)
            break;
        paragraphs.push_back(found);
        from = std::max(mScriptText.GetParagraphRange(found).end, found + 1);
    }
    // From the last to the first, so that the offsets hold.
    for (auto paragraph = paragraphs.rbegin(); paragraph != paragraphs.rend(); ++paragraph)
        ReplaceCastListParagraph(*paragraph, BuildCastListText(*paragraph));
}

std::string PWAutoCastListProcessor::BuildCastListText(int offset) const {
    const PWSceneCharacterUtils characters(mScript);
    PWCastList cast = characters.BuildSceneCastList(mScript.GetScene(mScript.GetSceneIndexAt(offset)));
    if (cast.empty())
        return {};
    if (mScript.GetCastListSetting() == CastListSortOrder::Custom)
        characters.ApplyCustomOrder(cast);
    else
        cast.Sort(mScript.GetCastListSetting());
    return fmt::format("({})", fmt::join(PWSceneCharacterUtils::GetNames(cast), ", "));
}

void PWAutoCastListProcessor::ReplaceCastListParagraph(int offset, const std::string& castList) {
    const Range old = GetParagraphWords(mScriptText, offset);
    const std::string shown = mScriptText.GetText(old, {.removeEmbeds = true, .omitted = OmittedText::PadAtEnd});
    if (PWStringUtils::EqualsNoCase(PWStringUtils::Trimmed(shown), castList))
        return;

    const PWUndoRecorder step(mScriptText, UndoKind::TextChange, CanJoinNewestStep(mScriptText));
    const PWScopedHandler keepOpen = mScriptText.KeepDualDialogueOpen();
    const Range selection = GetSelection();
    const int oldLength = mScriptText.GetLength();
    mScriptText.SetText(castList, old, true);

    const int growth = mScriptText.GetLength() - oldLength;
    const auto follow = [&](int end) { return end >= old.end ? end + growth : std::min(end, old.end + growth); };
    mScriptText.SetSelection(PWRangeSpec(follow(selection.start), follow(selection.end)));
    MarkChanged(mScriptText.GetParagraphRange(offset));
}
