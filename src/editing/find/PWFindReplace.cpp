#include "editing/find/PWFindReplace.h"

void PWFindReplace::Reset() {
    mPosition = GetSelection().end;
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

    if (silent || !(forward ? OnReachedEnd() : OnReachedBeginning()))
        return false;
    return FindFrom(forward ? GetTextRange().start : GetTextRange().end, pattern, direction);
}

bool PWFindReplace::FindFrom(int position, const PWTextPattern& pattern, WalkDirection direction) {
    if (GetTextRange().IsNull())
        return false;
    const auto getFarEnd = [direction](const PWRange& range) {
        return direction == WalkDirection::Forward ? range.end : range.start;
    };
    for (int found; (found = Search(pattern, direction, position)) != kNotFound;) {
        const PWRange match = pattern.GetRangeAt(found);
        if (AcceptMatch(pattern.IsWholeWord(), match)) {
            SelectRange(match);
            RevealSelection();
            mPosition = getFarEnd(GetSelection());
            return true;
        }
        position = getFarEnd(match);
    }
    return false;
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
    if (query.text.empty() || !ReplaceSelection(replacement, query.text))
        return false;
    if (direction == WalkDirection::Backward)
        SelectRange({start, start});
    Reset();
    return true;
}
