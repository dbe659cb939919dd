#include "text/paragraphs/PWParagraphRunList.h"

#include <utility>

PWAbstractParagraphRun& PWParagraphRunList::At(int index) const {
    Settle(index);
    return *mEntries[index].run;
}

void PWParagraphRunList::Insert(int index, std::unique_ptr<PWAbstractParagraphRun> run) {
    mEntries.insert(mEntries.begin() + index, Entry{std::move(run), mStepShift, mReleaseCount});
    if (index < mStepIndex)
        ++mStepIndex;
}

void PWParagraphRunList::Clear() {
    mEntries.clear();
    mStepIndex = 0;
    mStepShift = 0;
}

void PWParagraphRunList::ShiftFrom(int index, int delta) {
    MoveStep(index);
    mStepShift += delta;
}

void PWParagraphRunList::MoveStep(int index) {
    for (; mStepIndex < index; ++mStepIndex)
        Settle(mStepIndex);
    while (mStepIndex > index)
        mEntries[--mStepIndex].shiftGiven = mStepShift;
}

void PWParagraphRunList::Settle(int index) const {
    Entry& entry = mEntries[index];
    if (index >= mStepIndex && entry.shiftGiven != mStepShift)
        entry.run->ShiftBy(mStepShift - std::exchange(entry.shiftGiven, mStepShift));
    if (std::exchange(entry.releasesSeen, mReleaseCount) != mReleaseCount)
        entry.run->SetChanged(false);
}
