#include "core/PWCoreUtils.h"
#include "core/color/PWColorUtils.h"
#include "core/strings/PWStringUtils.h"
#include "core/strings/Windows1252.h"
#include "core/styles/PWFontSpec.h"
#include "platform/graphics/PWRecentCache.h"
#include "tests/core/support/ScopedIcuLocale.h"
#include "tests/platform/support/FakePlatform.h"

#include <gmock/gmock.h>
#include <set>

using testing::ElementsAre;

namespace {

class GraphicsTest : public testing::Test {
protected:
    static PWFontSpec Courier(std::int64_t style = PWStyleBits::Plain) {
        return PWFontSpec(fontnames::kCourier, 12, style);
    }

    FakePlatform platform;
    RecordingGraphics graphics;
};

TEST_F(GraphicsTest, WithoutADeviceEveryAnswerIsNeutral) {
    PWGraphics nowhere;
    const PWGraphics::StateScope state(nowhere);
    nowhere.SetZoomPercent(200);
    nowhere.DrawString("text", PWRect(0, 0, 100, 20), PWTextAlign::Left, Courier());
    EXPECT_EQ(nowhere.GetZoomPercent(), 100);
    EXPECT_EQ(nowhere.GetTextExtent("text", Courier()), PWPoint());
    EXPECT_EQ(nowhere.GetTruncatedString("text", 1, Courier()), "text");
    EXPECT_EQ(PWGraphics::CreateBitmapGraphics({}), nullptr);
}

TEST_F(GraphicsTest, LabelsWrapAtWordsAndLineEnds) {
    const PWRect tenCharacters(0, 0, 72, 100);
    const std::string text = "aaaa bbbbb cc\r\n\rdddddddddddd e";
    graphics.DrawString(text, tenCharacters, PWTextAlign::Left, Courier(PWStyleBits::AllCaps));
    EXPECT_THAT(graphics.Drawn().GetTexts(), ElementsAre("AAAA BBBBB", "CC", "", "DDDDDDDDDDDD", "E"));
    EXPECT_EQ(graphics.MeasureTextInRect(text, Courier(), tenCharacters), PWPoint(87, 60));
}

TEST_F(GraphicsTest, CapitalsAreThoseOfThePageWhateverTheDesktopsLanguage) {
    // Turkish raises i to İ and lowers I to ı; the script's page does neither.
    const ScopedIcuLocale turkish("tr", "TR");
    graphics.DrawString("Script", PWRect(0, 0, 200, 20), PWTextAlign::Left, Courier(PWStyleBits::AllCaps));
    graphics.DrawString("INT.", PWRect(0, 0, 200, 20), PWTextAlign::Left, Courier(PWStyleBits::AllLower));
    EXPECT_THAT(graphics.Drawn().GetTexts(), ElementsAre("SCRIPT", "int."));
}

TEST_F(GraphicsTest, ALabelSharesTheBaselineOfALineOfTheSameTop) {
    for (const auto& [align, x] :
         {std::pair{PWTextAlign::Left, 10}, {PWTextAlign::Center, 42}, {PWTextAlign::Right, 74}}) {
        graphics.DrawString("12345", PWRect::FromSize(10, 120, 100, 12), align, Courier());
        EXPECT_DOUBLE_EQ(graphics.Drawn().runs.back().origin.x, x);
        EXPECT_DOUBLE_EQ(graphics.Drawn().runs.back().origin.y, 129);
    }
    EXPECT_EQ(graphics.GetFontMetrics(Courier()).GetLineHeight(), 12);
    EXPECT_EQ(graphics.GetFontMetrics(PWFontSpec("Arial")).internalLeading, 0);
}

TEST_F(GraphicsTest, OnlyABackgroundOtherThanTheWindowsIsPainted) {
    PWFontSpec font = Courier();
    graphics.DrawString("plain", PWRect(0, 0, 100, 20), PWTextAlign::Left, font);
    EXPECT_TRUE(graphics.Drawn().shapes.empty());
    font.SetBackColor(palette::kYellow);
    graphics.DrawString("marked", PWRect(0, 0, 100, 20), PWTextAlign::Left, font);
    ASSERT_EQ(graphics.Drawn().shapes.size(), 1U);
    EXPECT_EQ(graphics.Drawn().shapes[0].color, palette::kYellow);
}

TEST_F(GraphicsTest, TruncationKeepsWhatFitsAndSplitsNoCharacter) {
    EXPECT_EQ(graphics.GetTruncatedString("0123456789", 72, Courier()), "0123456789");
    EXPECT_EQ(graphics.GetTruncatedString("0123456789X", 72, Courier()), "0123456...");
    EXPECT_EQ(graphics.GetTruncatedString("😀😀😀😀😀😀", 36, Courier()), "😀😀...");
    EXPECT_EQ(graphics.GetTruncatedString("/home/writer/scripts/a.pwx", 108, Courier(), true), "/home/.../a.pwx");
}

TEST_F(GraphicsTest, AStateScopePutsTheMappingAndTheClipBack) {
    {
        const PWGraphics::StateScope state(graphics);
        graphics.SetZoomPercent(200);
        graphics.SetWindowOrigin({10, 10});
        graphics.SetScrollOrigin({0, 5});
        graphics.ClipTo({20, 20, 30, 30});
        graphics.FillRect(PWRect::FromSize(20, 20, 1, 1), PWColor::kBlack);
        EXPECT_EQ(graphics.Drawn().shapes.back().bounds, (PWRectF{20, 15, 2, 2}));
    }
    EXPECT_EQ(graphics.GetZoomPercent(), 100);
    EXPECT_EQ(graphics.GetClipRect(), PWRect(0, 0, 612, 792));
}

TEST_F(GraphicsTest, PrintRenderingMakesAScreenSayThatItPrints) {
    {
        const PWGraphics::PrintRenderingScope printing;
        EXPECT_TRUE(graphics.IsPrinting());
    }
    EXPECT_FALSE(graphics.IsPrinting());
}

TEST_F(GraphicsTest, AFamilyNamedInUTF16GivesTheFontThatItsUTF8NameGives) {
    PWGraphicsFactory& factory = PWGraphicsFactory::Get();
    const struct {
        std::u16string_view wide;
        PWFontRequest request;
    } cases[] = {
        {u"Courier Penwick", {fontnames::kCourier, 12, false, false}},
        {u"Courier Penwick", {fontnames::kCourier, 12, true, false}},
        {u"Courier Penwick", {fontnames::kCourier, 12, false, true}},
        {u"Courier Penwick", {fontnames::kCourier, 9.5, false, false}},
        {u"Gar\u00E7on \u4E16", {"Gar\xC3\xA7on \xE4\xB8\x96", 12, true, true}},
    };
    std::set<const PWFont*> seen;
    for (const auto& [wide, request] : cases) {
        const auto font = factory.GetFont(wide, request.size, request.bold, request.italic);
        EXPECT_EQ(font->GetRequest(), request);
        EXPECT_EQ(font, factory.GetFont(request)) << "the same font, whichever way it is asked for";
        EXPECT_EQ(font, factory.GetFont(wide, request.size, request.bold, request.italic));
        seen.insert(font.get());
    }
    EXPECT_EQ(seen.size(), std::size(cases)) << "requests that differ in anything give different fonts";
}

TEST_F(GraphicsTest, FontsAskedForLongAgoAreLetGoAndComeBackTheSame) {
    PWGraphicsFactory& factory = PWGraphicsFactory::Get();
    const PWFontRequest first{"Gar\xC3\xA7on", 13, true, false};
    std::weak_ptr<const PWFont> firstFont = factory.GetFont(first);
    const PWLineMetrics metrics = firstFont.lock()->GetMetrics();
    const std::shared_ptr<const PWFont> courier = factory.GetFont(u"Courier Penwick", 12, false, false);
    // A fuzzed document: every run in a font of its own name, the script's own font among them.
    for (std::size_t index = 0; index < 4 * PWGraphicsFactory::kKeptFonts; ++index) {
        const std::u16string name = u"Face " + PWStringUtils::GetWStringFromUTF8(std::to_string(index));
        EXPECT_EQ(factory.GetFont(name, 12, false, false)->GetRequest().family,
                  PWStringUtils::GetUTF8FromWideChars(name));
        EXPECT_EQ(factory.GetFont(u"Courier Penwick", 12, false, false), courier) << "a font in use stays shared";
        EXPECT_EQ(factory.GetFont(PWFontRequest{fontnames::kCourier}), courier);
    }
    EXPECT_TRUE(firstFont.expired()) << "the factory keeps only the fonts asked for lately";
    const std::shared_ptr<const PWFont> again = factory.GetFont(first);
    EXPECT_EQ(again->GetRequest(), first);
    EXPECT_EQ(again->GetMetrics().GetHeight(), metrics.GetHeight());
    EXPECT_EQ(again, factory.GetFont(first));
}

TEST(RecentCacheTest, AddingBeyondTheCapacityForgetsTheEntryUsedLongestAgo) {
    PWRecentCache<std::string, int, std::less<>> cache(3);
    cache.Add("a", 1);
    cache.Add("b", 2);
    cache.Add("c", 3);
    ASSERT_NE(cache.Find(std::string_view("a")), nullptr); // now b is the oldest
    cache.Add("d", 4);
    EXPECT_EQ(cache.Find(std::string_view("b")), nullptr);
    cache.Add("c", 30); // a new value counts as a use
    cache.Add("e", 5);
    EXPECT_EQ(cache.Find(std::string_view("a")), nullptr);
    EXPECT_EQ(cache.GetSize(), 3U);
    for (const auto& [key, value] : {std::pair{"c", 30}, {"d", 4}, {"e", 5}}) {
        const int* found = cache.Find(std::string_view(key));
        ASSERT_NE(found, nullptr) << key;
        EXPECT_EQ(*found, value) << key;
    }
}

TEST_F(GraphicsTest, TheBestMonitorShowsMostOrLiesNearest) {
    const PWRect left(0, 0, 1000, 1000), right(1000, 0, 2000, 1000), below(1000, 1000, 2000, 2000);
    platform.graphics->monitors = {left, right, below};
    EXPECT_EQ(PWGraphics::GetBestMonitorRect(PWRect(900, 0, 1200, 100)), right);
    EXPECT_EQ(PWGraphics::GetBestMonitorRect(PWRect(900, 0, 1100, 100)), left);
    EXPECT_EQ(PWGraphics::GetBestMonitorRect(PWRect(1500, 5000, 1600, 5100)), below);
    EXPECT_EQ(PWGraphics::GetBestMonitorRect(PWRect(-500, -900, -400, -800)), left);
}

TEST(UnitsTest, RectanglesConvertByTheirEdges) {
    EXPECT_EQ(PWCoreUtils::InchesToPointsRect(PWGenericRect<double>::FromSize(0.105, 0, 0.105, 1)),
              PWRect::FromSize(8, 0, 7, 72));
    EXPECT_EQ(PWCoreUtils::TwipsToPointsRect(PWRect::FromSize(10, -30, 20, 0)), PWRect::FromSize(0, -1, 1, 0));
}

TEST(Windows1252Test, EveryUpperByteComesBackAndNoOtherIsKnown) {
    EXPECT_EQ(Windows1252ToUtf8(0x85), "…");
    for (int byte = 0x80; byte <= 0xFF; ++byte)
        EXPECT_EQ(Utf8ToWindows1252(Windows1252ToUtf8(byte)), byte);
    EXPECT_THROW((void)Windows1252ToUtf8('A'), std::out_of_range);
    EXPECT_THROW((void)Utf8ToWindows1252("Ж"), std::out_of_range);
}

} // namespace
