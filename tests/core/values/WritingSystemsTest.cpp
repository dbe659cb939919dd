#include "core/fonts/FontNames.h"
#include "core/fonts/PWCharsetDetector.h"
#include "core/fonts/PWLanguageUtils.h"

#include <gtest/gtest.h>

using namespace fontnames;

TEST(CharsetDetector, NeutralCharactersJoinTheRunBeforeThem) {
    using Ends = std::vector<std::pair<int, std::string>>;
    const struct {
        const char* text;
        int scripts;
        Ends ends;
    } cases[] = {
        {"", PWScripts::All, {}},
        {"Hello—1…", PWScripts::ForScreenplay, {{8, kCourier}}},
        {"Hello 世界", PWScripts::AllButLatin, {{6, ""}, {8, kCJK}}},
        {"(a😀b", PWScripts::ForProportionalText, {{1, ""}, {2, kArial}, {4, kDevanagari}, {5, kArial}}},
        {"я\U00010400a", PWScripts::ForScreenplay, {{3, kCJK}, {4, kCourier}}},
    };
    for (const auto& test : cases) {
        const PWCharsetDetector detector(test.text, test.scripts);
        Ends ends;
        for (const auto& [range, font] : detector.GetAttributedString().GetAttr())
            ends.emplace_back(range.end, font.IsFontValid() ? font.GetName() : "");
        EXPECT_EQ(ends, test.ends) << test.text;
    }
}

TEST(CharsetDetector, AsciiLettersGetTheFontThatFindScriptGives) {
    for (const int scripts : {int{PWScripts::All}, int{PWScripts::ForScreenplay}, int{PWScripts::ForProportionalText},
                              int{PWScripts::AllButLatin}, int{PWScripts::ProportionalLatin | PWScripts::CJK}}) {
        PWCharsetDetector detector(scripts);
        for (const char letter : std::string_view("Az09")) {
            const auto& runs = detector.Detect(std::string(1, letter)).GetAttr();
            const std::string_view expected = detector.FindScript(static_cast<char32_t>(letter)).fontName;
            ASSERT_EQ(runs.size(), 1) << scripts << letter;
            const PWFontDesc& font = runs.front().second;
            EXPECT_EQ(font.IsFontValid() ? font.GetName() : "", expected) << scripts << letter;
        }
    }
}

TEST(LanguageUtils, SwitchesFontsWithTheKeyboardOrTheText) {
    struct Keyboard : PWLanguageUtils {
        InputLanguage language = InputLanguage::Chinese;
        InputLanguage GetInputLanguage() const override { return language; }
    } keyboard;
    const PWFontSpec elementFont("Garamond");
    const auto applied = [&](std::string_view text, bool byInputLanguage, std::string_view current) {
        std::string name = "nothing";
        PWFontDesc font;
        keyboard.ApplyLanguageFontForElement(text, font, byInputLanguage, [&](const PWFontDesc& desc) { name = desc.GetName(); }, current, &elementFont);
        return name;
    };
    EXPECT_EQ(applied("a", true, kCourier), "nothing");
    EXPECT_EQ(applied("a", true, kArial), kCJK);
    keyboard.language = InputLanguage::English;
    EXPECT_EQ(applied("a", true, kCJK), "Garamond");
    EXPECT_EQ(applied("नa", false, kCourier), kDevanagari);
    EXPECT_EQ(applied("", false, kCourier), "nothing");
}
