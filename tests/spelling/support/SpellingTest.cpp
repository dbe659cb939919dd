#include "tests/spelling/support/SpellingTest.h"

#include "core/ranges/RangeSpecs.h"
#include "spelling/PWIgnoreUncapPolicy.h"
#include "text/styled/PWStyleWalker.h"

std::vector<std::string> MarkedWords(const PWStyledText& text) {
    std::vector<std::string> words;
    int lastEnd = -1;
    for (PWStyleWalker run(text, PWDocumentRangeSpec()); run.Current();) {
        if (run.GetAdornmentStyle() != -1)
            continue;
        const PWRange range = run.GetClippedRange();
        const std::string piece = text.GetText({range.start, range.end});
        if (range.start == lastEnd && !words.empty())
            words.back() += piece;
        else
            words.push_back(piece);
        lastEnd = range.end;
    }
    return words;
}

std::shared_ptr<PWSPTextSpellMgr> SpellingTest::MakeScriptManager() {
    return std::make_shared<PWSPTextSpellMgr>(&Text(), std::make_unique<PWIgnoreUncapInParentheticals>(Text()));
}

std::vector<std::string> SpellingTest::Describe(const std::vector<PWSpellResult>& findings) {
    std::vector<std::string> described;
    for (const PWSpellResult& finding : findings) {
        described.push_back(std::to_string(static_cast<int>(finding.findingKind)) + ":" +
                            Text().GetText({finding.findingRange.start, finding.findingRange.end}));
    }
    return described;
}
