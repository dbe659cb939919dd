#include "core/color/PWColorUtils.h"
#include "core/geometry/PWRegion.h"
#include "core/styles/PWFontSpec.h"
#include "platform/graphics/PWGraphics.h"
#include "platform/qt/fonts/PXFontRelabeller.h"
#include "platform/qt/fonts/PXPrivateFonts.h"
#include "platform/qt/fonts/PXTypeface.h"
#include "platform/qt/graphics/PXCImage.h"
#include "platform/qt/graphics/PXGraphicsFactory.h"
#include "platform/qt/graphics/PXGraphicsImp.h"
#include "tests/core/support/TemporaryFolder.h"

#include <QBuffer>
#include <QFile>
#include <QFontDatabase>
#include <QImageWriter>
#include <QPdfWriter>
#include <QProcess>
#include <gmock/gmock.h>
#include <unicode/uchar.h>
#include <unicode/utf16.h>
#include <unistd.h>

using testing::ContainsRegex;
using testing::HasSubstr;

namespace {

constexpr std::u16string_view kSamples[] = {u"Déjà vu, e\u0301 “quoted” — ok", u"Привет, мир", u"こんにちは世界",
                                            u"नमस्ते दुनिया क्षत्रिय"};

class QtGraphicsTest : public testing::Test {
protected:
    static std::shared_ptr<const PWFont> Courier(bool bold = false, bool italic = false) {
        return PWGraphicsFactory::Get().GetFont(PWFontRequest{fontnames::kCourier, 12, bold, italic});
    }

    static const QImage& ImageOf(const PWGraphics& graphics) {
        return static_cast<PXGraphicsImp&>(*graphics.GetImp()).GetImage();
    }

    static QRect FindInk(const QImage& image) {
        QRect ink;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                ink |= image.pixelColor(x, y) != Qt::white ? QRect(x, y, 1, 1) : QRect();
        }
        return ink;
    }

    static std::string RunTool(const QString& program, const QStringList& arguments) {
        QProcess tool;
        tool.start(program, arguments);
        EXPECT_TRUE(tool.waitForFinished()) << program.toStdString();
        return tool.readAllStandardOutput().toStdString();
    }

    PWScopedInstance<PWGraphicsFactory> factory{std::make_unique<PXGraphicsFactory>()};
};

TEST_F(QtGraphicsTest, TheScreenplayFaceSetsTenCharactersAndSixLinesToTheInch) {
    for (const auto& font : {Courier(), Courier(true), Courier(false, true), Courier(true, true)}) {
        EXPECT_NEAR(font->GetWidth(std::u16string(30, u'W') + std::u16string(30, u'i')), 432, 1e-9);
        EXPECT_NEAR(font->GetWidth(u"AV fi Жé\te\u0301"), 72, 1e-9);
        EXPECT_EQ(font->GetMetrics().GetHeight() + font->GetMetrics().leading, 12);
    }
    const PWFontSpec spec(fontnames::kCourier);
    EXPECT_EQ(PWGraphics::CreateMeasuringGraphics()->GetTextExtent(std::string(60, 'x'), spec), PWPoint(432, 12));
    EXPECT_TRUE(Courier()->HasGlyph(U'é'));
    EXPECT_FALSE(Courier()->HasGlyph(U'世'));
}

TEST_F(QtGraphicsTest, AClusterCarriesItsAdvanceOnItsFirstUnit) {
    std::array<double, 7> advances{};
    Courier()->GetAdvances(u"\U0001D11Eकि世\xD800"
                           u"a",
                           advances);
    EXPECT_THAT(advances,
                testing::ElementsAre(testing::Gt(0), 0, testing::Gt(0), 0, 12, testing::Gt(0), testing::DoubleEq(7.2)));
}

TEST_F(QtGraphicsTest, NoGlyphIsMissingInAnyOfTheProgramsFaces) {
    for (const char* family : {fontnames::kCourier, fontnames::kArial, fontnames::kCJK, fontnames::kDevanagari}) {
        PXTypeface typeface(family, false, false);
        for (const std::u16string_view sample : kSamples) {
            for (const char16_t character : sample)
                EXPECT_NE(typeface.GetGlyph(character).index, 0U) << family << ' ' << int{character};
        }
    }
    PXTypeface typeface(fontnames::kCourier, false, false);
    EXPECT_EQ(typeface.Shape(u"क्ष").glyphs.size(), 1U) << "a conjunct is one glyph";
}

TEST_F(QtGraphicsTest, ALetterAndMarksThatTheFaceLacksShowAsTheLetterComposed) {
    PXTypeface typeface(fontnames::kCourier, false, false);
    const PXTypeface::Glyph composed = typeface.GetGlyph(U'\u00E9');
    const PXTypeface::ShapedText& shaped = typeface.Shape(u"e\u0301");
    ASSERT_EQ(shaped.glyphs.size(), 1U) << "the mark would stand beside the letter";
    EXPECT_EQ(shaped.glyphs.front().face, composed.face);
    EXPECT_EQ(shaped.glyphs.front().index, composed.index);
    EXPECT_THAT(shaped.advances, testing::ElementsAre(testing::DoubleEq(composed.advance), 0));
    // A letter that the face lacks composed is the glyph of another face that has it, as when it is typed composed.
    const std::vector<PXTypeface::PlacedGlyph> other = typeface.Shape(u"e\u0323\u0302").glyphs;
    ASSERT_EQ(other.size(), 1U);
    const PXTypeface::Glyph typed = typeface.GetGlyph(U'\u1EC7');
    EXPECT_EQ(std::pair(other.front().face, other.front().index), std::pair(typed.face, typed.index));
    // A mark that has no composed form with its letter is still shaped with it.
    EXPECT_GE(typeface.Shape(u"q\u0301").glyphs.size(), 2U);
}

TEST_F(QtGraphicsTest, TheSeparatorsOfLinesAndParagraphsShowAsBlanksAsControlsDo) {
    PXTypeface typeface(fontnames::kCourier, false, false);
    for (const char32_t separator : {U'\u2028', U'\u2029', U'\x01'})
        EXPECT_EQ(typeface.GetGlyph(separator).index, typeface.GetGlyph(U' ').index) << static_cast<int>(separator);
}

TEST_F(QtGraphicsTest, AFamilysOwnFaceComesFirstAndOneNotInstalledTakesItsCompanions) {
    struct Case {
        const char* family;
        QString face; ///< The family of the typeface's first face.
    };
    const Case cases[] = {
        {fontnames::kCourier, fontnames::kCourier},
        {"Liberation Serif", "Liberation Serif"},
        {"No Such Family Anywhere", PXPrivateFonts::ResolveFamily(fontnames::kArial)},
    };
    for (const Case& c : cases) {
        for (const bool bold : {false, true}) {
            PXTypeface typeface(c.family, bold, false);
            const QRawFont& face = typeface.GetFace(0);
            EXPECT_EQ(face.familyName(), c.face) << c.family;
            EXPECT_EQ(face.weight() > QFont::Normal, bold) << c.family;
            EXPECT_EQ(typeface.GetGlyph(U'W').face, 0) << c.family;
            EXPECT_NE(typeface.GetGlyph(U'W').index, 0U) << c.family;
            // What the face lacks still comes from the fallbacks.
            EXPECT_NE(typeface.GetGlyph(U'\u4E16').index, 0U) << c.family;
            EXPECT_NE(typeface.GetGlyph(U'\u4E16').face, 0) << c.family;
        }
    }
}

TEST_F(QtGraphicsTest, TheScreenplayFontsBytesAreEachStyleOfTheFaceThatTheProgramUses) {
    for (const bool bold : {false, true}) {
        for (const bool italic : {false, true}) {
            const QByteArray bytes = PXPrivateFonts::MakeScreenplayFont(bold, italic);
            ASSERT_FALSE(bytes.isEmpty()) << bold << italic;
            const QRawFont made(bytes, 12);
            const QRawFont used = PXTypeface(fontnames::kCourier, bold, italic).GetFace(0);
            EXPECT_EQ(made.familyName(), fontnames::kCourier);
            EXPECT_EQ(made.styleName(), used.styleName()) << bold << italic;
            EXPECT_EQ(made.weight() > QFont::Normal, bold);
            EXPECT_EQ(made.style() != QFont::StyleNormal, italic);
            // The outlines are the same, whether the file holds them as TrueType's or as CFF's.
            const QByteArray outlines = made.fontTable("glyf") + made.fontTable("CFF ");
            EXPECT_FALSE(outlines.isEmpty());
            EXPECT_EQ(outlines, used.fontTable("glyf") + used.fontTable("CFF ")) << bold << italic;
            EXPECT_EQ(made.fontTable("name"), used.fontTable("name")) << bold << italic;
        }
    }
}

TEST_F(QtGraphicsTest, TheProgramsOwnFontsAreTheFilesInItsFolderThatMatchThePattern) {
    const QByteArray face = PXPrivateFonts::MakeScreenplayFont(false, false);
    ASSERT_FALSE(face.isEmpty());
    const TemporaryFolder folder;
    for (const char* name : {"One.ttf", "Two.TTF", ".Hidden.ttf", "Three.otf", "One.ttf.old", "Below/Four.ttf",
                             "Folder.ttf/Five.otf"})
        folder.Write(name, std::string_view(face.constData(), face.size()));
    ASSERT_EQ(symlink(folder.Path("One.ttf").c_str(), folder.Path("Link.ttf").c_str()), 0);
    ASSERT_EQ(symlink(folder.Path("Nowhere.ttf").c_str(), folder.Path("Broken.ttf").c_str()), 0);

    // The folder's own files and links to files, in any case, but neither hidden ones nor those of its subfolders.
    PXPrivateFonts fonts(QString::fromStdString(folder.Path()));
    EXPECT_EQ(fonts.AddApplicationFonts("*.ttf"), 3);
    EXPECT_EQ(fonts.AddApplicationFonts("T*e.OTF"), 1);
    EXPECT_EQ(fonts.RemoveApplicationFonts("*.TTF"), 3);
    EXPECT_EQ(fonts.RemoveApplicationFonts("*.ttf"), 0);
    EXPECT_EQ(PXPrivateFonts(QString::fromStdString(folder.Path("Missing"))).AddApplicationFonts("*"), 0);
}

TEST_F(QtGraphicsTest, WhatStandsAloneWithoutDecodingNeedsNoShapingWhenDecoded) {
    std::vector<std::u16string_view> texts(std::begin(kSamples), std::end(kSamples));
    texts.insert(texts.end(), {u"e\u0301x", u"\u00FF\u0300", u"a\u200D\U0001F600", u"\u02FF\u02FF", u"\t\r x"});
    int alone = 0;
    for (const std::u16string_view text : texts) {
        for (std::size_t index = 0; index < text.size(); ++index) {
            if (PXTypeface::StandsAlone(text, index)) {
                ++alone;
                EXPECT_EQ(PXTypeface::GetShapedLength(text.substr(index)), 0U) << int{text[index]} << " at " << index;
            }
        }
    }
    EXPECT_GT(alone, 20);
    EXPECT_FALSE(PXTypeface::StandsAlone(u"e\u0301", 0)) << "a mark clings to the letter before it";
}

TEST_F(QtGraphicsTest, APictureOfFourScriptsInTheScreenplayFaceMissesNoGlyph) {
    const auto pictureOf = [](std::u16string_view text) {
        constexpr int kZoom = 3;
        const auto graphics = PWGraphics::CreateBitmapGraphics(PWRect::FromSize(0, 0, 40 * kZoom, 20 * kZoom));
        graphics->SetZoomPercent(100 * kZoom);
        graphics->DrawRun(*Courier(), text, {}, {4, 15}, PWColor::kBlack);
        return ImageOf(*graphics).copy();
    };
    // Nobody has a glyph for an unassigned character: this is what a missing one looks like.
    const QImage missing = pictureOf(u"\u0378");
    const auto expectDrawn = [&](std::u16string_view text) {
        const QImage picture = pictureOf(text);
        EXPECT_FALSE(FindInk(picture).isEmpty()) << int{text.front()};
        EXPECT_TRUE(picture != missing) << int{text.front()};
    };
    for (const std::u16string_view sample : kSamples) {
        for (std::size_t next = 0; next < sample.size();) {
            const std::size_t start = next;
            UChar32 character = 0;
            U16_NEXT(sample, next, sample.size(), character);
            if (u_isalpha(character))
                expectDrawn(sample.substr(start, next - start));
        }
    }
    expectDrawn(u"क्ष");
}

TEST_F(QtGraphicsTest, ARunLandsAtItsPositionsUnderZoom) {
    const auto graphics = PWGraphics::CreateBitmapGraphics(PWRect::FromSize(100, 700000, 300, 60));
    graphics->SetZoomPercent(200);
    graphics->DrawRun(*Courier(), u"H\tH", std::array{0.0, 7.2, 100.0}, {110, 700020}, PWColor::kBlack);
    const QRect ink = FindInk(ImageOf(*graphics));
    EXPECT_NEAR(ink.left(), 20, 2);
    EXPECT_NEAR(ink.right(), 234, 2);
    EXPECT_NEAR(ink.bottom(), 39, 1);
}

TEST_F(QtGraphicsTest, AClippedRunShowsInTheClipAllThatTheWholeRunShowsThere) {
    constexpr int kZoom = 2;
    const auto pictureOf = [](const PWFont& font, std::u16string_view text, std::optional<PWRectF> clip) {
        const auto graphics = PWGraphics::CreateBitmapGraphics(PWRect::FromSize(0, 0, 300 * kZoom, 20 * kZoom));
        graphics->SetZoomPercent(100 * kZoom);
        if (clip)
            graphics->ClipTo(*clip);
        graphics->DrawRun(font, text, {}, {4, 15}, PWColor::kBlack);
        return ImageOf(*graphics).copy();
    };
    for (const auto& font : {Courier(), Courier(true, true)}) {
        for (const std::u16string_view sample : kSamples) {
            const QImage whole = pictureOf(*font, sample, std::nullopt);
            // Slivers that cut through glyphs, as a caret's does, at both ends and in the middle of the run.
            // Bands that cut through the accents above and the tails below, and one the ink misses, as those of the
            // lines above and below a caret do.
            for (const PWRectF clip :
                 {PWRectF{0, 0, 5, 20}, PWRectF{50.5, 0, 2.5, 20}, PWRectF{120, 0, 80, 20}, PWRectF{0, 0, 300, 5},
                  PWRectF{30.5, 16, 2.5, 4}, PWRectF{0, 17.5, 300, 2.5}, PWRectF{0, 0, 300, 1}}) {
                const QImage clipped = pictureOf(*font, sample, clip);
                const QRect inside =
                    QRectF(clip.x * kZoom, clip.y * kZoom, clip.width * kZoom, clip.height * kZoom).toAlignedRect();
                EXPECT_EQ(clipped.copy(inside), whole.copy(inside)) << clip.x;
                EXPECT_TRUE(inside.contains(FindInk(clipped)) || FindInk(clipped).isEmpty()) << clip.x;
            }
        }
    }
}

TEST_F(QtGraphicsTest, ShapesKeepToWholePixelsAndToTheClip) {
    const auto inkOf = [](auto draw) {
        const auto graphics = PWGraphics::CreateBitmapGraphics(PWRect(0, 0, 60, 60));
        draw(*graphics);
        return FindInk(ImageOf(*graphics));
    };
    const PWPenSpec pen(3, 3, PWColor::kBlack);
    EXPECT_EQ(inkOf([&](PWGraphics& g) { g.DrawLine({5, 5}, {5, 5}, pen); }), QRect(5, 5, 3, 3));
    EXPECT_EQ(inkOf([&](PWGraphics& g) { g.DrawLine({9, 5}, {2, 5}, pen); }), QRect(2, 4, 8, 3));
    EXPECT_EQ(inkOf([&](PWGraphics& g) { g.FillRectF({1.2, 4.7, 9.1, 0.1}, PWColor::kBlack); }), QRect(1, 5, 9, 1));
    EXPECT_EQ(inkOf([&](PWGraphics& g) { g.FrameAndFillRect(PWRect(2, 2, 8, 8), pen, PWFillSpec::None()); }),
              QRect(2, 2, 7, 7));
    EXPECT_EQ(inkOf([&](PWGraphics& g) { g.DrawStockImageAt(PWStockImage::Wedge, {1, 1}); }), QRect(1, 1, 14, 16));
    EXPECT_EQ(inkOf([&](PWGraphics& g) { g.DrawStockImageAt(PWStockImage::Diamond, {1, 1}); }), QRect());
    EXPECT_EQ(inkOf([&](PWGraphics& g) {
                  g.SetZoomPercent(200);
                  g.ClipTo({5, 5, 10, 10});
                  EXPECT_EQ(g.GetClipRect(), PWRect(5, 5, 15, 15));
                  g.InvertRegion(PWRegion(PWRect(0, 0, 30, 30)));
              }),
              QRect(10, 10, 20, 20));
}

TEST_F(QtGraphicsTest, AFillBeneathAnotherLeavesTheSamePixelsAsTheWholeFill) {
    const PWColor under(0xC8C8, 0x2828, 0x2828);
    const PWColor over(0x2828, 0x2828, 0xC8C8);
    const struct {
        PWRectF area, covered;
    } cases[] = {
        {{3.3, 2.7, 90, 80}, {20, 10.5, 50.25, 60}},          // a sheet within its surroundings
        {{19.5, 9.5, 51, 61}, {20, 10, 50, 60}},               // the hairline frame around it
        {{3.3, 2.7, 90, 80}, {40, 30, 100, 100}},              // past the area's right and bottom edges
        {{3.3, 2.7, 90, 80}, {-10, -10, 200, 200}},            // over all of it
        {{3.3, 2.7, 90, 80}, {20, 10, 3, 60}},                 // too narrow to leave anything out
        {{3.3, 2.7, 90, 80}, {20, 10, 60, 2.5}},
        {{3.3, 2.7, 90, 80}, {20.4, 10.6, 7.3, 60}},           // barely wide enough
        {{3.3, 2.7, 90, 80}, {200, 200, 10, 10}},              // nowhere near it
        {{3.3, 2.7, 90, 1.2}, {20, 0, 50, 60}},                // an area that is a line
    };
    for (const int zoom : {25, 50, 75, 100, 125, 150, 175, 200, 300}) {
        for (const auto& [area, covered] : cases) {
            const auto picture = [&](bool beneath) {
                const auto graphics = PWGraphics::CreateBitmapGraphics(PWRect::FromSize(0, 0, 340, 340));
                graphics->SetZoomPercent(zoom);
                if (beneath)
                    graphics->FillRectBeneath(area, covered, under);
                else
                    graphics->FillRectF(area, under);
                graphics->FillRectF(covered, over);
                return ImageOf(*graphics).copy();
            };
            EXPECT_EQ(picture(true), picture(false)) << zoom << "%, " << covered.x << ", " << covered.width;
        }
    }
    // What it leaves out is left alone.
    const auto graphics = PWGraphics::CreateBitmapGraphics(PWRect::FromSize(0, 0, 100, 100));
    graphics->FillRectBeneath({0, 0, 100, 100}, {20, 20, 60, 60}, under);
    EXPECT_EQ(ImageOf(*graphics).pixelColor(50, 50), Qt::white);
    EXPECT_EQ(ImageOf(*graphics).pixelColor(21, 50), QColor(200, 40, 40));
}

TEST_F(QtGraphicsTest, AKeyColourIsLeftOutOfACopy) {
    const auto source = PWGraphics::CreateBitmapGraphics(PWRect(50, 50, 60, 60));
    source->FillRect(PWRect(50, 50, 60, 60), PWColor::kBlack);
    source->FillRect(PWRect(52, 52, 54, 54), palette::kPureRed);
    const auto target = PWGraphics::CreateBitmapGraphics(PWRect(0, 0, 20, 20));
    target->DrawTransparentFrom(*source, PWRect(50, 50, 60, 60), PWRect(5, 5, 15, 15));
    EXPECT_EQ(FindInk(ImageOf(*target)), QRect(7, 7, 2, 2));
}

TEST_F(QtGraphicsTest, PicturesAreTurnedUprightButNeverMirrored) {
    const auto decodedSize = [](QImageIOHandler::Transformation orientation) {
        QBuffer file;
        QImageWriter writer(&file, "tiff");
        writer.setTransformation(orientation);
        QImage image(4, 2, QImage::Format_RGB32);
        image.fill(Qt::red);
        EXPECT_TRUE(writer.write(image));
        return PWBitmap::LoadFromBytes(std::vector<std::uint8_t>(file.data().begin(), file.data().end()))->GetSize();
    };
    EXPECT_EQ(decodedSize(QImageIOHandler::TransformationRotate90), PWPoint(2, 4));
    EXPECT_EQ(decodedSize(QImageIOHandler::TransformationMirrorAndRotate90), PWPoint(4, 2));
    EXPECT_EQ(PWBitmap::LoadFromBytes(std::vector<std::uint8_t>(40, 'x')), nullptr);
}

TEST_F(QtGraphicsTest, TheFamiliesFollowFontsThatComeAndGo) {
    // The list and the quick check must agree, before and after the font comes and goes.
    const auto listed = [] {
        const PWGraphicsFactory& fonts = PWGraphicsFactory::Get();
        const auto count = std::ranges::count(fonts.GetFontFamilies(), "Penwick Test Face");
        EXPECT_EQ(fonts.HasFontFamily("Penwick Test Face"), count == 1);
        return count;
    };
    ASSERT_EQ(listed(), 0);
    EXPECT_TRUE(PWGraphicsFactory::Get().HasFontFamily("Liberation Sans"));
    EXPECT_FALSE(PWGraphicsFactory::Get().HasFontFamily("Liberation"));
    QFile file(QString::fromStdString(RunTool("fc-match", {"-f", "%{file}", "Liberation Sans"})));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const int face = QFontDatabase::addApplicationFontFromData(
        RelabelFont(file.readAll(), {"Penwick Test Face", "Regular", "PenwickTestFace-Regular"}));
    ASSERT_NE(face, -1);
    EXPECT_EQ(listed(), 1);
    QFontDatabase::removeApplicationFont(face);
    EXPECT_EQ(listed(), 0);
}

TEST_F(QtGraphicsTest, APdfHoldsSearchableTextInNamedEmbeddedFonts) {
    const TemporaryFolder folder;
    const QString path = QString::fromStdString(folder.Path("text.pdf"));
    {
        QPdfWriter writer(path);
        writer.setResolution(72);
        QPainter painter(&writer);
        PWGraphics graphics(std::make_shared<PXGraphicsImp>(painter));
        EXPECT_TRUE(graphics.IsPrinting());
        graphics.DrawRun(*Courier(), u"INT. CAFÉ - Привет", {}, {72, 72}, PWColor::kBlack);
        graphics.DrawRun(*Courier(true), u"bold", {}, {72, 84}, PWColor::kBlack);
        graphics.DrawRun(*Courier(false, true), u"italic", {}, {72, 96}, PWColor::kBlack);
        graphics.DrawRun(*Courier(true, true), u"both", {}, {72, 108}, PWColor::kBlack);
    }
    EXPECT_THAT(RunTool("pdftotext", {path, "-"}), HasSubstr("INT. CAFÉ - Привет\nbold\nitalic\nboth"));
    const std::string fonts = RunTool("pdffonts", {path});
    for (const char* style : {"Regular", "Bold", "Italic", "BoldItalic"})
        EXPECT_THAT(fonts, ContainsRegex(fmt::format("CourierPrime-{} +CID TrueType +Identity-H +yes", style)));
}

TEST(FontRelabellerTest, RefusesAFileWhoseTablesAreNotThere) {
    const QByteArray header = QByteArray::fromHex("4f54544f00ff000000000000");
    const QByteArray farAway = QByteArray::fromHex("00000000fffffff000000010");
    EXPECT_TRUE(RelabelFont({}, {}).isEmpty());
    EXPECT_TRUE(RelabelFont(header + "name" + farAway + "OS/2" + farAway + "he", {}).isEmpty());
}

} // namespace
