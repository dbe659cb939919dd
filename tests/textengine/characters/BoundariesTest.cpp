#include "textengine/characters/Boundaries.h"

#include "tests/textengine/support/LayoutTest.h"
#include "textengine/edit/Delete.h"
#include "textengine/model/ParRecord.h"
#include "textengine/model/Records.h"
#include "textengine/model/Runs.h"

#include <tuple>
#include <vector>

namespace textengine {
namespace {

using BoundariesTest = LayoutTest;

/// The paragraph around the offset by the characters alone: from after one break to after the next.
OffsetRange ParagraphByCharacters(TextRecord& text, Offset offset) {
    const std::u16string content = CopyText(text, {0, text.size});
    Offset begin = offset;
    while (begin > 0 && content[static_cast<std::size_t>(begin - 1)] != chars::kParagraphBreak)
        --begin;
    Offset end = offset;
    while (end < text.size && content[static_cast<std::size_t>(end)] != chars::kParagraphBreak)
        ++end;
    return {begin, std::min(end + 1, text.size)};
}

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

TEST_F(BoundariesTest, ParagraphsAreFoundInAnyOrderAndAfterEdits) {
    globals.blockLimit = 16;
    std::u16string content;
    for (int paragraph = 0; paragraph < 60; ++paragraph)
        content +=
            std::u16string(static_cast<std::size_t>(paragraph * 7 % 23), static_cast<char16_t>(u'a' + paragraph % 26)) +
            u'\r';
    Fill(content + u"the end");
    // Paragraph formats and character styles in runs of their own, over blocks of their own.
    for (Offset offset = 0; offset < text.size; offset += 29) {
        const OffsetRange paragraph = FindParagraphBounds(text, offset);
        Format(paragraph, {.sheetId = offset % 5 + 1});
        SetAttribute(text, OffsetRange{offset, std::min(offset + 3, text.size)}, StyleAttribute::Bold);
    }
    ASSERT_GT(GetTextBlockCount(text), 20);
    ASSERT_GT(GetRunsInRange(text, RunKind::Paragraph, {0, text.size}).size(), 10U);

    const auto expectFound = [&](Offset offset) {
        EXPECT_EQ(FindParagraphBounds(text, offset), ParagraphByCharacters(text, offset)) << offset;
    };
    for (Offset offset = 0; offset <= text.size; ++offset)
        expectFound(offset);
    for (Offset offset = text.size; offset >= 0; --offset)
        expectFound(offset);
    for (Offset step = 0; step < 200; ++step)
        expectFound(step * 37 % (text.size + 1));

    // Edited after a lookup at its end, the text is still read as it now is.
    expectFound(text.size);
    DeleteSelection(text, OffsetRange{0, 40});
    InsertText(text, u"x\ry\r\r", 5);
    InsertText(text, u"\r", text.size);
    for (Offset offset = text.size; offset >= 0; offset -= 2)
        expectFound(offset);
    expectFound(text.size);
}

TEST_F(BoundariesTest, OneLongParagraphIsSearchedOnceUntilTheTextChanges) {
    globals.blockLimit = 16;
    Fill(u"head\r" + std::u16string(2000, u'w') + u"\rtail");
    const OffsetRange longest{5, 2006};
    const std::uint64_t before = text.lastParagraph.searches;
    // Pagination and drawing ask at every line of a long paragraph; each asking searched the whole of it.
    for (Offset offset = longest.begin; offset < longest.end; offset += 7)
        ASSERT_EQ(FindParagraphBounds(text, offset), longest) << offset;
    EXPECT_EQ(text.lastParagraph.searches, before + 1);

    // Whatever moves a break or changes the style of one is seen at once.
    const auto expectFound = [&](Offset offset) {
        EXPECT_EQ(FindParagraphBounds(text, offset), ParagraphByCharacters(text, offset)) << offset;
    };
    InsertText(text, u"\r", 1000);
    expectFound(1500);
    expectFound(600);
    DeleteSelection(text, OffsetRange{1000, 1001});
    expectFound(600);
    SetAttribute(text, OffsetRange{1200, 1300}, StyleAttribute::Bold);
    expectFound(1250);
    // A break whose style takes it out of the text ends no paragraph: when the plain style's record changes so, the
    // heading's break and the long paragraph's, which share it, end none.
    expectFound(2010);
    StyleRecord hidden = GetStyleRecordAt(text, longest.end - 1);
    hidden.flags = hidden.flags | StyleFlag::NotText;
    ReplaceStyleRecord(text, LocateStyleRun(text, longest.end - 1).record, hidden);
    EXPECT_EQ(FindParagraphBounds(text, 2010), (OffsetRange{0, text.size}));
}

TEST_F(BoundariesTest, BreaksAreFoundWhereverTheyFallInTheSearchsSteps) {
    // Breaks on either side of every boundary of the search's steps, in one block and in paragraphs long and short.
    std::u16string content(300, u'w');
    for (const std::size_t at : {0, 1, 30, 31, 32, 33, 63, 64, 65, 96, 160, 161, 298, 299})
        content[at] = chars::kParagraphBreak;
    Fill(content);
    ASSERT_EQ(GetTextBlockCount(text), 1);
    for (Offset offset = 0; offset <= text.size; ++offset)
        EXPECT_EQ(FindParagraphBounds(text, offset), ParagraphByCharacters(text, offset)) << offset;
    for (Offset offset = text.size; offset >= 0; offset -= 3)
        EXPECT_EQ(FindParagraphBounds(text, offset), ParagraphByCharacters(text, offset)) << offset;
}

TEST_F(BoundariesTest, ALongParagraphBesideShortOnesIsSearchedOnce) {
    Fill(u"head\r" + std::u16string(5000, u'w') + u"\rtail\rend");
    const OffsetRange longest{5, 5006};
    const std::uint64_t before = text.lastParagraph.searches;
    // A key asks about its own paragraph and those around it in turn.
    for (int round = 0; round < 20; ++round) {
        ASSERT_EQ(FindParagraphBounds(text, 2), (OffsetRange{0, 5}));
        ASSERT_EQ(FindParagraphBounds(text, 100 + round), longest);
        ASSERT_EQ(FindParagraphBounds(text, 5008), (OffsetRange{5006, 5011}));
    }
    EXPECT_EQ(text.lastParagraph.searches, before + 3);
    InsertText(text, u"\r", 3000);
    for (Offset offset = 0; offset <= text.size; offset += 97)
        EXPECT_EQ(FindParagraphBounds(text, offset), ParagraphByCharacters(text, offset)) << offset;
}

TEST_F(BoundariesTest, AClusterIsOneCharacterAtAnyOffset) {
    for (const std::u16string cluster : {u"\U0001F3AC", u"\U0001F469\u200D\U0001F4BB", u"\u2764\uFE0F", u"e\u0301",
                                         u"\u0928\u093F", u"\U0001F1EB\U0001F1F7", u"\u0938\u094D\u0924\u0947"}) {
        Fill(u"a" + cluster + u"b");
        const auto end = static_cast<Offset>(1 + cluster.size());
        EXPECT_EQ(GetCharCluster(text, end - 1), cluster);
        EXPECT_EQ(MoveByCluster(text, 2, 1), end);
        EXPECT_EQ(MoveByCluster(text, end - 1, -1), 1);
    }
}

TEST_F(BoundariesTest, RegionalIndicatorsPairIntoFlagsFromTheFirst) {
    // Three flags, then a lone indicator: a=0, the flags at 1, 5 and 9, the lone one at 13, b at 16.
    Fill(u"a\U0001F1EB\U0001F1F7\U0001F1E9\U0001F1EA\U0001F1EE\U0001F1F9\U0001F1EF b");
    for (const auto& [from, forward, backward] : {std::tuple{2, 5, 1}, {3, 5, 1}, {6, 9, 5}, {7, 9, 5}, {11, 13, 9},
                                                 {14, 15, 13}}) {
        EXPECT_EQ(MoveByCluster(text, from, 1), forward) << from;
        EXPECT_EQ(MoveByCluster(text, from, -1), backward) << from;
    }
    EXPECT_EQ(GetCharCluster(text, 7), u"\U0001F1E9\U0001F1EA");
}

} // namespace
} // namespace textengine
