#include "textengine/characters/Boundaries.h"

#include "tests/textengine/support/LayoutTest.h"

namespace textengine {
namespace {

using BoundariesTest = LayoutTest;

TEST_F(BoundariesTest, FindsWordsUnitsAndParagraphs) {
    Fill(u"It's well-lit,  né?\tGo\rnow");
    EXPECT_EQ(FindWordBounds(text, 2), (OffsetRange{0, 4}));
    EXPECT_EQ(FindWordBounds(text, 2, false, true), (OffsetRange{0, 5}));
    EXPECT_EQ(FindWordBounds(text, 6), (OffsetRange{5, 9}));
    EXPECT_EQ(FindWordBounds(text, 15), (OffsetRange{15, 16}));
    EXPECT_EQ(FindWordBounds(text, 15, true), (OffsetRange{14, 15}));
    EXPECT_EQ(FindWordBounds(text, 17), (OffsetRange{16, 18}));
    EXPECT_EQ(FindWordBounds(text, text.size), (OffsetRange{23, 26}));
    EXPECT_EQ(GetUnitBounds(text, 3), (OffsetRange{0, 20}));
    EXPECT_EQ(FindParagraphBounds(text, 21), (OffsetRange{0, 23}));
    EXPECT_EQ(FindCharWithInfo(text, charinfo::kUpperCase, 1), 20);
}

TEST_F(BoundariesTest, AClusterIsOneCharacterAtAnyOffset) {
    for (const std::u16string cluster : {u"\U0001F3AC", u"\U0001F469\u200D\U0001F4BB", u"\u2764\uFE0F", u"e\u0301"}) {
        Fill(u"a" + cluster + u"b");
        const auto end = static_cast<Offset>(1 + cluster.size());
        EXPECT_EQ(GetCharCluster(text, end - 1), cluster);
        EXPECT_EQ(MoveByCluster(text, 2, 1), end);
        EXPECT_EQ(MoveByCluster(text, end - 1, -1), 1);
    }
}

} // namespace
} // namespace textengine
