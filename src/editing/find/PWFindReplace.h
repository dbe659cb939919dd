#pragma once

#include "core/PWNoncopyable.h"
#include "editing/find/PWTextPattern.h"

#include <string>

/// A search that the user carries on with Find Next, Replace and Replace All. Subclasses bind it to a text.
/// It begins with `Reset`. An empty query finds and changes nothing.
class PWFindReplace : pw::noncopyable {
public:
    static constexpr int kNotFound = PWTextPattern::kNotFound;

    virtual ~PWFindReplace() = default;

    /// The next search starts at the selection.
    virtual void Reset();
    /// The selection stays where it is until something is found.
    virtual void StartFromBeginning();

    /// Selects and shows the next match. At the end of the text, unless `silent`, it offers once to wrap around.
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

    /// A search has run out of text. True goes on from the other end.
    virtual bool OnReachedEnd() { return false; }
    virtual bool OnReachedBeginning() { return false; }

private:
    bool FindFrom(int position, const PWTextPattern& pattern, WalkDirection direction);

    int mPosition = 0;
};
