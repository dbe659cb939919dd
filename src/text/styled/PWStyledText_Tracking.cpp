#include "text/PWStyledText.h"

#include "core/messaging/PWNotificationNames.h"
#include "core/scheduling/PWClock.h"
#include "text/PWTextUpdateBlocker.h"
#include "text/styled/PWStyleRunDiver.h"
#include "text/undo/PWUndoRecorder.h"
#include "text/writers/PWChangeTracker.h"
#include "text/writers/PWWriterManager.h"
#include "textengine/model/Records.h"
#include "textengine/model/Runs.h"
#include "textengine/model/StyleRecord.h"

#include <algorithm>
#include <cstdlib>
#include <ranges>

using textengine::StyleAttribute;

namespace {

/// Changes that lie closer together than this count as one.
constexpr int kSecondsPerChange = 60;

int Now() {
    return static_cast<int>(PWClock::WallSeconds());
}

PWFontDesc AdditionMark(int writer, int time) {
    PWFontDesc mark = PWFontDesc::TrackedAdditionNumber(writer);
    mark.SetTrackedAdditionTimestamp(time);
    return mark;
}

PWFontDesc DeletionMark(int writer, int time) {
    PWFontDesc mark = PWFontDesc::TrackedDeletionNumber(writer);
    mark.SetTrackedDeletionTimestamp(time);
    return mark;
}

/// Adds a range that follows all the others, joining it to the last one if they meet.
void Append(std::vector<PWRange>& ranges, const PWRange& range) {
    if (!ranges.empty() && ranges.back().end == range.start)
        ranges.back().end = range.end;
    else
        ranges.push_back(range);
}

bool IsPicture(const PWStyleWalker& run) {
    return run.GetStyleRef() && PWEmbeddedRef(run.GetStyleRef()).GetKind() == EmbedKind::Image;
}

bool AreClose(int firstTime, int secondTime) {
    return std::abs(std::int64_t{firstTime} - secondTime) < kSecondsPerChange;
}

} // namespace

bool PWStyledText::IsTrackingChanges() const {
    return mTracker && mTracker->IsTracking();
}

int PWStyledText::GetWriterNumber(std::string_view id) const {
    if (!mTracker)
        return kUnlistedWriter;
    const PWWriterManager& writers = mTracker->GetWriterManager();
    return id.empty() ? writers.GetCurrentWriterIndex() : writers.FindWriter(id);
}

void PWStyledText::SetTrackChanges(bool on, bool keep) {
    if (!mTracker)
        return;
    const PWUndoRecorder step(*this, on ? UndoKind::TrackChangesOn : UndoKind::TrackChangesOff);
    if (!on && keep)
        AcceptTrackedChanges(PWDocumentRangeSpec());
    else if (!on)
        RejectTrackedChanges(PWDocumentRangeSpec());
    mTracker->SetTrackingState(on ? TrackingState::On : TrackingState::Off);
    // What is typed next follows the new state, not the one in which the caret last moved.
    textengine::RefreshInsertionStyle(EngineRef());
}

bool PWStyledText::FilterStyle(textengine::StyleRecord& style, int) {
    // Untracked typing is nobody's change, even where it takes the place or the look of someone's.
    if (!mTracker || IsTrackingChanges() || !PWTrackedMarks::Of(style).IsMarked())
        return false;
    style[StyleAttribute::TrackedAddition] = kNoWriter;
    style[StyleAttribute::TrackedDeletion] = kNoWriter;
    style.additionTime = 0;
    style.deletionTime = 0;
    return true;
}

bool PWStyledText::StampWriter(textengine::StyleRecord& style) const {
    const auto writer = static_cast<std::int16_t>(IsTrackingChanges() ? GetWriterNumber() : kNoWriter);
    if (style[StyleAttribute::TrackedAddition] == writer && !style.Has(StyleAttribute::TrackedDeletion))
        return false;
    style[StyleAttribute::TrackedAddition] = writer;
    style[StyleAttribute::TrackedDeletion] = kNoWriter;
    style.additionTime = writer == kNoWriter ? 0 : Now();
    style.deletionTime = 0;
    return true;
}

/// Needs no undo of its own: undoing the insertion takes the marks along. With `continuesRun`, the text takes the time
/// of the addition before it, so that a burst of typing stays one run.
void PWStyledText::MarkAddition(const PWRange& range, int writer, bool continuesRun) {
    if (!IsTrackingChanges() || range.IsEmpty())
        return;
    if (writer == kNoWriter)
        writer = GetWriterNumber();
    if (writer == kUnlistedWriter)
        return;

    PWFontDesc marks = DeletionMark(kNoWriter, 0);
    marks.SetTrackedAdditionNumber(writer);
    marks.SetTrackedAdditionTimestamp(Now());
    if (continuesRun && range.start > 0) {
        const PWFontDesc before = GetFontDesc({range.start - 1, range.start});
        PWFontSpec marked = GetFontDesc(range);
        marked.SetTrackedAdditionNumber(writer);
        marked.SetTrackedAdditionTimestamp(marks.GetTrackedAdditionTimestamp());
        marked.SetTrackedDeletionNumber(kNoWriter);
        marked.SetTrackedDeletionTimestamp(0);
        if (TrackedRunsMergeable(before, marked))
            marks.SetTrackedAdditionTimestamp(before.GetTrackedAdditionTimestamp());
    }
    SetFontDesc(marks, range, false);
}

int PWStyledText::RecordChange(const PWRange& range, int writer, bool backward) {
    if (!mTracker || writer == kUnlistedWriter || range.IsEmpty())
        return 0;
    std::vector<PWRange> unwanted;
    for (PWStyleWalker run(*this, range); run.Current();) {
        if (IsPicture(run) || (writer != kNoWriter && run.GetTrackedAdditionNumber() == writer))
            Append(unwanted, run.GetClippedRange());
    }

    // A deletion that this one adjoins becomes one with it, under the new time.
    PWRange struck = range;
    for (const int neighbour : {range.start - 1, range.end}) {
        if (PWTrackedMarks own{.deletedBy = writer}; own.IsMarked() && struck == range)
            struck = struck.Union(GetTrackedChangeRangeAt(neighbour, &own));
    }
    // Striking words out is no revision of them: a rejected deletion must leave them as they were.
    SetFontDesc(DeletionMark(writer, Now()), struck, true, false);
    const PWWriter& author = mTracker->GetWriterManager().GetWriter(static_cast<WriterNumber>(writer));
    OnChangeRecorded(range, backward ? range.start : range.end, author.GetName());
    return RemoveRanges(unwanted);
}

PWRange PWStyledText::AcceptTrackedChanges(const PWRangeSpec& range) {
    const PWRange whole = GetRangeOffsets(range);
    std::vector<PWRange> deletions;
    std::vector<PWRange> additions;
    for (PWStyleWalker run(*this, whole); run.Current();) {
        if (run.GetTrackedDeletionNumber() != kNoWriter && run.GetRunEnd() <= whole.end)
            Append(deletions, run.GetRunRange());
        else if (run.GetTrackedAdditionNumber() != kNoWriter)
            Append(additions, run.GetRunRange());
    }
    return SettleChanges(whole, additions, AdditionMark(kNoWriter, 0), deletions);
}

PWRange PWStyledText::RejectTrackedChanges(const PWRangeSpec& range) {
    const PWRange whole = GetRangeOffsets(range);
    std::vector<PWRange> additions;
    std::vector<PWRange> deletions;
    for (PWStyleWalker run(*this, whole); run.Current();) {
        if (IsPicture(run))
            continue;
        if (run.GetTrackedAdditionNumber() != kNoWriter && run.GetRunEnd() <= whole.end)
            Append(additions, run.GetRunRange());
        else if (run.GetTrackedDeletionNumber() != kNoWriter)
            Append(deletions, run.GetRunRange());
    }
    return SettleChanges(whole, deletions, DeletionMark(kNoWriter, 0), additions);
}

/// Takes the marks off the ranges that stay and removes the others. Returns what is left of the whole.
PWRange PWStyledText::SettleChanges(PWRange whole, const std::vector<PWRange>& kept, const PWFontDesc& unmarked,
                                    const std::vector<PWRange>& dropped) {
    if (kept.empty() && dropped.empty())
        return whole;
    const PWTextUpdateBlocker blocker(*this);
    for (const PWRange& range : kept)
        SetFontDesc(unmarked, range, true, false);
    whole.end -= RemoveRanges(dropped);
    if (!dropped.empty()) {
        PostTextChanged();
        Post(notifications::kCheckMaxScroll);
    }
    ReportEdit(false);
    return whole;
}

/// The ranges are in order. Returns how many units went.
int PWStyledText::RemoveRanges(const std::vector<PWRange>& ranges) {
    int removed = 0;
    for (const PWRange& range : std::views::reverse(ranges)) {
        RemoveRangeWithUndo(range);
        removed += range.GetLength();
    }
    return removed;
}

bool PWStyledText::HasTrackedChanges() {
    const auto stopAtMark = [](PWStyleRun& run, PWStyledText&, int) {
        return PWTrackedMarks::Of(run.GetStyle()).IsMarked() ? PWDiverStatus::Stop : PWDiverStatus::Continue;
    };
    return PWStyleRunDiver::DiveRange(this, PWDocumentRangeSpec(), stopAtMark) == PWDiverStatus::Stop;
}

PWTrackedMarks PWStyledText::GetTrackedMarks(const textengine::StyleRecord& style, int) const {
    return PWTrackedMarks::Of(style);
}

PWRange PWStyledText::GetTrackedChangeRangeAt(int offset, PWTrackedMarks* marks) const {
    if (!GetWholeRange().Contains(offset))
        return kNoRange;
    const textengine::TextRecord& text = EngineRef();
    const auto marksOf = [&](const textengine::StyleRun& run) {
        return GetTrackedMarks(textengine::GetStyleRecord(text, run.record), run.range.begin);
    };
    PWTrackedMarks wanted = marks && marks->IsMarked() ? *marks : marksOf(textengine::LocateStyleRun(text, offset));
    if (!wanted.IsMarked())
        return kNoRange;

    const bool isDeletion = wanted.deletedBy != kNoWriter;
    const auto time = isDeletion ? &PWTrackedMarks::deletionTime : &PWTrackedMarks::additionTime;
    wanted.*time = 0;
    PWRange change;
    const auto takeRunAt = [&](int at) {
        const textengine::StyleRun run = textengine::LocateStyleRun(text, at);
        const PWTrackedMarks found = marksOf(run);
        if (found.deletedBy != wanted.deletedBy || (!isDeletion && found.addedBy != wanted.addedBy))
            return false;
        wanted.*time = std::max(wanted.*time, found.*time);
        change = PWRange(run.range.begin, run.range.end).Union(change);
        return true;
    };
    if (!takeRunAt(offset))
        return kNoRange;
    while (change.start > 0 && takeRunAt(change.start - 1)) {
    }
    while (change.end < GetLength() && takeRunAt(change.end)) {
    }
    if (marks)
        *marks = wanted;
    return change;
}

bool PWStyledText::TrackedRunsMergeable(const PWFontSpec& first, const PWFontSpec& second) {
    PWFontSpec aligned = second;
    const int added = first.GetTrackedAdditionTimestamp();
    if (added != 0 && AreClose(added, second.GetTrackedAdditionTimestamp()))
        aligned.SetTrackedAdditionTimestamp(added);
    const int deleted = first.GetTrackedDeletionTimestamp();
    if (deleted != 0 && AreClose(deleted, second.GetTrackedDeletionTimestamp()))
        aligned.SetTrackedDeletionTimestamp(deleted);
    return first == aligned;
}
