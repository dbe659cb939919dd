#include "spelling/PWSpellCheckedTextPane.h"

#include "core/commands/ContextMenuLists.h"
#include "core/ranges/RangeSpecs.h"
#include "platform/spelling/PWSpellCheckEngine.h"
#include "spelling/PWAutoSpellChecker.h"
#include "spelling/PWSpellCheck.h"
#include "tables/keys/NumberedStrings.h"
#include "text/PWStyledText.h"
#include "text/styled/PWSpellCheckDocData.h"

#include <algorithm>

namespace {

std::shared_ptr<PWContextMenuItem> MakeItem(std::string title, CommandId id, bool enabled, std::string identifier) {
    return std::make_shared<PWContextMenuItem>(PWContextMenuItem{.title = PWAttributedString(std::move(title)),
                                                                 .commandId = id,
                                                                 .enabled = enabled,
                                                                 .kind = identifier.empty() ? "" : "command",
                                                                 .identifier = std::move(identifier)});
}

std::shared_ptr<PWContextMenuItem> CommandItem(const PWStringResource& title, CommandId id) {
    return MakeItem(title.GetString(), id, true, "command");
}

} // namespace

PWSpellCheckedTextPane::~PWSpellCheckedTextPane() = default;

std::unique_ptr<PWIgnoreUncapPolicy> PWSpellCheckedTextPane::CreateWordPolicy() const {
    return std::make_unique<PWIgnoreUncapPolicy>();
}

PWSpellResult PWSpellCheckedTextPane::GetSpellingProblemAt(PWTextInterface& text) {
    PWSpellResult problem;
    if (mAutoSpellChecker) {
        mAutoSpellChecker->FinishChecking();
        const int caret = text.ResolveRange(PWSelectionRangeSpec()).start;
        const PWRange line = text.ResolveRange(PWLineRangeSpec(PWRangeSpec(caret)));
        const PWRange word = text.ResolveRange(PWWordRangeSpec(PWSelectionRangeSpec()));
        problem = {SpellFinding::None, line};
        if (dynamic_cast<PWStyledText*>(&text)) {
            std::vector<PWSpellResult> findings = mAutoSpellChecker->CheckRange(line, SpellCheckMode::AsYouType);
            PWSpellCheck::MergeFindingParts(findings);
            const auto found = std::ranges::find_if(findings, [&](const PWSpellResult& finding) {
                return word.start <= finding.findingRange.start && finding.findingRange.start <= word.end;
            });
            if (found != findings.end())
                problem = *found;
        }
    }
    mWordRange = problem.findingRange;
    return problem;
}

PWContextMenuItems PWSpellCheckedTextPane::GetSpellingMenuItems(PWTextInterface& text) {
    PWContextMenuItems items;
    if (!mAutoSpellChecker)
        return items;
    const PWSpellResult problem = GetSpellingProblemAt(text);
    AddContextMenuSeparator(items);
    switch (problem.findingKind) {
    case SpellFinding::Misspelled: {
        items.push_back(CommandItem(strings::kIgnoreWordMenu, CommandId::IgnoreWord));
        items.push_back(CommandItem(strings::kLearnWordMenu, CommandId::LearnWord));
        items.push_back(CommandItem(strings::kIgnoreAllWordsMenu, CommandId::IgnoreAllWords));
        AddContextMenuSeparator(items);
        const std::string word = text.GetText(PWRangeSpec(mWordRange.start, mWordRange.end), kAsDisplayed);
        std::vector<std::string> titles;
        for (const std::string& suggestion : DistinctSuggestions(PWSpellCheckEngine::GetSuggestions(word)))
            titles.push_back(GetSuggestionTitle(suggestion, static_cast<int>(titles.size())));
        AddSuggestionItems(items, titles, kSpellingSuggestionCommands, kMenuSuggestions, "spelling");
        break;
    }
    case SpellFinding::RepeatedWord:
        items.push_back(CommandItem(strings::kIgnoreWordMenu, CommandId::IgnoreWord));
        items.push_back(CommandItem(strings::kDeleteRepeatedWordMenu, CommandId::DeleteRepeatedWord));
        break;
    case SpellFinding::Uncapitalized:
        items.push_back(CommandItem(strings::kIgnoreWordMenu, CommandId::IgnoreWord));
        items.push_back(CommandItem(strings::kCapitalizeWordMenu, CommandId::CapitalizeWord));
        break;
    default:
        items.push_back(MakeItem(strings::kSpelledCorrectlyMenu.GetString(), CommandId::SpelledCorrectly, false, ""));
        break;
    }
    return items;
}

std::vector<std::string> PWSpellCheckedTextPane::DistinctSuggestions(const std::vector<std::string>& suggestions) {
    std::vector<std::string> distinct;
    for (const std::string& suggestion : suggestions) {
        if (std::ranges::find(distinct, suggestion) == distinct.end())
            distinct.push_back(suggestion);
    }
    return distinct;
}

int PWSpellCheckedTextPane::AddSuggestionItems(PWContextMenuItems& items, const std::vector<std::string>& suggestions,
                                               CommandRange ids, int maxCount, const std::string& identifier) {
    const int limit = maxCount < 1 ? static_cast<int>(suggestions.size()) : std::min(maxCount, ids.count);
    int added = 0;
    for (auto suggestion = suggestions.begin(); suggestion != suggestions.end() && added < limit; ++suggestion) {
        auto item = MakeItem(*suggestion, ids.At(added), true, identifier);
        item->kind = identifier;
        if (AddContextMenuItemIfNew(items, std::move(item)))
            ++added;
    }
    return added;
}

void PWSpellCheckedTextPane::IgnoreRange(const PWRange& range) {
    if (mAutoSpellChecker)
        mAutoSpellChecker->IgnoreRange(range);
}

void PWSpellCheckedTextPane::IgnoreAllAtRange(const PWRange& range) {
    if (mAutoSpellChecker)
        mAutoSpellChecker->IgnoreAllInRange(range);
}

void PWSpellCheckedTextPane::IgnoreAllWord(const std::string& word) {
    if (mAutoSpellChecker)
        mAutoSpellChecker->IgnoreAll(word);
}

void PWSpellCheckedTextPane::LearnAtRange(const PWRange& range) {
    if (mAutoSpellChecker)
        mAutoSpellChecker->LearnInRange(range);
}

int PWSpellCheckedTextPane::QueueRangeForChecking(const PWRange& range) {
    if (!mAutoSpellChecker)
        return 0;
    mAutoSpellChecker->AddRange(range, false);
    return 1;
}

bool PWSpellCheckedTextPane::IsAutoSpellCheckerEnabled() const {
    return mAutoSpellChecker && mAutoSpellChecker->IsEnabled();
}

void PWSpellCheckedTextPane::SetAutoSpellCheckerEnabled(bool enabled) {
    if (mAutoSpellChecker)
        mAutoSpellChecker->SetEnabled(enabled);
}

void PWSpellCheckedTextPane::DetachAutoSpellChecker() {
    if (mAutoSpellChecker)
        mAutoSpellChecker->SetText(nullptr);
    mAutoSpellChecker.reset();
}
