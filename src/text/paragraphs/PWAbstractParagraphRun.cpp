#include "text/paragraphs/PWAbstractParagraphRun.h"

#include "text/paragraphs/PWXMLUserDataCollection.h"

#include <algorithm>

PWAbstractParagraphRun::PWAbstractParagraphRun() : PWAbstractParagraphRun(PWGenericRange<int>()) {}

PWAbstractParagraphRun::PWAbstractParagraphRun(const PWGenericRange<int>& range)
    : mRange(range), mUserData(std::make_shared<PWXMLUserDataCollection>()) {}

PWAbstractParagraphRun::PWAbstractParagraphRun(const PWAbstractParagraphRun& other)
    : mRange(other.mRange), mUserData(other.mUserData) {}

PWAbstractParagraphRun& PWAbstractParagraphRun::operator=(const PWAbstractParagraphRun& other) {
    mRange = other.mRange;
    mUserData = other.mUserData;
    return *this;
}

void PWAbstractParagraphRun::TextChanged(int delta, int position) {
    AdjustUserDataOffsets(delta, position);
}

bool PWAbstractParagraphRun::IsEmpty() const {
    return mUserData->IsEmpty();
}

void PWAbstractParagraphRun::AdjustUserDataOffsets(int change, int position) {
    if (mRange.start > position || position > mRange.end || mUserData->IsEmpty())
        return;
    // A copy of the run, such as the one an undo step keeps, must keep the offsets as they were: the run moves them
    // in a collection of its own.
    if (mUserData.use_count() > 1)
        mUserData = mUserData->Clone();
    mUserData->AdjustOffsets(change, position - mRange.start, mRange.end - mRange.start);
}

bool PWAbstractParagraphRun::IsInsideRange(int textLength, const PWGenericRange<int>& deleted) const {
    if (mChanged)
        return false;
    // The last paragraph outlives its characters, and so does an empty one that the deletion only reaches.
    const bool endsWithDeletion = !deleted.IsEmpty() && mRange.end == deleted.end;
    if (endsWithDeletion && (mRange.IsEmpty() || mRange.end == textLength))
        return false;
    return mRange.start >= deleted.start && mRange.end <= deleted.end;
}

bool PWAbstractParagraphRun::HasSameRange(const PWAbstractParagraphRun& other) const {
    return mRange.start == other.mRange.start && mRange.end == other.mRange.end;
}

bool PWAbstractParagraphRun::ReachesPast(int offset) const {
    return mRange.end > offset || (mRange.IsEmpty() && mRange.start == offset);
}

void PWAbstractParagraphRun::ShiftBy(int delta) {
    SetRange({mRange.start + delta, mRange.end + delta, mRange.flag});
}

int PWAbstractParagraphRun::MapOffsetAfterDeletion(int offset, const PWGenericRange<int>& deleted) {
    return offset <= deleted.start ? offset : std::max(deleted.start, offset - (deleted.end - deleted.start));
}
