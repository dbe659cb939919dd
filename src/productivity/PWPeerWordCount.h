#pragma once

#include "core/PWNoncopyable.h"
#include "core/geometry/PWGenericRange.h"

#include <vector>

class PWProductivityMgr;
class PWStyledText;

/// What an edit of another writer's does to the words of a shared script, so that the writing statistics leave it
/// out of the writer's own. Made before the edit and ended after it, with every change of the text in between
/// passed on: it counts the words of the paragraphs around the places that the edit names, before and after, and
/// not the whole script.
///
/// Each place is counted as whole paragraphs, with one more on either side, so that a paragraph mark taken out or
/// put in there joins or splits only paragraphs that were counted. Should the edit change anything outside them,
/// what it did is not known, and the statistics are told so.
class PWPeerWordCount : pw::noncopyable {
public:
    enum class Extent { Places, WholeText };

    /// Counts nothing unless the statistics follow that text; with `WholeText` the edit may change any of it.
    PWPeerWordCount(PWProductivityMgr* statistics, const PWStyledText& text, Extent extent = Extent::Places);
    /// Tells the statistics what the edit did.
    ~PWPeerWordCount();

    /// The edit is about to change the text between the offsets, in either order.
    void Reach(PWGenericRange<int> range);
    /// The text has changed by `delta` units at the offset, as its delegate hears.
    void TextChanged(int offset, int delta);

private:
    /// Whole paragraphs, as the text now stands.
    struct Stretch {
        int start = 0;
        int end = 0;
    };

    [[nodiscard]] int Count(int start, int end) const;

    PWProductivityMgr* mStatistics;
    const PWStyledText& mText;
    bool mWhole = false;
    /// In the order of the text, apart from each other: neither overlapping nor touching.
    std::vector<Stretch> mCounted;
    int mWordsBefore = 0;
    bool mChanged = false;
    bool mEscaped = false;
};
