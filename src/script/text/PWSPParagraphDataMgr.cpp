#include "script/text/PWSPParagraphDataMgr.h"

#include "core/streams/PWStreamObjectVector.h"
#include "text/PWStyledText.h"

#include <algorithm>

int PWSPParagraphDataMgr::FindFirstFrom(int offset) const {
    return GetRunList().FindFirst([=](const PWAbstractParagraphRun& run) { return run.GetRange().start >= offset; });
}

std::vector<PWSPParagraphRun> PWSPParagraphDataMgr::CopyRuns(const PWRange& range) const {
    std::vector<PWSPParagraphRun> runs;
    for (int index = FindFirstFrom(range.start), last = FindFirstFrom(range.end + 1); index < last; ++index)
        runs.push_back(*GetRunAt(index));
    return runs;
}

void PWSPParagraphDataMgr::ReplaceRuns(const PWRange& range, const std::vector<PWSPParagraphRun>& runs) {
    int index = FindFirstFrom(range.start);
    const int last = std::max(FindFirstFrom(range.end + 1), index);
    const int removed = GetRunList().RemoveIf(index, last, [](const PWAbstractParagraphRun&) { return true; });
    for (const PWSPParagraphRun& run : runs)
        GetRunList().Insert(index++, std::make_unique<PWSPParagraphRun>(run));
    if (removed > 0)
        NotifyRunsChanged();
}

void PWSPParagraphDataMgr::Read(PWIStream& stream) {
    std::vector<PWSPParagraphRun> runs;
    PWStreamObjectVector(&runs).Read(stream);
    std::ranges::stable_sort(runs, {}, [](const PWSPParagraphRun& run) { return run.GetRange().start; });
    if (GetText()) {
        std::erase_if(runs, [&](const PWSPParagraphRun& run) {
            return run.GetRange().start < 0 || run.GetRange().start > GetText()->GetLength();
        });
    }
    SetRuns(std::move(runs));
    if (GetText())
        RefitRuns();
}

void PWSPParagraphDataMgr::Write(PWOStream& stream) const {
    std::vector<PWSPParagraphRun> runs = GetRuns();
    std::erase_if(runs, [](const PWSPParagraphRun& run) { return run.IsEmpty(); });
    PWStreamObjectVector(&runs).Write(stream);
}
