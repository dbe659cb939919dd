#include "script/pagination/PWLockedPageMgr.h"

#include "core/input/PWKey.h"
#include "core/streams/PWIStream.h"
#include "core/streams/PWOStream.h"
#include "core/streams/PWStreamObjectVector.h"
#include "core/strings/PWStringUtils.h"
#include "script/pagination/SceneNumbers.h"
#include "script/revisions/PWRevisionMgr.h"
#include "script/revisions/RevisionLevels.h"
#include "script/text/PWSPText.h"

#include <algorithm>
#include <charconv>

namespace {

constexpr char kRangeDash = '-';

/// Ends the runs in a stream.
PWPageRun MakeSentinel() {
    return {-555, -1, -1};
}

std::string_view FirstOfRange(std::string_view label) {
    return label.substr(0, label.find(kRangeDash));
}

std::string_view LastOfRange(std::string_view label) {
    const std::size_t dash = label.find(kRangeDash);
    return dash == std::string_view::npos ? label : label.substr(dash + 1);
}

/// "12" and "13-14" give "12-14".
std::string JoinLabels(std::string_view earlier, std::string_view later) {
    return std::string(FirstOfRange(earlier)) + kRangeDash + std::string(LastOfRange(later));
}

std::optional<int> ParsePlainNumber(std::string_view label) {
    int number = 0;
    const char* end = label.data() + label.size();
    const auto parsed = std::from_chars(label.data(), end, number);
    return parsed.ec == std::errc() && parsed.ptr == end ? std::optional(number) : std::nullopt;
}

/// Whether the page's label is the wanted one, or a range of pages that holds it.
bool Covers(std::string_view label, std::string_view wanted) {
    const std::string_view first = FirstOfRange(label);
    const std::string_view last = LastOfRange(label);
    if (std::ranges::any_of(std::array{label, first, last},
                            [&](std::string_view part) { return PWStringUtils::EqualsNoCase(part, wanted); }))
        return true;
    const std::optional<int> number = ParsePlainNumber(wanted);
    return number && first != last && PWStringUtils::ParseLong(first) < *number &&
           *number <= PWStringUtils::ParseLong(last);
}

/// How many pages of the first locking go when the run does.
int CountPlainPages(const PWPageRun& run) {
    return run.deleted + (run.lockLevel == 0 ? 1 : 0);
}

} // namespace

// ---- The runs

void PWLockedPageMgr::SetPageRuns(std::vector<PWPageRun> runs) {
    std::erase_if(runs, [](const PWPageRun& run) { return run.position < 0; });
    std::ranges::stable_sort(runs, {}, &PWPageRun::position);
    const auto [oldRun, newRun] = std::ranges::mismatch(mRuns, runs, {}, &PWPageRun::position, &PWPageRun::position);
    const bool moved = oldRun != mRuns.end() || newRun != runs.end();
    mRuns = std::move(runs);
    RefreshPageNumbers();
    if (moved)
        Repaginate();
}

PWLockedPageMgr::RunIterator PWLockedPageMgr::FindFirstRunAfter(int offset) const {
    return std::ranges::upper_bound(mRuns, offset, {}, &PWPageRun::position);
}

std::size_t PWLockedPageMgr::FindRunHolding(int offset) const {
    return std::max<std::size_t>(FindFirstRunAfter(offset) - mRuns.begin(), 1) - 1;
}

const PWPageRun* PWLockedPageMgr::FindRunAt(int offset) const {
    const auto run = std::ranges::lower_bound(mRuns, offset, {}, &PWPageRun::position);
    return run != mRuns.end() && run->position == offset ? &*run : nullptr;
}

int PWLockedPageMgr::GetFirstLockedStartInRange(int offset, const PWGenericRange<int>& range) const {
    if (mRuns.empty())
        return kNotFound;
    const auto run = std::max(FindFirstRunAfter(std::max(offset, range.start - 1)), mRuns.begin() + 1);
    return run != mRuns.end() && run->position < range.end ? run->position : kNotFound;
}

int PWLockedPageMgr::GetMaxLevelIndex() const {
    return mRuns.empty() ? 0 : std::ranges::max_element(mRuns, {}, &PWPageRun::levelIndex)->levelIndex;
}

int PWLockedPageMgr::GetMaxLockLevel() const {
    return mRuns.empty() ? 0 : std::ranges::max_element(mRuns, {}, &PWPageRun::lockLevel)->lockLevel;
}

int PWLockedPageMgr::GetPageRevisionLevel(int offset) const {
    const PWPageRun* run = FindRunAt(offset);
    return run ? mText->GetRevisionMgr().GetIndexOfRevision(run->revisionIDAtPageCreation) : PWRevisionMgr::kNone;
}

int PWLockedPageMgr::GetRevisionInForce(int page) const {
    PWRange range = mText->GetPageRangeOfLinked(page);
    if (HasLockedPages())
        range.start = std::min(range.start, mRuns[FindRunHolding(range.start)].position);
    return PWGetHighestRevisionIndex(*mText, range);
}

int PWLockedPageMgr::CountDeletedPagesInRange(const PWGenericRange<int>& range) const {
    int count = 0;
    for (auto run = FindFirstRunAfter(range.start - 1); run != mRuns.end() && run->position <= range.end; ++run) {
        const bool isLast = run + 1 == mRuns.end() || run[1].position > range.end;
        if (!isLast || GetPageAt(run->position) != GetPageAt(range.end))
            count += run->deleted;
    }
    return count;
}

int PWLockedPageMgr::GetPageAt(int offset) const {
    return mText->GetPageNumberAt(PWTextPosition(offset));
}

// ---- Labels

int PWLockedPageMgr::GetNumberOffset() const {
    return (mText ? mText->GetHeaderMgr().GetStartingPage() : 0) + 1;
}

/// The index after the last one that the numbering has used, on a page that is still there or on a merged one.
int PWLockedPageMgr::GetNextPlainIndex() const {
    int next = 0;
    for (const PWPageRun& run : mRuns) {
        // Pages merge into the one before, but for those at the very start, which merge into the one after.
        if (&run == &mRuns.front())
            next = std::max(run.lockLevel == 0 ? run.levelIndex + 1 : 0, CountPlainPages(run));
        else
            next = (run.lockLevel == 0 ? std::max(next, run.levelIndex + 1) : next) + run.deleted;
        // A range can also span pages that were unlocked, and so never counted.
        if (const std::optional<int> last = ParsePlainNumber(LastOfRange(run.pageNumber)); last && run.deleted > 0)
            next = std::max(next, *last - GetNumberOffset() + 1);
    }
    return next;
}

std::string PWLockedPageMgr::GetRunLabel(const PWPageRun& run, int numberOffset) const {
    return MakeRunLabel(&run - mRuns.data(), numberOffset);
}

std::string PWLockedPageMgr::MakeRunLabel(std::size_t index, int numberOffset) const {
    const PWPageRun& run = mRuns.at(index);
    if (!run.pageNumber.empty())
        return run.pageNumber;
    if (run.lockLevel <= 0)
        return std::to_string(std::int64_t{run.levelIndex} + numberOffset);

    const auto isOuter = [&](const PWPageRun& other) { return other.lockLevel < run.lockLevel; };
    const auto following = mRuns.begin() + index + 1;
    const auto slottedBefore =
        std::count_if(following, std::find_if(following, mRuns.end(), isOuter), [&](const PWPageRun& other) {
            return other.lockLevel == run.lockLevel && other.levelIndex <= run.levelIndex;
        });
    const auto outer = std::find_if(std::make_reverse_iterator(following), mRuns.rend(), isOuter);
    return (outer != mRuns.rend() ? GetRunLabel(*outer, numberOffset) : "") + std::string(slottedBefore, 'a') +
           scenenumbers::MakeLetters(run.levelIndex);
}

/// The label of the page that lies so many pages after a locked one, and before the next.
std::string PWLockedPageMgr::MakeOverflowLabel(std::size_t index, int pagesAfter) const {
    if (index + 1 == mRuns.size())
        return MakeUnique(std::to_string(GetNextPlainIndex() + pagesAfter - 1 + GetNumberOffset()));

    const int level = mRuns[index].lockLevel;
    std::string stem = MakeRunLabel(index, GetNumberOffset());
    for (auto run = mRuns.begin() + index + 1; run != mRuns.end() && run->lockLevel > level; ++run) {
        if (run->lockLevel == level + 1 && run->levelIndex == 0)
            stem += 'a';
    }
    const std::string letters = scenenumbers::MakeLetters(pagesAfter - 1);
    while (HasLabel(stem + letters))
        stem += 'a';
    return stem + letters;
}

bool PWLockedPageMgr::HasLabel(std::string_view label) const {
    return std::ranges::find(mRuns, label, &PWPageRun::pageNumber) != mRuns.end();
}

std::string PWLockedPageMgr::MakeUnique(std::string label) const {
    while (HasLabel(label))
        label += 'A';
    return label;
}

std::string PWLockedPageMgr::GetPageNumberString(const PWTextPosition& position) const {
    if (mRuns.empty())
        return {};
    const int page = mText->GetPageNumberAt(position);
    const PWRange range = mText->GetPageRangeOfLinked(page);

    // A locked page whose text is all hidden starts on the same page as the next.
    const std::size_t first = FindRunHolding(range.start);
    const std::size_t last = std::max(first, FindRunHolding(range.end - 1));
    const int pagesAfter = page - GetPageAt(mRuns[first].position);
    if (pagesAfter > 0 && first == last)
        return MakeOverflowLabel(first, pagesAfter);
    const std::size_t from = pagesAfter > 0 ? first + 1 : first;
    const std::string label = MakeRunLabel(from, GetNumberOffset());
    return from == last ? label : JoinLabels(label, MakeRunLabel(last, GetNumberOffset()));
}

int PWLockedPageMgr::FindPageByLabel(std::string_view label) const {
    const std::string wanted = PWStringUtils::Trimmed(label);
    int covering = kNotFound;
    for (int page = 0, count = HasLockedPages() ? mText->CountPages() : 0; page < count; ++page) {
        const int start = mText->GetPageRangeOfLinked(page).start;
        const std::string pageLabel = GetPageNumberString(PWTextPosition(start));
        if (pageLabel == wanted)
            return start;
        if (covering == kNotFound && Covers(pageLabel, wanted))
            covering = start;
    }
    return covering;
}

void PWLockedPageMgr::RefreshPageNumbers() {
    for (std::size_t index = 0; index < mRuns.size(); ++index) {
        if (mRuns[index].pageNumber.empty())
            mRuns[index].pageNumber = MakeUnique(MakeRunLabel(index, GetNumberOffset()));
    }
}

// ---- Edits

void PWLockedPageMgr::ShiftPositions(int delta, int at) {
    for (PWPageRun& run : mRuns) {
        if (run.position > at)
            run.position = std::max(run.position + delta, at);
    }
    if (delta < 0)
        MergeCollapsedPages();
}

void PWLockedPageMgr::MergeCollapsedPages() {
    for (std::size_t index = 0; index < mRuns.size() && mRuns.size() > 1;) {
        const PWPageRun& run = mRuns[index];
        const int end = index + 1 < mRuns.size() ? mRuns[index + 1].position : mText->GetLength();
        if (run.position < end) {
            ++index;
            continue;
        }
        PWPageRun& survivor = mRuns[index == 0 ? 1 : index - 1];
        survivor.pageNumber = index == 0 ? JoinLabels(run.pageNumber, survivor.pageNumber)
                                         : JoinLabels(survivor.pageNumber, run.pageNumber);
        survivor.deleted += CountPlainPages(run);
        mRuns.erase(mRuns.begin() + index);
    }
}

bool PWLockedPageMgr::IsDeletionBlocked(const PWKey& key) const {
    const bool forward = key.GetCode() == KeyCode::ForwardDelete;
    if (mRuns.empty() || (!forward && key.GetCode() != KeyCode::Backspace))
        return false;
    const PWRange selection = mText->GetSelectionOffsets();
    const PWPageRun* run = FindRunAt(selection.start + (forward ? 1 : 0));
    return selection.IsEmpty() && run && run != &mRuns.front();
}

// ---- Streaming

void PWLockedPageMgr::Read(PWIStream& stream) {
    std::vector<PWPageRun> runs;
    PWStreamObjectVector<PWPageRun> stored(&runs);
    stream >> stored;
    SetPageRuns(std::move(runs)); // The sentinel goes with every other run that has no position.
}

void PWLockedPageMgr::Write(PWOStream& stream) const {
    std::vector<PWPageRun> runs = mRuns;
    if (!runs.empty())
        runs.push_back(MakeSentinel());
    stream << PWStreamObjectVector<PWPageRun>(&runs);
}
