#pragma once

#include "core/PWNoncopyable.h"
#include "editing/find/PWTextPattern.h"

#include <string>

/// A search that the user carries on with Find Next, Replace and Replace All. Subclasses bind it to a text.
/// It begins with `Reset`. An empty query finds and changes nothing.
///
/// A forward search is taken to cover the text from its position to the limit: the text's end as `Reset` found it,
/// moved by every `Replace` but not by `ReplaceAll`. It reads on to the text's real end all the same; running out, it
/// asks about the end of the text only when the limit reaches it, and otherwise about having stopped short.
class PWFindReplace : pw::noncopyable {
public:
    static constexpr int kNotFound = PWTextPattern::kNotFound;

    virtual ~PWFindReplace() = default;

    /// The next search starts at the selection, and runs to the end of the text as it is now.
    virtual void Reset();
    /// The selection stays where it is until something is found.
    virtual void StartFromBeginning();

    /// Selects and shows the next match. Out of text, unless `silent`, it offers once to go on from the other end.
    virtual bool FindNext(const FindQuery& query, WalkDirection direction = WalkDirection::Forward,
                          bool silent = false);
    /// Replaces the selection if that is the query's text, and steps over the replacement in the direction.
    virtual bool Replace(const FindQuery& query, const std::string& replacement,
                         WalkDirection direction = WalkDirection::Forward);
    /// Returns how many matches were replaced. What it has put in is never searched again.
    virtual int ReplaceAll(const FindQuery& query, const std::string& replacement) = 0;

protected:
    /// The start of the nearest occurrence from the position. An override may unfold text to reach it.
    [[nodiscard]] virtual int Search(const PWTextPattern& pattern, WalkDirection direction, int position);
    [[nodiscard]] int SearchRange(const PWTextPattern& pattern, WalkDirection direction, const PWRange& range) const;
    [[nodiscard]] virtual bool AcceptMatch(bool wholeWord, const PWRange& range) const = 0;

    /// These two are no range when there is no text.
    [[nodiscard]] virtual PWRange GetTextRange() const = 0;
    [[nodiscard]] virtual PWRange GetSelection() const = 0;
    [[nodiscard]] virtual PWTextPattern::Reader GetReader() const = 0;
    virtual void SelectRange(const PWRange& range) = 0;
    virtual void RevealSelection() = 0;
    /// Leaves a caret after the replacement. False when nothing was replaced.
    virtual bool ReplaceSelection(const std::string& replacement, const std::string& findText) = 0;

    // A search has run out: of the text, or of its range short of the text's end or beginning. True goes on from the
    // other end of the text, or past the range to the end of the text.
    virtual bool OnReachedEnd() { return false; }
    virtual bool OnReachedBeginning() { return false; }
    virtual bool OnStoppedBeforeEnd() { return false; }
    virtual bool OnStoppedAfterBeginning() { return false; }

    /// Where the next search starts, for a subclass that has moved the selection itself.
    void SetPosition(int position) { mPosition = position; }
    /// For a subclass whose search has changed the text's length.
    void SetLimit(int limit) { mLimit = limit; }

private:
    bool FindFrom(int position, const PWTextPattern& pattern, WalkDirection direction);
    /// Asks the handler for where the last search stopped; the position to go on from, or `kNotFound`.
    [[nodiscard]] int AskToGoOn(WalkDirection direction);

    int mPosition = 0;
    int mLimit = -1;
    /// What the last search covered: from the position to the limit, or from the text's start to the position.
    PWRange mSearched = kNoRange;
};
