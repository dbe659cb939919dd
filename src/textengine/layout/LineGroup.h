#pragma once

#include "textengine/layout/Line.h"

#include <memory>
#include <optional>
#include <vector>

namespace textengine {

/// Where the next line goes. Together with the text from there on, it decides all the lines that follow.
struct LineCursor {
    Offset offset = 0;
    int area = 0;
    /// None at the top of the area.
    std::optional<int> top;
    /// Kept free at the top of a page, above its first line.
    int room = 0;

    bool operator==(const LineCursor&) const = default;
};

/// The lines of one page area or, in an area without a bottom, a few dozen of them: the unit of layout.
/// A group that an edit only moves notes the distance, and its lines catch up when they are read.
class LineGroup {
public:
    /// Fills the area from the cursor on. In an area without a bottom it stops at `rejoin` if a line ends there.
    LineGroup(TextRecord& text, const LineCursor& start, Offset rejoin);

    [[nodiscard]] const LineCursor& Start() const { return mStart; }
    [[nodiscard]] const LineCursor& Next() const { return mNext; }
    [[nodiscard]] int Top() const { return mTop; }
    [[nodiscard]] int Bottom() const { return mBottom; }
    /// The lowest bottom of this group and all before it; known while the group is settled.
    [[nodiscard]] int Reach() const { return mReach; }
    [[nodiscard]] bool EndsText() const { return mEndsText; }
    [[nodiscard]] bool StartsParagraph() const { return mStartsParagraph; }
    [[nodiscard]] bool IsStale() const { return mStale; }
    /// Of those that take room and are not empty.
    [[nodiscard]] int LineCount() const { return mLineCount; }
    [[nodiscard]] int ParagraphCount() const { return mParagraphCount; }
    /// Never empty. The list outlives the group for whoever holds it.
    [[nodiscard]] std::shared_ptr<const std::vector<Line>> Lines();

    /// Whether anything in the range, or at either of its ends, had a say in these lines.
    [[nodiscard]] bool DependsOn(OffsetRange range) const {
        return range.begin <= mHorizon && range.end >= mStart.offset;
    }
    /// The end of the last paragraph that had a say in these lines, never before their end.
    [[nodiscard]] Offset Horizon() const { return mHorizon; }
    /// Whether the group holds no characters, or ends the text.
    [[nodiscard]] bool IsEmptyOrEndsText() const { return mEndsText || mNext.offset <= mStart.offset; }
    void MarkStale() { mStale = true; }
    void Shift(Offset delta) {
        mStart.offset += delta;
        mNext.offset += delta;
        mHorizon += delta;
        mPendingShift += delta;
    }
    /// Whether the lines hold for the cursor, which may take moving them up or down.
    bool RepositionBlockLines(const TextRecord& text, const LineCursor& cursor);
    void SettleAfter(int reach) { mReach = std::max(reach, mBottom); }

private:
    /// Counts the lines and paragraphs that have numbers.
    void CountBlockLines();

    LineCursor mStart;
    LineCursor mNext;
    /// The end of the last paragraph that was looked at.
    Offset mHorizon = 0;
    Offset mPendingShift = 0;
    int mPendingDrop = 0;
    int mTop = 0;
    int mBottom = 0;
    int mReach = 0;
    int mLineCount = 0;
    int mParagraphCount = 0;
    bool mStartsParagraph = false;
    bool mEndsText = false;
    bool mStale = false;
    std::shared_ptr<std::vector<Line>> mLines;
};

/// Whether the area has no bottom: the last one of a text whose pages do not repeat.
[[nodiscard]] bool IsEndlessArea(const TextRecord& text, int area);
/// The first area from the given one on that is wide enough for text; the given one if none is.
[[nodiscard]] int SkipNarrowAreas(const TextRecord& text, int area);
/// Whether the line has a number.
[[nodiscard]] bool IsCountedLine(const Line& line);

} // namespace textengine
