// Runs the program itself on a display of its own: a script's PDF of our own, opened in the window and printed to PDF
// again, has every line where the first one has it.

#include "tests/app/support/PdfReading.h"
#include "tests/app/support/RealProgramTest.h"

#include "core/files/PWProgramPaths.h"

#include <QFile>
#include <QProcess>
#include <QTest>
#include <fmt/format.h>
#include <gmock/gmock.h>

namespace {

/// A line as a comparison shows it.
std::string Describe(const PdfLine& line) {
    return fmt::format("{:.1f},{:.1f} {}", line.left, line.top, line.text);
}

class RealProgramPdfImport : public RealProgramTest {
protected:
    /// The script as the program itself makes its PDF, with no window.
    void Convert(const std::string& script, const std::string& pdf, const QStringList& options = {}) {
        QProcess convert;
        convert.setProcessEnvironment(environment);
        convert.start(
            QString::fromStdString(pw::paths::GetProgramFolder()) + "penwick",
            QStringList{"--pwx-src", QString::fromStdString(script), "--pdf-dest", QString::fromStdString(pdf)} +
                options);
        ASSERT_TRUE(convert.waitForFinished(kPatience));
        ASSERT_EQ(convert.exitCode(), 0) << convert.readAll().toStdString();
    }

    /// Save As PDF into `pdf`, waiting on till it is written whole: the program reads as busy until it is.
    void SaveAsPDF(const std::string& pdf) { RealProgramTest::SaveAsPDF(QString::fromStdString(pdf), 1000); }
};

TEST_F(RealProgramPdfImport, OurPdfOpenedAndPrintedAgainHasEveryLineInItsPlace) {
    const std::string script = folder.Path("Story.pwx");
    QProcess make;
    make.start("python3", {QT_TESTCASE_SOURCEDIR "/../scripts/make-script", "12", QString::fromStdString(script)});
    ASSERT_TRUE(make.waitForFinished(kPatience));
    ASSERT_EQ(make.exitCode(), 0);
    const std::string first = folder.Path("first.pdf"), again = folder.Path("again.pdf");
    Convert(script, first);

    Start(program, {QString::fromStdString(first)});
    // A script imported from elsewhere is not saved yet.
    ASSERT_TRUE(Focus("^first\\* - Penwick"));
    SaveAsPDF(again);

    const std::vector<PdfPage> before = ReadPdf(first), after = ReadPdf(again);
    ASSERT_GE(before.size(), 12U);
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t page = 0; page < before.size(); ++page) {
        std::vector<std::string> was, is;
        for (const PdfLine& line : before[page])
            was.push_back(Describe(line));
        for (const PdfLine& line : after[page])
            is.push_back(Describe(line));
        EXPECT_EQ(is, was) << "page " << page + 1;
    }
}

// The sample prints each scene's number at both margins beside its heading.
TEST_F(RealProgramPdfImport, ANumberedScriptPrintsItsHeadingsAgainWithTheSameNumbers) {
    const std::string first = folder.Path("first.pdf"), again = folder.Path("again.pdf");
    Convert(QT_TESTCASE_SOURCEDIR "/../data/Samples/LastPost.pwx", first);
    Start(program, {QString::fromStdString(first)});
    ASSERT_TRUE(Focus("^first\\* - Penwick"));
    SaveAsPDF(again);

    // A heading's line starts with its number, in the left margin. The lines of a speech beside another are not all
    // kept where they stood, so a heading may come a line or two lower.
    const auto headings = [](const std::vector<PdfPage>& pages) {
        std::vector<std::string> lines;
        for (const PdfPage& page : pages)
            for (const PdfLine& line : page)
                if (line.left < 72)
                    lines.push_back(fmt::format("{:.1f} {}", line.left, line.text));
        return lines;
    };
    const std::vector<std::string> before = headings(ReadPdf(first));
    EXPECT_THAT(before, testing::Contains("54.0 1 EXT. SALT MARSH CAUSEWAY - DUSK 1"));
    EXPECT_EQ(headings(ReadPdf(again)), before);
}

} // namespace
