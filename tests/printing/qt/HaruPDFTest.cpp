#include "core/color/PWColor.h"
#include "platform/graphics/PWGraphics.h"
#include "platform/graphics/PWGraphicsFactory.h"
#include "platform/qt/graphics/PXGraphicsFactory.h"
#include "printing/images/PWHaruPDF.h"
#include "tests/core/support/TemporaryFolder.h"

#include <QImage>
#include <QProcess>
#include <fmt/format.h>
#include <gtest/gtest.h>

namespace {

std::string RunTool(const QString& tool, const QStringList& arguments) {
    QProcess process;
    process.start(tool, arguments);
    process.waitForFinished(30000);
    return process.readAllStandardOutput().toStdString();
}

/// The first page at one pixel to a point.
QImage Render(const std::string& path) {
    const std::string prefix = path + "-page";
    RunTool("pdftoppm", {"-r", "72", "-png", "-singlefile", QString::fromStdString(path), QString::fromStdString(prefix)});
    return QImage(QString::fromStdString(prefix + ".png"));
}

std::unique_ptr<PWGraphics> Filled(int width, int height, const PWColor& color) {
    auto graphics = PWGraphics::CreateBitmapGraphics(PWRect(0, 0, width, height));
    graphics->FillRect(PWRect(0, 0, width, height), color);
    return graphics;
}

class HaruPDF : public testing::Test {
protected:
    std::string PathOf(const std::string& name) const { return mFolder.Path(name); }

    PWScopedInstance<PWGraphicsFactory> mFactory{std::make_unique<PXGraphicsFactory>()};
    TemporaryFolder mFolder;
};

TEST_F(HaruPDF, ChoosesThePageSizeWithinTheLimits) {
    struct Case {
        PWGenericPoint<int> requested, fallback, expected;
    };
    for (const Case& c : {Case{{0, 0}, {100, 20000}, {100, 14400}}, Case{{612, 792}, {1, 1}, {612, 792}},
                          Case{{612, 14401}, {2, 50}, {3, 50}}}) {
        PWHaruPDF pdf(c.requested, c.fallback);
        EXPECT_EQ(pdf.GetPageSize(), c.expected);
        const std::string path = PathOf("size.pdf");
        ASSERT_TRUE(pdf.SaveToFile(path));
        EXPECT_NE(RunTool("pdfinfo", {QString::fromStdString(path)})
                      .find(fmt::format(" {} x {} pts", c.expected.x, c.expected.y)),
                  std::string::npos);
    }
    EXPECT_TRUE(IsValidPDFPageSize({3, 14400}));
    EXPECT_FALSE(IsValidPDFPageSize({2, 100}));
    EXPECT_FALSE(IsValidPDFPageSize({100, 14401}));
}

TEST_F(HaruPDF, AMaskedColourLetsWhatLiesBelowShow) {
    PWHaruPDF pdf({200, 100}, {});
    const auto red = Filled(100, 100, PWColor(65535, 0, 0));
    auto whiteWithBlue = Filled(100, 100, PWColor::kWhite);
    whiteWithBlue->FillRect(PWRect(0, 0, 50, 50), PWColor(0, 0, 65535));
    pdf.DrawGraphics(*red, PWGenericRect<int>::FromSize(0, 0, 100, 100));
    pdf.DrawGraphicsWithColorMask(*whiteWithBlue, PWGenericRect<int>::FromSize(0, 0, 100, 100), PWColor(255, 255, 255));
    // Wholly outside the page: nothing, not even the file's failure.
    pdf.DrawGraphics(*red, PWGenericRect<int>::FromSize(300, 0, 100, 100));
    ASSERT_TRUE(pdf.SaveToFile(PathOf("mask.pdf")));

    const QImage page = Render(PathOf("mask.pdf"));
    ASSERT_EQ(page.size(), QSize(200, 100));
    EXPECT_EQ(page.pixelColor(25, 25), QColor(0, 0, 255));
    EXPECT_EQ(page.pixelColor(75, 75), QColor(255, 0, 0));
    EXPECT_EQ(page.pixelColor(150, 50), QColor(255, 255, 255));
}

TEST_F(HaruPDF, WhitePixelsArePaintedAsWhite) {
    PWHaruPDF pdf({100, 100}, {});
    const auto white = Filled(100, 100, PWColor::kWhite);
    pdf.DrawGraphics(*Filled(100, 100, PWColor::kBlack), PWGenericRect<int>::FromSize(0, 0, 100, 100));
    pdf.DrawGraphics(*white, PWGenericRect<int>::FromSize(0, 50, 100, 50));
    ASSERT_TRUE(pdf.SaveToFile(PathOf("white.pdf")));
    const QImage page = Render(PathOf("white.pdf"));
    EXPECT_EQ(page.pixelColor(50, 25), QColor(0, 0, 0));
    EXPECT_EQ(page.pixelColor(50, 99), QColor(255, 255, 255));
}

TEST_F(HaruPDF, AFailedSaveLeavesTheOldFile) {
    const std::string path = PathOf("kept.pdf");
    mFolder.Write("kept.pdf", "the old file");
    PWHaruPDF pdf({100, 100}, {});
    // Channels above 255 are refused, and the document holds the error from then on.
    pdf.DrawGraphicsWithColorMask(*Filled(10, 10, PWColor::kWhite), PWGenericRect<int>::FromSize(0, 0, 10, 10),
                                  PWColor(65535, 0, 0));
    EXPECT_FALSE(pdf.SaveToFile(path));
    EXPECT_EQ(mFolder.Read("kept.pdf"), "the old file");
    EXPECT_FALSE(PWHaruPDF({100, 100}, {}).SaveToFile(PathOf("no such folder/file.pdf")));
}

} // namespace
