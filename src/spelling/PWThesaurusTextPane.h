#pragma once

#include "core/commands/CommandId.h"
#include "core/commands/PWCommand.h"
#include "core/commands/PWContextMenuItem.h"
#include "text/TextTypes.h"

#include <set>
#include <string>

class PWStyledText;
class PWTextInterface;

/// What a text pane adds to offer the synonyms of the selected word in its context menu, in the word's own case.
class PWThesaurusTextPane {
public:
    static constexpr int kMenuSynonyms = 10;

    virtual ~PWThesaurusTextPane() = default;

    /// The word from the selection's start to its end, whole words, without the marks and quotes after it.
    [[nodiscard]] static PWRange GetThesaurusWordRange(const PWTextInterface& text, std::string& word);
    /// A separator and at most ten synonyms; empty when there is no word or the thesaurus knows none.
    [[nodiscard]] static PWContextMenuItems GetThesaurusMenuItems(const PWTextInterface& text);
    /// Adds one entry a word, skipping titles that the list has already; returns how many were added.
    static int AddThesaurusItems(PWContextMenuItems& items, const std::set<std::string>& words, int firstId,
                                 int maxCount, const std::string& identifier);
    /// The words in capitals, or with each of their words' first letter raised.
    [[nodiscard]] static std::set<std::string> ApplyCase(const std::set<std::string>& words, bool allCaps,
                                                         bool capitalize);
};

/// Replaces the word by the synonym that the menu offered at the index, as one undo step.
class PWThesaurusSuggestionCommand : public PWCommandImp {
public:
    PWThesaurusSuggestionCommand(PWStyledText& text, int index) : mText(text), mIndex(index) {}
    /// False, and nothing changes, when the thesaurus now offers fewer.
    bool Execute() override;
    bool Update(PWCommandUIObject& /*ui*/) override { return true; }

private:
    PWStyledText& mText;
    int mIndex;
};

[[nodiscard]] PWCommand MakeThesaurusCommand(CommandId id, PWStyledText& text);
