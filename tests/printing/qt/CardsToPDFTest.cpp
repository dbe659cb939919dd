#include "platform/print/PWPrintAreaInfo.h"
#include "platform/print/PWPrintFactory.h"
#include "platform/print/PWPrintSpecImp.h"
#include "platform/qt/graphics/PXGraphicsFactory.h"
#include "platform/qt/print/PXPrintFactory.h"
#include "printing/qt/PXPrintToPDFContext.h"
#include "printing/scenes/PWIndexCardPrinter.h"
#include "tests/core/support/TemporaryFolder.h"
#include "tests/printing/support/CardChoices.h"
#include "tests/script/support/ScriptFixture.h"

#include <QProcess>
#include <fmt/format.h>
#include <gtest/gtest.h>

namespace {

/// The text of each page of the file.
std::vector<std::string> ReadPages(const std::string& path) {
    QProcess process;
    process.start("pdftotext", {"-layout", QString::fromStdString(path), "-"});
    process.waitForFinished(30000);
    std::vector<std::string> pages;
    std::string text = process.readAllStandardOutput().toStdString();
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find('\f', start), text.size());
        pages.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pages;
}

class CardsToPDF : public ScriptTest {
protected:
    CardsToPDF() {
        Paragraphs paragraphs;
        for (int index = 0; index < 20; ++index) {
            paragraphs.emplace_back("Scene Heading", fmt::format("INT. ROOM {} - DAY", index));
            paragraphs.emplace_back("Action", "Ann waits.");
        }
        Load(paragraphs);
    }

    std::string Print(CardLayout layout) {
        PWIndexCardPrinter printer(std::make_shared<PWNullPrintSpecImp>(), "Cards", Script(), {}, false);
        CardChoices choices;
        choices.layout = layout;
        choices.framed = true;
        printer.Configure(choices);
        const std::string path = mFolder.Path("cards.pdf");
        PXPrintToPDFContext context(path);
        EXPECT_TRUE(printer.Print(context));
        return path;
    }

    PWScopedInstance<PWGraphicsFactory> mGraphics{std::make_unique<PXGraphicsFactory>()};
    PWScopedInstance<PWPrintFactory> mPrinters{std::make_unique<PXPrintFactory>()};
    TemporaryFolder mFolder;
};

TEST_F(CardsToPDF, ThreeByFivePutsFifteenCardsOnThePage) {
    const std::vector<std::string> pages = ReadPages(Print(CardLayout::Custom));
    ASSERT_GE(pages.size(), 2U);
    for (int index = 0; index < 20; ++index) {
        const std::string heading = fmt::format("INT. ROOM {} - DAY", index);
        EXPECT_NE(pages[index < 15 ? 0 : 1].find(heading), std::string::npos) << heading;
        EXPECT_EQ(pages[index < 15 ? 1 : 0].find(heading), std::string::npos) << heading;
    }
    EXPECT_NE(pages[1].find("Page 2"), std::string::npos);
}

TEST_F(CardsToPDF, CardStockLeavesTheProgramsPaperAsItWas) {
    const PWRect paper = PWPrintAreaInfo().GetPrintableRect();
    const std::vector<std::string> pages = ReadPages(Print(CardLayout::IndexCards));
    EXPECT_EQ(pages.size(), 20U);
    EXPECT_EQ(PWPrintAreaInfo().GetPrintableRect(), paper);
}

} // namespace
