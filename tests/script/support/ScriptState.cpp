#include "tests/script/support/ScriptState.h"

#include "script/notes/PWScriptNoteRunsMgr.h"
#include "script/revisions/PWDeletionMgr.h"
#include "script/text/PWSPText.h"
#include "script/text/PWSPTextData.h"
#include "script/text/ParagraphFormats.h"
#include "text/styled/PWStyleWalker.h"

#include <fmt/format.h>

namespace {

std::string DescribeParagraphs(PWStyledText& text) {
    std::string state;
    for (int start = 0; start <= text.GetLength(); start = GetParagraphWords(text, start).end + 1) {
        const PWRange words = GetParagraphWords(text, start);
        const PWParagraphDesc format = text.GetParagraphDesc(PWRangeSpec(start));
        state += fmt::format("{}/{}/{}:", text.GetParagraphStyleSheetAt(start), format.GetLeftIndent(), format.GetSpaceBefore());
        std::string lastLook;
        for (PWStyleWalker run(text, words); !words.IsEmpty() && run.Current();) {
            const std::string look = fmt::format("<{:x} r{} +{} -{}>", run.GetStyleBits(), run.GetStyleKind(),
                                                 run.GetTrackedAdditionNumber(), run.GetTrackedDeletionNumber());
            if (!run.GetStyleRef())
                state += (std::exchange(lastLook, look) == look ? "" : look) + text.GetText(run.GetClippedRange());
        }
        text.VisitEmbeddedColumns(text.MakeEmbeddedRef(start), [&](PWStyledText& column, int) {
            state += "{" + DescribeParagraphs(column) + "}";
            return PWVisitorStatus::Continue;
        });
        state += '\n';
    }
    return state;
}

} // namespace

std::string DescribeState(PWSPText& text) {
    std::string state = DescribeParagraphs(text);
    for (const PWSPParagraphRun& run : text.GetParagraphRuns().GetRuns()) {
        if (!run.GetNumber().empty() || !run.GetBookmark().empty() || !run.GetTitleText().empty()) {
            state += fmt::format("run {}-{} {} {} {}\n", run.GetRange().start, run.GetRange().end, run.GetNumber(),
                                 run.GetBookmark(), run.GetTitleText());
        }
    }
    for (const PWDeletionRun& run : *text.GetDeletionMgr())
        state += fmt::format("deletion {} {}\n", run.position, run.id);
    for (const PWPageRun& page : text.GetLockedPageMgr().GetPageRuns())
        state += fmt::format("page {} {}\n", page.position, page.pageNumber);
    for (const auto& [id, range] : text.GetScriptNoteRunsMgr()->GetRanges())
        state += fmt::format("note {} {}-{}\n", id, range.start, range.end);
    return state;
}
