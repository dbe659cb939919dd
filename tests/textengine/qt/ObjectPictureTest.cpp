#include <cstdlib>

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include "platform/graphics/PWGraphics.h"
#include "platform/qt/graphics/PXGraphicsImp.h"
#include "platform/qt/graphics/PXGraphicsServices.h"
#include "textengine/Globals.h"
#include "textengine/Text.h"
#include "textengine/device/GraphicsCanvas.h"
#include "textengine/drawing/Drawing.h"
#include "textengine/edit/HotRanges.h"
#include "textengine/edit/Insert.h"
#include "textengine/file/Encoding.h"
#include "textengine/objects/Embeds.h"

namespace textengine {
namespace {

TEST(ObjectPictureTest, AnObjectIsDrawnInItsBox) {
    InstallGraphicsServices();
    Globals globals;
    const Shape page(Rect{0, 0, 80, 300});
    const TextRef text = NewText(globals, {.visible = &page, .page = &page});
    const EmbedRef frame = NewEmbedRef({.kind = EmbedKind::Rectangle, .bounds = {0, 0, 30, 50}});
    InsertText(*text, u"Link\rBox ");
    InsertEmbedRef(*text, frame, kAtSelection, {}, DrawMode::None);
    InsertText(*text, u" page ");
    InsertEmbedRef(*text, NewEmbedRef({.kind = EmbedKind::String, .data = ByteRef(BytesFromUnits(u"12A"))}), kAtSelection,
                   {}, DrawMode::None);
    InsertText(*text, u" end");
    AddSourceHotRange(*text, OffsetRange{0, 4}, u"target", {}, nullptr, {}, DrawMode::None);

    QImage image(page.Bounds().Width(), page.Bounds().Height(), QImage::Format_RGB32);
    {
        QPainter painter(&image);
        PWGraphics graphics(std::make_shared<PXGraphicsImp>(painter));
        GraphicsCanvas canvas(graphics);
        DrawToDevice(*text, canvas);
    }
    if (const char* folder = std::getenv("PENWICK_PICTURES")) {
        image.save(QString(folder) + "/objects.png");
    }
    const Rect box = GetEmbedBox(*text, *frame, FindNextEmbed(*text, 0).offset);
    EXPECT_EQ(image.pixelColor(box.left, box.top), Qt::black);
    EXPECT_EQ(image.pixelColor(box.right - 1, box.bottom - 1), Qt::black);
    EXPECT_EQ(image.pixelColor(box.left + 5, box.bottom - 5), Qt::white);
}

} // namespace
} // namespace textengine
