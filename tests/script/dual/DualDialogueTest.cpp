#include "core/input/PWMouseEvent.h"
#include "core/streams/PWIStream.h"
#include "core/streams/PWMemObject.h"
#include "core/streams/PWOStream.h"
#include "script/PWScriptUtils.h"
#include "script/dual/PWEmbeddedDualDialogue.h"
#include "script/text/EmbeddedLooks.h"
#include "script/text/PWSPParagraphDataMgr.h"
#include "script/text/PWSPScrapText.h"
#include "script/text/PWSPText.h"
#include "script/text/PWSPTextCommandDelegate.h"
#include "script/text/ScriptTokens.h"
#include "tests/script/support/ScriptFixture.h"
#include "tests/script/support/ScriptState.h"
#include "text/embeds/PWEmbeddedImage.h"
#include "text/engine/PWEngineMemory.h"
#include "text/input/PWEngineMouseListener.h"
#include "text/scraps/PWEngineScrapText.h"
#include "text/undo/PWUndoRecorder.h"
#include "textengine/objects/EmbedRecord.h"

#include <fmt/format.h>

namespace {

class DualDialogueTest : public ScriptTest {
protected:
    static constexpr int kBlock = 11;

    DualDialogueTest() {
        Load({{"Action", "They meet."},
              {"Character", "Anna"},
              {"Dialogue", "You first, and be quick about it."},
              {"Character", "Ben"},
              {"Dialogue", "No."},
              {"Action", "Snow."}});
        Text().GetParagraphRuns().CreateRun(PWTextPosition(OffsetOf("No."))).SetBookmark("reply");
        plain = DescribeState(Text());
    }

    void Fold() { ASSERT_EQ(Text().InsertDualDialogue(PWRangeSpec(OffsetOf("No."))), kBlock); }
    PWEmbeddedDualDialogue Block() { return {&Text(), Text().GetEmbedRefAt(kBlock)}; }
    std::string Words() { return Block().GetExportText(EmbedExportMode::Plain); }

    std::string plain;
};

TEST_F(DualDialogueTest, FoldingAndUnfoldingLoseNothingAndUndo) {
    EXPECT_EQ(Text().InsertDualDialogue(PWRangeSpec(0)), PWSPText::kNotFound);
    Fold();
    EXPECT_EQ(Dump(), (Paragraphs{{"Action", "They meet."}, {"General", "[]"}, {"Action", "Snow."}}));
    EXPECT_EQ(Words(), "ANNA\rYou first, and be quick about it.\rBEN\rNo.");
    const std::string folded = DescribeState(Text());

    History().Undo();
    EXPECT_EQ(DescribeState(Text()), plain);
    History().Redo();
    EXPECT_EQ(DescribeState(Text()), folded);
    Text().ExpandAllDualDialogue();
    EXPECT_EQ(DescribeState(Text()), plain);
    Text().CollapseAllDualDialogue();
    EXPECT_EQ(DescribeState(Text()), folded);
    Text().ExpandDualDialogue(kBlock);
    EXPECT_EQ(DescribeState(Text()), plain);
    History().Undo();
    EXPECT_EQ(DescribeState(Text()), folded);
}

TEST_F(DualDialogueTest, APictureInASpeechGivesItsTextInTheBlocksAsItDidBeforeFolding) {
    Text().InsertImage(PWEmbeddedImage(PWUUIDTools::CreateUUID(), {40, 30}, "still.png", {1, 2, 3}),
                       PWRangeSpec(OffsetOf("No.") + 3));
    const PWRange reply = Text().GetParagraphRange(OffsetOf("No."));
    const auto said = [&](EmbedExportMode mode) { return Text().GetText(reply, {.embedText = mode}); };
    ASSERT_EQ(said(EmbedExportMode::Plain), "No.still.png\r");
    Fold();
    EXPECT_TRUE(Block().GetRightText()->GetEmbedRefAt(7)) << "the picture is in the column";

    EXPECT_EQ(Words(), "ANNA\rYou first, and be quick about it.\rBEN\rNo.still.png");
    EXPECT_TRUE(Block().GetExportText(EmbedExportMode::Bracketed).ends_with("\rNo.[still.png]"));
    EXPECT_TRUE(Block().GetExportText(EmbedExportMode::Drop).ends_with("\rNo."));
    // A hidden picture shows nothing, folded or not.
    Text().ChangeDualDialogue(kBlock, [](PWEmbeddedDualDialogue& block) { block.GetRightText()->SetShowImages(false); });
    EXPECT_TRUE(Words().ends_with("\rNo."));

    Text().ExpandDualDialogue(kBlock);
    EXPECT_EQ(said(EmbedExportMode::Plain), "No.still.png\r");
}

TEST_F(DualDialogueTest, ItsWordsCountAlikeFoldedAndOpenedForEditing) {
    // The writing statistics measure the script by its words: opening a block must not count as writing them.
    const int words = PWScriptUtils::CountWords(Text());
    ASSERT_EQ(words, 13);
    Fold();
    EXPECT_EQ(PWScriptUtils::CountWords(Text()), words) << "folded";
    EXPECT_EQ(PWScriptUtils::CountWords(Text(), PWRangeSpec(kBlock, kBlock + 2)), 10) << "the block alone";
    ASSERT_FALSE(Text().BeginEditDualDialogue(PWRangeSpec(kBlock)).IsNull());
    EXPECT_EQ(PWScriptUtils::CountWords(Text()), words) << "opened";
    Text().EndEditDualDialogue(true);
    ASSERT_FALSE(Text().IsEditingDualDialogue());
    EXPECT_EQ(PWScriptUtils::CountWords(Text()), words) << "folded again";
}

TEST_F(DualDialogueTest, TheCuesShareALineAndTheBlockIsAsHighAsItsLongerColumn) {
    Fold();
    const PWRect left = Block().GetRangeBounds(DualColumn::Left, {0, 1});
    const PWRect right = Block().GetRangeBounds(DualColumn::Right, {0, 1});
    EXPECT_EQ(left.y, right.y);
    EXPECT_EQ(right.x - left.x, 216);
    EXPECT_EQ(Block().GetSize().y, 36);
    EXPECT_EQ(Block().GetOffsetAtPoint({right.x + 1, right.y + 1}), Block().GetLeftText()->GetLength() + 1);
    // A blank line on either side of its three.
    EXPECT_EQ(Text().GetOffsetRect(OffsetOf("Snow") + 1).GetBottom() - Text().GetOffsetRect(1).GetBottom(), 6 * 12);
}

TEST_F(DualDialogueTest, AKeyOpensTheBlockAndLeavingItFoldsItAgain) {
    Fold();
    Type("!");
    ASSERT_TRUE(Text().IsEditingDualDialogue());
    Type("\nWind.");
    EXPECT_FALSE(Text().IsEditingDualDialogue());
    EXPECT_EQ(Dump(),
              (Paragraphs{{"Action", "They meet."}, {"General", "[]"}, {"Action", "Wind."}, {"Action", "Snow."}}));
    EXPECT_TRUE(Words().ends_with("No.!"));

    History().Undo();
    History().Undo();
    EXPECT_TRUE(Text().IsEditingDualDialogue());
    EXPECT_EQ(DescribeState(Text()), plain);
}

TEST_F(DualDialogueTest, LookingIntoABlockIsNoEdit) {
    Fold();
    PutCaret(0);
    Type("A");
    History().Undo();
    PutCaret(Text().BeginEditDualDialogue(PWRangeSpec(kBlock)).start);
    Press(KeyCode::LeftArrow);
    EXPECT_TRUE(Text().IsDualDialogueAt(kBlock));
    EXPECT_EQ(History().GetUndoCount(), 1);
    EXPECT_TRUE(History().CanRedo());
}

TEST_F(DualDialogueTest, ALookIntoABlockIsReadOnceAndAgainWhenTheRecordChanges) {
    Fold();
    const auto look = [this] { return LookIntoDualDialogue(Text(), Text().GetEmbedRefAt(kBlock)); };
    const auto first = look();
    EXPECT_EQ(first->GetExportText(EmbedExportMode::Plain), Words());
    EXPECT_EQ(look(), first);

    Text().ChangeDualDialogue(kBlock, [](PWEmbeddedDualDialogue& block) {
        block.GetRightText()->InsertTextAt("!", PWRangeSpec(block.GetRightText()->GetLength()));
    });
    EXPECT_TRUE(Words().ends_with("No.!"));
    EXPECT_EQ(look()->GetExportText(EmbedExportMode::Plain), Words());

    // The bytes of the record changed where they lie, as the same handle.
    const textengine::EmbedRef record = Text().GetEmbedRefAt(kBlock);
    const auto column = [](std::string_view words) {
        auto scrap = std::make_shared<PWSPScrapText>(std::make_shared<PWStyledText>());
        scrap->GetText()->SetText(words, PWDocumentRangeSpec());
        return scrap;
    };
    const textengine::ByteRef replacement =
        PWWriteEmbeddedData(PWEmbeddedDualDialogue(&Text(), column("ZOE"), column("BEN")));
    SetMemoryCount(record->data, GetMemoryCount(replacement));
    std::ranges::copy(replacement.Records(), record->data.Records().begin());
    EXPECT_EQ(look()->GetExportText(EmbedExportMode::Plain), "ZOE\rBEN");

    // A text that is no script's keeps nothing.
    PWStyledText plainText;
    EXPECT_NE(LookIntoDualDialogue(plainText, record), LookIntoDualDialogue(plainText, record));
}

TEST_F(DualDialogueTest, TheLooksOfBlocksThatAreGoneAreForgottenAndThoseOfLiveOnesKept) {
    // Blocks made, looked into and unfolded again, with nothing left to undo: each record has gone but for the look.
    constexpr int kRounds = 100;
    std::vector<std::weak_ptr<textengine::EmbedRecord>> gone;
    for (int round = 0; round < kRounds; ++round) {
        Fold();
        const textengine::EmbedRef record = Text().GetEmbedRefAt(kBlock);
        ASSERT_TRUE(LookIntoDualDialogue(Text(), record));
        gone.push_back(record);
        Text().ExpandDualDialogue(kBlock);
        History().Clear();
    }
    Fold();
    const textengine::EmbedRef live = Text().GetEmbedRefAt(kBlock);
    const auto kept = LookIntoDualDialogue(Text(), live);
    // Looking into the live block as often as there were blocks is as long as the gone ones may stay.
    for (int look = 0; look <= kRounds; ++look)
        ASSERT_EQ(LookIntoDualDialogue(Text(), live), kept) << "a live block is read once";
    EXPECT_EQ(std::ranges::count_if(gone, [](const auto& record) { return !record.expired(); }), 0);
}

TEST_F(DualDialogueTest, AClickOpensTheBlockWithTheCaretWhereItHitAtAnyZoom) {
    Fold();
    const PWRect cue = Block().GetRangeBounds(DualColumn::Right, {1, 2});
    const int height = Block().GetSize().y;
    for (const int zoom : {100, 200}) {
        SCOPED_TRACE(zoom);
        Text().SetZoomPercent(zoom);
        // On the device, as a click comes.
        const PWRect block = Text().GetOffsetRect(kBlock);
        const auto scaled = [zoom](int points) { return points * zoom / 100; };
        PWEngineMouseListener mouse(Text());
        PWMouseEvent click(false, false, false, 0, 1,
                           {block.x + scaled(cue.x + 1), block.GetBottom() - scaled(height) + scaled(cue.y + 2)});
        mouse.MouseDown(click);
        mouse.MouseUp(click);
        ASSERT_TRUE(Text().IsEditingDualDialogue());
        EXPECT_EQ(Text().GetSelectionOffsets(), PWRange(OffsetOf("Ben") + 1, OffsetOf("Ben") + 1));
        Text().EndEditDualDialogue();
    }
}

TEST_F(DualDialogueTest, AClickOnABlockAnnouncesWhereItPutTheCaret) {
    struct Listener : PWSPTextCommandDelegate {
        bool ShouldPerform(PWSPText&) override {
            if (GetRegisteringToken()->GetName() == tokens::kDirectSelectionChanged) {
                PWMemObject memory;
                PWOStream stream(memory);
                GetRegisteringToken()->Write(stream);
                PWIStream written(memory);
                std::string name;
                PWGenericRange<int> range(0, 0);
                written >> name >> range;
                announced.emplace_back(range.start, range.end);
            }
            return true;
        }
        std::vector<PWRange> announced;
    } listener;
    Fold();
    const PWRect cue = Block().GetRangeBounds(DualColumn::Right, {1, 2});
    const PWRect block = Text().GetOffsetRect(kBlock);
    Text().SetCommandDelegate(&listener);
    PWEngineMouseListener mouse(Text());
    PWMouseEvent click(false, false, false, 0, 1,
                       {block.x + cue.x + 1, block.GetBottom() - Block().GetSize().y + cue.y + 2});
    mouse.MouseDown(click);
    mouse.MouseUp(click);
    Text().SetCommandDelegate(nullptr);
    ASSERT_TRUE(Text().IsEditingDualDialogue());
    const PWRange caret(OffsetOf("Ben") + 1, OffsetOf("Ben") + 1);
    EXPECT_EQ(listener.announced, std::vector<PWRange>{caret});
    EXPECT_EQ(Text().GetSelectionOffsets(), caret);
}

TEST_F(DualDialogueTest, ABlockPastedIntoAnotherScriptUnfoldsInItsElements) {
    Fold();
    const auto scrap = Text().CopyToScrap({kBlock, kBlock + 2});
    Load({{"Action", "They meet.Snow."}});
    Text().PasteScrap(*scrap, PWRangeSpec(OffsetOf("Snow")));
    Text().ExpandDualDialogue(kBlock);
    EXPECT_EQ(DescribeState(Text()), plain);
}

TEST_F(DualDialogueTest, WordsAreNeverJoinedToABlock) {
    Fold();
    const Paragraphs folded = Dump();
    PutCaret(OffsetOf("Snow"));
    Type("\b");
    PutCaret(kBlock - 1);
    Press(KeyCode::ForwardDelete);
    EXPECT_EQ(Dump(), folded);
    Select({kBlock + 2, OffsetOf("now")});
    Type("S");
    EXPECT_EQ(Dump(), folded);
    Text().ApplyElement(Element("Parenthetical"), PWDocumentRangeSpec());
    EXPECT_EQ(Dump()[1], folded[1]);
}

TEST_F(DualDialogueTest, AFormatReachesBothColumnsAndResizesTheBlock) {
    Fold();
    const std::string folded = DescribeState(Text());
    {
        const PWUndoRecorder step(Text(), UndoKind::FontSize);
        Text().SetFontDesc(PWFontDesc::Size(24), PWDocumentRangeSpec());
    }
    EXPECT_EQ(Block().GetRightText()->GetFontDesc(PWDocumentRangeSpec()).GetSize(), 24);
    EXPECT_GT(Text().GetEmbedRefAt(kBlock)->height, 72);
    History().Undo();
    EXPECT_EQ(Text().GetEmbedRefAt(kBlock)->height, 36);
    EXPECT_EQ(DescribeState(Text()), folded);
}

TEST_F(DualDialogueTest, AStruckBlockComesBackWhenRejectedAndGoesWhenAccepted) {
    Fold();
    const std::string folded = DescribeState(Text());
    Tracker().SetTrackingState(TrackingState::On);
    Select({kBlock, kBlock + 3});
    Press(KeyCode::ForwardDelete);
    ASSERT_TRUE(Text().IsTrackedDeletedDualDialogueAt(kBlock));
    EXPECT_TRUE(Text().BeginEditDualDialogue(PWRangeSpec(kBlock)).IsNull());
    const std::string struck = DescribeState(Text());

    Text().RejectTrackedChange({kBlock, kBlock + 3});
    EXPECT_EQ(DescribeState(Text()), folded);
    History().Undo();
    EXPECT_EQ(DescribeState(Text()), struck);
    const PWRange rest = Text().AcceptTrackedChanges(PWDocumentRangeSpec());
    EXPECT_EQ(rest, Text().GetWholeRange());
    EXPECT_EQ(Dump(), (Paragraphs{{"Action", "They meet."}, {"Action", "Snow."}}));
    History().Undo();
    EXPECT_EQ(DescribeState(Text()), struck);
}

TEST_F(DualDialogueTest, AChangeInOneColumnIsRejectedAlone) {
    Tracker().SetTrackingState(TrackingState::On);
    PutCaret(OffsetOf(" first"));
    Type(" go");
    PutCaret(OffsetOf("No.") + 2);
    Type("pe");
    ASSERT_EQ(Text().InsertDualDialogue(PWRangeSpec(kBlock)), kBlock);
    const int start = Block().GetLeftText()->GetLength() + 6;
    Text().RejectTrackedChange({kBlock, kBlock + 2}, {start, start + 2});
    EXPECT_EQ(Words(), "ANNA\rYou go first, and be quick about it.\rBEN\rNo.");
}

TEST_F(DualDialogueTest, AVerdictOnAnAddedBlockReachesTheBreakThatCameWithIt) {
    Fold();
    const auto scrap = Text().CopyToScrap({kBlock, kBlock + 2});
    const std::string before = DescribeState(Text());
    Tracker().SetTrackingState(TrackingState::On);
    PutCaretAtEnd();
    Type("\n");
    const int block = Text().GetLength();
    Text().PasteScrap(*scrap, PWRangeSpec(block));
    const std::string added = DescribeState(Text());

    Text().RejectTrackedChange({block, block + 2});
    EXPECT_EQ(DescribeState(Text()), before);
    History().Undo();
    EXPECT_EQ(DescribeState(Text()), added);
    Text().AcceptTrackedChange({block, block + 2});
    EXPECT_FALSE(Text().HasTrackedChanges());
    EXPECT_EQ(Dump().back(), Paragraph("General", "[]"));
}

/// A block whose columns are each longer than a page.
class TallDualDialogueTest : public ScriptTest {
protected:
    TallDualDialogueTest() {
        const auto speech = [](char side) {
            std::string words;
            for (int line = 0; line < 140; ++line)
                words += fmt::format("{}{:03} speaks on. ", side, line);
            words.pop_back();
            return words;
        };
        Load({{"Scene Heading", "INT. HALL - NIGHT"},
              {"Character", "Ann"},
              {"Dialogue", speech('L')},
              {"Character", "Bob"},
              {"Dialogue", speech('R')},
              {"Action", "Silence."}});
        block = Text().InsertDualDialogue(PWRangeSpec(OffsetOf("Ann")), true);
    }

    int block = PWSPText::kNotFound;
};

TEST_F(TallDualDialogueTest, ACaretThatComesToItOpensItAtTheEndItCameFrom) {
    ASSERT_TRUE(Text().IsDualDialogueAt(block));
    ASSERT_GT(PWEmbeddedDualDialogue(&Text(), Text().GetEmbedRefAt(block)).GetSize().y, Text().GetPageTextHeight());
    const int steps = History().GetUndoCount();
    PutCaret(0);
    PutCaret(block);
    ASSERT_TRUE(Text().IsEditingDualDialogue());
    const PWRange open = Text().GetDualDialogueEditState().range;
    EXPECT_EQ(Text().GetSelectionOffsets(), PWRange(open.start, open.start));
    // Open, its lines run on over the pages as any speech does.
    EXPECT_GT(Text().GetPageNumberAt(PWTextPosition(open.end)), Text().GetPageNumberAt(PWTextPosition(open.start)));

    PutCaret(OffsetOf("Silence."));
    ASSERT_TRUE(Text().IsDualDialogueAt(block));
    PutCaret(block + PWEmbeddedRef::kLength);
    ASSERT_TRUE(Text().IsEditingDualDialogue());
    EXPECT_EQ(Text().GetSelectionOffsets(), PWRange(open.end, open.end));
    // From the open block to the caret's place below it and back: opening is no edit.
    PutCaret(OffsetOf("Silence."));
    PutCaret(block);
    EXPECT_EQ(Text().GetSelectionOffsets(), PWRange(open.end, open.end));
    EXPECT_EQ(History().GetUndoCount(), steps);
}

TEST_F(TallDualDialogueTest, AClickOpensItWithTheCaretWhereItHit) {
    const PWEmbeddedDualDialogue folded(&Text(), Text().GetEmbedRefAt(block));
    const PWRect place = Text().GetOffsetRect(block);
    const PWPoint hit{2, 12 * 10 + 6};
    const int inner = folded.GetOffsetAtPoint(hit);
    PWEngineMouseListener mouse(Text());
    PWMouseEvent click(false, false, false, 0, 1, {place.x + hit.x, place.GetBottom() - folded.GetSize().y + hit.y});
    mouse.MouseDown(click);
    mouse.MouseUp(click);
    ASSERT_TRUE(Text().IsEditingDualDialogue());
    const int start = Text().GetDualDialogueEditState().range.start;
    EXPECT_EQ(Text().GetSelectionOffsets(), PWRange(start + inner, start + inner));
}

} // namespace
