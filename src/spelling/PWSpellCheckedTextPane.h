#pragma once

#include "core/commands/CommandId.h"
#include "core/commands/PWContextMenuItem.h"
#include "platform/spelling/PWSpellResult.h"
#include "spelling/PWIgnoreUncapPolicy.h"
#include "text/TextTypes.h"

#include <memory>
#include <string>
#include <vector>

class PWAutoSpellChecker;
class PWTextInterface;

/// What a text pane that shows spelling marks adds: the spelling entries of its context menu, for the word at the
/// selection, and the target of the commands that those entries run.
///
/// The commands act on the word for which the menu was last built, never on the selection as it is by then.
class PWSpellCheckedTextPane {
public:
    virtual ~PWSpellCheckedTextPane();

    /// The policy of a manager made for this pane.
    [[nodiscard]] virtual std::unique_ptr<PWIgnoreUncapPolicy> CreateWordPolicy() const;
    [[nodiscard]] virtual std::string GetSuggestionTitle(const std::string& suggestion, int /*index*/) const {
        return suggestion;
    }

    /// Empty without a checker.
    [[nodiscard]] PWContextMenuItems GetSpellingMenuItems(PWTextInterface& text);
    /// The finding for the word at the selection's start, kind None over its line when there is none.
    PWSpellResult GetSpellingProblemAt(PWTextInterface& text);
    [[nodiscard]] const PWRange& GetWordRange() const { return mWordRange; }

    void IgnoreRange(const PWRange& range);
    void IgnoreAllAtRange(const PWRange& range);
    void IgnoreAllWord(const std::string& word);
    void LearnAtRange(const PWRange& range);

    void SetAutoSpellChecker(std::shared_ptr<PWAutoSpellChecker> checker) { mAutoSpellChecker = std::move(checker); }
    /// 0 without a checker.
    int QueueRangeForChecking(const PWRange& range);
    [[nodiscard]] bool IsAutoSpellCheckerEnabled() const;
    void SetAutoSpellCheckerEnabled(bool enabled);
    void DetachAutoSpellChecker();

    /// Adds an entry for each suggestion, skipping titles that the list has already, with consecutive ids from the
    /// range's first; `maxCount` below 1 means all. Returns how many were added.
    static int AddSuggestionItems(PWContextMenuItems& items, const std::vector<std::string>& suggestions,
                                  CommandRange ids, int maxCount, const std::string& identifier);
    /// The suggestions that a menu shows, in its order, without repeats.
    [[nodiscard]] static std::vector<std::string> DistinctSuggestions(const std::vector<std::string>& suggestions);

    static constexpr int kMenuSuggestions = 9;

private:
    PWRange mWordRange;
    std::shared_ptr<PWAutoSpellChecker> mAutoSpellChecker;
};
