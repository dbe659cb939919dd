#include "spelling/PWThesaurusTextPane.h"

#include "core/commands/ContextMenuLists.h"
#include "core/ranges/RangeSpecs.h"
#include "core/strings/IcuStrings.h"
#include "core/strings/PWStringUtils.h"
#include "platform/spelling/PWSpellCheckEngine.h"
#include "text/PWStyledText.h"
#include "text/undo/PWUndoRecorder.h"

#include <unicode/uchar.h>

namespace {

std::string Upper(const std::string& word) {
    icu::UnicodeString text = PWStringUtils::GetUnicodeStringFromStdString(word);
    return PWStringUtils::GetStdStringFromUnicodeString(text.toUpper());
}

std::string Lower(const std::string& word) {
    icu::UnicodeString text = PWStringUtils::GetUnicodeStringFromStdString(word);
    return PWStringUtils::GetStdStringFromUnicodeString(text.toLower());
}

std::string Title(const std::string& word) {
    icu::UnicodeString text = PWStringUtils::GetUnicodeStringFromStdString(word);
    return PWStringUtils::GetStdStringFromUnicodeString(text.toTitle(nullptr));
}

} // namespace

// Letters are judged as Unicode has them, so that "café." keeps its accent.
PWRange PWThesaurusTextPane::GetThesaurusWordRange(const PWTextInterface& text, std::string& word) {
    const PWRange selection = text.ResolveRange(PWSelectionRangeSpec());
    const int start = text.ResolveRange(PWWordRangeSpec(PWRangeSpec(selection.start))).start;
    const int end = text.ResolveRange(PWWordRangeSpec(PWRangeSpec(selection.end))).end;
    std::u16string units = PWStringUtils::GetWStringFromUTF8(
        text.GetText(PWRangeSpec(start, std::max(start, end)), {.applyCase = true, .removeEmbeds = true}));
    while (!units.empty()) {
        std::size_t last = units.size();
        UChar32 c = 0;
        U16_PREV(units.data(), 0, last, c);
        if (u_isalpha(c))
            break;
        units.resize(last);
    }
    word = PWStringUtils::GetUTF8FromWideChars(units);
    return {start, start + static_cast<int>(units.size())};
}

std::set<std::string> PWThesaurusTextPane::ApplyCase(const std::set<std::string>& words, bool allCaps,
                                                     bool capitalize) {
    std::set<std::string> cased;
    for (std::string word : words) {
        if (allCaps)
            word = Upper(word);
        if (capitalize)
            word = Title(word);
        cased.insert(std::move(word));
    }
    return cased;
}

int PWThesaurusTextPane::AddThesaurusItems(PWContextMenuItems& items, const std::set<std::string>& words, int firstId,
                                           int maxCount, const std::string& identifier) {
    const int limit = maxCount < 1 ? static_cast<int>(words.size()) : maxCount;
    int added = 0;
    for (auto word = words.begin(); word != words.end() && added < limit; ++word) {
        auto item = std::make_shared<PWContextMenuItem>(PWContextMenuItem{.title = PWAttributedString(*word),
                                                                          .commandId = CommandId(firstId + added),
                                                                          .kind = identifier,
                                                                          .identifier = identifier});
        if (AddContextMenuItemIfNew(items, std::move(item)))
            ++added;
    }
    return added;
}

PWContextMenuItems PWThesaurusTextPane::GetThesaurusMenuItems(const PWTextInterface& text) {
    PWContextMenuItems items;
    std::string word;
    (void)GetThesaurusWordRange(text, word);
    if (word.empty())
        return items;
    const bool allCaps = Upper(word) == word;
    if (allCaps)
        word = Lower(word);
    // A word that starts with a capital, or with a character that has no case, asks for title case.
    std::u16string units = PWStringUtils::GetWStringFromUTF8(word);
    const bool capitalize = !units.empty() && PWStringUtils::ToUpperChar(units.front()) == units.front();
    const auto meanings = PWSpellCheckEngine::LookUpMeanings(word);
    if (!meanings.empty())
        AddContextMenuSeparator(items);
    int count = 0;
    for (const auto& meaning : meanings) {
        if (count >= kMenuSynonyms)
            break;
        count += AddThesaurusItems(items, ApplyCase(meaning.synonyms, allCaps, capitalize),
                                   kThesaurusSuggestionCommands.first + count, kMenuSynonyms - count, "thesaurus");
    }
    return items;
}

bool PWThesaurusSuggestionCommand::Execute() {
    std::string word;
    const PWRange range = PWThesaurusTextPane::GetThesaurusWordRange(mText, word);
    const PWContextMenuItems items = PWThesaurusTextPane::GetThesaurusMenuItems(mText);
    // The first entry is the separator.
    const std::size_t entry = static_cast<std::size_t>(mIndex) + 1;
    if (mIndex < 0 || entry >= items.size())
        return false;
    const PWUndoRecorder step(mText, UndoKind::TextChange);
    mText.SetText(items[entry]->title.GetText(), PWRangeSpec(range.start, range.end), true);
    return true;
}

PWCommand MakeThesaurusCommand(CommandId id, PWStyledText& text) {
    const auto index = kThesaurusSuggestionCommands.IndexOf(id);
    return index ? PWCommand::Make<PWThesaurusSuggestionCommand>(text, *index) : PWCommand();
}
