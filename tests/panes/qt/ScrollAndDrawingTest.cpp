#include "core/color/PWColor.h"
#include "panes/drawing/PWOffscreenDrawer.h"
#include "panes/qt/PXScrollHelper.h"
#include "platform/graphics/PWBitmap.h"
#include "platform/graphics/PWGraphics.h"
#include "platform/graphics/PWGraphicsFactory.h"
#include "platform/qt/graphics/PXGraphicsFactory.h"

#include <QImage>
#include <QScrollArea>
#include <QScrollBar>
#include <gtest/gtest.h>

namespace {

QColor ColorAt(const PWGraphics& graphics, int x, int y) {
    const auto png = graphics.CopyBitmap()->EncodePNG();
    return QImage::fromData(png.data(), static_cast<int>(png.size())).pixelColor(x, y);
}

TEST(OffscreenDrawer, ClipsToTheBitmapButClearsPastTheRectangle) {
    const PWScopedInstance<PWGraphicsFactory> factory(std::make_unique<PXGraphicsFactory>());
    PWOffscreenDrawer drawer(1.0, PWPoint(40, 40));
    PWGraphics* graphics = drawer.BeginDraw(PWRect(10, 10, 60, 60), PWColor::kBlack);
    ASSERT_NE(graphics, nullptr);
    EXPECT_EQ(drawer.GetArea(), PWRect(10, 10, 40, 40));
    EXPECT_EQ(ColorAt(*graphics, 20, 20), Qt::black);
    EXPECT_NE(ColorAt(*graphics, 7, 7), Qt::black) << "outside the clip";

    const auto target = PWGraphics::CreateBitmapGraphics(PWRect(0, 0, 40, 40));
    target->FillRect(PWRect(0, 0, 40, 40), PWColor::kWhite);
    drawer.CopyTo(*target, PWRect(10, 10, 20, 20));
    EXPECT_EQ(ColorAt(*target, 15, 15), Qt::black);
    EXPECT_EQ(ColorAt(*target, 25, 25), Qt::white);
}

class ScrollHelper : public testing::Test {
protected:
    ScrollHelper() {
        view.resize(300, 200);
        view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        helper.SetOwner(&view);
        helper.SetContentSize(1000, 2000);
    }
    QScrollArea view;
    PXScrollHelper helper;
};

TEST_F(ScrollHelper, StepsByLinesAndPagesWithinTheContent) {
    using Step = PXScrollHelper::Step;
    EXPECT_EQ(helper.OnHScroll(Step::Forward, 4), -4);
    EXPECT_EQ(helper.OnHScroll(Step::LineBack), 4) << "held at 0";
    EXPECT_EQ(helper.OnHScroll(Step::LineBack), 0);
    EXPECT_EQ(helper.OnVScroll(Step::PageForward), -100);
    EXPECT_EQ(helper.OnVScroll(Step::Track, 150), -50);
    EXPECT_EQ(helper.GetPosition(PXScrollHelper::Bar::Vertical), 150);
    EXPECT_EQ(view.verticalScrollBar()->value(), 150);
    EXPECT_TRUE(helper.NeedsScrollBar(PXScrollHelper::Bar::Both));
}

TEST_F(ScrollHelper, ANotchOfTheWheelScrollsAHundredPixels) {
    EXPECT_TRUE(helper.OnMouseWheel(-120));
    EXPECT_EQ(helper.GetPosition(PXScrollHelper::Bar::Vertical), 100);
    EXPECT_TRUE(helper.OnMouseWheel(120));
    EXPECT_EQ(helper.GetPosition(PXScrollHelper::Bar::Vertical), 0);

    helper.SetContentSize(10, 10);
    EXPECT_FALSE(helper.OnMouseWheel(-120)) << "nothing to scroll";
    EXPECT_FALSE(helper.NeedsScrollBar(PXScrollHelper::Bar::Vertical));
    PXScrollHelper ownerless;
    EXPECT_EQ(ownerless.OnVScroll(PXScrollHelper::Step::PageForward), 0);
}

} // namespace
