#include "platform/print/PWPrintSpecImp.h"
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

TEST(PrintAreaTest, ASpecificationWithoutAPrinterMakesContextsThatPrintNothing) {
    PWNullPrintSpecImp spec;
    EXPECT_EQ(spec.GetName(), "");
    spec.SetName("Office");
    EXPECT_EQ(spec.GetName(), "Office");
    const std::unique_ptr<PWPrintContextImp> context = spec.CreatePrintContext();
    EXPECT_FALSE(context->StartDocument("Script") || context->StartPage() || context->EndPage() ||
                 context->EndDocument() || context->IsPrintToPDF());
    EXPECT_TRUE(context->GetPageRect().IsEmpty());
}
