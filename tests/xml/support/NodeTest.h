#pragma once

#include "script/text/PWSPTextData.h"
#include "tests/xml/support/XMLDocumentTest.h"

[[nodiscard]] inline std::string WordsOf(const PWStyledText& text) {
    return text.GetText(PWDocumentRangeSpec());
}

/// The base of tests that look into what a script keeps beside its text.
class NodeTest : public XMLDocumentTest {
protected:
    [[nodiscard]] PWSPTextData& Data() { return Text().GetData(); }
    [[nodiscard]] PWSPParagraphRun& RunAt(int offset) {
        return Text().GetParagraphRuns().CreateRun(PWTextPosition(offset));
    }
};
