#include "platform/graphics/PWBitmap.h"
#include "platform/graphics/PWGraphics.h"
#include "platform/graphics/PWGraphicsFactory.h"
#include "platform/graphics/PWOffscreenGraphics.h"
#include "platform/qt/graphics/PXGraphicsFactory.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

bool IsBlackAt(const PWGraphics& graphics, int x, int y) {
    const auto png = graphics.CopyBitmap()->EncodePNG();
    return QImage::fromData(png.data(), static_cast<int>(png.size())).pixelColor(x, y) == Qt::black;
}

TEST(OffscreenGraphics, ReachesTheTargetAtTheEndZoomedOnce) {
    const PWScopedInstance<PWGraphicsFactory> factory(std::make_unique<PXGraphicsFactory>());
    const auto target = PWGraphics::CreateBitmapGraphics(PWRect(0, 0, 40, 40));
    target->SetZoomPercent(50);
    {
        const PWOffscreenGraphics offscreen(*target);
        offscreen.GetGraphics().FillRect(PWRect(0, 0, 60, 60), PWColor::kBlack);
        EXPECT_FALSE(IsBlackAt(*target, 29, 29));
    }
    EXPECT_TRUE(IsBlackAt(*target, 29, 29));
    EXPECT_FALSE(IsBlackAt(*target, 30, 30));
    EXPECT_EQ(target->GetZoomPercent(), 50);
}

} // namespace
