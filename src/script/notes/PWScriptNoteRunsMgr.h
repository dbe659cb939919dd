#pragma once

#include "core/PWNoncopyable.h"
#include "core/messaging/PWObserver.h"
#include "script/notes/PWScriptNoteRun.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class PWRangeSpec;
class PWTextPosition;

/// The anchors of a text's notes, one to a note. They follow the text's edits.
class PWScriptNoteRunsMgr : public PWObserver, pw::noncopyable {
public:
    using Run = std::shared_ptr<PWScriptNoteRun>;
    /// Always in the order of the text; runs with one range in that of their notes' creation, then in the order in
    /// which they were made.
    using Runs = std::vector<Run>;
    /// By the id of the note.
    using Ranges = std::map<int, PWRange>;
    /// When each note's run was made, by the id of the note: among runs of one range and one creation date, the
    /// order of the text.
    using Orders = std::map<int, std::uint64_t>;

    /// The text may be null, or still under construction.
    explicit PWScriptNoteRunsMgr(PWSPText* text);

    /// Replaces the note's run, if it has one.
    void SetRun(const PWRange& range, int noteId);
    void RemoveRun(int noteId);

    // ---- Finding. What is not there is null, or `kNoNoteId`.

    [[nodiscard]] bool IsEmpty() const { return mRuns.empty(); }
    [[nodiscard]] Run GetRun(int noteId) const;
    [[nodiscard]] Runs GetRuns() const;
    [[nodiscard]] std::shared_ptr<PWScriptNote> GetNoteAt(int index) const;
    /// Both go round at the ends.
    [[nodiscard]] int GetNextNoteId(const PWScriptNote& note) const;
    [[nodiscard]] int GetPreviousNoteId(const PWScriptNote& note) const;
    [[nodiscard]] Run FindRunWithRange(const PWRange& range) const;

    /// Whether the run starts, or lies `wholly`, in the range. A run that ends the text counts for any range that
    /// does too; under the `lastParagraphRule`, only for the last paragraph, and only if it starts there.
    [[nodiscard]] bool RunMatchesRange(const PWScriptNoteRun& run, const PWRange& range, bool lastParagraphRule,
                                       bool wholly) const;
    [[nodiscard]] Runs GetRunsMatching(const PWRange& range, bool lastParagraphRule, bool wholly) const;
    [[nodiscard]] Runs GetRunsWhollyIn(const PWRange& range) const { return GetRunsMatching(range, false, true); }
    [[nodiscard]] Runs GetRunsStartingIn(const PWRange& range, bool lastParagraphRule) const {
        return GetRunsMatching(range, lastParagraphRule, false);
    }
    [[nodiscard]] Runs GetVisibleRuns() const;
    /// Visits the runs that start in the range until the visitor answers true.
    void ForEachRun(const PWRangeSpec& range, const std::function<bool(const Run&)>& visitor) const;

    /// Follows the mouse, at a point of the window. True when it is on a marker.
    bool HighlightMarkerAt(const PWPoint& point);

    // ---- For undo

    [[nodiscard]] Ranges GetRanges() const;
    [[nodiscard]] Ranges GetRangesIn(const PWRange& range) const;
    /// Afterwards there are exactly these runs.
    void SetRanges(const Ranges& ranges);
    [[nodiscard]] Orders GetOrders() const;
    /// As above, each run again in its place among those of its range and date. The orders are those that
    /// `GetOrders` gave together with the ranges.
    void SetRanges(const Ranges& ranges, const Orders& orders);

    // ---- Following edits

    /// After an insertion or, with a negative `delta`, a deletion.
    void AdjustRuns(int position, int delta);
    /// Runs that start in a frozen range, or at its end, stay where they are.
    void FreezeRange(const PWRange& range) { mFrozenRanges.push_back(range); }
    void ClearFrozenRanges() { mFrozenRanges.clear(); }

    void Notify(const PWNotification& notification) override;

    /// A run and when it was made, counted in runs.
    struct Placed {
        Run run;
        std::uint64_t order = 0;
    };

private:
    [[nodiscard]] int GetNeighbourId(int noteId, int step) const;
    [[nodiscard]] bool IsFrozen(const PWScriptNoteRun& run) const;

    PWSPText* mText;
    /// By the id of the note: ranges change too often for an order by place to be worth keeping.
    std::map<int, Placed> mRuns;
    std::uint64_t mNextOrder = 0;
    std::vector<PWRange> mFrozenRanges;
    Run mHovered;
};
