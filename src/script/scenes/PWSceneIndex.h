#pragma once

#include "text/TextTypes.h"

#include <vector>

class PWElementList;
class PWStyledText;

/// Where the scene headings of a text start, in order.
///
/// It is told of edits and looks again only at the paragraphs that they touched, when it is next asked. The entries
/// from the step on all owe the same shift, so an edit costs its distance from the one before, whatever follows it.
class PWSceneIndex {
public:
    /// Both outlive the index.
    PWSceneIndex(const PWStyledText& text, const PWElementList& elements) : mText(text), mElements(elements) {}

    /// Follows an insertion, or with a negative `delta` a deletion, that the text already holds.
    void TextChanged(int offset, int delta);
    /// The paragraphs of the range may have other elements now.
    void Invalidate(const PWRange& range);
    void InvalidateAll() { mKnownLength = kUnknown; }

    [[nodiscard]] int GetCount();
    /// The index must be that of a scene.
    [[nodiscard]] PWRange GetRange(int index);
    /// Every scene's range in order, as `GetRange` answers it, in place of what `ranges` held; what went stale is
    /// looked at once for all of them.
    void GetRanges(std::vector<PWRange>& ranges);
    /// The last scene that starts at or before the offset, or -1.
    [[nodiscard]] int FindAt(int offset);

private:
    static constexpr int kUnknown = -1;

    void Refresh();
    void Replace(int first, int last, const std::vector<int>& starts);
    void MoveStep(int index);
    [[nodiscard]] int Size() const { return static_cast<int>(mStarts.size()); }
    [[nodiscard]] int StartOf(int index) const { return mStarts[index] + (index >= mStep ? mShift : 0); }
    [[nodiscard]] int CountBefore(int offset) const;
    [[nodiscard]] std::vector<int> FindHeadings(const PWRange& paragraphs) const;

    const PWStyledText& mText;
    const PWElementList& mElements;
    std::vector<int> mStarts;
    int mStep = 0;
    int mShift = 0;
    PWRange mStale;
    /// When the text has another length, it was filled without our knowledge.
    int mKnownLength = kUnknown;
};
