#include "tests/textengine/support/EngineTest.h"
#include "textengine/edit/CopyPaste.h"
#include "textengine/edit/Delete.h"
#include "textengine/edit/HotRanges.h"
#include "textengine/edit/InsertStream.h"
#include "textengine/edit/Undo.h"
#include "textengine/format/ParagraphFormat.h"
#include "textengine/format/StyleSheets.h"
#include "textengine/layout/Layout.h"
#include "textengine/model/Records.h"
#include "textengine/model/Runs.h"
#include "textengine/model/StyleWalker.h"
#include "textengine/selection/Selection.h"

namespace textengine {
namespace {

class EditTest : public EngineTest {
protected:
    void Type(std::u16string_view keys) { InsertText(text, keys, kAtSelection, InsertMode::ImmediateKeys); }
    void Link(OffsetRange range, HotRangeProc procedure = nullptr) {
        AddSourceHotRange(text, range, u"Link", {}, std::move(procedure), {}, DrawMode::None);
    }
    [[nodiscard]] bool IsBold(Offset offset) const { return GetStyleRecordAt(text, offset).Has(StyleAttribute::Bold); }
};

TEST_F(EditTest, NewTextTakesTheStyleBeforeItExceptAtAParagraphStart) {
    InsertText(text, u"ab\rcd");
    SetAttribute(text, OffsetRange{1, 4}, StyleAttribute::Bold);
    SetAttribute(text, OffsetRange{2, 3}, StyleAttribute::Bold, 0);
    SetSelectionRange(text, 3, 3);
    Type(u"x");
    EXPECT_TRUE(IsBold(3));
    InsertText(text, u"y", 1);
    EXPECT_FALSE(IsBold(1));
    EXPECT_EQ(Content(text), u"ayb\rxcd");
}

TEST_F(EditTest, AnAppendInSeveralStylesLeavesWhatAppendingEachInTurnWould) {
    struct Stretch {
        std::u16string_view characters;
        bool bold;
    };
    // Plain after plain joins the run before; bold twice in a row is one run.
    constexpr Stretch kStretches[] = {{u"cd", false}, {u"ef", true}, {u"g", true}, {u"h\r", false}};
    const auto styles = [](TextRecord& in) {
        StyleRecord bold = GetStyleRecordAt(in, 0);
        bold[StyleAttribute::Bold] = 1;
        return std::array{FindOrAddStyle(in, GetStyleRecordAt(in, 0)), FindOrAddStyle(in, bold)};
    };

    const TextRef oneByOneRef = MakeText(u"ab\r");
    TextRecord& oneByOne = *oneByOneRef;
    const auto oneByOneStyles = styles(oneByOne);
    for (const Stretch& stretch : kStretches)
        InsertStyled(oneByOne, stretch.characters, oneByOne.size, oneByOneStyles[stretch.bold]);

    InsertText(text, u"ab\r");
    const auto appendedStyles = styles(text);
    std::u16string characters;
    std::vector<StyledLength> lengths;
    for (const Stretch& stretch : kStretches) {
        characters += stretch.characters;
        lengths.push_back({static_cast<Offset>(stretch.characters.size()), appendedStyles[stretch.bold]});
    }
    std::vector<std::pair<Offset, Offset>> shifts;
    text.hooks.offsetsChanged = [&](TextRecord&, Offset offset, Offset delta) { shifts.emplace_back(offset, delta); };
    AppendStyled(text, characters, lengths);

    EXPECT_EQ(Content(text), Content(oneByOne));
    EXPECT_EQ(shifts, (std::vector<std::pair<Offset, Offset>>{{3, 7}}));
    const auto runs = [](TextRecord& in) {
        std::vector<std::tuple<Offset, Offset, bool, int>> found;
        for (const StyleRun& run : GetRunsInRange(in, RunKind::Style, {0, in.size}))
            found.emplace_back(run.range.begin, run.range.end, GetStyleRecord(in, run.record).Has(StyleAttribute::Bold),
                               in.records->styles.UseCount(run.record));
        return found;
    };
    EXPECT_EQ(runs(text), runs(oneByOne));
    EXPECT_EQ(runs(text).size(), 3u);
}

TEST_F(EditTest, BufferedKeysLandBeforeTheNextEditAndNoneDuringADrag) {
    InsertText(text, u"ab", kAtSelection, InsertMode::BufferedKeys, false, DrawMode::Best);
    EXPECT_EQ(text.size, 0);
    InsertText(text, u"c");
    text.attributes2.Set(TextAttribute2::Dragging);
    Type(u"d");
    EXPECT_EQ(Content(text), u"abc");
}

TEST_F(EditTest, TypedKeysThatStartWithANullInsertNothingButLayTheirLinesOutAgain) {
    int limit = 0;
    text.hooks.lineLimit = [&](TextRecord&, Offset) { return limit; };
    InsertText(text, u"abcdefghij");
    ASSERT_EQ(GetLine(text, 5).begin, 0);
    limit = 4;
    ASSERT_EQ(GetLine(text, 5).begin, 0) << "the lines stay as they were laid out";

    const std::u16string null(1, u'\0');
    EXPECT_FALSE(InsertText(text, null + u"x", 2, InsertMode::ImmediateKeys));
    EXPECT_EQ(Content(text), u"abcdefghij");
    EXPECT_EQ(GetSelectionStart(text), 2);
    EXPECT_EQ(GetLine(text, 5).begin, 4);
    InsertText(text, null, 2);
    EXPECT_EQ(text.size, 11) << "as data, a null is a character";
}

TEST_F(EditTest, OffsetsOutsideTheTextAreBroughtToItsEnds) {
    const std::u16string keys{chars::kBackspace, chars::kForwardDelete, chars::kLeftArrow,
                              chars::kRightArrow, chars::kUpArrow,      chars::kDownArrow};
    for (const std::u16string_view start : {u"", u"ab\rcd\r", u"\U0001F600x\r"}) {
        TextRef made = MakeText(start);
        TextRecord& odd = *made;
        InsertText(odd, u"<", -7, InsertMode::Data, false, DrawMode::Best);
        InsertText(odd, u">", 100000, InsertMode::ImmediateKeys, false, DrawMode::Best);
        EXPECT_EQ(Content(odd), u"<" + std::u16string(start) + u">");

        DeleteSelection(odd, OffsetRange{odd.size + 5, odd.size - 1}, DrawMode::Best);
        DeleteSelection(odd, OffsetRange{-3, 1}, DrawMode::Best);
        EXPECT_EQ(Content(odd), start);
        SetSelectionRange(odd, -4, 100000);
        for (const bool extend : {false, true, false}) {
            InsertText(odd, keys, kAtSelection, InsertMode::Keys, extend, DrawMode::Best);
            ASSERT_LE(GetSelection(odd).end, odd.size);
        }
        ASSERT_GE(GetSelection(odd).begin, 0);
    }
}

TEST_F(EditTest, EverySelectionPointAndMarkFollowsADeletion) {
    InsertText(text, u"0123456789");
    SetSelectionList(text, RangeList{{1, 4}, {7, 9}});
    text.offsetMarks.Insert(0, 3, 1);
    text.offsetMarks.Insert(1, 6, 2);
    DeleteRange(text, {3, 6});
    EXPECT_EQ(GetSelectionRanges(text), (RangeList{{1, 3}, {4, 6}}));
    ASSERT_EQ(text.offsetMarks.Count(), 1);
    EXPECT_EQ(text.offsetMarks.OffsetAt(0), 3);
}

TEST_F(EditTest, SeveralSelectedRangesAreCutPastedAndRestored) {
    InsertText(text, u"0123456789");
    const RangeList selected{{1, 3}, {5, 6}};
    SetSelectionList(text, selected);
    const UndoRef cutUndo = PrepareUndo(text, UndoVerb::Delete);
    const TextRef cut = CutRangeToRef(text, kSelection, DrawMode::None);
    EXPECT_EQ(Content(text), u"0346789");
    EXPECT_EQ(GetSelection(text), (OffsetRange{1, 1}));

    const UndoRef pasteUndo = PrepareUndo(text, UndoVerb::Paste, {.pasted = cut.get()});
    PasteRef(text, *cut, kAtSelection, false, DrawMode::None);
    EXPECT_EQ(Content(text), u"0123456789");
    PerformUndo(text, *pasteUndo, false);
    EXPECT_EQ(Content(text), u"0346789");
    PerformUndo(text, *cutUndo, false);
    EXPECT_EQ(Content(text), u"0123456789");
    EXPECT_EQ(GetSelectionRanges(text), selected);
}

TEST_F(EditTest, PlainTextKeepsOnlyTheRunsThatPassItsFilter) {
    InsertText(text, u"ab漢cd");
    SetAttribute(text, OffsetRange{3, 5}, StyleAttribute::Hidden);
    text.attributes.Set(TextAttribute::HideHiddenText);
    const std::pair<PlainTextFilter, std::u16string_view> kept[] = {
        {PlainTextFilter::Everything, u"ab漢cd"},
        {PlainTextFilter::SingleUnits, u"ab漢cd"},
        {PlainTextFilter::TakingRoom, u"ab漢"},
        {PlainTextFilter::NoIdeographs, u"cd"},
        {PlainTextFilter::TakingRoomNoIdeographs, u""},
    };
    for (const auto& [filter, expected] : kept) {
        EXPECT_EQ(CopyPlainText(text, OffsetRange{0, 5}, filter), expected) << static_cast<int>(filter);
    }
    SetSelectionList(text, RangeList{{0, 1}, {3, 4}});
    EXPECT_EQ(CopyPlainText(text, kSelection, PlainTextFilter::Everything), u"ac");
    EXPECT_EQ(CopyPlainText(text, kSelection, PlainTextFilter::TakingRoom), u"a");
}

TEST_F(EditTest, PastedTextBringsItsFontAndKeepsItsSheetAmongEqualOnes) {
    const FontRecord arial{.name = u"Arial"};
    AddCharacterSheet(text, {}, &arial);
    const SheetId second = AddCharacterSheet(text, {}, &arial);
    InsertText(text, u"ab");
    ApplyCharacterSheet(text, OffsetRange{0, 1}, second, DrawMode::None);
    EXPECT_EQ(CopyRangeToRef(text), nullptr);
    const TextRef copy = CopyRangeToRef(text, OffsetRange{0, 1});

    PasteRef(text, *copy, 2, false, DrawMode::None);
    EXPECT_EQ(LocateStyleRun(text, 2).record, LocateStyleRun(text, 0).record);
    const TextRef other = MakeText();
    PasteRef(*other, *copy, 0, false, DrawMode::None);
    EXPECT_EQ(GetFontInfo(*other, OffsetRange{0, 1}).record.name, u"Arial");
    PasteRef(text, *copy, 2, true, DrawMode::None);
    EXPECT_EQ(GetStyleRecordAt(text, 2).sheetId, 0);
}

TEST_F(EditTest, AStreamArrivesInOneStep) {
    InsertText(text, u"one\rtwo");
    StyleRecord bold;
    bold[StyleAttribute::Bold] = 1;
    const ParRecord indented{.leftIndent = 36};
    InsertStream stream(text, 4);
    stream.InsertText(u"a", nullptr, nullptr, &indented);
    stream.InsertText(u"b\rc", &bold);
    EXPECT_EQ(text.size, 7);

    stream.End(true, DrawMode::None);
    EXPECT_EQ(Content(text), u"one\rab\rctwo");
    EXPECT_EQ(LocateStyleRun(text, 5).range, (OffsetRange{5, 8}));
    EXPECT_EQ(LocateParRun(text, 4).range, (OffsetRange{4, 7}));
    EXPECT_EQ(GetSelectionStart(text), 8);
}

TEST_F(EditTest, TypingOverASelectionIsOneRecord) {
    InsertText(text, u"one two");
    SetSelectionRange(text, 0, 3);
    const int changes = text.changeCount;
    UndoRef undo;
    for (const char16_t key : std::u16string_view(u"three")) {
        undo = PrepareUndo(text, UndoVerb::Typing, {.previous = undo});
        Type({&key, 1});
    }
    const int changesAfter = text.changeCount;
    EXPECT_GT(changesAfter, changes);

    const UndoRef redo = PerformUndo(text, *undo, true);
    EXPECT_EQ(Content(text), u"one two");
    EXPECT_EQ(GetSelection(text), (OffsetRange{0, 3}));
    PerformUndo(text, *redo, false);
    EXPECT_EQ(Content(text), u"three two");
    EXPECT_EQ(GetSelection(text), (OffsetRange{5, 5}));
    EXPECT_EQ(text.changeCount, changesAfter);
}

TEST_F(EditTest, ForwardDeleteRecordsWholeCharactersAndNothingAtTheEnd) {
    InsertText(text, u"a\U0001F600b");
    EXPECT_EQ(PrepareUndo(text, UndoVerb::ForwardDelete), nullptr);
    SetSelectionRange(text, 0, 0);
    EXPECT_EQ(PrepareUndo(text, UndoVerb::Backspace), nullptr);
    UndoRef undo;
    for (int keys = 0; keys < 2; ++keys) {
        undo = PrepareUndo(text, UndoVerb::ForwardDelete, {.previous = undo});
        Type(u"\x7F");
    }
    EXPECT_EQ(Content(text), u"b");
    PerformUndo(text, *undo, false);
    EXPECT_EQ(Content(text), u"a\U0001F600b");
}

TEST_F(EditTest, AFailedUndoSaysSoAndLeavesTheTextAsItWas) {
    InsertText(text, u"abc");
    const UndoRef neverDone = PrepareUndo(text, UndoVerb::Insert, {.length = 10});
    EXPECT_THROW(PerformUndo(text, *neverDone, true), Failure);

    SetSelectionRange(text, 0, 2);
    const UndoRef replaced = PrepareUndo(text, UndoVerb::Insert, {.length = 1});
    InsertText(text, u"x");
    int edits = 0;
    text.hooks.offsetsChanged = [&](TextRecord&, Offset, Offset) {
        if (++edits == 2) {
            Fail(ErrorCode::OutOfMemory);
        }
    };
    EXPECT_THROW(PerformUndo(text, *replaced, true), Failure);
    EXPECT_EQ(Content(text), u"xc");
}

TEST_F(EditTest, AreasAndDocumentInformationCanBeUndone) {
    const UndoRef undo = PrepareUndo(text, UndoVerb::DocInfo);
    SetDocInfo(text, {.flags = text.docInfo.flags, .verticalPageGap = 20}, true);
    SetPageAndVisibleRects(text, Rect{0, 0, 100, 100}, {});
    const UndoRef redo = PerformUndo(text, *undo, true);
    EXPECT_EQ(text.docInfo.verticalPageGap, 0);
    EXPECT_EQ(text.pageArea.Bounds(), kPage);
    PerformUndo(text, *redo, false);
    EXPECT_EQ(text.docInfo.verticalPageGap, 20);
}

TEST_F(EditTest, HotRangesFollowEditsAndGoOnlyWithTheirText) {
    InsertText(text, u"0123456789");
    int removed = 0;
    Link({1, 3}, [&](TextRecord&, const HotRange&, HotRangeVerb verb) { removed += verb == HotRangeVerb::Removed; });
    Link({6, 8});
    InsertText(text, u"x", 1);
    InsertText(text, u"y", 3);
    EXPECT_EQ(text.sourceRanges[0].range, (OffsetRange{2, 5}));

    const UndoRef undo = PrepareUndo(text, UndoVerb::Delete, {.range = OffsetRange{1, 6}});
    DeleteSelection(text, OffsetRange{1, 6});
    EXPECT_EQ(removed, 1);
    ASSERT_EQ(text.sourceRanges.size(), 1U);
    EXPECT_EQ(text.sourceRanges[0].range, (OffsetRange{3, 5}));
    PerformUndo(text, *undo, false);
    EXPECT_EQ(FindHotRangeByName(text, HotRangeKind::Source, u"li", {.ignoreCase = true, .prefix = true}),
              (OffsetRange{2, 5}));
}

TEST_F(EditTest, AClickedLinkShowsAsClickedAndTheOthersAsNormal) {
    InsertText(text, u"0123456789");
    Link({1, 3});
    Link({6, 8});
    EXPECT_EQ(GetSheetIds(text, RunKind::Style).size(), 3U);
    for (const HotRange& clicked : HotRangeList(text.sourceRanges)) {
        clicked.procedure(text, clicked, HotRangeVerb::Click);
    }
    EXPECT_EQ(StyleWalkerRecord(text, 1).appliedSheet, text.sourceRanges[0].stateStyles[0]);
    EXPECT_EQ(StyleWalkerRecord(text, 6).appliedSheet, text.sourceRanges[1].stateStyles[1]);
    EXPECT_EQ(StyleWalkerRecord(text, 4).appliedSheet, 0);
}

TEST_F(EditTest, ALinkCanBeChangedOrTakenOutAndItsTextStays) {
    InsertText(text, u"see www.a.org and www.b.org");
    Link({4, 13});
    Link({18, 27});
    text.sourceRanges[0].procedure(text, text.sourceRanges[0], HotRangeVerb::Click);
    const HotRangeStyles styles = text.sourceRanges[0].stateStyles;
    const HotRangeStyles swapped{styles[1], styles[0], styles[2]};

    ASSERT_TRUE(ChangeHotRange(text, HotRangeKind::Source, 5,
                               {.name = u"home", .styles = swapped, .replacement = u"www.home.org"}, DrawMode::None));
    EXPECT_EQ(Content(text), u"see www.home.org and www.b.org");
    ASSERT_EQ(text.sourceRanges.size(), 2U);
    EXPECT_EQ(text.sourceRanges[0].range, (OffsetRange{4, 16}));
    EXPECT_EQ(text.sourceRanges[0].name, u"home");
    EXPECT_EQ(text.sourceRanges[0].currentStyle, swapped[1]) << "still shows as clicked";
    EXPECT_EQ(text.sourceRanges[1].range, (OffsetRange{21, 30}));

    ASSERT_TRUE(ChangeHotRange(text, HotRangeKind::Source, 25, {.range = OffsetRange{0, 3}}, DrawMode::None));
    EXPECT_EQ(text.sourceRanges[0].range, (OffsetRange{0, 3})) << "the list stays in order";
    int clicks = 0;
    SetHotRangeProcedures(text, HotRangeKind::Source, [&](TextRecord&, const HotRange&, HotRangeVerb) { ++clicks; });
    text.sourceRanges[1].procedure(text, text.sourceRanges[1], HotRangeVerb::Click);
    EXPECT_EQ(clicks, 1);

    EXPECT_FALSE(RemoveHotRange(text, HotRangeKind::Source, 17, DrawMode::None));
    EXPECT_TRUE(RemoveHotRange(text, HotRangeKind::Source, 5, DrawMode::None));
    ASSERT_EQ(text.sourceRanges.size(), 1U);
    EXPECT_EQ(text.sourceRanges[0].range, (OffsetRange{0, 3}));
    EXPECT_EQ(StyleWalkerRecord(text, 5).appliedSheet, 0);
    EXPECT_EQ(Content(text), u"see www.home.org and www.b.org");
}

TEST_F(EditTest, HooksAreEnoughToKeepAMirrorInStep) {
    const TextRef mirror = NewTextLike(text);
    text.hooks.offsetsChanged = [&](TextRecord&, Offset offset, Offset delta) {
        if (delta > 0) {
            InsertText(*mirror, CopyText(text, {offset, offset + delta}), offset);
        } else {
            DeleteRange(*mirror, {offset, offset - delta});
        }
    };
    text.hooks.formatsChanged = [&](TextRecord&, OffsetRange range) { CopyFormats(text, *mirror, range); };
    InsertText(text, u"one\rtwo\r");
    SetParagraphIndents(text, kSelection, {.left = 36}, DrawMode::None);
    SetAttribute(text, OffsetRange{1, 6}, StyleAttribute::Bold);
    PasteRef(text, *CopyRangeToRef(text, OffsetRange{0, 5}), 6, false, DrawMode::None);

    ASSERT_EQ(Content(*mirror), Content(text));
    for (Offset offset = 0; offset <= text.size; ++offset) {
        EXPECT_EQ(LocateStyleRun(*mirror, offset).record, LocateStyleRun(text, offset).record) << offset;
        EXPECT_EQ(LocateParRun(*mirror, offset).record, LocateParRun(text, offset).record) << offset;
    }
}

} // namespace
} // namespace textengine
