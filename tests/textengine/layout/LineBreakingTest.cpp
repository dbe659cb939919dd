#include "tests/textengine/support/LayoutTest.h"
#include "textengine/geometry/Geometry.h"
#include "textengine/model/Runs.h"
#include "textengine/view/Coordinates.h"

#include <set>

namespace textengine {
namespace {

class LineBreakingTest : public LayoutTest {
protected:
    double PlaceOf(Offset offset) { return LocateOffsetInLine(text, {offset}).position; }
};

TEST_F(LineBreakingTest, SixtyCharactersFitAtAnyZoom) {
    Fill(Repeated(u"aaaaaaaaa ", 5) + u"bbbbbbbbbb c");
    for (const int percent : {100, 37, 150, 333}) {
        SetScaling(text, {{}, ScaleWord(percent, 100)});
        InvalidateLayout(text);
        EXPECT_EQ(LineStarts(), (std::vector{0, 61}));
    }
}

TEST_F(LineBreakingTest, BreaksWhereAReaderWould) {
    const std::u16string x55 = Repeated(u"x", 55);
    const std::pair<std::u16string, std::vector<Offset>> cases[] = {
        {x55 + u" abcde", {0, 56}},
        {x55 + u"abcde    next", {0, 64}},
        {x55 + u"abcde  \rnext", {0, 63}},
        {x55 + u"ab-cdef", {0, 58}},
        {x55 + u"ab\x1F"
               u"cdef",
         {0, 58}},
        {Repeated(u"x", 130), {0, 60, 120}},
        {u"   " + Repeated(u"x", 58), {0, 3}},
        {u"   " + Repeated(u"x", 70), {0, 3, 63}},
        {Repeated(u"語", 60) + u"。語", {0, 59}},
        {u"one\ntwo\r", {0, 4, 8}},
    };
    for (const auto& [content, starts] : cases) {
        Fill(content);
        EXPECT_EQ(LineStarts(), starts) << "in case " << &content - &cases[0].first;
    }
}

TEST_F(LineBreakingTest, AStyleThatKeepsTogetherMovesDownWhole) {
    Fill(Repeated(u"x", 50) + u" New York City");
    ChangeStyleFlags(text, OffsetRange{51, 64}, {}, StyleFlag::KeepTogether, DrawMode::None);
    EXPECT_EQ(LineStarts(), (std::vector{0, 51}));
}

TEST_F(LineBreakingTest, EveryLineTakesACharacterHoweverNarrow) {
    Fill(u"a\U0001F3ACb");
    Format({0, 1}, {.leftIndent = 300, .rightIndent = 300});
    EXPECT_EQ(LineStarts(), (std::vector{0, 1, 3}));
}

TEST_F(LineBreakingTest, PlainLinesNeitherWrapNorSplitAtLoneLineFeeds) {
    SetAttributes(text, TextAttribute::PlainLines);
    Fill(Repeated(u"x ", 50) + u"\r\na\nb\r\n");
    EXPECT_EQ(LineStarts(), (std::vector{0, 102, 107}));
    EXPECT_TRUE(GetLine(text, 102).flags.Has(LineFlag::StartsParagraph));
}

TEST_F(LineBreakingTest, IndentsSpacesAndAligns) {
    Fill(u"top\r" + Repeated(u"word ", 12) + u"\rmid\rend");
    Format({4, 5},
           {.leftIndent = 72, .firstIndent = -7, .lineSpacing = 2 * kFixedOne, .spaceBefore = 5, .spaceAfter = 3});
    Format({65, 66}, {.alignment = Alignment::Center});
    Format({69, 70}, {.alignment = Alignment::Right, .rightIndent = 32});
    const std::vector<Line> lines = LinesOf(text);
    ASSERT_EQ(lines.size(), 5U);
    EXPECT_EQ(lines[1].rect, (Rect{12, 65, 41, 425}));
    EXPECT_EQ(lines[2].rect, (Rect{41, 72, 68, 144}));
    EXPECT_EQ(lines[2].descent, lines[0].descent + 3);
    EXPECT_EQ(lines[3].rect, (Rect{68, 205, 80, 227}));
    EXPECT_EQ(lines[4].rect.right, 400);
}

// A text shown away from its page may be laid out by one format of its own, while its paragraphs keep theirs.
TEST_F(LineBreakingTest, ALineFormatOfTheTextsOwnLaysEveryParagraphOutAndChangesNone) {
    Fill(u"MARA\r" + Repeated(u"word ", 20));
    Format({0, 1}, {.leftIndent = 200, .rightIndent = 200});
    Format({6, 7}, {.leftIndent = 150, .rightIndent = 150, .spaceBefore = 12});
    ASSERT_GT(LineStarts().size(), 3U) << "the paragraphs' own indents leave narrow lines";

    HookSet hooks = GetHooks(text);
    const ParRecord plain = globals.defaultParagraph;
    std::vector<Offset> asked;
    hooks.lineFormat = [&](TextRecord&, Offset begin) {
        asked.push_back(begin);
        return &plain;
    };
    SetHooks(text, hooks, true);
    const std::vector<Line> lines = LinesOf(text);
    ASSERT_EQ(lines.size(), 3U);
    EXPECT_EQ(lines[1].begin, 5);
    EXPECT_EQ(lines[1].rect.left, 0) << "the paragraph's own indent";
    EXPECT_EQ(lines[1].rect.top, lines[0].rect.bottom) << "the paragraph's own space before";
    EXPECT_EQ(lines[2].begin, 65);
    EXPECT_EQ(std::set(asked.begin(), asked.end()), (std::set<Offset>{0, 5})) << "asked with the paragraphs' starts";
    EXPECT_EQ(GetParRecordAt(text, 0).leftIndent, 200);
    EXPECT_EQ(GetParRecordAt(text, 6).spaceBefore, 12);
}

TEST_F(LineBreakingTest, JustifiesToTheMarginExceptOnTheLastLine) {
    Fill(Repeated(u"abcdefg ", 9));
    SetAttribute(text, OffsetRange{10, 20}, StyleAttribute::Bold);
    Format({0, 1}, {.alignment = Alignment::Justify});
    EXPECT_NEAR(PlaceOf(55), 432, 1e-6);
    EXPECT_NEAR(PlaceOf(64), 8 * 7.2, 1e-6);
}

TEST_F(LineBreakingTest, UnitsAreDrawnWhereTheirParagraphsMeasuresPutThemWhetherOrNotTheyAdvanceAlike) {
    const std::u16string content = Repeated(u"plain words ", 8) + u"\rSmall Caps Mixed\r\u05D0\u05D1\u05D2 rtl\r" +
                                   Repeated(u"justified abc ", 8) + u"\ra\tbb\tc";
    Fill(content);
    const auto offsetOf = [&](std::u16string_view part) { return static_cast<Offset>(content.find(part)); };
    SetAttribute(text, OffsetRange{offsetOf(u"Small"), offsetOf(u"Mixed")}, StyleAttribute::SmallCaps, -1);
    Format({offsetOf(u"justified"), offsetOf(u"justified") + 1}, {.alignment = Alignment::Justify});
    int even = 0;
    int uneven = 0;
    for (const Line& line : LinesOf(text)) {
        for (const LineRecord& record : line.records) {
            LineRecord measured = record;
            measured.evenAdvance = 0;
            EXPECT_EQ(MeasureRunPositions(text, record), MeasureRunPositions(text, measured)) << "at " << record.begin;
            if (record.end - record.begin > 1) {
                ++(record.evenAdvance != 0 ? even : uneven);
            }
        }
    }
    EXPECT_GT(even, 0) << "plain text advances alike";
    EXPECT_GT(uneven, 0) << "small capitals do not";
}

TEST_F(LineBreakingTest, TabsGoToTheirStopsAndThenToTheDefaultOnes) {
    Fill(u"a\tb\tcccc\tdd\t12.5\te");
    Format({0, 1},
           {.tabs = {{TabKind::Decimal, 300}, {TabKind::Left, 50}, {TabKind::Center, 120}, {TabKind::Right, 200}}});
    EXPECT_NEAR(PlaceOf(2), 50, 1e-6);
    EXPECT_NEAR(PlaceOf(6), 120, 1e-6);
    EXPECT_NEAR(PlaceOf(11), 200, 1e-6);
    EXPECT_NEAR(PlaceOf(14), 300, 1e-6);
    EXPECT_NEAR(PlaceOf(17), 336, 1e-6);
}

TEST_F(LineBreakingTest, TheTallestStyleSetsTheHeight) {
    Fill(u"small BIG\rnext");
    SetCharacterFormat(text, OffsetRange{6, 9}, {.pointSize = 24 * kFixedOne}, {StyleField::PointSize}, DrawMode::None);
    EXPECT_EQ(GetLine(text, 10).rect.top, 24);
    EXPECT_EQ(GetLine(text, 0).descent, GetStyleRecordAt(text, 6).descent);
}

TEST_F(LineBreakingTest, HiddenTextTakesNoRoom) {
    Fill(u"one\rnote\rtwo secret three");
    SetAttribute(text, OffsetRange{4, 9}, StyleAttribute::Hidden);
    SetAttribute(text, OffsetRange{13, 20}, StyleAttribute::Hidden);
    EXPECT_EQ(GetLine(text, 9).rect.top, 24);
    SetAttributes(text, TextAttribute::CountLines | TextAttribute::HideHiddenText);
    EXPECT_EQ(GetLine(text, 9).rect, (Rect{12, 0, 24, 65}));
    EXPECT_EQ(GetLineNumber(text, 9), 2);
    EXPECT_EQ(GetLineNumber(text, 4, true), 1);
    EXPECT_EQ(GetParagraphCount(text), 2);
}

TEST_F(LineBreakingTest, CountsLinesAndParagraphsAcrossBlocksOnlyWhileAskedTo) {
    Fill(Repeated(Repeated(u"x", 130) + u"\r", 80));
    ASSERT_GT(text.blocks.Count(), 1);
    SetAttributes(text, text.attributes.Without(TextAttribute::CountLines));
    EXPECT_EQ(GetLineCount(text), 0);
    EXPECT_EQ(GetParagraphCount(text), 0);
    EXPECT_EQ(GetLineNumber(text, 131), 0);

    SetAttributes(text, text.attributes | TextAttribute::CountLines);
    EXPECT_EQ(GetLineCount(text), 3 * 80);
    EXPECT_EQ(GetParagraphCount(text), 80);
    EXPECT_EQ(GetLineNumber(text, 131), 4);
    EXPECT_EQ(GetLineNumber(text, text.size - 1), 3 * 80);
}

// "pp" stands for a picture: the empty line it leaves goes with it, and the break still ends its paragraph.
TEST_F(LineBreakingTest, WhatHidesWithPicturesTakesNoRoomOnlyWhileThePicturesHide) {
    Fill(u"one\rpp\rtwo pp three");
    SetAttribute(text, OffsetRange{4, 6}, StyleAttribute::Picture);
    SetAttribute(text, OffsetRange{11, 13}, StyleAttribute::Picture);
    SetHiddenWithPictures(text, {4, 7}, true, DrawMode::None);
    SetHiddenWithPictures(text, {13, 14}, true, DrawMode::None);
    Format({7, 7}, {.leftIndent = 36});
    EXPECT_EQ(GetLine(text, 7).rect.top, 24);
    EXPECT_NEAR(PlaceOf(14), 36 + 7 * 7.2, 1e-6);

    SetAttributes(text, text.attributes | TextAttribute::HidePictures);
    EXPECT_EQ(GetLine(text, 4).rect.top, GetLine(text, 4).rect.bottom);
    EXPECT_EQ(GetLine(text, 7).rect.top, 12);
    EXPECT_NEAR(PlaceOf(14), 36 + 4 * 7.2, 1e-6);
    EXPECT_EQ(GetParagraphCount(text), 2);

    SetHiddenWithPictures(text, {0, text.size}, false, DrawMode::None);
    EXPECT_FALSE(HasHiddenWithPictures(text));
    EXPECT_EQ(GetLine(text, 7).rect.top, 24);
}

TEST_F(LineBreakingTest, RightToLeftWordsRunBackwardsWithinTheLine) {
    Fill(u"ab \u05D0\u05D1\u05D2 cd");
    EXPECT_NEAR(PlaceOf(5), 4 * 7.2, 1e-6);
    EXPECT_NEAR(PlaceOf(7), 7 * 7.2, 1e-6);
    // Where the direction changes, the caret stands at the edge of the run that reads the paragraph's way.
    EXPECT_NEAR(PlaceOf(3), 3 * 7.2, 1e-6);
    EXPECT_NEAR(PlaceOf(6), 6 * 7.2, 1e-6);
}

TEST_F(LineBreakingTest, FlowsRoundTheExclusionArea) {
    text.exclusionArea = Shape(std::vector<Rect>{{0, 72, 12, 360}, {12, 0, 40, 430}});
    Fill(Repeated(u"word ", 6));
    const std::vector<Line> lines = LinesOf(text);
    ASSERT_EQ(lines.size(), 2U);
    EXPECT_NEAR(PlaceOf(10), 360, 1e-6);
    EXPECT_EQ(lines[1].begin, 20);
    EXPECT_EQ(lines[1].rect.top, 40);
}

} // namespace
} // namespace textengine
