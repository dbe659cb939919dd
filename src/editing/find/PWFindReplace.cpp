#include "editing/find/PWFindReplace.h"

void PWFindReplace::Reset() {
    mPosition = GetSelection().end;
    mLimit = GetTextRange().end;
}

void PWFindReplace::StartFromBeginning() {
    mPosition = 0;
}

bool PWFindReplace::FindNext(const FindQuery& query, WalkDirection direction, bool silent) {
    if (query.text.empty())
        return false;
    const PWTextPattern pattern(query);
    const bool forward = direction == WalkDirection::Forward;

    // The match that is selected is not found again, whichever way the search turns.
    const PWRange selection = GetSelection();
    if (mPosition == (forward ? selection.start : selection.end))
        mPosition = forward ? selection.end : selection.start;
    if (FindFrom(mPosition, pattern, direction))
        return true;
    if (silent)
        return false;
    // One question at most: a second pass that finds nothing ends the search.
    const int from = AskToGoOn(direction);
    return from != kNotFound && FindFrom(from, pattern, direction);
}

int PWFindReplace::AskToGoOn(WalkDirection direction) {
    const PWRange text = GetTextRange();
    if (direction == WalkDirection::Forward) {
        if (mSearched.end >= text.end)
            return OnReachedEnd() ? text.start : kNotFound;
        return OnStoppedBeforeEnd() ? mSearched.end : kNotFound;
    }
    if (mSearched.start <= text.start)
        return OnReachedBeginning() ? text.end : kNotFound;
    return OnStoppedAfterBeginning() ? mSearched.start : kNotFound;
}

bool PWFindReplace::FindFrom(int position, const PWTextPattern& pattern, WalkDirection direction) {
    const bool forward = direction == WalkDirection::Forward;
    // Taken once each search is over, for a search may have moved the limit on the way.
    const auto cover = [&](int from) {
        mSearched = forward ? PWRange(from, mLimit) : PWRange(GetTextRange().start, from);
    };
    if (GetTextRange().IsNull()) {
        cover(position);
        return false;
    }
    const auto getFarEnd = [forward](const PWRange& range) { return forward ? range.end : range.start; };
    for (;;) {
        const int found = Search(pattern, direction, position);
        cover(position);
        if (found == kNotFound)
            return false;
        const PWRange match = pattern.GetRangeAt(found);
        if (AcceptMatch(pattern.IsWholeWord(), match)) {
            SelectRange(match);
            RevealSelection();
            mPosition = getFarEnd(GetSelection());
            return true;
        }
        position = getFarEnd(match);
    }
}

int PWFindReplace::Search(const PWTextPattern& pattern, WalkDirection direction, int position) {
    const PWRange text = GetTextRange();
    return SearchRange(pattern, direction,
                       direction == WalkDirection::Forward ? PWRange(position, text.end)
                                                           : PWRange(text.start, position));
}

int PWFindReplace::SearchRange(const PWTextPattern& pattern, WalkDirection direction, const PWRange& range) const {
    return direction == WalkDirection::Forward ? pattern.SearchForward(GetReader(), range)
                                               : pattern.SearchBackward(GetReader(), range);
}

bool PWFindReplace::Replace(const FindQuery& query, const std::string& replacement, WalkDirection direction) {
    const int start = GetSelection().start;
    const int formerLength = GetTextRange().end;
    if (query.text.empty() || !ReplaceSelection(replacement, query.text))
        return false;
    if (direction == WalkDirection::Backward)
        SelectRange({start, start});
    // The limit keeps its distance from the end of the text, wherever that was.
    const int limit = mLimit + GetTextRange().end - formerLength;
    Reset();
    mLimit = limit;
    return true;
}
