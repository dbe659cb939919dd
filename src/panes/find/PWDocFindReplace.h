#pragma once

#include "panes/find/PWEngineFindReplace.h"

#include <set>

class PWSPText;
class PWStringResource;

/// The engine of the Find dialog. In a screenplay it passes over the elements that the writer has left out, and
/// reaches into dual dialogue: a block that holds the match is opened for editing, and no other.
class PWDocFindReplace : public PWEngineFindReplace {
public:
    /// Null when the display shows another kind of text.
    [[nodiscard]] PWSPText* GetScreenplayText() const;
    /// Takes over the script's choice of elements. Until then all are searched.
    void UpdateElementFilter();

    int ReplaceAll(const FindQuery& query, const std::string& replacement) override;

protected:
    [[nodiscard]] int Search(const PWTextPattern& pattern, WalkDirection direction, int position) override;
    [[nodiscard]] bool AcceptMatch(bool wholeWord, const PWRange& range) const override;
    void ReplaceThroughout(Batch& batch) override;
    bool OnReachedEnd() override;
    bool OnReachedBeginning() override;
    /// For a search that runs over the selection alone: whether to go on past its end, or before its beginning.
    virtual bool OnReachedSelectionEnd();
    virtual bool OnReachedSelectionBeginning();

private:
    bool AskToContinue(const PWStringResource& question) const;
    /// The text is the script's or a column of it.
    [[nodiscard]] bool IsSearchedAt(const PWStyledText& text, int offset) const;
    [[nodiscard]] bool ColumnHoldsMatch(const PWStyledText& column, const PWTextPattern& pattern) const;
    /// The nearest folded block of the range that holds a match and can be opened, or `kNotFound`.
    [[nodiscard]] int FindBlockWithMatch(const PWTextPattern& pattern, WalkDirection direction,
                                         const PWRange& range) const;
    /// Returns where the block ends afterwards.
    int ReplaceInBlock(Batch& batch, int offset);

    std::set<std::string> mExcludedElements;
};

/// The search of a spelling run, which only goes forward. It reaches into dual dialogue as the Find dialog does.
class PWSpellCheckFindReplace : public PWDocFindReplace {
public:
    virtual void OnFinished();
    /// Replaces the word and its plurals, possessives and "'ll" forms, keeping each one's case, and nothing longer
    /// that begins with it: teh becomes the, while tehran stays. One undo step.
    int ReplaceWordEverywhere(const std::string& word, const std::string& replacement);

protected:
    bool OnReachedEnd() override;
    /// A search that stopped at its limit, such as the text's former end after a Replace All lengthened it, goes on
    /// past it without asking.
    bool OnStoppedBeforeEnd() override { return true; }
    [[nodiscard]] bool AcceptMatch(bool wholeWord, const PWRange& range) const override;

private:
    /// While a word is replaced everywhere.
    std::string mReplacedWord;
};
