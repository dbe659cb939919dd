#include "tests/textengine/support/LayoutTest.h"
#include "textengine/characters/Boundaries.h"
#include "textengine/device/Fonts.h"
#include "textengine/edit/Delete.h"
#include "textengine/layout/Pages.h"

#include <algorithm>
#include <functional>
#include <random>
#include <tuple>

namespace textengine {
namespace {

class PaginationTest : public LayoutTest {
protected:
    Offset PageStart(int page) { return GetPageRange(text, page).value_or(OffsetRange{-1, -1}).begin; }
};

TEST_F(PaginationTest, TheFiftyFifthParagraphOpensPageTwo) {
    Fill(Repeated(u"x\r", 53) + u"x");
    EXPECT_EQ(GetPageCount(text), 1);
    InsertText(text, u"\r", text.size);
    EXPECT_EQ(GetPageCount(text), 2);
    EXPECT_EQ(GetLine(text, 108).rect.top, 648);
    DeleteSelection(text, OffsetRange{0, 2});
    EXPECT_EQ(GetPageCount(text), 1);
    EXPECT_EQ(CountPages(text), 1);
}

TEST_F(PaginationTest, MarginsGapsAndSpaceBeforeAtTheTop) {
    text.hooks.pageMargins = [](TextRecord&, int page) { return Rect{page == 0 ? 600 : 36, 10, 12, 0}; };
    SetDocInfo(text, {.flags = text.docInfo.flags, .verticalPageGap = 20}, true);
    Fill(u"a\rb\rc\rd");
    Format({0, 7}, {.spaceBefore = 12});
    EXPECT_EQ(GetLine(text, 2).rect, (Rect{612, 10, 636, 17}));
    EXPECT_EQ(GetLine(text, 4).rect, (Rect{704, 10, 716, 17}));
    EXPECT_EQ(GetLine(text, 6).rect.bottom, 740);
}

TEST_F(PaginationTest, BreakCharactersAndNewPageParagraphsStartPages) {
    Fill(u"a\rb\rc\fd");
    Format({0, 3}, {.flags = ParFlag::NewPage});
    EXPECT_EQ(PageStart(1), 2);
    EXPECT_EQ(PageStart(2), 6);
    Unpaginate();
    EXPECT_EQ(GetLine(text, 6).rect.top, 36);
    EXPECT_EQ(GetTextHeight(text, true), 48);
}

TEST_F(PaginationTest, ALineTallerThanThePageGetsAPageToItself) {
    Fill(u"a\rb\rc");
    Format({2, 3}, {.atLeastHeight = 700});
    EXPECT_EQ(PageStart(1), 2);
    EXPECT_EQ(PageStart(2), 4);
}

TEST_F(PaginationTest, FillsColumnsInTurnAndSkipsNarrowOnes) {
    text.pageArea = Shape(std::vector<Rect>{{0, 0, 24, 100}, {0, 100, 24, 105}, {0, 200, 24, 300}});
    Fill(u"a\rb\rc\rd\re");
    EXPECT_EQ(GetLine(text, 4).rect, (Rect{0, 200, 12, 207}));
    EXPECT_EQ(GetLine(text, 8).rect, (Rect{24, 0, 36, 7}));
    EXPECT_EQ(GetPageRange(text, 0), (OffsetRange{0, 8}));
}

TEST_F(PaginationTest, KeepsFlaggedParagraphsAndMinimumLinesTogether) {
    Fill(Repeated(u"x\r", 51) + u"a\nb\nc\nd\rend");
    EXPECT_EQ(PageStart(1), 108);
    SetDocInfo(text, {.flags = text.docInfo.flags, .minLinesAfterBreak = 2}, false);
    EXPECT_EQ(PageStart(1), 106);
    SetDocInfo(text, {.flags = text.docInfo.flags, .minLinesBeforeBreak = 3, .minLinesAfterBreak = 2}, false);
    EXPECT_EQ(PageStart(1), 102);
    Format({100, 103}, {.flags = ParFlag::KeepTogether});
    EXPECT_EQ(PageStart(1), 100);
}

TEST_F(PaginationTest, TheHookSeesBothSidesAndMayBreakInsideALine) {
    Fill(Repeated(u"One. Two.\r", 70));
    std::vector<std::pair<std::size_t, std::size_t>> seen;
    text.hooks.pageBreak = [&](TextRecord&, const PageBreak& pageBreak) {
        seen.emplace_back(pageBreak.before.size(), pageBreak.after.size());
        return pageBreak.page == 0 ? pageBreak.before.back()->begin + 5 : pageBreak.begin;
    };
    InvalidateLayout(text);
    EXPECT_EQ(GetPageCount(text), 2);
    EXPECT_EQ(seen, (decltype(seen){{54, PageBreak::kLinesAfter}, {18, 0}}));
    EXPECT_EQ(GetLineAtOffset(text, 530), (OffsetRange{530, 535}));
    EXPECT_EQ(GetLine(text, 535).rect, (Rect{648, 0, 660, 29}));
}

TEST_F(PaginationTest, APageMayKeepRoomAboveItsFirstLine) {
    Fill(Repeated(u"x\r", 200));
    std::vector<std::pair<int, Offset>> asked;
    text.hooks.pageTop = [&](TextRecord&, int page, Offset begin) {
        asked.emplace_back(page, begin);
        return page == 1 ? 24 : -5;
    };
    InvalidateLayout(text);
    EXPECT_EQ(GetLine(text, 108).rect.top, 648 + 24);
    EXPECT_EQ(PageStart(2), 2 * (54 + 52));
    EXPECT_EQ(GetLine(text, PageStart(2)).rect.top, 2 * 648);
    EXPECT_EQ(GetPageCount(text), 4);
    EXPECT_EQ(asked, (decltype(asked){{1, 108}, {2, 212}, {3, 320}}));

    // The room is asked for again with the page before, and the page is laid out anew when it changes.
    text.hooks.pageTop = [](TextRecord& of, int, Offset) { return CharAt(of, 0) == u'y' ? 12 : 0; };
    InsertText(text, u"y", 0);
    EXPECT_EQ(GetLine(text, 109).rect.top, 648 + 12);
    EXPECT_EQ(PageStart(2), 109 + 2 * 53);
}

TEST_F(PaginationTest, AnEditLaysOutOnlyUntilAPageStartsWhereItDid) {
    Fill(Repeated(u"some words\r", 54 * 40));
    ASSERT_EQ(GetPageCount(text), 41);
    std::vector<LayoutChange> changes;
    text.hooks.laidOut = [&](TextRecord&, const LayoutChange& change) { changes.push_back(change); };
    InsertText(text, u"x", PageStart(30) + 200);
    EXPECT_EQ(GetPageCount(text), 41);
    ASSERT_EQ(changes.size(), 1U);
    EXPECT_EQ(changes[0].range, GetPageRange(text, 30));
    EXPECT_FALSE(changes[0].pagesChanged);

    InsertText(text, u"\r", 0);
    RelayoutFrom(text, 0);
    EXPECT_TRUE(changes.back().pagesChanged);
    EXPECT_EQ(FirstStaleOffset(text), 1 + 53 * 11);
}

int gMeasured = 0;

void CountMeasuring(TextRecord& text, const StyleRecord& style, const FontRecord& font, std::u16string_view characters,
                    std::span<double> advances) {
    ++gMeasured;
    MeasureCharsProc(text, style, font, characters, advances);
}

TEST_F(PaginationTest, AnEditMeasuresAgainOnlyTheParagraphsThatItTouches) {
    globals.defaultStyle.procs.measure = CountMeasuring;
    const TextRef counted = MakeText(Repeated(u"some words\r", 40) + u"last");
    const auto measuring = [&](auto&& edit) {
        edit();
        gMeasured = 0;
        std::ignore = LinesOf(*counted);
        return gMeasured;
    };
    EXPECT_GT(measuring([] {}), 0);

    // A letter in the fifth paragraph, a new paragraph after the tenth, the first paragraph deleted: the page is laid
    // out again each time, but its other paragraphs keep their measures, moved with the edit.
    EXPECT_EQ(measuring([&] { InsertText(*counted, u"x", 4 * 11 + 2); }), 1);
    EXPECT_LE(measuring([&] { InsertText(*counted, u"\r", 10 * 11 + 1); }), 3);
    EXPECT_LE(measuring([&] { DeleteSelection(*counted, OffsetRange{0, 11}); }), 2);
    // Across the end of a paragraph: the pieces of the two that it reaches.
    EXPECT_EQ(measuring([&] { SetAttribute(*counted, OffsetRange{20, 24}, StyleAttribute::Bold); }), 4);

    // What was kept is what measuring afresh gives.
    const std::vector<Line> kept = LinesOf(*counted);
    InvalidateLayout(*counted);
    EXPECT_EQ(LinesOf(*counted), kept);
    EXPECT_GT(gMeasured, 30);
}

TEST_F(PaginationTest, LayingOutTheRestOfTheTextKeepsTheMeasuresOfTheEditedPage) {
    globals.defaultStyle.procs.measure = CountMeasuring;
    // Paragraphs of two lines, 27 to a page.
    const TextRef counted = MakeText(Repeated(Repeated(u"word ", 13) + u"words\r", 27 * 100));
    ASSERT_EQ(GetPageCount(*counted), 101);
    // A new paragraph on the third page, which moves a line of every page after it onto the next: the key lays out
    // its page, and the pause after it the rest, as counting the pages does, splitting every paragraph at a break
    // anew.
    const Offset edit = GetPageRange(*counted, 2)->begin + 10 * 70 + 4;
    InsertText(*counted, u"\r", edit);
    std::ignore = GetPageLines(*counted, 2);
    gMeasured = 0;
    ASSERT_EQ(GetPageCount(*counted), 101);
    ASSERT_GT(gMeasured, 100);

    // The next key at the same place measures only the paragraphs that it touches, not the rest of its page.
    gMeasured = 0;
    InsertText(*counted, u"x", edit + 1);
    std::ignore = GetPageLines(*counted, 2);
    EXPECT_LE(gMeasured, 2);

    const std::vector<Line> kept = LinesOf(*counted);
    InvalidateLayout(*counted);
    EXPECT_EQ(LinesOf(*counted), kept);
}

TEST_F(PaginationTest, WhetherAPageFollowsIsToldWithoutLayingItOut) {
    // Three pages once a paragraph opens at the top, the last of them full to its end.
    Fill(Repeated(u"some words\r", 54 * 3 - 2));
    InsertText(text, u"\r", 0);
    EXPECT_TRUE(HasPageAfter(text, 0));
    EXPECT_EQ(FirstStaleOffset(text), 1 + 53 * 11);
    for (int page = 0; page < 5; ++page) {
        const bool follows = HasPageAfter(text, page);
        EXPECT_EQ(follows, LayOutUntilPage(text, page + 1)) << "page " << page;
        EXPECT_EQ(follows, page < 2) << "page " << page;
    }
    EXPECT_EQ(GetPageCount(text), 3);
}

TEST_F(PaginationTest, TheLayoutRevisionMovesWithEveryChangeThatCanMoveALineAndOnlyThen) {
    Fill(Repeated(u"some words\r", 54 * 3 - 1));
    ASSERT_EQ(GetPageCount(text), 3);
    std::vector<std::uint64_t> seen{GetLayoutRevision(text)};
    // Asking, and laying out again what nothing has changed, leaves it alone.
    std::ignore = GetPageRange(text, 2);
    std::ignore = GetLine(text, 500);
    EXPECT_EQ(GetLayoutRevision(text), seen.back());

    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"typing", [&] { InsertText(text, u"x", 30); }},
        {"deleting", [&] { DeleteSelection(text, OffsetRange{30, 31}); }},
        {"a paragraph format", [&] { Format({0, 5}, {.spaceBefore = 12}); }},
        {"a range made stale", [&] { InvalidateTextRange(text, 100, 120); }},
        {"every line made stale", [&] { InvalidateLayout(text); }},
        {"another page area", [&] { text.pageArea = Shape(Rect{0, 0, 180, 300}); }},
        {"another display value", [&] { SetDisplayValue(text, 7); }},
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        change();
        std::ignore = GetPageCount(text);
        const std::uint64_t now = GetLayoutRevision(text);
        EXPECT_TRUE(std::ranges::find(seen, now) == seen.end());
        seen.push_back(now);
        std::ignore = GetPageCount(text);
        EXPECT_EQ(GetLayoutRevision(text), now);
    }

    // Another text never answers a revision that this one has given.
    const TextRef other = MakeText(u"words");
    EXPECT_TRUE(std::ranges::find(seen, GetLayoutRevision(*other)) == seen.end());
}

TEST_F(PaginationTest, AHookThatThrowsLeavesTheLayoutUsable) {
    Fill(Repeated(u"x\r", 200));
    text.hooks.pageMargins = [](TextRecord&, int page) { return page == 2 ? throw std::runtime_error("") : Rect{}; };
    EXPECT_THROW(UpdateDocBounds(text, true), std::runtime_error);
    text.hooks.pageMargins = nullptr;
    EXPECT_EQ(GetPageCount(text), 4);
}

/// Moves breaks back by what stands on both sides of them, as a screenplay's rules do.
Offset FussyPageBreak(TextRecord& text, const PageBreak& pageBreak) {
    if (pageBreak.after.empty() || pageBreak.before.size() < 3) {
        return pageBreak.offset;
    }
    const Line& earlier = *pageBreak.before[pageBreak.before.size() - 2];
    const Offset lastLength = pageBreak.after.back()->end - pageBreak.after.back()->begin;
    if (CharAt(text, pageBreak.after.back()->begin) == u'a') {
        return earlier.begin;
    }
    return lastLength % 2 == 0 ? (earlier.begin + earlier.end) / 2 : pageBreak.offset;
}

class IncrementalLayoutTest : public LayoutTest, public testing::WithParamInterface<bool> {
protected:
    int Below(int limit) { return static_cast<int>(mRandom() % static_cast<unsigned>(limit)); }

    std::u16string RandomWords(int count) {
        constexpr std::u16string_view kWords[] = {
            u"a ",  u"word ", u"lengthier ",         u"re-do ", u"\t", u"stop.\r", u"\r", u"and ",
            u"so ", u"\n",    u"unbreakablylongword"};
        std::u16string words;
        while (count-- > 0) {
            words += kWords[Below(std::size(kWords))];
        }
        return words;
    }

    void EditAtRandom() {
        const Offset begin = Below(text.size + 1);
        const OffsetRange range{begin, std::min(begin + 1 + Below(Below(8) == 0 ? 900 : 12), text.size)};
        switch (Below(7)) {
        case 0:
        case 1:
            DeleteSelection(text, range);
            break;
        case 2:
            SetAttribute(text, range, StyleAttribute::Hidden, static_cast<std::int16_t>(Below(2)));
            break;
        case 3:
            Format(range, {.flags = Below(9) == 0 ? ParFlag::NewPage : ParFlags{},
                           .leftIndent = Below(380),
                           .spaceBefore = 12 * Below(3)});
            break;
        default:
            InsertText(text, RandomWords(Below(8) == 0 ? 150 : 1), begin);
        }
    }

private:
    std::mt19937 mRandom{2024};
};

TEST_P(IncrementalLayoutTest, AlwaysEqualsAFreshOne) {
    text.pageArea = Shape(Rect{0, 0, 180, 432});
    text.attributes.Set(TextAttribute::HideHiddenText);
    text.hooks.pageBreak = FussyPageBreak;
    // A page that begins inside a paragraph keeps room at its top, as a script's does for the speech that goes on.
    text.hooks.pageTop = [](TextRecord& of, int, Offset begin) { return CharAt(of, begin - 1) == u'\r' ? 0 : 18; };
    if (!GetParam()) {
        Unpaginate();
    }
    Fill(RandomWords(700));
    for (int round = 0; round < 250; ++round) {
        for (int edits = 1 + Below(5); edits > 0; --edits) {
            EditAtRandom();
            RelayoutFrom(text, Below(text.size + 1));
        }
        const std::vector<Line> edited = LinesOf(text);
        const Rect bounds = text.docBounds;
        InvalidateLayout(text);
        ASSERT_TRUE(edited == LinesOf(text)) << "in round " << round;
        ASSERT_EQ(bounds, text.docBounds);
    }
}

TEST_P(IncrementalLayoutTest, KeysInOneLongParagraphLayOutAsAFreshLayoutDoes) {
    text.pageArea = Shape(Rect{0, 0, 180, 432});
    text.hooks.pageBreak = FussyPageBreak;
    if (!GetParam()) {
        Unpaginate();
    }
    // A heading, a draft pasted without a break, and a line after it.
    std::u16string draft;
    while (draft.size() < 20000) {
        draft += RandomWords(1);
        std::erase_if(draft, [](char16_t unit) { return unit == u'\r'; });
    }
    Fill(u"HEADING\r" + draft + u"\rafter");
    for (int key = 0; key < 60; ++key) {
        const Offset at = 8 + Below(static_cast<int>(draft.size()));
        if (key % 4 == 3) {
            DeleteSelection(text, OffsetRange{at, at + 1});
        } else {
            InsertText(text, key % 4 == 2 ? u" " : u"x", at);
        }
        RelayoutFrom(text, at);
        std::ignore = FindParagraphBounds(text, 2);
        const std::vector<Line> edited = LinesOf(text);
        InvalidateLayout(text);
        ASSERT_TRUE(edited == LinesOf(text)) << "after key " << key;
    }
}

INSTANTIATE_TEST_SUITE_P(Paginated, IncrementalLayoutTest, testing::Bool());

} // namespace
} // namespace textengine
