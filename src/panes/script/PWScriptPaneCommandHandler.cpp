#include "panes/script/PWScriptPaneCommandHandler.h"

#include "core/strings/PWStringUtils.h"
#include "panes/text/PWPaneCommands.h"
#include "panes/text/PWTextDisplay.h"
#include "platform/analytics/PWAnalytics.h"
#include "platform/dialogs/Filter.h"
#include "platform/dialogs/PWDialogFactory.h"
#include "platform/dialogs/PWUserLiason.h"
#include "script/PWScript.h"
#include "script/pagination/PWSceneNumberMgr.h"
#include "script/scenes/PWSceneRangeSpec.h"
#include "script/text/PWSPText.h"
#include "tables/keys/PageStrings.h"

#include <unicode/utf16.h>

using namespace pw::textinterface::range;

namespace {

constexpr std::u16string_view kBlanks = u" \t\r";

/// Up to the end of the first sentence, unless that is as short as "INT.".
std::u16string FirstSentence(std::u16string words) {
    constexpr std::size_t kLongestPrefix = 3;
    PWStringUtils::TrimLeft(words, kBlanks);
    PWStringUtils::TrimRight(words, kBlanks);
    if (const std::size_t end = words.find_first_of(u".?!"); end != words.npos && end > kLongestPrefix)
        words.resize(end + 1);
    return words;
}

std::u16string Shortened(std::u16string words) {
    constexpr std::size_t kMaxLength = 28;
    constexpr std::size_t kMinLength = 15;
    if (words.size() <= kMaxLength)
        return words;
    words.resize(U16_IS_TRAIL(words[kMaxLength]) ? kMaxLength - 1 : kMaxLength);
    if (const std::size_t blank = words.find_last_of(kBlanks); blank != words.npos && blank > kMinLength)
        words.resize(blank);
    return words + u"...";
}

} // namespace

bool PWScriptPaneCommandHandler::HandleCommand(CommandId id) {
    switch (id) {
    case CommandId::NextBookmark:
    case CommandId::PreviousBookmark:
        GoToBookmark(id == CommandId::NextBookmark);
        return true;
    case CommandId::NewBookmark:
        PWAnalytics::TrackEvent("New Bookmark", {});
        NewBookmark();
        return true;
    case CommandId::SelectScene:
        PWAnalytics::TrackEvent("Select Scene", {});
        SelectCurrentScene();
        return true;
    case CommandId::EditBookmarks:
        PWAnalytics::TrackEvent("Bookmarks", {});
        return PWPaneCommands::Create(id, mDisplay).Execute();
    case CommandId::MoresAndContinueds:
        // Its command reports the event itself.
        return PWPaneCommands::Create(id, mDisplay).Execute();
    default:
        break;
    }
    const std::optional<int> index = kBookmarkCommands.IndexOf(id);
    if (index)
        GoToBookmarkByIndex(*index);
    return index.has_value();
}

PWSPText* PWScriptPaneCommandHandler::GetScriptText() const {
    return dynamic_cast<PWSPText*>(mDisplay.GetStyledText());
}

void PWScriptPaneCommandHandler::GoToBookmark(bool forward) {
    const PWSPText* text = GetScriptText();
    if (!text)
        return;
    const PWSceneNumberMgr& values = text->GetSceneNumberMgr();
    const int caret = text->GetSelectionOffsets().start;
    PWParDataInfo found = values.GetParDataInfo(ParDataKind::Bookmark, PWTextPosition(caret), forward);
    // From the start of a bookmarked paragraph, the step leads to another one.
    if (found.offset == caret) {
        const PWRange paragraph = text->ResolveRange(PARAGRAPH);
        if (forward)
            found = values.GetParDataInfo(ParDataKind::Bookmark, PWTextPosition(paragraph.end), true);
        else
            found = paragraph.start > 0
                        ? values.GetParDataInfo(ParDataKind::Bookmark, PWTextPosition(paragraph.start - 1), false)
                        : PWParDataInfo();
    }
    ShowParagraph(found.offset);
}

void PWScriptPaneCommandHandler::GoToBookmarkByIndex(int index) {
    if (const PWSPText* text = GetScriptText()) {
        const auto bookmarks = text->GetSceneNumberMgr().CollectParData(ParDataKind::Bookmark);
        ShowParagraph(index >= 0 && index < std::ssize(bookmarks) ? bookmarks[index].offset : PWParDataInfo::kNotFound);
    }
}

void PWScriptPaneCommandHandler::NewBookmark() {
    PWSPText* text = GetScriptText();
    if (!text || text->IsSuspended())
        return;
    const InputResponse name =
        PWDialogFactory::Input(strings::kNewBookmarkPrompt.GetString(), strings::kNewBookmarkTitle.GetString(),
                               GetBookmarkSuggestion(), "OK", Filter());
    if (name.button != DialogResponse::OK)
        return;
    text->GetSceneNumberMgr().SetParData(ParDataKind::Bookmark, name.text, SELECTION_START);
    text->Post(notifications::kScriptChanged);
    if (const PWScript* script = text->GetScript())
        script->MarkDocumentModified();
    mDisplay.Invalidate();
}

std::string PWScriptPaneCommandHandler::GetBookmarkSuggestion() const {
    const PWStyledText* text = mDisplay.GetStyledText();
    if (!text)
        return {};
    const PWRange selection = text->GetSelectionOffsets();
    const bool inOneParagraph = !selection.IsEmpty() && selection.end <= text->ResolveRange(PARAGRAPH_TEXT).end;
    return PWStringUtils::GetUTF8FromWideChars(
        Shortened(inOneParagraph ? text->GetWideText(selection, kWithoutEmbeds)
                                 : FirstSentence(text->GetWideText(PARAGRAPH, kWithoutEmbeds))));
}

void PWScriptPaneCommandHandler::SelectCurrentScene() {
    if (const PWSPText* text = GetScriptText())
        Show(text->ResolveRange(PWSceneRangeSpec()));
}

void PWScriptPaneCommandHandler::ShowParagraph(int offset) {
    Show(offset == PWParDataInfo::kNotFound ? kNoRange : GetScriptText()->GetParagraphRange(offset));
}

void PWScriptPaneCommandHandler::Show(const PWRange& range) {
    if (range.IsNull())
        return PWUserLiason::Get().Beep();
    mDisplay.SelectRange(range, true);
    mDisplay.SetSelectionAndReveal(RevealMode::Top, SELECTION);
}
