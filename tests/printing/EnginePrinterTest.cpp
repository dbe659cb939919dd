#include "printing/PWEnginePrinter.h"

#include "platform/print/PWPrintContextImp.h"
#include "tests/platform/support/RecordingGraphics.h"
#include "tests/text/support/PagedTextTest.h"

#include <cmath>
#include <numbers>

namespace {

/// A page of Letter paper that keeps what is drawn on it.
class SheetContext : public PWNullPrintContextImp {
public:
    PWGraphics CreateGraphics() override { return sheet; }
    PWRect GetPageRect() const override { return kPaper; }

    static constexpr PWRect kPaper = PWRect::FromSize(0, 0, 612, 792);
    RecordingGraphics sheet;
};

using EnginePrinterTest = PagedTextTest;

TEST_F(EnginePrinterTest, AWatermarkOfSeveralParagraphsIsCentredLineByLine) {
    FillLines(3);
    text->SetWatermarkText("COPY 7\rFOR JUNE ONLY", false);
    SheetContext context;
    PWEnginePrinter().PrintPage(*text, context, 0);

    std::vector<const RecordingGraphicsImp::Run*> lines;
    for (const RecordingGraphicsImp::Run& run : context.sheet.Drawn().runs) {
        if (run.degrees != 0)
            lines.push_back(&run);
    }
    ASSERT_EQ(lines.size(), 2U);
    EXPECT_EQ(lines[0]->text, "COPY 7");
    EXPECT_EQ(lines[1]->text, "FOR JUNE ONLY");

    // The lines are drawn across, and then turned about the block's top left corner.
    const PWFontSpec font("Arial", static_cast<int>(lines[0]->font.size), PWStyleBits::Bold);
    const PWFontMetrics metrics = context.sheet.GetFontMetrics(font);
    const double shortWidth = context.sheet.GetTextExtent(lines[0]->text, font).x;
    const double longWidth = context.sheet.GetTextExtent(lines[1]->text, font).x;
    EXPECT_NEAR(lines[0]->origin.x + shortWidth / 2, lines[1]->origin.x + longWidth / 2, 1);
    EXPECT_NEAR(lines[1]->origin.y - lines[0]->origin.y, metrics.GetLineHeight(), 1);

    const PWPointF corner{lines[1]->origin.x, lines[0]->origin.y - metrics.ascent};
    const PWPointF centre{corner.x + longWidth / 2, corner.y + metrics.GetLineHeight()};
    const double turn = lines[0]->degrees * std::numbers::pi / 180;
    const double x = corner.x + (centre.x - corner.x) * std::cos(turn) - (centre.y - corner.y) * std::sin(turn);
    const double y = corner.y + (centre.x - corner.x) * std::sin(turn) + (centre.y - corner.y) * std::cos(turn);
    EXPECT_NEAR(x, SheetContext::kPaper.width / 2.0, 2);
    EXPECT_NEAR(y, SheetContext::kPaper.height / 2.0, 2);
}

} // namespace
