#include "core/fonts/FontNames.h"
#include "core/styles/PWFontSpec.h"
#include "formats/rtf/RTFDocument.h"
#include "formats/rtf/RTFStrings.h"

#include <gtest/gtest.h>
#include <random>

using namespace pw::rtf;

namespace {

std::string WordsOf(std::string_view rtf) {
    return PWRTFStringToAttributedString(rtf).GetText();
}

TEST(RTF, ReadsTheBodyAndNothingElse) {
    const std::pair<std::string, std::string> cases[] = {
        {R"({\rtf1{\fonttbl{\f0{\*\panose 0207}Arial;}}{\info{\title T}}{\header H}a;\tab b\line c\par d})", "a;\tb\nc\rd"},
        {R"({\rtf1 \'93\u233\'e9\uc2\u-10179??\u-8704??\uc0\u8212 x\rquote})", "“é😀—x’"},
        {R"({\rtf1{\fonttbl{\f1\fcharset204 A;}{\f2\fcharset128 B;}}\f1\'c4\'e0\f2\'82\'a0})", "Даあ"},
        {R"({\rtf1{\field{\*\fldinst HYPERLINK "x"}{\fldrslt link}}{\v hidden}{\pict\bin3 }}}}!})", "link!"},
        {R"({\rtf1 STRA{\upr{SSE}{\*\ud{\u7838?E}}} {\upr{\'e9}{\ud{\u233?}}}{\*\ud{x}}})", "STRAẞE é"},
        {"{\\rtf1 a\\\nb}trailing", "a\rb"},
        {R"({\rtf1 {\b cut off\'e)", "cut offe"},
        {R"({\rtf1 x\bin99999999999999 y)", "x"},
        {"{\\rtf1 " + std::string(100'000, '{') + "deep", "deep"},
        {"no RTF}}", ""},
    };
    for (const auto& [rtf, words] : cases)
        EXPECT_EQ(WordsOf(rtf), words) << rtf.substr(0, 100);
}

TEST(RTF, EachWordOfTheReaderDoesWhatItSays) {
    const auto runsOf = [](std::string_view rtf) { return Read(rtf).paragraphs.at(0).runs; };

    const auto styled =
        runsOf(R"({\rtf1 \b bold\b0 plain\uldb under\ulnone none\fs40\super up\nosupersub level\plain end})");
    ASSERT_EQ(styled.size(), 7u);
    const std::pair<std::int64_t, int> looks[] = {{PWStyleBits::Bold, 12},        {PWStyleBits::Plain, 12},
                                                  {PWStyleBits::Underline, 12},   {PWStyleBits::Plain, 12},
                                                  {PWStyleBits::SuperScript, 20}, {PWStyleBits::Plain, 20},
                                                  {PWStyleBits::Plain, 12}};
    for (std::size_t index = 0; index < styled.size(); ++index) {
        EXPECT_EQ(styled[index].format.GetStyle(), looks[index].first) << styled[index].text;
        EXPECT_EQ(styled[index].format.GetSize(), looks[index].second) << styled[index].text;
    }

    const pw::rtf::Run coloured =
        runsOf(R"({\rtf1{\colortbl;\red255\green0\blue9;}\deff1{\fonttbl{\f1 Bee\par;}}\cf1\highlight1 x})").at(0);
    EXPECT_EQ(coloured.format.GetTextColor(), PWColor(255 * PWColor::kChannelScale, 0, 9 * PWColor::kChannelScale));
    EXPECT_EQ(coloured.format.GetBackColor(), coloured.format.GetTextColor());
    EXPECT_EQ(coloured.format.GetName(), "Bee");

    EXPECT_EQ(WordsOf(R"({\rtf1 a\~b\_c\emdash\bullet\cell{\deleted gone}\ansicpg1251\'c4{\mac\'8e}})"),
              "a\u00A0b-c—•\tДé");

    const Document pages = Read(R"({\rtf1\paperw12000\paperh16000\margl1440\li720\qc\sl480\slmult1\pagebb a\par)"
                                R"(\pard b\page\page c\sect})");
    EXPECT_EQ(pages.paper, PWPoint(600, 800));
    ASSERT_EQ(pages.paragraphs.size(), 4u) << "a page break between paragraphs makes none of its own";
    const ParagraphFormat& first = pages.paragraphs[0].format;
    EXPECT_EQ(std::tie(first.leftIndent, first.alignment, first.spacing, first.newPage),
              std::tuple(108, PWAlignment::Center, PWSpacing::Double, true));
    const ParagraphFormat& second = pages.paragraphs[1].format;
    EXPECT_EQ(std::tie(second.leftIndent, second.alignment, second.spacing, second.newPage),
              std::tuple(72, PWAlignment::Left, PWSpacing::Single, false));
    EXPECT_EQ(pages.paragraphs[2].runs.at(0).text, "c");
}

TEST(RTF, TextNeverBecomesMarkup) {
    const std::string words = "}{\\par \\'41 é😀\t;\r 2nd";
    const std::string rtf = PWAttributedStringToRTFString(PWAttributedString(words, {{{0, 3}, PWFontDesc::Font("A;}b")}}));
    const PWAttributedString back = PWRTFStringToAttributedString(rtf);
    EXPECT_EQ(back.GetText(), words);
    EXPECT_EQ(back.GetAttr().front().second.GetName(), "A;}b");
}

TEST(RTF, CarriesOnlyTheMaskedAttributes) {
    PWFontDesc red = PWFontSpec("Arial", 14, PWStyleBits::Bold | PWStyleBits::SubScript, {PWColor::kMaxChannel, 0, 0});
    const PWAttributedString text("one two!", {{{4, 7}, red}});

    const pw::rtf::Run word = Read(PWAttributedStringToRTFString(text)).paragraphs.at(0).runs.at(1);
    EXPECT_EQ(word.text, "two");
    EXPECT_EQ(word.format.GetStyle(), red.GetStyle());
    EXPECT_EQ(word.format.GetSize(), 14);
    EXPECT_EQ(word.format.GetTextColor(), red.GetTextColor());

    const std::string facesOnly = PWAttributedStringToRTFString(text, PWFontDesc::Font({}));
    EXPECT_NE(facesOnly.find("Arial"), facesOnly.npos);
    EXPECT_EQ(facesOnly.find("\\fs28"), facesOnly.npos);
    EXPECT_EQ(facesOnly.find("\\sub"), facesOnly.npos);
}

TEST(RTF, KeepsParagraphFormats) {
    const ParagraphFormat format{"Dialogue", 180, 144, -7, 12, PWSpacing::Double, PWAlignment::Right, true};
    const ParagraphFormat back = Read(Write({.paragraphs = {{format, {{"x"}}}}})).paragraphs.at(0).format;
    const auto fields = [](const ParagraphFormat& f) {
        return std::tie(f.style, f.leftIndent, f.rightIndent, f.firstIndent, f.spaceBefore, f.spacing, f.alignment, f.newPage);
    };
    EXPECT_EQ(fields(back), fields(format));
}

// Other programs lay a paragraph's own words over its style's, which the style's first paragraph gave: a picture set
// under the exact height of a line of screenplay type would stand over the lines above it.
TEST(RTF, EachParagraphSaysItsOwnLineSpacing) {
    const pw::rtf::Run screenplay{"Rain.", PWFontSpec(fontnames::kCourier, 12)};
    const pw::rtf::Run picture{.picture = {0x89, 'P', 'N', 'G'}, .pictureSize = {40, 30}};
    const std::string rtf = Write({.paragraphs = {{{"Action"}, {screenplay}}, {{"Action"}, {picture}}}});
    const auto spacingOf = [&](std::size_t paragraph) {
        std::size_t at = 0;
        for (std::size_t count = 0; count <= paragraph; ++count)
            at = rtf.find("\\pard\\plain\\s1", at + 1);
        const std::string words = rtf.substr(at, rtf.find('{', at) - at);
        const std::size_t spacing = words.find("\\sl");
        return spacing == words.npos ? std::string() : words.substr(spacing, words.find("\\slmult", spacing) - spacing);
    };
    EXPECT_EQ(spacingOf(0), "\\sl-240");
    EXPECT_EQ(spacingOf(1), "\\sl0");
}

TEST(RTF, SurvivesAnyJumbleOfItsOwnWords) {
    const char* pieces[] = {"{",    "}",   "\\",    "\\u",   "\\uc", "\\'", "-",     "99999999999", "\\fonttbl", ";",
                            "\\cf", "\\f", "\\bin", "\\par", "\\li", "\xFF", "\\red", "\\colortbl",  "\\ansicpg", "7"};
    std::mt19937 random(1);
    for (int round = 0; round < 500; ++round) {
        std::string rtf = "{\\rtf1{{{";
        for (int count = 0; count < 60; ++count)
            rtf += pieces[random() % std::size(pieces)];
        EXPECT_TRUE(IsRTF(Write(Read(rtf))));
    }
}

} // namespace
