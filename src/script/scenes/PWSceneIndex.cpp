#include "script/scenes/PWSceneIndex.h"

#include "core/strings/PWStringUtils.h"
#include "script/elements/PWElementList.h"
#include "script/scenes/EditedRange.h"
#include "text/PWStyledText.h"

#include <algorithm>
#include <ranges>

namespace {

std::vector<PWStyleSheetID> HeadingSheetsOf(const PWElementList& elements) {
    std::vector<PWStyleSheetID> sheets;
    for (const PWElement& element : elements) {
        if (!element.GetStyleSheetID().IsEmpty() && PWStringUtils::EqualsNoCase(element.GetName(), kSceneHeadingElementName))
            sheets.push_back(element.GetStyleSheetID());
    }
    return sheets;
}

} // namespace

void PWSceneIndex::TextChanged(int offset, int delta) {
    if (mKnownLength == kUnknown || mKnownLength + delta != mText.GetLength()) {
        InvalidateAll();
        return;
    }
    mKnownLength += delta;
    mStale = CoverEdit(mStale, offset, delta);

    Replace(CountBefore(offset), CountBefore(offset + std::max(-delta, 0)), {});
    mShift += delta;
}

void PWSceneIndex::Invalidate(const PWRange& range) {
    mStale = CoverRanges(mStale, range);
}

int PWSceneIndex::GetCount() {
    Refresh();
    return Size();
}

PWRange PWSceneIndex::GetRange(int index) {
    const bool isLast = index + 1 == GetCount();
    return {StartOf(index), isLast ? mText.GetLength() : StartOf(index + 1), isLast};
}

void PWSceneIndex::GetRanges(std::vector<PWRange>& ranges) {
    Refresh();
    ranges.clear();
    const int count = Size();
    ranges.reserve(static_cast<std::size_t>(count));
    // Refreshed, the index knows the text's length.
    for (int index = 0; index < count; ++index) {
        const bool isLast = index + 1 == count;
        ranges.emplace_back(StartOf(index), isLast ? mKnownLength : StartOf(index + 1), isLast);
    }
}

int PWSceneIndex::FindAt(int offset) {
    Refresh();
    return CountBefore(std::min(offset, mKnownLength) + 1) - 1;
}

void PWSceneIndex::Refresh() {
    const int length = mText.GetLength();
    if (mKnownLength != length) {
        mKnownLength = length;
        Replace(0, Size(), {});
        mStale = {0, length};
    }
    if (mStale.IsNull())
        return;

    const int first = mText.GetParagraphRange(std::clamp(mStale.start, 0, length)).start;
    const int last = std::clamp(mStale.end, first, length);
    Replace(CountBefore(first), CountBefore(last + 1), FindHeadings({first, last}));
    mStale = kNoRange;
}

/// Leaves the step just after the new entries.
void PWSceneIndex::Replace(int first, int last, const std::vector<int>& starts) {
    MoveStep(last);
    if (static_cast<int>(starts.size()) == last - first) {
        std::ranges::copy(starts, mStarts.begin() + first);
        return;
    }
    mStarts.insert(mStarts.erase(mStarts.begin() + first, mStarts.begin() + last), starts.begin(), starts.end());
    mStep = first + static_cast<int>(starts.size());
}

void PWSceneIndex::MoveStep(int index) {
    for (; mStep < index; ++mStep)
        mStarts[mStep] += mShift;
    while (mStep > index)
        mStarts[--mStep] -= mShift;
}

int PWSceneIndex::CountBefore(int offset) const {
    const auto indexes = std::views::iota(0, Size());
    return static_cast<int>(std::ranges::partition_point(indexes, [&](int index) { return StartOf(index) < offset; }) - indexes.begin());
}

/// The headings that start in the range, both ends included. It starts with a paragraph.
std::vector<int> PWSceneIndex::FindHeadings(const PWRange& paragraphs) const {
    const std::vector<PWStyleSheetID> sheets = HeadingSheetsOf(mElements);
    const int lastParagraph = mText.GetParagraphRange(mText.GetLength()).start;

    std::vector<int> starts;
    for (int start = paragraphs.start; start <= paragraphs.end; start = mText.GetParagraphRange(start).end) {
        if (std::ranges::find(sheets, PWStyleSheetID(mText.GetParagraphStyleSheetAt(start))) != sheets.end())
            starts.push_back(start);
        if (start >= lastParagraph)
            break;
    }
    return starts;
}
