#include "tests/platform/support/FakePrinter.h"

#include <gtest/gtest.h>

TEST(PrintAreaTest, PaperTooNarrowToBelieveBecomesLetter) {
    const FakePrinter printer(200, 400);
    EXPECT_EQ(PWPrintAreaInfo().GetPrintableRect(), PWRect(0, 0, 612, 792));
    EXPECT_EQ(PWPrintAreaInfo().GetInsetPrintableRect(), PWRect::FromSize(9, 9, 595, 775));
}

TEST(PrintAreaTest, ADocumentsPaperHoldsUntilThePrinterIsAskedAgain) {
    const FakePrinter printer(595, 842);
    PWPrintAreaInfo().SetPaperRect(PWRect(0, 0, 612, 1008));
    EXPECT_EQ(PWPrintAreaInfo().GetInsetPrintableRect(), PWRect::FromSize(8, 8, 596, 992));
    EXPECT_EQ(PWPrintAreaInfo().GetDefaultPaperRect().height, 842);
    PWPrintAreaInfo::Invalidate();
    EXPECT_EQ(PWPrintAreaInfo().GetPrintableRect().height, 842);
}
