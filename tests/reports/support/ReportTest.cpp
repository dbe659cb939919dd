#include "tests/reports/support/ReportTest.h"

#include "document/PWRTDocument.h"
#include "document/PWSPDocument.h"
#include "reports/PWReportFactory.h"
#include "reports/PWReportImp.h"
#include "reports/ReportPreferences.h"
#include "text/pages/PWHeaderMgr.h"
#include "text/pages/PWMultiPageText.h"

std::vector<std::string> TextLines(const PWStyledText& text) {
    std::vector<std::string> lines;
    const std::string all = text.GetText(PWRangeSpec(0, text.GetLength()));
    std::size_t start = 0;
    for (std::size_t mark; (mark = all.find('\r', start)) != std::string::npos; start = mark + 1)
        lines.push_back(all.substr(start, mark - start));
    if (start < all.size())
        lines.push_back(all.substr(start));
    return lines;
}

std::vector<std::string> ReportTest::RunReport(CommandId id, PWReportPrefs& prefs) {
    PWReportFactory& factory = PWReportFactory::Get();
    mOutput = factory.CreateOutputDocument(static_cast<int>(id), prefs).document;
    auto builder = PWReportFactory::MakeReport(static_cast<int>(id), Text(), mOutput->GetText(), prefs, "Story.pwx");
    if (!builder)
        throw std::invalid_argument("No such report");
    if (builder->Run() != PWRunResult::Completed)
        throw std::runtime_error("The report did not finish");
    builder.reset();
    return TextLines(Output());
}

PWStyledText& ReportTest::Output() const {
    return *mOutput->GetText();
}

std::vector<std::string> ReportTest::HeaderLines() const {
    return TextLines(mOutput->GetText()->GetHeaderMgr().GetHeaderText());
}
