#include "platform/qt/graphics/PXGraphicsImp.h"
#include "platform/qt/print/PXPrintContext.h"
#include "tests/core/support/TemporaryFolder.h"

#include <QPdfWriter>
#include <QPrinter>
#include <gtest/gtest.h>

TEST(PrintContextTest, PointsCountFromThePapersCornerWhateverTheDevicesMargins) {
    const TemporaryFolder folder;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFileName(QString::fromStdString(folder.Path("job.pdf")));
    PXPrintContext context(printer);
    ASSERT_TRUE(context.StartDocument("Job") && context.StartPage());

    const PWGraphics graphics = context.CreateGraphics();
    const PWPoint corner = graphics.GetWindowOrigin();
    const QTransform transform = static_cast<PXGraphicsImp*>(graphics.GetImp())->GetPainter()->transform();
    const QPointF inch = transform.map(QPointF(72 - corner.x, 72 - corner.y));
    EXPECT_EQ(inch.toPoint(), QPoint(printer.resolution(), printer.resolution()));
    EXPECT_TRUE(context.EndPage() && context.EndDocument());
    EXPECT_TRUE(folder.Read("job.pdf").starts_with("%PDF"));
}

TEST(PrintContextTest, AFileThatCannotBeWrittenStartsNoJob) {
    const TemporaryFolder folder;
    QPdfWriter writer(QString::fromStdString(folder.Path("missing/job.pdf")));
    PXPrintContext context(writer);
    EXPECT_FALSE(context.StartDocument("Job"));
    EXPECT_FALSE(context.StartPage());
    EXPECT_FALSE(context.EndDocument());
}
