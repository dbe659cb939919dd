#pragma once

#include "text/paragraphs/PWAbstractParagraphDataMgr.h"

#include <memory>
#include <vector>

/// The paragraph-data manager for one type of run.
template <typename Run>
class PWParagraphDataMgr : public PWAbstractParagraphDataMgr {
public:
    [[nodiscard]] Run* FindRun(const PWTextPosition& position) const { return static_cast<Run*>(FindData(position)); }
    /// The run of the paragraph at the position, made when it has none.
    Run& CreateRun(const PWTextPosition& position) { return static_cast<Run&>(*FindOrCreateData(position).first); }
    /// Null for an index out of range.
    [[nodiscard]] Run* GetRunAt(int index) const { return static_cast<Run*>(GetRunByIndex(index)); }

    /// Copies of all the runs, in order.
    [[nodiscard]] std::vector<Run> GetRuns() const {
        std::vector<Run> runs;
        runs.reserve(GetRunCount());
        for (int index = 0; index < GetRunCount(); ++index)
            runs.push_back(*GetRunAt(index));
        return runs;
    }

    /// Replaces all the runs with these, which are in order and keep their ranges.
    void SetRuns(std::vector<Run> runs) {
        GetRunList().Clear();
        for (Run& run : runs)
            GetRunList().Insert(GetRunCount(), std::make_unique<Run>(std::move(run)));
        NotifyRunsChanged();
    }

protected:
    [[nodiscard]] std::unique_ptr<PWAbstractParagraphRun> NewRun() const override { return std::make_unique<Run>(); }

    void AssignRun(PWAbstractParagraphRun& target, const PWAbstractParagraphRun& source) const override {
        static_cast<Run&>(target) = dynamic_cast<const Run&>(source);
    }
};
