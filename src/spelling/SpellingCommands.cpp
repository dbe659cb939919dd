#include "spelling/SpellingCommands.h"

#include "core/messaging/PWNotificationCenter.h"
#include "core/ranges/RangeSpecs.h"
#include "core/strings/PWStringUtils.h"
#include "panes/text/PWTextDisplay.h"
#include "platform/spelling/PWSpellCheckEngine.h"
#include "platform/spelling/SpellingNotifications.h"
#include "spelling/PWSpellCheckedTextPane.h"
#include "text/PWStyledText.h"
#include "text/styled/PWSpellCheckDocData.h"
#include "text/undo/PWUndoRecorder.h"

namespace {

PWRangeSpec SpecOf(const PWRange& range) {
    return {range.start, range.end};
}

} // namespace

std::string PWSpellingCommand::GetWord() const {
    return mText.GetText(SpecOf(mPane.GetWordRange()), kAsDisplayed);
}

bool PWIgnoreWordCommand::Execute() {
    mPane.IgnoreRange(mPane.GetWordRange());
    pw::Notifications().PostGenericNotification(notifications::kDocModified, &mText);
    return true;
}

bool PWLearnCommand::Execute() {
    mPane.LearnAtRange(mPane.GetWordRange());
    pw::Notifications().PostGenericNotification(notifications::kAdditionToUserDictionary);
    return true;
}

bool PWIgnoreAllCommand::Execute() {
    const std::string word = GetWord();
    PWSpellCheckEngine::IgnoreWord(word, mText.GetSpellCheckData().engineTag);
    mPane.IgnoreAllWord(word);
    mPane.IgnoreAllAtRange(mPane.GetWordRange());
    pw::Notifications().PostGenericNotification(notifications::kDocModified, &mText);
    return true;
}

bool PWDeleteRepeatedWordCommand::Execute() {
    const PWUndoRecorder step(mText, UndoKind::Navigation);
    mText.DeleteText(PWSmartExtendRangeSpec(SpecOf(mPane.GetWordRange())));
    return true;
}

bool PWCapitalizeWordCommand::Execute() {
    const PWRange range = mPane.GetWordRange();
    std::u16string word =
        PWStringUtils::GetWStringFromUTF8(mText.GetText(SpecOf(range), {.applyCase = true, .removeEmbeds = true}));
    if (!word.empty())
        PWStringUtils::ToUpperRange(word, 0, PWStringUtils::IsHighSurrogate(word.front()) ? 2 : 1);
    const PWUndoRecorder step(mText, UndoKind::Replace);
    mText.SetText(PWStringUtils::GetUTF8FromWideChars(word), SpecOf(range), true);
    mText.SetSelection(PWRangeSpec(range.end), true);
    if (auto* display = dynamic_cast<PWTextDisplay*>(&mPane))
        display->UpdateScrolling();
    return true;
}

bool PWSpellingSuggestionCommand::Execute() {
    const std::vector<std::string> suggestions =
        PWSpellCheckedTextPane::DistinctSuggestions(PWSpellCheckEngine::GetSuggestions(GetWord()));
    if (mIndex < 0 || mIndex >= static_cast<int>(suggestions.size()))
        return false;
    mReplacement = suggestions[static_cast<std::size_t>(mIndex)];
    const PWUndoRecorder step(mText, UndoKind::TextChange);
    mText.SetText(mReplacement, SpecOf(mPane.GetWordRange()), true);
    return true;
}

PWCommand MakeSpellingCommand(CommandId id, PWSpellCheckedTextPane& pane, PWStyledText& text) {
    using enum CommandId;
    switch (id) {
    case IgnoreWord:
        return PWCommand::Make<PWIgnoreWordCommand>(pane, text);
    case LearnWord:
        return PWCommand::Make<PWLearnCommand>(pane, text);
    case IgnoreAllWords:
        return PWCommand::Make<PWIgnoreAllCommand>(pane, text);
    case DeleteRepeatedWord:
        return PWCommand::Make<PWDeleteRepeatedWordCommand>(pane, text);
    case CapitalizeWord:
        return PWCommand::Make<PWCapitalizeWordCommand>(pane, text);
    default:
        if (const auto index = kSpellingSuggestionCommands.IndexOf(id))
            return PWCommand::Make<PWSpellingSuggestionCommand>(pane, text, *index);
        return {};
    }
}
