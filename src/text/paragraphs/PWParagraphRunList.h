#pragma once

#include "text/paragraphs/PWAbstractParagraphRun.h"

#include <memory>
#include <vector>

/// Paragraph runs in text order, which an edit moves at a cost that does not depend on how many follow it.
///
/// The runs from the step index on all owe the same shift, less what each has already been given; a run is brought
/// up to date when it is handed out. Moving the step costs its distance, and edits lie close together.
class PWParagraphRunList {
public:
    [[nodiscard]] int GetCount() const { return static_cast<int>(mEntries.size()); }
    /// The run, with its range and its changed mark up to date.
    [[nodiscard]] PWAbstractParagraphRun& At(int index) const;

    /// The first index whose run passes the test, which must pass for all later runs too; the count when none does.
    template <typename Test>
    [[nodiscard]] int FindFirst(Test test) const {
        int low = 0;
        int high = GetCount();
        while (low < high) {
            const int middle = low + (high - low) / 2;
            if (test(At(middle)))
                high = middle;
            else
                low = middle + 1;
        }
        return low;
    }

    void Insert(int index, std::unique_ptr<PWAbstractParagraphRun> run);
    /// Removes the runs from `first` up to `last` that pass the test, asking in order. Returns how many went.
    template <typename Test>
    int RemoveIf(int first, int last, Test test) {
        MoveStep(last);
        int kept = first;
        for (int index = first; index < last; ++index) {
            if (!test(At(index)))
                std::swap(mEntries[kept++], mEntries[index]);
        }
        mEntries.erase(mEntries.begin() + kept, mEntries.begin() + last);
        mStepIndex = kept;
        return last - kept;
    }
    void Clear();

    /// Moves the run at the index and all after it.
    void ShiftFrom(int index, int delta);
    void ReleaseChangedMarks() { ++mReleaseCount; }

private:
    struct Entry {
        std::unique_ptr<PWAbstractParagraphRun> run;
        int shiftGiven = 0;
        unsigned releasesSeen = 0;
    };

    void MoveStep(int index);
    void Settle(int index) const;

    mutable std::vector<Entry> mEntries;
    int mStepIndex = 0;
    int mStepShift = 0;
    unsigned mReleaseCount = 0;
};
