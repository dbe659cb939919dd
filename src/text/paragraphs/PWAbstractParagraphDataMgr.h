#pragma once

#include "text/paragraphs/PWParagraphRunList.h"

#include <memory>
#include <utility>
#include <vector>

class PWStyledText;
class PWTextPosition;

/// Keeps a text's paragraph runs in step with its edits. Only a paragraph that was given data has a run.
///
/// A run keeps its address while it lives, but its range is only certain until the next edit: look it up again.
/// "Paragraph Runs Changed" is posted when runs go.
class PWAbstractParagraphDataMgr {
public:
    PWAbstractParagraphDataMgr() = default;
    PWAbstractParagraphDataMgr(const PWAbstractParagraphDataMgr&) = delete;
    PWAbstractParagraphDataMgr& operator=(const PWAbstractParagraphDataMgr&) = delete;
    virtual ~PWAbstractParagraphDataMgr() = default;

    [[nodiscard]] PWStyledText* GetText() const { return mText; }
    void SetText(PWStyledText* text) { mText = text; }
    void SetNotifies(bool notifies) { mNotifies = notifies; }
    virtual void NotifyRunsChanged();

    /// Follows an insertion (`delta` above 0) or a deletion that the text already holds.
    virtual void OnTextChanged(int delta, int offset);

    /// The run of the paragraph at the position, or null.
    [[nodiscard]] PWAbstractParagraphRun* FindData(const PWTextPosition& position) const;
    /// The run of the paragraph at the position, and whether it had to be made.
    std::pair<PWAbstractParagraphRun*, bool> FindOrCreateData(const PWTextPosition& position);
    /// Gives the paragraph at the position a copy of the run, which must be of this manager's kind.
    void SetRunAt(const PWTextPosition& position, const PWAbstractParagraphRun& run);

    [[nodiscard]] int GetRunCount() const { return mRuns.GetCount(); }
    /// Null for an index out of range.
    [[nodiscard]] PWAbstractParagraphRun* GetRunByIndex(int index) const;
    /// Forward, the first run that ends after the position; backward, the last that starts at or before it; or -1.
    [[nodiscard]] int FindRunIndex(const PWTextPosition& position, bool forward) const;
    /// The runs of the paragraphs that the range touches, in order.
    [[nodiscard]] std::vector<PWAbstractParagraphRun*> GetRunsInRange(const PWGenericRange<int>& range) const;

    /// Drops the runs that carry no data.
    void RemoveEmptyRuns();
    /// Fits every run to the paragraph that holds its start; of two in one paragraph the first stays.
    void RefitRuns();

protected:
    [[nodiscard]] virtual std::unique_ptr<PWAbstractParagraphRun> NewRun() const = 0;
    virtual void AssignRun(PWAbstractParagraphRun& target, const PWAbstractParagraphRun& source) const = 0;

    [[nodiscard]] PWParagraphRunList& GetRunList() { return mRuns; }
    [[nodiscard]] const PWParagraphRunList& GetRunList() const { return mRuns; }

private:
    [[nodiscard]] int Resolve(const PWTextPosition& position) const;
    [[nodiscard]] int FindFirstReachingPast(int offset) const;
    void RefitRun(PWAbstractParagraphRun& run, int offset) const;
    void ShiftRunsForInsertion(int count, int offset);
    void FollowDeletion(const PWGenericRange<int>& deleted);
    int RemoveRunsInDeletion(int first, int last, const PWGenericRange<int>& deleted);
    int CollapseDuplicateRuns(int first, int last);

    PWStyledText* mText = nullptr;
    bool mNotifies = true;
    PWParagraphRunList mRuns;
};
