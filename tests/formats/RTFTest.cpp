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
        {"{\\rtf1 a\\\nb}trailing", "a\rb"},
        {R"({\rtf1 {\b cut off\'e)", "cut offe"},
        {R"({\rtf1 x\bin99999999999999 y)", "x"},
        {"{\\rtf1 " + std::string(100'000, '{') + "deep", "deep"},
        {"no RTF}}", ""},
    };
    for (const auto& [rtf, words] : cases)
        EXPECT_EQ(WordsOf(rtf), words) << rtf.substr(0, 100);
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
