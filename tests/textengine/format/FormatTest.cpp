#include "tests/textengine/support/EngineTest.h"
#include "textengine/edit/Undo.h"
#include "textengine/format/NamedStyles.h"
#include "textengine/format/ParagraphFormat.h"
#include "textengine/format/StyleSheets.h"
#include "textengine/selection/Selection.h"

namespace textengine {
namespace {

using FormatTest = EngineTest;
constexpr DrawMode kNoDraw = DrawMode::None;

TEST_F(FormatTest, TheMaskOfARangeTellsWhatItsRunsShare) {
    InsertText(text, u"abcd");
    SetFontByName(text, std::u16string(70, u'F'), OffsetRange{2, 4}, kNoDraw);
    const CharacterFormat format = GetCharacterFormat(text, OffsetRange{0, 4});
    EXPECT_FALSE(format.mask.Has(StyleField::FontIndex));
    EXPECT_TRUE(format.mask.Has(StyleField::PointSize));
    EXPECT_FALSE(GetFontInfo(text, OffsetRange{0, 4}).mask.Has(FontField::Name));
    EXPECT_EQ(GetFontInfo(text).record.name, std::u16string(63, u'F'));

    SetCharacterFormat(text, OffsetRange{0, 4}, format.record, StyleMask::All(), kNoDraw);
    EXPECT_NE(GetStyleRecordAt(text, 2).fontIndex, 0);
    EXPECT_EQ(FindStyleMatch(text, 0, GetStyleRecordAt(text, 2), {StyleField::FontIndex}), (OffsetRange{2, 4}));
}

TEST_F(FormatTest, TheFlagsOfARunComeWithWhereItLies) {
    InsertText(text, u"abcdef");
    ChangeStyleFlags(text, OffsetRange{2, 4}, StyleFlags::FromBits(~0U), StyleFlag::KeepTogether, kNoDraw);
    const RunStyleFlags kept = GetStyleFlagsAt(text, 3);
    EXPECT_TRUE(kept.flags.Has(StyleFlag::KeepTogether));
    EXPECT_EQ(kept.run, (OffsetRange{2, 4}));

    SetCaretOffset(text, 5);
    const RunStyleFlags atCaret = GetStyleFlagsAt(text, kAtSelection);
    EXPECT_FALSE(atCaret.flags.Has(StyleFlag::KeepTogether));
    EXPECT_EQ(atCaret.run, (OffsetRange{4, 6}));
}

TEST_F(FormatTest, AFormatAtTheCaretIsForWhatIsTypedNext) {
    SetAttribute(text, kSelection, StyleAttribute::Italic);
    EXPECT_TRUE(GetStyleRecordAt(text, 0).Has(StyleAttribute::Italic));
    InsertText(text, u"a");
    SetAttribute(text, kSelection, StyleAttribute::Bold);
    InsertText(text, u"b");
    EXPECT_EQ(PackStyleMask(GetStyleRecordAt(text, 0)), 0b10U);
    EXPECT_EQ(PackStyleMask(GetStyleRecordAt(text, 1)), 0b11U);
}

TEST_F(FormatTest, FaceAndSizeTellWhetherAllOfTheRangeHasThem) {
    InsertText(text, u"abcd");
    SetFontByName(text, u"Serif", OffsetRange{0, 4}, kNoDraw);
    SetPointSize(text, OffsetRange{2, 4}, 18, kNoDraw);
    EXPECT_EQ(GetFaceName(text, OffsetRange{0, 4}), (UniformValue<std::u16string>{u"Serif", true}));
    EXPECT_EQ(GetPointSize(text, OffsetRange{0, 4}), (UniformValue<int>{12, false}));
    EXPECT_EQ(GetPointSize(text, OffsetRange{2, 4}), (UniformValue<int>{18, true}));
    EXPECT_EQ(StylePointSize(GetStyleRecordAt(text, 3)), 18);

    SetSelectionRange(text, 4, 4);
    EXPECT_EQ(GetPointSize(text).value, 18);
}

TEST_F(FormatTest, TheEmptyLastParagraphHasAFormatOfItsOwn) {
    InsertText(text, u"one\r");
    SetParagraphIndents(text, kSelection, {.left = 30, .first = -20}, kNoDraw);
    InsertText(text, u"two");
    EXPECT_EQ(GetLineWidthAt(text, 0), 432);
    EXPECT_EQ(GetLineWidthAt(text, 5), 422);
    EXPECT_EQ(GetParagraphIndents(text, OffsetRange{0, 6}).left, std::nullopt);
    EXPECT_EQ(GetParagraphIndents(text, OffsetRange{0, 6}).right, 0);
}

TEST_F(FormatTest, AFullParagraphTakesNoMoreTabsButCanChangeThoseItHas) {
    InsertText(text, u"one\rtwo");
    for (int position = 1; position <= 33; ++position) {
        SetTabStop(text, OffsetRange{0, 0}, {TabKind::Left, position}, kNoDraw);
    }
    EXPECT_EQ(GetParRecordAt(text, 0).tabs.size(), kMaxTabStops);
    SetTabStop(text, OffsetRange{0, 7}, {TabKind::Right, 2}, kNoDraw);
    SetTabStop(text, OffsetRange{0, 7}, {TabKind::None, 1}, kNoDraw);

    const std::vector<RangeTabStop> stops = GetTabStops(text, OffsetRange{0, 7});
    ASSERT_EQ(stops.size(), kMaxTabStops - 1);
    EXPECT_EQ(stops[0].stop, (TabStop{TabKind::Right, 2}));
    EXPECT_TRUE(stops[0].inEveryParagraph);
    EXPECT_FALSE(stops[1].inEveryParagraph);
}

TEST_F(FormatTest, ParagraphsFollowTheirSheetExceptWhereTheyWereChanged) {
    InsertText(text, u"one\rtwo\rthree");
    EXPECT_EQ(AddParagraphSheet(text, {}), 1);
    const SheetId sheet = AddParagraphSheet(text, {});
    ApplyParagraphSheet(text, OffsetRange{0, 6}, sheet, kNoDraw);
    SetParagraphIndents(text, OffsetRange{5, 5}, {.left = 36}, kNoDraw);
    ReplaceParagraphSheet(text, sheet, {.leftIndent = 72, .spaceBefore = 12}, kNoDraw);

    EXPECT_EQ(GetParRecordAt(text, 0).leftIndent, 72);
    EXPECT_EQ(GetParRecordAt(text, 5).leftIndent, 36);
    EXPECT_EQ(GetParRecordAt(text, 5).spaceBefore, 12);
    EXPECT_EQ(GetParRecordAt(text, 9).leftIndent, 0);
    EXPECT_EQ(GetSheetRange(text, RunKind::Paragraph, 2), (OffsetRange{0, 8}));
    EXPECT_EQ(GetSheetInEffect(text, RunKind::Paragraph, OffsetRange{0, 9}), std::nullopt);
}

TEST_F(FormatTest, WhatWasSetByHandOutlastsACharacterSheet) {
    StyleRecord capitals;
    capitals[StyleAttribute::AllCaps] = -1;
    const SheetId plain = AddCharacterSheet(text, {});
    const SheetId heading = AddCharacterSheet(text, capitals);
    EXPECT_EQ(FindCharacterSheet(text, capitals), heading);

    InsertText(text, u"ab");
    ApplyCharacterSheet(text, OffsetRange{0, 2}, heading, kNoDraw);
    SetAttribute(text, OffsetRange{1, 2}, StyleAttribute::Bold);
    ApplyCharacterSheet(text, OffsetRange{0, 2}, plain, kNoDraw);
    ReplaceCharacterSheet(text, plain, {.pointSize = 24 * kFixedOne}, nullptr, kNoDraw);

    EXPECT_EQ(PackStyleMask(GetStyleRecordAt(text, 0)), 0U);
    EXPECT_EQ(PackStyleMask(GetStyleRecordAt(text, 1)), 1U);
    EXPECT_EQ(GetStyleRecordAt(text, 1).pointSize, 24 * kFixedOne);
    EXPECT_GT(GetStyleRecordAt(text, 1).ascent, GetDefaultStyle(text).ascent);
}

TEST_F(FormatTest, AnUndoneFormatFollowsTheSheetsAsTheyAreNowAndKeepsWhatWasSetByHand) {
    InsertText(text, u"one\rtwo");
    const SheetId paragraphs = AddParagraphSheet(text, {});
    const SheetId characters = AddCharacterSheet(text, {});
    ApplyParagraphSheet(text, OffsetRange{0, 7}, paragraphs, kNoDraw);
    ApplyCharacterSheet(text, OffsetRange{0, 7}, characters, kNoDraw);
    SetParagraphIndents(text, OffsetRange{0, 0}, {.right = 36}, kNoDraw);

    const UndoRef bold = PrepareUndo(text, UndoVerb::Format, {.range = OffsetRange{0, 4}});
    SetAttribute(text, OffsetRange{0, 4}, StyleAttribute::Bold);
    ReplaceParagraphSheet(text, paragraphs, {.leftIndent = 72}, kNoDraw);
    ReplaceCharacterSheet(text, characters, {.pointSize = 24 * kFixedOne}, nullptr, kNoDraw);
    const UndoRef redo = PerformUndo(text, *bold, true);

    for (const Offset at : {0, 4}) {
        EXPECT_FALSE(GetStyleRecordAt(text, at).Has(StyleAttribute::Bold)) << at;
        EXPECT_EQ(GetStyleRecordAt(text, at).pointSize, 24 * kFixedOne) << at;
        EXPECT_GT(GetStyleRecordAt(text, at).ascent, GetDefaultStyle(text).ascent) << at;
        EXPECT_EQ(GetParRecordAt(text, at).leftIndent, 72) << at;
    }
    EXPECT_EQ(GetParRecordAt(text, 0).rightIndent, 36);

    ReplaceParagraphSheet(text, paragraphs, {.leftIndent = 144}, kNoDraw);
    PerformUndo(text, *redo, false);
    EXPECT_TRUE(GetStyleRecordAt(text, 0).Has(StyleAttribute::Bold));
    EXPECT_EQ(GetStyleRecordAt(text, 0).pointSize, 24 * kFixedOne);
    EXPECT_EQ(GetParRecordAt(text, 0).leftIndent, 144);
    EXPECT_EQ(GetParagraphSheet(text, paragraphs)->leftIndent, 144);
}

TEST_F(FormatTest, AnUndoneFormatPutsBackOnlyTheParagraphsOfItsRange) {
    InsertText(text, u"one\rtwo\r");
    struct Case {
        OffsetRange range;
        Offset untouched;
    };
    for (const auto& [range, untouched] : {Case{{0, 4}, 4}, Case{{4, 8}, 0}, Case{{8, 8}, 4}}) {
        const UndoRef undo = PrepareUndo(text, UndoVerb::Format, {.range = range});
        SetParagraphIndents(text, range, {.left = 36}, kNoDraw);
        SetParagraphIndents(text, OffsetRange{untouched, untouched}, {.left = 18}, kNoDraw);
        PerformUndo(text, *undo, false);
        EXPECT_EQ(GetParRecordAt(text, range.begin).leftIndent, 0) << range.begin;
        EXPECT_EQ(GetParRecordAt(text, untouched).leftIndent, 18) << range.begin;
        SetParagraphIndents(text, OffsetRange{0, 8}, {.left = 0}, kNoDraw);
        SetParagraphIndents(text, OffsetRange{8, 8}, {.left = 0}, kNoDraw);
    }
}

TEST_F(FormatTest, SheetsAreCountedByKindAndNumberedPastTheLargest) {
    EXPECT_EQ(CountStyleSheets(text), (SheetCount{0, 0}));
    StyleRecord bold;
    bold[StyleAttribute::Bold] = 1;
    const SheetId first = AddCharacterSheet(text, StyleRecord{});
    const SheetId second = AddCharacterSheet(text, bold);
    AddParagraphSheet(text, ParRecord{.leftIndent = 72});
    EXPECT_EQ(CountStyleSheets(text), (SheetCount{2, second}));
    EXPECT_EQ(CountParagraphSheets(text), (SheetCount{1, 1}));

    RemoveSheet(text, RunKind::Style, first);
    EXPECT_EQ(CountStyleSheets(text), (SheetCount{1, second}));
    EXPECT_EQ(AddCharacterSheet(text, StyleRecord{}), second + 1);
    EXPECT_EQ(CountParagraphSheets(text).count, 1);
}

TEST_F(FormatTest, NamedStylesApplyBothSheetsAndKeepTheirNumbers) {
    const StyleRecord style;
    const ParRecord centred{.alignment = Alignment::Center};
    AddNamedStyle(text, u"Body", &style, nullptr, nullptr);
    AddNamedStyle(text, u"Title", &style, nullptr, nullptr);
    EXPECT_EQ(AddNamedStyle(text, u"Title", &style, nullptr, &centred), 2);
    InsertText(text, u"ab");
    ApplyNamedStyle(text, OffsetRange{0, 2}, u"Title", kNoDraw);
    EXPECT_EQ(GetParRecordAt(text, 0).alignment, Alignment::Center);
    EXPECT_EQ(GetNamedStyleInEffect(text, OffsetRange{0, 2}), u"Title");
    DeleteNamedStyle(text, 1);
    EXPECT_EQ(FindNamedStyle(text, u"Title"), 1);
}

} // namespace
} // namespace textengine
