#include "core/ranges/RangeSpecs.h"

#include "core/strings/PWWordScanner.h"
#include "tests/core/support/PlainTextAccessor.h"

#include <gtest/gtest.h>

using namespace pw::textinterface::range;
using Range = PWGenericRange<int>;

TEST(RangeSpecs, FollowTheSelectionInEitherDirection) {
    PlainTextAccessor text(u"one\rtwo three\rend");
    text.Select(9, 5);
    EXPECT_EQ(text.Accept(SELECTION_ANCHOR), 9);
    EXPECT_EQ(text.Accept(SELECTION_ACTIVE_END), 5);
    EXPECT_EQ(text.GetRange(PARAGRAPH), Range(4, 14));
    EXPECT_EQ(text.GetRange(END_OF_PARAGRAPH_TEXT), Range(13, 13));
    EXPECT_EQ(text.GetRange(PWLineRangeSpec(SELECTION)), Range(4, 13));

    text.Select(15, 17);
    EXPECT_EQ(text.GetRange(SELECTION_ACTIVE_END), Range(17, 17));
    EXPECT_EQ(text.GetRange(PARAGRAPH_TEXT), Range(14, 17));
    EXPECT_EQ(text.GetRange(PWCharacterRangeSpec(END_OF_DOCUMENT)), Range(17, 18));
    EXPECT_EQ(text.GetRange(PWPageRangeSpec(-3)), Range(0, 17));
    EXPECT_EQ(text.GetRange(PWRectangleRangeSpec(PWGenericRect<int>(2, 0, 6, 1))), Range(2, 6));
    EXPECT_TRUE(text.GetRange(ParagraphIDRangeSpec(ParagraphMode::WithoutMark, kNilUUID)).IsNull());
}

TEST(RangeSpecs, AClonedChainOutlivesItsParts) {
    const PlainTextAccessor text(u"one two");
    const auto inside = PWWordRangeSpec(PWTextPosition(5), true).Clone();
    const auto atEdge = PWWordRangeSpec(PWRangeSpec(4), true).Clone();
    EXPECT_EQ(text.GetRange(*inside), Range(4, 7));
    EXPECT_EQ(text.GetRange(*atEdge), Range(4, 4));
}

TEST(RangeSpecs, SentencesKeepTheSpacesBehindThem) {
    const PlainTextAccessor text(u"Go.  It is 3.5 m! Ok\rno end\rlast");
    const std::pair<int, Range> cases[] = {{1, {0, 5}}, {15, {5, 18}}, {19, {18, 20}}, {23, {21, 27}}, {30, {28, 32}}};
    for (const auto& [offset, sentence] : cases)
        EXPECT_EQ(text.GetRange(PWSentenceRangeSpec(PWRangeSpec(offset))), sentence) << offset;
}

TEST(RangeSpecs, SmartExtensionTakesOneBlank) {
    const PlainTextAccessor text(u"one two six.\rend");
    const std::pair<Range, Range> cases[] = {
        {{0, 3}, {0, 4}}, {{4, 7}, {4, 8}}, {{8, 11}, {7, 11}}, {{5, 7}, {5, 7}}, {{0, 12}, {0, 12}}, {{0, 16}, {0, 16}}};
    for (const auto& [range, extended] : cases)
        EXPECT_EQ(text.GetRange(PWSmartExtendRangeSpec(range)), extended) << range.start;
    EXPECT_EQ(text.GetRange(PWSmartExtendRangeSpec(Range(0, 12), true)), Range(0, 13));
}

TEST(WordScanner, CutsAtSeparatorsParagraphMarksAndItsLimit) {
    const PlainTextAccessor text(u"it’s a/b well-known—end.\r" + std::u16string(300, u'x') + u" ");
    const PWWordScanner scanner(text);
    std::vector<std::string> words;
    for (auto word = scanner.NextWord(0); word.found; word = scanner.NextWord(word.end))
        words.push_back(word.text);
    const std::vector<std::string> expected{"it's", "a", "b", "well-known", "end.\r", std::string(255, 'x'), std::string(45, 'x')};
    EXPECT_EQ(words, expected);
    EXPECT_TRUE(PWWordScanner::IsSeparator(u'.', true));
}
