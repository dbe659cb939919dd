#pragma once

#include "spelling/PWSpellCheck.h"

#include <memory>

class PWStyledText;

/// The spelling of a styled text: its sentences and words, and the mapping of findings around embedded objects.
///
/// It holds the text weakly when the text is shared, so that a manager that outlives its text answers empty.
class PWStyledTextSpellMgr : public PWSpellCheck {
public:
    PWStyledTextSpellMgr(PWStyledText* text, std::unique_ptr<PWIgnoreUncapPolicy> policy);

    /// Posts the resolved range to the checkers, with the text as the sender.
    void InvalidateRange(const PWRangeSpec& range, bool priority) override;
    /// The document data given, else the text's own.
    [[nodiscard]] PWSpellCheckDocData* GetDocData() const override;
    /// A word ends too where struck-out or tracked-deleted text meets text that is not, as the sentences part them.
    [[nodiscard]] PWSpellWord GetWordAt(int offset) const override;
    [[nodiscard]] PWRange ResolveRange(const PWRangeSpec& range) const override;
    /// None for a text that is not a script's, whose findings are never split.
    [[nodiscard]] std::optional<std::vector<PWRange>> GetSentenceRuns(const PWRange& sentence) const override;
    [[nodiscard]] Sentence GetSentenceAt(int offset) const override;
    [[nodiscard]] bool ShouldSkipWord(const PWRange& /*range*/) const override { return false; }
    /// The last character before the word that is not blank, in its paragraph, and the word's first, are one struck
    /// and one not.
    [[nodiscard]] bool RepeatsAcrossStruckText(const PWRange& range) const override;

    /// Has the engine accept each word, split at spaces, backslashes and hyphens, in every case.
    void AddIgnoreWords(const std::set<std::string>& words);

    /// Null once the text is gone.
    [[nodiscard]] PWStyledText* GetText() const;
    void SetText(PWStyledText* text);

private:
    PWStyledText* mText = nullptr;
    /// Empty for a text that nobody shares, such as a column of dual dialogue, which the caller keeps alive.
    std::weak_ptr<PWStyledText> mTextRef;
    bool mShared = false;
};
