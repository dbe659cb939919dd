#include "script/revisions/PWDeletionMgr.h"

#include "core/streams/PWIStream.h"
#include "core/streams/PWOStream.h"
#include "core/streams/PWStreamObjectVector.h"
#include "script/revisions/PWRevisionMgr.h"
#include "text/PWStyledText.h"

#include <algorithm>

namespace {

bool IsOfSet(const PWDeletionRun& run, int id) {
    return id == PWDeletionMgr::kAnyId || run.id == id;
}

} // namespace

void PWDeletionRun::Read(PWIStream& stream) {
    stream >> position >> id;
}

void PWDeletionRun::Write(PWOStream& stream) const {
    stream << position << id;
}

void PWDeletionMgr::SetRuns(std::vector<PWDeletionRun> runs) {
    mRuns = std::move(runs);
    std::ranges::stable_sort(mRuns, {}, &PWDeletionRun::position);
}

void PWDeletionMgr::Add(int id, int position) {
    const PWDeletionRun run(position, id);
    const auto neighbours = std::ranges::equal_range(mRuns, position, {}, &PWDeletionRun::position);
    if (std::ranges::find(neighbours, run) == neighbours.end())
        mRuns.insert(neighbours.end(), run);
}

void PWDeletionMgr::AdjustForEdit(int delta, int position) {
    for (auto run = std::ranges::upper_bound(mRuns, position, {}, &PWDeletionRun::position); run != mRuns.end(); ++run)
        run->position = std::max(run->position + delta, position);
}

bool PWDeletionMgr::RemoveRuns(int id, const Range& range) {
    const auto matches = [&](const PWDeletionRun& run) { return range.Contains(run.position) && IsOfSet(run, id); };
    return std::erase_if(mRuns, matches) > 0;
}

void PWDeletionMgr::RemoveRunsInRange(const Range& range) {
    std::erase_if(mRuns,
                  [&](const PWDeletionRun& run) { return range.start <= run.position && run.position <= range.end; });
}

void PWDeletionMgr::RemoveDuplicates() {
    mRuns.erase(std::unique(mRuns.begin(), mRuns.end()), mRuns.end());
}

std::span<const PWDeletionRun> PWDeletionMgr::GetRunsIn(const Range& range, bool withEnd) const {
    const auto first = std::ranges::lower_bound(mRuns, range.start, {}, &PWDeletionRun::position);
    const auto last = std::partition_point(first, mRuns.end(), [&](const PWDeletionRun& run) {
        return run.position < range.end || (withEnd && run.position == range.end);
    });
    return {first, last};
}

std::span<const PWDeletionRun> PWDeletionMgr::GetRunsOfText(const Range& range) const {
    return GetRunsIn(range, mText && range.end == mText->GetLength());
}

std::optional<PWDeletionRun> PWDeletionMgr::FindRun(int id, const Range& range) const {
    for (const PWDeletionRun& run : GetRunsIn(range, range.start == range.end)) {
        if (IsOfSet(run, id))
            return run;
    }
    return std::nullopt;
}

int PWDeletionMgr::GetHighestIdInRange(const Range& range) const {
    int highest = PWRevisionMgr::kNone;
    for (const PWDeletionRun& run : GetRunsIn(range, true))
        highest = std::max(highest, run.id);
    return highest;
}

bool PWDeletionMgr::ContainsRevisionIndex(const PWRevisionMgr& revisions, const Range& range, int index) const {
    return std::ranges::any_of(GetRunsOfText(range),
                               [&](const PWDeletionRun& run) { return revisions.GetIndexOfRevision(run.id) == index; });
}

int PWDeletionMgr::GetHighestRevisionIndexInRange(const PWRevisionMgr& revisions, const Range& range) const {
    int highest = PWRevisionMgr::kNone;
    for (const PWDeletionRun& run : GetRunsOfText(range))
        highest = std::max(highest, revisions.GetIndexOfRevision(run.id));
    return highest;
}

void PWDeletionMgr::Read(PWIStream& stream) {
    std::vector<PWDeletionRun> runs;
    PWStreamObjectVector<PWDeletionRun> stored(&runs);
    stream >> stored;
    SetRuns(std::move(runs));
}

void PWDeletionMgr::Write(PWOStream& stream) const {
    PWDeletionMgr distinct = *this;
    distinct.RemoveDuplicates();
    stream << PWStreamObjectVector<PWDeletionRun>(&distinct.GetRuns());
}
