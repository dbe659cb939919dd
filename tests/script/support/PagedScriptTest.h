#pragma once

#include "script/text/PWSPText.h"
#include "tests/script/support/ScriptFixture.h"
#include "text/pages/PWHeaderMgr.h"

#include <fmt/format.h>

/// General paragraphs of one line each, "line 1" and so on, of which a page holds 54.
[[nodiscard]] inline Paragraphs FillerLines(int count, int first = 1) {
    Paragraphs lines;
    for (int line = first; line < first + count; ++line)
        lines.emplace_back(kGeneralElementName, fmt::format("line {}.", line));
    return lines;
}

[[nodiscard]] inline Paragraphs operator+(Paragraphs first, const Paragraphs& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

/// For tests that look at a script's pages.
class PagedScriptTest : public ScriptTest {
protected:
    static constexpr int kLinesPerPage = 54;

    [[nodiscard]] std::vector<int> PageStarts() {
        std::vector<int> starts;
        for (int page = 0, count = Text().CountPages(); page < count; ++page)
            starts.push_back(Text().GetPageRangeOfLinked(page).start);
        return starts;
    }

    /// Gives the header that many lines: the page number, then "Draft 2" and so on.
    void SetHeaderLines(int count) {
        PWHeaderMgr& headers = Text().GetHeaderMgr();
        const std::shared_ptr<PWStyledText> header = headers.CreateHeaderText(Text().GetPageRect());
        for (int line = 2; line <= count; ++line)
            header->InsertTextAt(fmt::format("\rDraft {}", line), PWRangeSpec(header->GetLength()));
        headers.SetHeaderText(*header);
    }

    [[nodiscard]] std::vector<std::string> PageLabels() {
        std::vector<std::string> labels;
        for (int page = 0, count = Text().CountPages(); page < count; ++page)
            labels.push_back(Text().FormatNumberLabel(page));
        return labels;
    }
};
