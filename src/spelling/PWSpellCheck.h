#pragma once

#include "core/messaging/PWNotificationCenter.h"
#include "platform/spelling/PWSpellResult.h"
#include "spelling/PWIgnoreUncapPolicy.h"
#include "spelling/PWSpellWord.h"

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

class PWRangeSpec;
class PWSpellCheckDocData;

/// The spelling of one text: cuts it into sentences, has the engine check each, places the findings on the text and
/// drops those that the writer or the options excuse. What depends on the kind of text is left to the managers.
///
/// It announces "Update Spelling Cache" on a centre of its own, to the checkers that watch it.
class PWSpellCheck {
public:
    /// A sentence of the text and where it lies. Its text leaves out the characters of embedded objects, and may hold
    /// spaces that the text does not: `spaces` are where they stand in it, in UTF-16 units and in ascending order.
    struct Sentence {
        std::string text;
        PWRange range{0, 0};
        std::vector<int> spaces;
    };

    PWSpellCheck(PWSpellCheckDocData* docData, std::unique_ptr<PWIgnoreUncapPolicy> policy);
    PWSpellCheck(const PWSpellCheck&) = delete;
    PWSpellCheck& operator=(const PWSpellCheck&) = delete;
    virtual ~PWSpellCheck();

    /// Has the checkers of the text check the range again.
    virtual void InvalidateRange(const PWRangeSpec& range, bool priority) = 0;
    [[nodiscard]] virtual PWSpellCheckDocData* GetDocData() const { return mDocData; }
    virtual void SetDocData(PWSpellCheckDocData* docData) { mDocData = docData; }
    [[nodiscard]] virtual std::vector<PWSpellResult> CheckRange(const PWRangeSpec& range, SpellCheckMode mode);
    /// Appends the findings of the sentence at the offset, up to `end`; returns where checking goes on, or -1 when
    /// the walk must stop.
    virtual int CheckSentenceAt(int offset, int end, SpellCheckMode mode, std::vector<PWSpellResult>& findings);
    /// The word unit that starts at the first character at or after the offset that no separator is.
    [[nodiscard]] virtual PWSpellWord GetWordAt(int offset) const = 0;
    [[nodiscard]] virtual PWRange ResolveRange(const PWRangeSpec& range) const = 0;
    /// The stretches of a sentence's range that its text holds, in order and with touching ones joined: all of it
    /// but the embedded objects. None when findings on the sentence stay as they are.
    [[nodiscard]] virtual std::optional<std::vector<PWRange>> GetSentenceRuns(const PWRange& sentence) const = 0;
    /// The pieces of the text that a finding on a sentence's text covers, laid over the sentence's runs; none when
    /// it falls outside them.
    [[nodiscard]] static std::vector<PWRange> SplitFinding(const PWRange& finding, const PWRange& sentence,
                                                           const std::vector<PWRange>& runs);
    [[nodiscard]] virtual Sentence GetSentenceAt(int offset) const = 0;
    /// The manager's own veto on a misspelt word.
    [[nodiscard]] virtual bool ShouldSkipWord(const PWRange& range) const = 0;
    /// Whether a repeated word and the word before it stand on either side of a change: one is struck out, as a
    /// comparison or a tracked deletion leaves it, and the other is not, so that the writer reads them apart.
    [[nodiscard]] virtual bool RepeatsAcrossStruckText(const PWRange& /*range*/) const { return false; }
    /// Tells the engine again of the words that the document ignores, after the engine has forgotten them.
    virtual void UpdateSpellingCache();

    /// Ignores one occurrence.
    void AddIgnoredRange(const PWRange& range);
    /// Ignores the word everywhere in the document, in every case.
    void IgnoreAll(const std::string& word);
    /// Ignores the word everywhere, only as it is written.
    void IgnoreAllAsTyped(const std::string& word);
    void Learn(const std::string& word);
    void Unlearn(const std::string& word);
    /// Tells the engine of a document's words, each split at spaces, backslashes and hyphens, in every case.
    void RegisterIgnoredWords(const std::set<std::string>& words);

    /// True when the finding is excused.
    [[nodiscard]] bool FilterFinding(const PWSpellResult& finding) const;
    [[nodiscard]] bool IsCapitalizationExcused(const PWRange& range) const;
    [[nodiscard]] bool IsRepetitionExcused(const PWRange& range) const;
    /// The spelling window's walk: the next word that the engine finds fault with. Kind None when there is none.
    [[nodiscard]] PWSpellResult FindNextFinding(const PWRangeSpec& range, SpellCheckMode mode) const;
    /// Joins the pieces of each split word into one finding.
    static void MergeFindingParts(std::vector<PWSpellResult>& findings);
    [[nodiscard]] bool IsIgnored(const std::string& word) const;
    void FinishChecking(int reason);

    void AddUpdateCacheObserver(PWObserver* observer);
    void RemoveUpdateCacheObserver(PWObserver* observer);

    /// A spell-as-you-type checker watches this service; the dialog's own manager has none.
    void SetHasAutoChecker() { mHasAutoChecker = true; }
    [[nodiscard]] bool HasAutoChecker() const { return mHasAutoChecker; }

    /// The typographic quotes become straight ones.
    [[nodiscard]] static std::string Straightened(std::string text);

protected:
    void IgnoreInAllCases(const std::string& word);
    [[nodiscard]] static std::vector<std::string> SplitWord(const std::string& word);

private:
    [[nodiscard]] bool IsIgnoredRange(const PWRange& range) const;

    PWNotificationCenter mNotificationCenter;
    PWSpellCheckDocData* mDocData;
    std::shared_ptr<PWIgnoreUncapPolicy> mWordPolicy;
    bool mHasAutoChecker = false;
};
