#pragma once

#include "textengine/DocInfo.h"
#include "textengine/TextFlags.h"
#include "textengine/layout/LineGroup.h"

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace textengine {

class ParagraphMeasures;
struct LayoutChange;

/// The groups of lines that have been built for a text.
///
/// The leading ones are settled: each starts where the one before it ends, and they are what a fresh layout would
/// give. Those after them are left from before the latest edits, and are taken back if the layout arrives at their
/// start again and nothing that they depend on has changed.
class LayoutCache {
public:
    LayoutCache();

    /// Tells whether the text has been laid out far enough, given its last settled group.
    using Enough = std::function<bool(const LineGroup&)>;

    /// Lays the text out until there is enough or it ends, and returns the settled groups.
    /// Within a layout hook it only returns them, and there may be none.
    std::span<LineGroup> Settle(TextRecord& text, const Enough& enough);
    /// Lays nothing out.
    [[nodiscard]] std::span<LineGroup> Settled(TextRecord& text);
    /// Whether the document's bounds can be trusted without laying out the rest.
    [[nodiscard]] bool HasFairEstimate() const;
    /// Whether the text has been laid out to its end at some time, whatever has changed since.
    [[nodiscard]] bool HasReachedEnd() const { return !mGroups.empty() && mGroups.back().EndsText(); }
    /// Whether the settled groups reach the end of the text.
    [[nodiscard]] bool IsComplete() const { return mSettled > 0 && mGroups[mSettled - 1].EndsText(); }
    /// How far into the text the groups reach, settled or not.
    [[nodiscard]] Offset Covered() const { return mGroups.empty() ? 0 : NextOf(mGroups.size() - 1).offset; }
    void UpdateBounds(TextRecord& text) const;
    /// For a text of stacked pages that is not laid out to its end: takes the document's bounds to reach as far as
    /// the end is likely to, never short of what is laid out. The groups left from before the latest edits keep their
    /// heights and follow the settled ones; the characters that no group holds take the height that their paragraph
    /// breaks and their length give, at the rate of the lines laid out. Lays nothing out. False, having changed
    /// nothing, for any other text.
    bool EstimateBounds(TextRecord& text) const;

    void NoteEdit(Offset offset, Offset delta);
    void Invalidate(OffsetRange range);
    void Clear();

    /// Changes whenever lines may have become stale: an edit, an invalidation, or a change of what every line depends
    /// on. Between two equal answers every laid-out line stayed as it was. No two caches ever give the same value, so a
    /// value also tells one text from another.
    [[nodiscard]] std::uint64_t Revision(const TextRecord& text);

    /// The measures of the paragraph that holds the offset. Those of the paragraphs last laid out are kept, and
    /// follow the edits, until their own text changes: a key lays out again only the lines of its page, but each of
    /// those needs its paragraph's measures.
    [[nodiscard]] std::shared_ptr<const ParagraphMeasures> GetBlockMeasures(TextRecord& text, Offset offset);

    /// Where a group stands, settled or not, with the moves that are held back made good.
    struct GroupState {
        LineCursor start;
        LineCursor next;
        Offset horizon = 0;
        bool stale = false;
        bool startsParagraph = false;
        bool endsText = false;
        int bottom = 0;
        /// See LineGroup::Reach.
        int reach = 0;
        int lineCount = 0;
        int paragraphCount = 0;

        bool operator==(const GroupState&) const = default;
    };
    /// Every group in order, and how many lead them settled. Lays nothing out.
    [[nodiscard]] std::pair<std::vector<GroupState>, std::size_t> States() const;

private:
    /// What every line depends on. Comparing it spares those who change it from having to say so.
    struct Setting {
        std::vector<Rect> areas;
        std::vector<Rect> exclusions;
        DocFlags docFlags;
        TextAttributes attributes;
        std::array<int, 7> values{};

        bool operator==(const Setting&) const = default;
    };

    /// An estimate of where the text ends, before it is held to what is laid out, and the layout that it was made from.
    struct EndEstimate {
        struct From {
            std::uint64_t revision = 0;
            std::size_t settled = 0;
            Offset covered = 0;

            bool operator==(const From&) const = default;
        };
        From from;
        double bottom = 0;
    };

    /// What is added up over a stretch of groups that follow on from one another.
    struct Sums {
        /// The furthest horizon.
        Offset horizon = std::numeric_limits<Offset>::min();
        std::int64_t characters = 0;
        std::int64_t lines = 0;
        std::int64_t paragraphs = 0;
        /// Of the groups that hold nothing or end the text.
        std::int64_t irregular = 0;

        void Add(const LineGroup& group);
        /// The horizon is not taken away.
        void Subtract(const LineGroup& group);
    };
    [[nodiscard]] static Setting SettingOf(const TextRecord& text);
    [[nodiscard]] LineCursor StartOf(std::size_t index) const;
    [[nodiscard]] LineCursor NextOf(std::size_t index) const;
    /// Makes good the move held back for the first group of the tail, which the layout is about to take up.
    void TakeUpTail();
    /// Makes good every move held back.
    void DissolveTail();
    /// Of the settled groups, the first that the range may have had a say in (the first whose horizon, or any
    /// before it, reaches the range) and the first that starts after it: only those between depend on it.
    [[nodiscard]] std::pair<std::size_t, std::size_t> SettledReaching(OffsetRange range) const;
    void UnsettleFrom(std::size_t index);
    void SettleNext();
    /// Tells the groups from `first` to `last` of an edit one by one, the touched paragraph going on from those
    /// before as `inTouchedParagraph` says; returns the first group that it moved or marked stale, or `last`.
    std::size_t NoteEditIn(std::size_t first, std::size_t last, Offset offset, Offset delta, bool& inTouchedParagraph);
    /// See EstimateBounds.
    [[nodiscard]] double EstimateEnd(TextRecord& text) const;
    /// Drops every line when anything that all lines depend on has changed since the text was last laid out.
    void CheckDrawEnvironment(const TextRecord& text);
    [[nodiscard]] std::optional<LayoutChange> LayoutTextBlock(TextRecord& text, const Enough& enough);
    void DropSuperseded(const TextRecord& text, const LineCursor& cursor);
    /// True when the group ends elsewhere than the one that it replaces.
    bool BuildBlockLines(TextRecord& text, const LineCursor& cursor);
    /// Where the kept measures of the paragraph that holds the offset are, if they are kept.
    [[nodiscard]] std::vector<std::shared_ptr<ParagraphMeasures>>::const_iterator
    FindCachedMeasures(Offset offset) const;
    /// Drops the kept measures of the paragraphs that reach the range or either of its ends, and moves those after
    /// it by `delta`.
    void InvalidateTextMeasures(OffsetRange range, Offset delta = 0);
    /// Makes room among the kept measures: those of the paragraphs nearest the latest edit stay.
    void DropMeasuresAwayFromEdit();
    void NoteLinesMayChange();

    std::vector<LineGroup> mGroups;
    std::size_t mSettled = 0;
    /// For each settled group, the sums over it and every group before it.
    std::vector<Sums> mRunning;
    /// The groups from this one on, the tail, have yet to be moved by `mTailShift`: an edit before them moves them all
    /// alike, and the layout makes the move good for each as it takes it up. They follow on from one another, their
    /// starts in order, as the settled groups that they were do; none when it is the number of groups.
    std::size_t mTail = 0;
    Offset mTailShift = 0;
    Sums mTailSums;
    Setting mSetting;
    /// How many characters have come, gone or changed since the text was last laid out to its end. A stretch that is
    /// invalidated again before it has been laid out again counts once.
    std::int64_t mChangedSinceComplete = 0;
    bool mBusy = false;
    std::uint64_t mRevision;
    /// A key asks for the end several times, and the rest of a long text has many groups to go through.
    mutable std::optional<EndEstimate> mEndEstimate;
    /// In the order of the text, none overlapping another.
    std::vector<std::shared_ptr<ParagraphMeasures>> mMeasures;
    /// Where the text was last edited, if it has been.
    std::optional<Offset> mLatestEdit;
};

} // namespace textengine
