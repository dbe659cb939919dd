#include "platform/graphics/PWGraphics.h"
#include "platform/qt/graphics/PXGraphicsImp.h"
#include "platform/qt/graphics/PXGraphicsServices.h"
#include "textengine/Globals.h"
#include "textengine/Text.h"
#include "textengine/TextRecord.h"
#include "textengine/device/GraphicsCanvas.h"
#include "textengine/drawing/Drawing.h"
#include "textengine/edit/Insert.h"
#include "textengine/geometry/Geometry.h"
#include "textengine/layout/Layout.h"
#include "textengine/selection/Selection.h"
#include "textengine/view/Coordinates.h"

#include <QImage>
#include <QPainter>
#include <cstdlib>
#include <gtest/gtest.h>

namespace textengine {
namespace {

/// A page with the real fonts. Set PENWICK_PICTURES to a folder to look at what was painted.
class PagePictureTest : public testing::Test {
protected:
    static constexpr Rect kPage{0, 0, 360, 612};
    static constexpr int kZoom = 2;

    static void SetUpTestSuite() { InstallGraphicsServices(); }

    PagePictureTest() {
        SetPageAndVisibleRects(text, kPage, ApplyScaleToRect({{}, ScaleWord(kZoom, 1)}, kPage));
        SetDocInfo(text, {.flags = DocFlag::PagesStacked | DocFlag::FixedBottom}, true);
        SetScaling(text, {{}, ScaleWord(kZoom, 1)});
        SetTabBase(text, kTabsFromLine);
        text.hooks.pageMargins = [](TextRecord&, int) { return Rect{36, 108, 36, 72}; };
    }

    void Paragraph(ParRecord paragraph) {
        if (text.size > 0) {
            Add(u"\r");
        }
        paragraph.procs = globals.defaultParagraph.procs;
        paragraph.spaceBefore = 12;
        SetLastParagraphFormat(text, paragraph);
    }

    void Add(std::u16string_view words, std::optional<StyleAttribute> attribute = {}, std::int16_t value = 1) {
        StyleRecord with = style;
        if (attribute) {
            with[*attribute] = value;
        }
        AppendRun(text, words, with, &font);
    }

    void AddSamples() {
        using enum StyleAttribute;
        const std::tuple<std::u16string_view, StyleAttribute, std::int16_t> samples[] = {
            {u"bold", Bold, 1},
            {u"italic", Italic, 1},
            {u"under lined", Underline, 1},
            {u"word lines", WordUnderline, 1},
            {u"double", DoubleUnderline, 1},
            {u"dotted", DottedUnderline, 1},
            {u"struck", Strikeout, 1},
            {u"Small Caps", SmallCaps, -1},
            {u"up", Superscript, 3},
            {u"down", Subscript, 3},
            {u"boxed", Boxed, 1}};
        for (const auto& [words, attribute, value] : samples) {
            Add(words, attribute, value);
            Add(u" ");
        }
    }

    QImage Paint(const char* name) {
        QImage image(kPage.Width() * kZoom, kPage.Height() * kZoom, QImage::Format_RGB32);
        image.fill(Qt::magenta);
        QPainter painter(&image);
        PWGraphics graphics(std::make_shared<PXGraphicsImp>(painter));
        GraphicsCanvas canvas(graphics);
        DrawToDevice(text, canvas);
        if (const char* folder = std::getenv("PENWICK_PICTURES")) {
            image.save(QString("%1/%2.png").arg(folder, name));
        }
        return image;
    }

    static bool HasInk(const QImage& image, const Rect& rect) {
        for (int y = rect.top; y < rect.bottom; ++y) {
            for (int x = rect.left; x < rect.right; ++x) {
                if (qGray(image.pixel(x, y)) < 128) {
                    return true;
                }
            }
        }
        return false;
    }

    Globals globals;
    TextRef textRef = NewEmptyText(globals);
    TextRecord& text = *textRef;
    StyleRecord style = globals.defaultStyle;
    FontRecord font{.name = u"Courier Penwick"};
};

TEST_F(PagePictureTest, ShowsStylesTabsTheSelectionAndTheCaret) {
    Paragraph({});
    Add(u"int. lighthouse - night", StyleAttribute::AllCaps);
    Paragraph({});
    const Offset action = text.size;
    Add(u"Rain hammers the glass while Mara climbs the very last stair and finds the great lamp already burning.");
    Paragraph({});
    AddSamples();
    Paragraph({.tabs = {{TabKind::Center, 160}, {TabKind::Decimal, 280}, {TabKind::Right, 432, u'.'}}});
    Add(u"Left\tcentre\t12.50\tright");
    Paragraph({.alignment = Alignment::Right});
    style.backColor = {0xFFFF, 0xEEEE, 0x6666};
    style.textColor = {0xBBBB, 0, 0};
    Add(u"CUT TO:");
    style = globals.defaultStyle;
    style.pointSize = 15 * kFixedOne;
    font.name = u"Liberation Serif";
    Paragraph({.alignment = Alignment::Justify});
    Add(u"A proportional face, justified between the margins, with naïve accents, Ελληνικά, שלום עולם and an "
        u"emoji \U0001F3AC, long enough to wrap on to a third line of the page.");

    const OffsetRange wrapped = GetLineAtOffset(text, action);
    EXPECT_EQ(wrapped.Length(), 61);
    const Rect blank = OffsetToRect(text, action + 4, true, true);
    const QPoint inBlank(blank.left + 7, blank.bottom - 12);
    const Rect margin{0, 0, kPage.Height() * kZoom, 100 * kZoom};

    SetSelectionRange(text, action + 2, wrapped.end + 9);
    const QImage selected = Paint("selection");
    EXPECT_GT(qBlue(selected.pixel(inBlank)), qRed(selected.pixel(inBlank)));
    EXPECT_TRUE(HasInk(selected, OffsetToRect(text, wrapped.end - 2, true, true)));
    EXPECT_FALSE(HasInk(selected, margin));

    SetSelectionRange(text, wrapped.end - 1, wrapped.end - 1);
    const QImage withCaret = Paint("caret");
    EXPECT_EQ(withCaret.pixelColor(inBlank), Qt::white);
    EXPECT_TRUE(HasInk(withCaret, InsetRect(OffsetToRect(text, wrapped.end - 1, true, true), 1, 0)));
}

} // namespace
} // namespace textengine
