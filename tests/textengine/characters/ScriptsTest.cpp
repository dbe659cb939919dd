#include "tests/textengine/support/EngineTest.h"
#include "textengine/characters/Direction.h"
#include "textengine/device/Fonts.h"

namespace textengine {
namespace {

using ScriptsTest = EngineTest;

TEST_F(ScriptsTest, OurDevanagariFaceIsTightenedExceptBeforeBlanks) {
    const auto advancesIn = [&](std::u16string name) {
        FontRecord font;
        font.name = std::move(name);
        InitFontRecord(text, font);
        std::vector<double> advances(4);
        MeasureCharsProc(text, GetDefaultStyle(text), font, u"ab c", advances);
        return advances;
    };
    const std::vector<double> full = advancesIn(u"Other Devanagari");
    EXPECT_EQ(advancesIn(u"Sans Devanagari Penwick"),
              (std::vector{full[0] * 0.94, full[1], full[2] * 0.94, full[3] * 0.94}));
}

TEST(DirectionTest, ArabicAndHebrewTurnTheDefaultInAnyRegion) {
    for (const auto& [locale, direction] : {std::pair{"ar", -1},
                                            {"he", -1},
                                            {"he_IL", -1},
                                            {"ar_EG.UTF-8", -1},
                                            {"iw_IL", -1},
                                            {"en_US", 1},
                                            {"hr_HR", 1},
                                            {"", 1}}) {
        EXPECT_EQ(GetDefaultDirection(locale), direction) << locale;
    }
}

} // namespace
} // namespace textengine
