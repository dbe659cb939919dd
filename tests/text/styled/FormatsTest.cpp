#include "core/styles/PWTabStop.h"
#include "tests/text/support/StyledTextTest.h"
#include "text/embeds/PWEmbeddedHeaderObject.h"
#include "text/scraps/PWEngineScrapText.h"
#include "text/styled/PWStyleRunDiver.h"
#include "text/styled/PWTextBuilder.h"
#include "text/undo/PWUndoRecorder.h"

namespace {

const PWDocumentRangeSpec kWhole;
const PWFontDesc kBold = PWFontDesc::StyleOn(PWStyleBits::Bold);

class FormatsTest : public StyledTextTest {
protected:
    /// A sheet with one line before its paragraphs.
    PWStyleSheetID AddSheet(int leftIndent, std::int64_t style = PWStyleBits::Plain) {
        PWParagraphSpec paragraph({}, 0, leftIndent, 400, 1, 0, 0, false, PWAlignment::Left);
        text.SetDefaultFormat(PWFontSpec("Courier Penwick", 12, style), paragraph, true);
        return paragraph.GetStyleSheetID();
    }
    /// "one" and "two" in one sheet, the second with two lines before it.
    PWStyleSheetID TwoParagraphsOfOneSheetWithSpaceBefore() {
        Fill("one\rtwo");
        const PWStyleSheetID id = AddSheet(10);
        text.ApplyStyleSheetID(id, PWRangeSpec(0));
        text.ApplyStyleSheetID(id, PWRangeSpec(4));
        text.SetSpaceBeforeLines(2, PWSelectionRangeSpec());
        return id;
    }
    [[nodiscard]] PWParagraphDesc ParagraphAt(int offset) const { return text.GetParagraphDesc(PWRangeSpec(offset)); }
};

TEST_F(FormatsTest, WhatIsReadIsValidWhereItIsUniform) {
    Fill("abcd\ref");
    EXPECT_TRUE(text.SetFontSpec(PWFontDesc::Size(-18), {0, 2}));
    text.SetFontSpec(PWFontDesc::StyleOn(PWStyleBits::AllCaps), {1, 3});
    const PWFontDesc mixed = text.GetFontDesc({0, 4});
    EXPECT_EQ(mixed.GetSize(), 18);
    EXPECT_FALSE(mixed.IsSizeValid());
    EXPECT_TRUE(mixed.IsFontValid());
    EXPECT_EQ(mixed.GetValidStyles(), PWStyleBits::All & ~PWStyleBits::AllCaps);
    EXPECT_EQ(text.GetText({0, 4}, kAsDisplayed), "aBCd");

    text.SetParagraphSpec(PWParagraphDesc::Indents(5, 10, 300), PWRangeSpec(6));
    text.SetParagraphSpec(PWParagraphDesc::NewPage(true), kWhole);
    EXPECT_EQ(ParagraphAt(6).GetRightIndent(), 300);
    EXPECT_EQ(ParagraphAt(0).GetRightIndent(), kPage.width);
    EXPECT_FALSE(text.GetParagraphDesc(kWhole).IsLeftIndentValid());
    EXPECT_TRUE(text.GetParagraphDesc(kWhole).IsPageBreakValid());
    EXPECT_FALSE(text.GetStyleSheetID(kWhole).GetConsistent());
    EXPECT_FALSE(text.GetFontDesc({}).IsAnyValid());
}

TEST_F(FormatsTest, OnlyAChangeOfLookCounts) {
    Fill("abcd");
    EXPECT_FALSE(text.SetFontSpec({}, kWhole));
    EXPECT_FALSE(text.SetFontSpec(text.GetFontDesc(kWhole), kWhole));
    EXPECT_FALSE(text.SetFontSpec(PWFontDesc::TagNumber(7), {0, 2}));
    EXPECT_TRUE(text.SetFontSpec(PWFontDesc::Size(12), kWhole)) << "two runs";
    text.SetFontSpec(PWFontDesc::StyleExactly(PWStyleBits::Plain), kWhole);
    EXPECT_EQ(text.GetFontDesc({0, 2}).GetTagNumber(), 7);
}

TEST_F(FormatsTest, AFormatAtTheCaretIsForWhatIsTypedNext) {
    Fill("a");
    text.SetFontDesc(kBold, PWSelectionRangeSpec());
    Type("b");
    text.SetFontDesc(PWFontDesc::Size(20), PWSelectionRangeSpec());
    text.SetText("c", PWSelectionRangeSpec());
    EXPECT_FALSE(text.GetFontDesc({0, 1}).HasStyle(PWStyleBits::Bold));
    EXPECT_TRUE(text.GetFontDesc({1, 2}).HasStyle(PWStyleBits::Bold));
    EXPECT_EQ(text.GetFontDesc({2, 3}).GetSize(), 20);
}

TEST_F(FormatsTest, TabStopsTellWhetherEveryParagraphHasThem) {
    Fill("one\rtwo");
    text.SetTabStop({100, PWTabType::Right}, kWhole);
    text.SetTabStop({200, PWTabType::Left}, PWRangeSpec(5));
    EXPECT_EQ(text.GetTabStops(kWhole),
              (std::vector<PWTabStop>{{100, PWTabType::Right, true}, {200, PWTabType::Left, false}}));
}

TEST_F(FormatsTest, RedefiningASheetKeepsSpaceInLines) {
    const PWStyleSheetID id = TwoParagraphsOfOneSheetWithSpaceBefore();
    EXPECT_EQ(ParagraphAt(4).GetSpaceBefore(), 24);

    PWParagraphSpec paragraph(id, 0, 30, 400, 1, 0, 0, false, PWAlignment::Left);
    text.SetDefaultFormat(PWFontSpec("Courier Penwick", 24), paragraph, true);
    EXPECT_EQ(text.GetFontDesc(kWhole).GetSize(), 24);
    EXPECT_EQ(ParagraphAt(4).GetLeftIndent(), 30);
    EXPECT_EQ(ParagraphAt(0).GetSpaceBefore(), 24);
    EXPECT_EQ(ParagraphAt(4).GetSpaceBefore(), 48);
    EXPECT_EQ(text.GetSpaceBeforeLines(PWRangeSpec(4)), 2);
}

TEST_F(FormatsTest, UndoingABoldKeepsTheSheetAsItWasRedefinedSince) {
    Fill("one\rtwo");
    const PWStyleSheetID id = AddSheet(10);
    text.ApplyStyleSheetID(id, PWRangeSpec(0));
    text.ApplyStyleSheetID(id, PWRangeSpec(4));
    {
        const PWUndoRecorder step(text, UndoKind::TextStyle);
        text.SetFontDesc(kBold, {0, 3});
    }
    PWParagraphSpec paragraph(id, 0, 30, 400, 1, 0, 0, false, PWAlignment::Left);
    text.SetDefaultFormat(PWFontSpec("Courier Penwick", 24), paragraph, true);
    document.Undo();

    EXPECT_FALSE(text.GetFontDesc({0, 3}).HasStyle(PWStyleBits::Bold));
    EXPECT_EQ(text.GetFontDesc(kWhole).GetSize(), 24);
    EXPECT_EQ(ParagraphAt(0).GetLeftIndent(), 30);
    EXPECT_EQ(ParagraphAt(4).GetLeftIndent(), 30);
    EXPECT_EQ(text.GetStyleSheetID(kWhole), id);
}

TEST_F(FormatsTest, RedefiningTakesTheLookAndTheParagraphFromTheirOwnSheets) {
    Fill("one\rtwo");
    const PWStyleSheetID first = AddSheet(10);
    const PWStyleSheetID second = AddSheet(20);
    text.ApplyStyleSheetID(first, PWRangeSpec(0));
    text.ApplyStyleSheetID(second, PWRangeSpec(4));

    const PWStyleSheetID mixed(first.GetStyleID(), second.GetParagraphStyleID(), false);
    PWParagraphSpec paragraph(mixed, 0, 30, 400, 1, 0, 0, false, PWAlignment::Left);
    text.SetDefaultFormat(PWFontSpec("Courier Penwick", 24), paragraph, true);
    EXPECT_EQ(text.GetFontDesc({0, 3}).GetSize(), 24);
    EXPECT_EQ(ParagraphAt(0).GetLeftIndent(), 10);
    EXPECT_EQ(text.GetFontDesc({4, 7}).GetSize(), 12);
    EXPECT_EQ(ParagraphAt(4).GetLeftIndent(), 30);
}

TEST_F(FormatsTest, RedefiningASheetThatHasNoLookKeepsSpaceBefore) {
    const PWStyleSheetID id = TwoParagraphsOfOneSheetWithSpaceBefore();
    constexpr int kNoSuchSheet = 99;
    PWParagraphSpec paragraph(PWStyleSheetID(kNoSuchSheet, id.GetParagraphStyleID(), false), 0, 30, 400, 1, 0, 0,
                              false, PWAlignment::Left);
    text.SetDefaultFormat(PWFontSpec("Courier Penwick", 24), paragraph, false);
    EXPECT_EQ(ParagraphAt(4).GetLeftIndent(), 30);
    EXPECT_EQ(ParagraphAt(4).GetSpaceBefore(), 24);
}

TEST_F(FormatsTest, ASheetAppliedToALineMakesItAParagraph) {
    Fill("one\ntwo\nthree");
    const PWStyleSheetID id = AddSheet(10);
    Select(5, 5);
    text.ApplyStyleSheetID(id, PWSelectionRangeSpec());
    EXPECT_EQ(Content(), "one\rtwo\rthree");
    EXPECT_EQ(Selection(), PWRange(5, 5));
    EXPECT_EQ(text.GetStyleSheetID({4, 8}), id);
    EXPECT_TRUE(text.GetStyleSheetID(PWRangeSpec(0)).IsEmpty());
    EXPECT_EQ(text.GetParagraphStyleSheetAt(8), 0);
}

TEST_F(FormatsTest, ParagraphsAreFoundBySheet) {
    Fill("a\rb\rc\r");
    const PWStyleSheetID cue = AddSheet(10);
    const PWStyleSheetID speech = AddSheet(20);
    for (const auto& [offset, id] : {std::pair{0, cue}, {2, speech}, {6, cue}})
        text.ApplyStyleSheetID(id, PWRangeSpec(offset));
    bool passedSpeech = false;
    EXPECT_EQ(text.FindParagraphWithStyleSheet(cue, PWTextPosition(1)), 0);
    EXPECT_EQ(text.FindParagraphWithStyleSheet(cue, PWTextPosition(1), true, speech, &passedSpeech), 6);
    EXPECT_TRUE(passedSpeech);
    EXPECT_EQ(text.FindParagraphWithStyleSheet(cue, PWTextPosition(6), true), PWStyledText::kNotFound);
    EXPECT_EQ(text.FindPreviousParagraphWithStyleSheet(cue, PWTextPosition(6)), 1);
    EXPECT_EQ(text.FindPreviousParagraphWithStyleSheet(speech, PWTextPosition(3)), PWStyledText::kNotFound);
}

TEST_F(FormatsTest, AParagraphKeepsItsIdentityAndACopyGetsAnother) {
    Fill("one\rtwo\r");
    text.ApplyStyleSheetID(AddSheet(10), PWRangeSpec(4));
    text.SetFontSpec(kBold, {4, 5});
    const PWUUID identity = ParagraphAt(4).GetIdentifier();
    ASSERT_FALSE(identity.IsNil());
    text.SetParagraphSpec(PWParagraphDesc::Alignment(PWAlignment::Center), PWRangeSpec(4));

    text.PasteText(*text.CopyRangeToTemporaryText({4, 8}), PWRangeSpec(0));
    EXPECT_EQ(text.GetRange(ParagraphIDRangeSpec(identity)), PWRange(8, 12));
    text.PasteScrap(*text.CopyToScrap({8, 12}), PWRangeSpec(0));
    EXPECT_EQ(text.GetRange(ParagraphIDRangeSpec(identity)), PWRange(12, 16));
    EXPECT_TRUE(text.GetFontDesc({0, 1}).HasStyle(PWStyleBits::Bold));
}

TEST_F(FormatsTest, TaggingARunLeavesItsLookalikesAlone) {
    Fill("abcde");
    text.SetFontSpec(kBold, {1, 2});
    text.SetFontSpec(kBold, {3, 4});
    std::vector<PWRange> visited;
    for (PWStyleWalker run(text, {1, 5}); run.Current();) {
        visited.push_back(run.GetRunRange());
        if (visited.size() == 1)
            run.SetStyleClass(9);
    }
    EXPECT_EQ(visited, (std::vector<PWRange>{{1, 2}, {2, 3}, {3, 4}, {4, 5}}));
    EXPECT_EQ(text.GetFontDesc({1, 2}).GetTagNumber(), 9);
    EXPECT_EQ(text.GetFontDesc({3, 4}).GetTagNumber(), 0);
}

/// Every object holds two columns.
class TextWithColumns : public PWStyledText {
public:
    bool IsScreenplayText() const override { return true; }
    void VisitEmbeddedColumns(const PWEmbeddedRef&, const ColumnVisitor& visitor) override {
        for (int partition = 0; partition < 2; ++partition) {
            PWStyledText column;
            column.SetText(partition == 0 ? "left" : "right\r", kWhole);
            if (visitor(column, partition) == PWVisitorStatus::Stop)
                return;
        }
    }
};

TEST_F(FormatsTest, TheDiverCountsOnThroughColumns) {
    TextWithColumns script;
    script.SetText("abcd", kWhole);
    script.InsertEmbeddedRefAt(PWEmbeddedRef(EmbedKind::DualDialogue), PWRangeSpec(2));
    std::vector<int> offsets;
    int stopAt = -1;
    const auto diver = [&](PWStyleRun&, PWStyledText&, int offset) {
        offsets.push_back(offset);
        return offset == stopAt ? PWDiverStatus::Stop : PWDiverStatus::Continue;
    };
    EXPECT_EQ(PWStyleRunDiver::DiveRange(&script, kWhole, diver), PWDiverStatus::Continue);
    stopAt = 2;
    EXPECT_EQ(PWStyleRunDiver::DiveRange(&script, kWhole, diver), PWDiverStatus::Stop);
    EXPECT_EQ(PWStyleRunDiver::DiveRange(&script, {1, 1}, diver), PWDiverStatus::NothingToWalk);
    EXPECT_EQ(offsets, (std::vector{0, 2, 7, 12, 0, 2}));
}

TEST_F(FormatsTest, TheBuilderLaysRunsOverSheets) {
    const PWStyleSheetID heading = AddSheet(10, PWStyleBits::AllCaps);
    const PWStyleSheetID action = AddSheet(20, PWStyleBits::Italic);
    document.SetTrackingState(TrackingState::On);
    {
        PWTextBuilder builder(text);
        builder.BeginParagraph(PWParagraphDesc::StyleSheetID(heading));
        builder.AppendText("int. ");
        builder.AppendText("house", kBold);
        PWParagraphDesc centred = PWParagraphDesc::StyleSheetID(action);
        centred.SetAlignment(PWAlignment::Center);
        EXPECT_EQ(builder.BeginParagraph(centred, std::array{PWTabStop(90, PWTabType::Left)}), 11);
        builder.AppendEmbed(PWEmbeddedHeaderObject(HeaderField::Date), PWFontDesc::Size(9));
        builder.AppendText("rain");
        builder.BeginParagraph(PWParagraphDesc::StyleSheetID(heading));
    }
    EXPECT_EQ(text.GetText(kWhole, kAsDisplayed), "INT. HOUSE\rrain\r");
    EXPECT_EQ(text.GetFontDesc({5, 10}).GetStyle(), PWStyleBits::AllCaps | PWStyleBits::Bold);
    EXPECT_EQ(text.GetFontDesc({11, 13}).GetSize(), 9);
    EXPECT_EQ(text.MakeEmbeddedRef(11).GetKind(), EmbedKind::HeaderField);
    EXPECT_EQ(ParagraphAt(0).GetAlignment(), PWAlignment::Left);
    EXPECT_EQ(ParagraphAt(11).GetAlignment(), PWAlignment::Center);
    EXPECT_EQ(ParagraphAt(11).GetLeftIndent(), 20);
    EXPECT_EQ(text.GetTabStops(PWRangeSpec(11)).size(), 1u);
    EXPECT_NE(ParagraphAt(0).GetIdentifier(), ParagraphAt(18).GetIdentifier());
    EXPECT_FALSE(text.HasTrackedChanges());
    EXPECT_EQ(Selection(), PWRange(0, 0));
    EXPECT_EQ(text.GetStyleSheetID(PWRangeSpec(18)), heading);
}

TEST_F(FormatsTest, ABuiltTextKeepsEachRunsFormatAmongMoreFormatsThanItRemembers) {
    const PWStyleSheetID action = AddSheet(20);
    // Twelve sizes, each coming back after the others, so that a format is found again after it was forgotten.
    std::vector<int> sizes;
    for (int round = 0; round < 3; ++round) {
        for (int size = 8; size < 20; ++size)
            sizes.push_back(round == 1 ? 27 - size : size);
    }
    {
        PWTextBuilder builder(text);
        for (std::size_t index = 0; index < sizes.size(); ++index) {
            if (index % 5 == 0)
                builder.BeginParagraph(PWParagraphDesc::StyleSheetID(action));
            PWFontDesc format = PWFontDesc::Size(sizes[index]);
            if (index % 2 == 0)
                format.SetStyle(PWStyleBits::Bold);
            builder.AppendText("ab", format);
        }
    }
    int offset = 0;
    for (std::size_t index = 0; index < sizes.size(); ++index) {
        if (index % 5 == 0 && index > 0)
            ++offset;
        const PWFontDesc format = text.GetFontDesc({offset, offset + 2});
        EXPECT_EQ(format.GetSize(), sizes[index]) << index;
        EXPECT_EQ(format.GetStyle() & PWStyleBits::Bold, index % 2 == 0 ? PWStyleBits::Bold : PWStyleBits::Plain)
            << index;
        offset += 2;
    }
    EXPECT_EQ(text.GetLength(), offset);
}

TEST_F(FormatsTest, TheBuilderPutsAParagraphIntoTheTextOnceItEnds) {
    const PWStyleSheetID action = AddSheet(20);
    {
        PWTextBuilder builder(text);
        builder.BeginParagraph(PWParagraphDesc::StyleSheetID(action));
        builder.AppendText("one ");
        builder.AppendText("two", kBold);
        EXPECT_EQ(text.GetLength(), 0);
        EXPECT_EQ(builder.GetLength(), 7);
        EXPECT_EQ(builder.BeginParagraph(PWParagraphDesc::StyleSheetID(action)), 8);
        builder.AppendText("three");
        builder.Flush();
        EXPECT_EQ(text.GetLength(), 13);
        builder.AppendText("!");
        EXPECT_EQ(builder.GetLength(), 14);
    }
    EXPECT_EQ(text.GetText(kWhole, kAsDisplayed), "one two\rthree!");
    EXPECT_EQ(text.GetFontDesc({4, 8}).GetStyle(), PWStyleBits::Bold);
    EXPECT_EQ(text.GetFontDesc({8, 14}).GetStyle(), PWStyleBits::Plain);
}

TEST_F(FormatsTest, ABuiltTextOfOneEmptyParagraphTypesInItsSheet) {
    const PWStyleSheetID heading = AddSheet(10, PWStyleBits::AllCaps);
    PWTextBuilder{text}.BeginParagraph(PWParagraphDesc::StyleSheetID(heading));
    Type("int");
    EXPECT_EQ(text.GetText(kWhole, kAsDisplayed), "INT");
}

} // namespace
