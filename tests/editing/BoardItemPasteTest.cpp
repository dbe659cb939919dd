#include "core/streams/PWIStream.h"
#include "core/streams/PWOStream.h"
#include "editing/clipboard/ClipboardTypes.h"
#include "editing/clipboard/PWListItemToText.h"
#include "editing/clipboard/PWPasteCommand.h"
#include "platform/clipboard/PWClipboard.h"
#include "script/boards/PWListItemsStream.h"
#include "script/lists/PWListItem.h"
#include "script/text/PWSPParagraphDataMgr.h"
#include "script/text/PWSPParagraphRun.h"
#include "script/text/PWSPScrapText.h"
#include "script/text/PWSPText.h"
#include "tests/script/support/ScriptFixture.h"

#include <set>

using namespace attributes;

namespace {

const PWColor kRed{0xFFFF, 0, 0};

struct Card {
    std::string title;
    std::string body;
    PWColor color = PWColor::kUnset;
};

std::shared_ptr<PWListItem> MakeBeat(const Card& card) {
    auto beat = std::make_shared<PWListItem>(kListItemTypeBeat);
    beat->FindValue(kTitle)->Set(card.title);
    beat->FindValue(kColor)->Set(card.color);
    beat->FindValue(kContent)->Get()->GetText()->ReplaceText(card.body, PWDocumentRangeSpec());
    return beat;
}

/// The clipboard's form of the cards: a "bCPY" record after its length.
std::string Record(const std::vector<Card>& cards) {
    PWListItemsStream stream;
    for (const Card& card : cards)
        stream.AddListItem(MakeBeat(card));
    PWMemObject memory;
    PWOStream(memory).WriteObject(stream);
    return std::string(memory.GetBytes());
}

void PutOnClipboard(std::string_view record) {
    PWClipboard::SetData(clipboard_formats::BoardItems(), PWMemObject(record));
}

const std::vector<Card> kThreeBeats{{"Meet", "They meet."}, {"Fight", "They fight.", kRed}, {"Part", "They part."}};
const Paragraphs kThreeBeatParagraphs{{"Outline 1", "Meet"},  {"Summary", "They meet."}, {"Outline 1", "Fight"},
                                      {"Summary", "They fight."}, {"Outline 1", "Part"}, {"Summary", "They part."}};

class BoardItemPasteTest : public ScriptTest {
protected:
    void Paste() { PWScriptPasteCommand(&Text()).Execute(); }
    PWUUID IdentifierAt(int offset) { return Text().GetParagraphDesc(PWRangeSpec(offset)).GetIdentifier(); }
    PWColor ColorAt(std::string_view words) {
        const PWSPParagraphRun* run = Text().GetParagraphRuns().FindRun(PWTextPosition(OffsetOf(words)));
        return run ? run->GetColor() : PWColor::kUnset;
    }
};

TEST_F(BoardItemPasteTest, CardsBecomeOutlineTitlesWithTheirBodiesInOneUndoStep) {
    PutOnClipboard(Record(kThreeBeats));
    EXPECT_TRUE(PWPasteCommand(&Text()).Enabled());
    Paste();
    EXPECT_EQ(Dump(), kThreeBeatParagraphs);
    EXPECT_EQ(ColorAt("Fight"), kRed);
    EXPECT_NE(ColorAt("Meet"), kRed);

    History().Undo();
    EXPECT_EQ(Dump(), (Paragraphs{{"Action", ""}}));
    History().Redo();
    EXPECT_EQ(Dump(), kThreeBeatParagraphs);
}

TEST_F(BoardItemPasteTest, CardsWithoutBodiesFollowOneAnotherWithNoBlankParagraphBetween) {
    Load({{"Scene Heading", ""}});
    PutOnClipboard(Record({{"Meet", ""}, {"Fight", "They fight."}, {"Part", ""}, {"Leave", ""}}));
    Paste();
    const Paragraphs pasted = Dump();
    ASSERT_EQ(pasted.size(), 6U) << "only the caret's own paragraph follows the cards";
    EXPECT_EQ((Paragraphs(pasted.begin(), pasted.end() - 1)),
              (Paragraphs{{"Outline 1", "Meet"},
                          {"Outline 1", "Fight"},
                          {"Summary", "They fight."},
                          {"Outline 1", "Part"},
                          {"Outline 1", "Leave"}}))
        << "no empty scene heading, and so no empty scene, between the cards";
}

TEST_F(BoardItemPasteTest, AParagraphThatTheCaretIsInsideIsSplitFirst) {
    Load({{"Action", "Rain falls."}});
    PutCaret(OffsetOf("falls"));
    PutOnClipboard(Record({{"Meet", "They meet."}}));
    Paste();
    const Paragraphs pasted = Dump();
    ASSERT_GE(pasted.size(), 4U);
    EXPECT_EQ(pasted.front(), (Paragraph{"Action", "Rain "}));
    EXPECT_EQ(pasted.back(), (Paragraph{"Action", "falls."}));
    EXPECT_NE(std::ranges::find(pasted, Paragraph{"Outline 1", "Meet"}), pasted.end());
    EXPECT_NE(std::ranges::find(pasted, Paragraph{"Summary", "They meet."}), pasted.end());
    History().Undo();
    EXPECT_EQ(Dump(), (Paragraphs{{"Action", "Rain falls."}}));
}

TEST_F(BoardItemPasteTest, EveryParagraphThatThePasteMakesHasAnIdentifierOfItsOwn) {
    for (const bool withBodies : {true, false}) {
        SCOPED_TRACE(withBodies ? "cards with bodies" : "cards without");
        Load({{"Action", "Rain falls."}});
        const PWUUID original = IdentifierAt(0);
        PutCaret(OffsetOf("falls"));
        PutOnClipboard(Record(withBodies ? kThreeBeats : std::vector<Card>{{"Meet", ""}, {"Part", ""}}));
        Paste();
        std::set<PWUUID> identifiers;
        int paragraphs = 0;
        for (int at = 0; at <= Text().GetLength(); at = Text().GetParagraphRange(at).end + 1, ++paragraphs)
            identifiers.insert(IdentifierAt(at));
        EXPECT_EQ(identifiers.size(), static_cast<std::size_t>(paragraphs));
        EXPECT_EQ(IdentifierAt(0), original) << "the first half keeps the paragraph's own";

        History().Undo();
        EXPECT_EQ(Dump(), (Paragraphs{{"Action", "Rain falls."}}));
        EXPECT_EQ(IdentifierAt(0), original);
    }
}

TEST_F(BoardItemPasteTest, ADamagedRecordPastesTheCardsThatCameWhole) {
    const std::string whole = Record(kThreeBeats);
    // The count is the first field: type, total length, then tag 0, its length and the count.
    constexpr std::size_t kCountAt = 4 + 4 + 4 + 4 + 4;
    std::string huge = whole;
    huge.replace(kCountAt, 4, std::string("\x7F\xFF\xFF\xFF", 4));
    PutOnClipboard(huge);
    Paste();
    EXPECT_EQ(Dump(), kThreeBeatParagraphs) << "a claimed 2,147,483,647 cards stops where the cards do";

    Load({{"Action", ""}});
    PutOnClipboard(whole.substr(0, whole.size() - 60));
    Paste();
    const Paragraphs cut = Dump();
    ASSERT_GE(cut.size(), 4U);
    EXPECT_EQ((Paragraphs(cut.begin(), cut.begin() + 4)), (Paragraphs(kThreeBeatParagraphs.begin(),
                                                                      kThreeBeatParagraphs.begin() + 4)));
    EXPECT_EQ(std::ranges::count(cut, Paragraph{"Outline 1", "Part"}), 0) << "the cut card is not pasted";
}

TEST_F(BoardItemPasteTest, ACardWhoseTextCannotBeReadEndsThePasteAndTheCardsBeforeItStay) {
    std::string record = Record(kThreeBeats);
    // A card's body holds the engine's own file, which opens with a header block: the last card's is spoilt.
    const std::size_t lastBody = record.rfind("FFFF00000006");
    ASSERT_NE(lastBody, std::string::npos);
    record[lastBody] = 'Z';
    PutOnClipboard(record);
    EXPECT_NO_THROW(Paste());
    const Paragraphs pasted = Dump();
    ASSERT_GE(pasted.size(), 4U);
    EXPECT_EQ((Paragraphs(pasted.begin(), pasted.begin() + 4)),
              (Paragraphs(kThreeBeatParagraphs.begin(), kThreeBeatParagraphs.begin() + 4)));
    EXPECT_EQ(std::ranges::count(pasted, Paragraph{"Summary", "They part."}), 0);
    History().Undo();
    EXPECT_EQ(Dump(), (Paragraphs{{"Action", ""}}));
}

TEST_F(BoardItemPasteTest, AnUnknownTypeStillPastesItsTitleAndBody) {
    std::string record = Record({{"Odd", "Strange."}});
    const std::size_t typeAt = record.find(std::string("\0\0\0\1\0\0\0\1", 8)) + 8;
    ASSERT_LT(typeAt, record.size());
    record[typeAt] = 0x42;
    PutOnClipboard(record);
    Paste();
    EXPECT_EQ(Dump(), (Paragraphs{{"Outline 1", "Odd"}, {"Summary", "Strange."}}));
}

TEST(BoardItemToPlainText, CardsBecomePlainParagraphsInATextThatTakesThem) {
    FakePlatform platform;
    PWStyledText text;
    text.AddAcceptedDataType(datatypes::kBoardItems);
    PutOnClipboard(Record({{"Meet", "They meet."}, {"Part", "They part."}}));
    PWPasteCommand(&text).Execute();
    EXPECT_EQ(text.GetText(PWDocumentRangeSpec()), "Meet\rThey meet.\rPart\rThey part.\r");
}

TEST(BoardItemToPlainText, ATextOfNoScriptOrTitlePageLeavesThemOnTheClipboard) {
    FakePlatform platform;
    PWStyledText note;
    PutOnClipboard(Record({{"Meet", "They meet."}}));
    PWPasteCommand(&note).Execute();
    EXPECT_EQ(note.GetText(PWDocumentRangeSpec()), "");
}

} // namespace
