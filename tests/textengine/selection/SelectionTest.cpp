#include "core/scheduling/PWClock.h"
#include "tests/textengine/support/LayoutTest.h"
#include "textengine/characters/Boundaries.h"
#include "textengine/edit/Delete.h"
#include "textengine/edit/HotRanges.h"
#include "textengine/geometry/Geometry.h"
#include "textengine/objects/Embeds.h"
#include "textengine/view/Coordinates.h"

namespace textengine {
namespace {

class SelectionTest : public LayoutTest {
protected:
    static Point At(int line, double column) { return {line * 12 + 6, RoundCoordinate(column * 7.2)}; }

    OffsetRange Drag(Point from, Point to, Modifiers modifiers = {}) {
        TrackMouseSelection(text, from, MousePhase::Down, modifiers);
        TrackMouseSelection(text, to, MousePhase::Moved, modifiers);
        TrackMouseSelection(text, to, MousePhase::Up, modifiers);
        return GetSelection(text);
    }

    OffsetRange Type(std::u16string_view keys, bool extend = false) {
        InsertText(text, keys, kAtSelection, InsertMode::Keys, extend, DrawMode::Best);
        return GetSelection(text);
    }

    OffsetRange Press(char16_t key, bool extend = false) { return Type({&key, 1}, extend); }

    OffsetRange Move(CaretMotion motion, bool extend = false) {
        MoveCaret(text, motion, extend, true);
        return GetSelection(text);
    }
};

TEST_F(SelectionTest, SetsRangesByUnitsAndInPairs) {
    Fill(u"one two three\rfour");
    SetSelectionRange(text, 5, 5, Modifier::Words);
    EXPECT_EQ(GetSelection(text), (OffsetRange{4, 8}));
    SetSelectionRange(text, 15, 99, Modifier::AddPair);
    EXPECT_EQ(GetSelectionRanges(text), (RangeList{{4, 8}, {15, 18}}));
    EXPECT_TRUE(GetSelectionEx(text).clamped);
    DeleteSelection(text, OffsetRange{2, 6});
    EXPECT_EQ(GetSelection(text), (OffsetRange{2, 2}));
    SetSelection(text, 3, Modifier::Extend);
    SetSelection(text, -1, Modifier::Extend);
    EXPECT_EQ(GetSelection(text), (OffsetRange{1, 5}));
}

TEST_F(SelectionTest, ClicksFindTheNearestBoundary) {
    Fill(u"abcdefghijklmno\rxyz");
    EXPECT_EQ(OffsetAtPoint(text, At(0, 2.4)), 2);
    EXPECT_EQ(OffsetAtPoint(text, At(0, 2.5)), 3);
    EXPECT_EQ(HitTestPoint(text, At(0, 2.9), true), 2);
    EXPECT_EQ(OffsetAtPoint(text, At(0, 50)), 15);
    EXPECT_EQ(OffsetAtPoint(text, At(30, 0)), text.size);
    EXPECT_EQ(OffsetAtPoint(text, At(-3, 9)), 0);
}

TEST_F(SelectionTest, AClickWhereRunsOfTwoDirectionsMeetPutsTheCaretWhereItWasClicked) {
    // "ab, " then two Hebrew words, shown reversed in columns 4 to 12, then " and": offset 4 shows at column 4 and
    // offset 13 at column 13, although each also lies at the far edge of the Hebrew run.
    Fill(u"ab, \u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD and");
    for (const auto& [column, offset] : {std::pair{3.6, 4}, {4.3, 4}, {4.6, 12}, {12.4, 5}, {12.6, 13}}) {
        const Offset found = OffsetAtPoint(text, At(0, column));
        EXPECT_EQ(found, offset) << column;
        EXPECT_LE(std::abs(LocateOffsetInLine(text, {found}).position - At(0, column).h), 4) << column;
    }
    // A double-click on either half of a character selects its word, whichever run is next to it.
    for (const auto& [column, word] : {std::pair{4.3, OffsetRange{9, 14}}, {4.7, {9, 14}}, {12.6, {4, 9}}}) {
        EXPECT_EQ(Drag(At(0, column), At(0, column), Modifier::Words), word) << column;
    }
}

TEST_F(SelectionTest, HitTestingAndRectanglesAgreeFarDownAZoomedText) {
    Fill(Repeated(u"0123456789\r", 54 * 40));
    SetScaling(text, {{}, ScaleWord(150, 100)});
    const Offset offset = 11 * 54 * 35 + 11 * 7 + 4;
    text.scroll.position = text.scroll.offset = {648 * 35, 0};
    const Rect rect = OffsetToRect(text, offset, true, true);
    EXPECT_EQ(rect, (Rect{126, 44, 144, 54}));
    EXPECT_EQ(OffsetAtPoint(text, {rect.top + 2, rect.left + 2}), offset);
    EXPECT_TRUE(ConvertDevicePoint(text, rect.TopLeft()).HasAll(PointPlace::InVisibleArea | PointPlace::OnText));
}

TEST_F(SelectionTest, DragsKeepTheirAnchorAndWholeUnits) {
    Fill(u"one two three\rfour five");
    EXPECT_EQ(Drag(At(1, 2), At(0, 5)), (OffsetRange{5, 16}));
    EXPECT_EQ(Drag(At(1, 7), At(1, 7), Modifier::Extend), (OffsetRange{16, 21}));
    EXPECT_EQ(Drag(At(0, 6.8), At(0, 1), Modifier::Words), (OffsetRange{0, 8}));
    EXPECT_EQ(Drag(At(0, 3), At(0, 3), Modifier::Paragraphs), (OffsetRange{0, 14}));
    Drag(At(0, 3), At(0, 3));
    EXPECT_EQ(GetSelectionPairCount(text), 0);
    Drag(At(0, 1), At(1, 3), Modifier::Box);
    EXPECT_EQ(GetSelectionRanges(text), (RangeList{{1, 3}, {15, 17}}));
}

TEST_F(SelectionTest, AClickReachesTheHotRangeUnderIt) {
    Fill(u"see link here");
    std::vector<HotRangeVerb> verbs;
    const auto note = [&](TextRecord&, const HotRange&, HotRangeVerb verb) { verbs.push_back(verb); };
    AddSourceHotRange(text, OffsetRange{4, 8}, u"target", {}, note, {}, DrawMode::None);
    Drag(At(0, 1), At(0, 1));
    Drag(At(0, 5), At(0, 5));
    EXPECT_EQ(verbs, (std::vector{HotRangeVerb::Click, HotRangeVerb::MouseUp}));
}

TEST_F(SelectionTest, TheHiliteSpansWholeLinesBetweenItsEnds) {
    Fill(u"abcdefg\rb\rc\rabcdefg");
    SetSelectionRange(text, 5, 17);
    EXPECT_EQ(SetRangeShapes(text), Shape(std::vector<Rect>{{0, 36, 12, 432}, {12, 0, 36, 432}, {36, 0, 48, 36}}));

    // An empty paragraph inside the selection shows as selected, so nothing is deleted unseen.
    Fill(u"abc\r\rdef");
    SetSelectionRange(text, 1, 7);
    EXPECT_EQ(SetRangeShapes(text), Shape(std::vector<Rect>{{0, 7, 12, 432}, {12, 0, 24, 432}, {24, 0, 36, 14}}));
}

TEST_F(SelectionTest, AWordsHiliteLeavesTheSpaceAboveItsParagraphAlone) {
    Fill(u"a\rwords");
    Format({2, 3}, {.spaceBefore = 24});
    SetSelectionRange(text, 2, 7);
    EXPECT_EQ(SetRangeShapes(text), Shape(Rect{36, 0, 48, 36}));
}

TEST_F(SelectionTest, AnObjectThatTakesTheClickKeepsTheDrag) {
    Fill(u"abcd");
    const EmbedRef embed = NewEmbedRef({.kind = EmbedKind::Rectangle, .bounds = {0, 0, 10, 70}});
    InsertEmbedRef(text, embed, 2, {}, DrawMode::None);
    // Anywhere on the object, even past its middle, the point stands for the boundary before it.
    EXPECT_EQ(OffsetAtPoint(text, At(0, 10)), 2);
    EXPECT_EQ(OffsetAtPoint(text, At(0, 12.2)), 4);
    EXPECT_EQ(Drag(At(0, 0), At(0, 10)), (OffsetRange{0, 2}));
    EXPECT_EQ(Drag(At(0, 10), At(0, 0)), (OffsetRange{2, 4}));
    EXPECT_EQ(FindWordBounds(text, 3), (OffsetRange{2, 4}));
    SetSelectionRange(text, 4, 4);
    Press(chars::kBackspace);
    EXPECT_EQ(Content(text), u"abcd");
}

TEST_F(SelectionTest, BeforeAnObjectThatWrappedTheCaretEndsTheLineAbove) {
    Fill(Repeated(u"word ", 11) + u"end ");
    InsertEmbedRef(text, NewEmbedRef({.kind = EmbedKind::Rectangle, .bounds = {0, 0, 10, 70}}), 59, {}, DrawMode::None);
    ASSERT_EQ(GetLine(text, 59).begin, 59);
    EXPECT_EQ(GetCaretRect(text, 59), (Rect{0, 425, 12, 426}));
    EXPECT_EQ(GetCaretRect(text, 61).top, 12);
    SetSelectionRange(text, 59, 59);
    EXPECT_EQ(Move(CaretMotion::LineStart).begin, 0);
    InsertText(text, u"\r", 59);
    EXPECT_EQ(GetCaretRect(text, 60).top, 12) << "a new paragraph starts with the object";
}

TEST_F(SelectionTest, KeysTypeDeleteAndCurlQuotes) {
    Type(u"ab\bc");
    EXPECT_EQ(Content(text), u"ac");
    text.attributes.Set(TextAttribute::SmartQuotes);
    Type(u" 'it's' \"so\"\x7F");
    EXPECT_EQ(Content(text), u"ac ‘it’s’ “so”");
    SetSelectionRange(text, 1, text.size);
    Type(u"!");
    EXPECT_EQ(Content(text), u"a!");
    Type(u" \u0301'");
    EXPECT_EQ(Content(text), u"a! \u0301‘") << "the blank that a mark goes with opens";
}

TEST_F(SelectionTest, ArrowsAndDeletionTakeASurrogatePairWhole) {
    Fill(u"a\U0001F3ACb");
    SetSelectionRange(text, 3, 3);
    EXPECT_EQ(Press(chars::kLeftArrow), (OffsetRange{1, 1}));
    EXPECT_EQ(Press(chars::kRightArrow, true), (OffsetRange{1, 3}));
    EXPECT_EQ(Press(chars::kLeftArrow, true), (OffsetRange{1, 1}));
    Press(chars::kRightArrow);
    Press(chars::kBackspace);
    EXPECT_EQ(Content(text), u"ab");
}

TEST_F(SelectionTest, HiddenTextIsSteppedOverAndNeverDeletedByAKey) {
    Fill(u"ab--cd");
    SetAttribute(text, OffsetRange{2, 4}, StyleAttribute::Hidden);
    SetAttributes(text, TextAttribute::HideHiddenText);
    SetSelectionRange(text, 1, 1);
    EXPECT_EQ(Press(chars::kRightArrow).begin, 4);
    Press(chars::kBackspace);
    EXPECT_EQ(text.size, 6);
    EXPECT_EQ(Press(chars::kLeftArrow).begin, 1);
}

TEST_F(SelectionTest, TheCaretLeavesAndStepsOverWhatHidesWithPictures) {
    Fill(u"ab\rpp\rcd");
    SetAttribute(text, OffsetRange{3, 5}, StyleAttribute::Picture);
    SetAttributes(text, TextAttribute::HidePictures);
    SetSelectionRange(text, 5, 5);
    SetHiddenWithPictures(text, {3, 6}, true, DrawMode::None);
    EXPECT_EQ(GetSelectionStart(text), 6);
    EXPECT_EQ(Press(chars::kLeftArrow).begin, 2);
    EXPECT_EQ(Press(chars::kRightArrow).begin, 6);
    Press(chars::kBackspace);
    EXPECT_EQ(Content(text), u"ab\rpp\rcd");
    EXPECT_EQ(Press(chars::kUpArrow).begin, 0);
    EXPECT_EQ(Press(chars::kDownArrow).begin, 6);
}

TEST_F(SelectionTest, UpAndDownKeepTheColumnThroughShortLines) {
    Fill(u"abcdefgh\rab\fabcdefgh");
    SetSelectionRange(text, 6, 6);
    EXPECT_EQ(Press(chars::kUpArrow).begin, 6);
    EXPECT_EQ(Press(chars::kDownArrow).begin, 11);
    EXPECT_EQ(Press(chars::kDownArrow).begin, 18);
    EXPECT_EQ(Press(chars::kDownArrow, true), (OffsetRange{18, 20}));
    EXPECT_EQ(Press(chars::kUpArrow, true), (OffsetRange{11, 18}));
}

TEST_F(SelectionTest, MovesByWordsAndToTheEdgesOfWrappedLines) {
    Fill(u"I am,  here\r" + Repeated(u"word ", 14));
    for (const Offset stop : {2, 4, 7, 11, 12, 17}) {
        EXPECT_EQ(Move(CaretMotion::NextWord).begin, stop);
    }
    EXPECT_EQ(Move(CaretMotion::LineEnd).begin, 72);
    EXPECT_EQ(GetCaretRect(text).top, 12);
    EXPECT_EQ(Move(CaretMotion::LineStart).begin, 12);
    for (const Offset stop : {11, 7, 2, 0, 0}) {
        EXPECT_EQ(Move(CaretMotion::PreviousWord).begin, stop);
    }
    SetSelectionRange(text, 7, 7);
    EXPECT_EQ(Move(CaretMotion::LineEnd, true), (OffsetRange{7, 11}));
    EXPECT_EQ(Move(CaretMotion::TextStart, true), (OffsetRange{0, 7}));
}

TEST_F(SelectionTest, TheCaretBlinksOnlyWhenItHasRestedAndRepaintsOnlyItself) {
    const auto window = AttachWindow();
    PWClock::SetDriven(true);
    Type(u"hello");
    BlinkCaret(text);
    EXPECT_TRUE(text.selection.caretLit);
    window->invalidated.clear();
    PWClock::Advance(530);
    BlinkCaret(text);
    PWClock::SetDriven(false);
    EXPECT_FALSE(text.selection.caretLit);
    EXPECT_EQ(window->invalidated, (std::vector<Rect>{{0, 35, 13, 38}}));

    SetActivateState(text, Activation::Inactive, Activation::Inactive, true);
    window->invalidated.clear();
    BlinkCaret(text);
    EXPECT_TRUE(window->invalidated.empty());
}

} // namespace
} // namespace textengine
