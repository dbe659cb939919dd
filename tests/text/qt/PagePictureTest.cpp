#include "core/ranges/RangeSpecs.h"
#include "platform/qt/graphics/PXGraphicsImp.h"
#include "platform/qt/graphics/PXGraphicsServices.h"
#include "platform/qt/graphics/PXPaintSurface.h"
#include "platform/qt/print/PXPrintContext.h"
#include "tests/core/support/TemporaryFolder.h"
#include "text/embeds/PWInsertImageCommand.h"
#include "text/pages/PWEnginePrinterImp.h"
#include "text/pages/PWMultiPageText.h"

#include <QImage>
#include <QPdfWriter>
#include <QWidget>
#include <fmt/format.h>
#include <gtest/gtest.h>

namespace {

constexpr QRgb kStillColor = qRgb(70, 130, 180);

/// Three pages with a header, a footer and a picture. Set PENWICK_PICTURES to a folder to keep what is drawn.
class PagePictureTest : public testing::Test {
protected:
    static constexpr PWRect kWindow{0, 0, 760, 2450};

    PagePictureTest() {
        InstallGraphicsServices();
        text = std::make_shared<PWMultiPageText>(nullptr, nullptr, PWPageSize::Find("US Letter"));
        std::string lines = "\r";
        for (int line = 1; line <= 60; ++line)
            lines += fmt::format(
                "{}. The tide goes out, and the boats settle one by one into the mud of the harbour.\r", line);
        text->SetText(lines, PWDocumentRangeSpec());
        text->SetParagraphSpec(PWParagraphDesc::Indents(0, 108, 540), PWDocumentRangeSpec());

        QImage still(200, 120, QImage::Format_RGB32);
        still.fill(kStillColor);
        still.save(QString::fromStdString(folder.Path("still.png")));
        text->SetSelection(PWRangeSpec(0));
        PWInsertImageCommand(text, PWFileSpec(folder.Path("still.png"))).Execute();

        PWHeaderMgr& headers = text->GetHeaderMgr();
        const auto footer = headers.CreateFooterText(text->GetPageRect());
        footer->SetText("First draft, ", PWDocumentRangeSpec());
        footer->InsertEmbeddedRef(PWEmbeddedHeaderObject(HeaderField::Date));
        headers.SetFooterText(*footer);
        headers.SetFooterVisible(true);
    }

    [[nodiscard]] QString PathFor(const char* name) const {
        const QString kept = qEnvironmentVariable("PENWICK_PICTURES");
        return kept.isEmpty() ? QString::fromStdString(folder.Path(name)) : kept + '/' + name;
    }

    QImage Paint(const char* name) {
        text->SetCentrePageInView(true);
        text->SetDisplay(PWPaintSurface(std::make_shared<PXPaintSurface>(&window, kWindow)));
        QImage picture(kWindow.width, kWindow.height, QImage::Format_RGB32);
        picture.fill(Qt::magenta);
        {
            QPainter painter(&picture);
            PWGraphics graphics(std::make_shared<PXGraphicsImp>(painter));
            text->Draw(graphics, kWindow);
        }
        picture.save(PathFor(name));
        return picture;
    }

    [[nodiscard]] bool HasInk(const QImage& picture, PWRect onFirstPage, int page) const {
        onFirstPage.y += page * (text->GetPageRect().height + PWMultiPageText::kPageGap);
        const QImage part = picture.copy(ToQRect(onFirstPage.Inflated(-2, 0)));
        QImage blank(part.size(), part.format());
        blank.fill(Qt::white);
        return part != blank;
    }

    TemporaryFolder folder;
    QWidget window;
    std::shared_ptr<PWMultiPageText> text;
};

TEST_F(PagePictureTest, PageViewShowsSheetsOnAGround) {
    const QImage picture = Paint("page-view.png");
    EXPECT_EQ(text->CountPages(), 3);
    EXPECT_EQ(picture.pixel(10, 400), qRgb(0xEC, 0xEC, 0xEC));
    EXPECT_EQ(picture.pixel(380, text->GetPageAreaRect().GetBottom() + 7), qRgb(0xEC, 0xEC, 0xEC));
    EXPECT_EQ(picture.pixel(250, 130), kStillColor);
    EXPECT_FALSE(HasInk(picture, text->GetHeaderRect(), 0));
    EXPECT_TRUE(HasInk(picture, text->GetHeaderRect(), 2));
    EXPECT_TRUE(HasInk(picture, text->GetFooterRect(), 0));
}

TEST_F(PagePictureTest, NormalViewRulesOffThePages) {
    text->SetNormalView();
    const QImage picture = Paint("normal-view.png");
    EXPECT_EQ(picture.pixel(10, 400), qRgb(255, 255, 255));
    EXPECT_EQ(picture.pixel(380, text->GetPageAreaRect().GetBottom()), qRgb(0, 0, 0));
    EXPECT_TRUE(HasInk(picture, text->GetHeaderRect(), 1));
}

TEST_F(PagePictureTest, SpeedViewRunsOnWithoutABreak) {
    text->SetSpeedView();
    const QImage picture = Paint("speed-view.png");
    EXPECT_EQ(text->CountPages(), 3);
    EXPECT_EQ(picture.pixel(10, 400), qRgb(255, 255, 255));
    EXPECT_TRUE(HasInk(picture, PWRect(100, 780, 600, 810), 0));
}

TEST_F(PagePictureTest, AFieldThatIsBeingEditedShowsAsAChip) {
    text->SetText("By ", PWDocumentRangeSpec());
    text->InsertEmbeddedRef(PWEmbeddedHeaderObject(HeaderField::ActiveRevision));
    const QImage picture = Paint("field.png");
    const PWRect chip = text->GetCharacterRect(3);
    EXPECT_GT(chip.width, 100);
    EXPECT_NE(picture.pixel(chip.x + 6, chip.GetCenter().y), qRgb(255, 255, 255));
}

TEST_F(PagePictureTest, EveryPagePrintsWithNoPrinterInstalled) {
    QPdfWriter writer(PathFor("pages.pdf"));
    PXPrintContext context(writer);
    context.SetPaperRect(text->GetPageRect());
    ASSERT_TRUE(context.StartDocument("Harbour"));
    int pages = 0;
    int start = 0;
    do {
        ASSERT_TRUE(context.StartPage());
        start = PWEnginePrinterImp().PrintPage(*text, context, start);
        ASSERT_TRUE(context.EndPage());
    } while (++pages < 10 && start != 0);
    EXPECT_TRUE(context.EndDocument());
    EXPECT_EQ(pages, 3);
    EXPECT_EQ(context.GetDevicePaper().sheet, PWRect(0, 0, 612, 792));
}

} // namespace
