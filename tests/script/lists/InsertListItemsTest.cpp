#include "script/PWScriptUtils.h"
#include "script/lists/PWListItem.h"
#include "script/lists/PWListMgr.h"
#include "script/text/PWSPText.h"
#include "script/text/PWSPParagraphDataMgr.h"
#include "script/text/PWSPParagraphRun.h"
#include "script/text/ParagraphFormats.h"
#include "script/undo/ScriptUndoKinds.h"
#include "tests/core/support/NotificationLog.h"
#include "tests/script/support/ScriptFixture.h"
#include "text/undo/PWUndoRecorder.h"

#include <climits>

using namespace attributes;

namespace {

class InsertListItemsTest : public ScriptTest {
protected:
    std::shared_ptr<PWListItem> Beat(const std::string& title, double pageGoal = -1) {
        auto beat = PWListMgr::CreateListItem(kListItemTypeBeat);
        beat->FindValue(kTitle)->Set(title);
        beat->FindValue(kPageGoal)->Set(pageGoal);
        Script().GetListMgr().GetItemList(kListItemTypeBeat)->Insert(beat);
        return beat;
    }

    /// A paragraph that stands for the beat, with a body under it, at the end of the script.
    void Link(const std::shared_ptr<PWListItem>& beat, const std::string& body) {
        PutCaretAtEnd();
        Text().InsertListItemParagraph(beat->GetUUID());
        PutCaretAtEnd();
        const PWRange typed = Text().ReplaceText(body + "\r", pw::textinterface::range::SELECTION);
        Text().ApplyElement(Element("Summary"), PWRangeSpec(typed.start));
    }
};

TEST_F(InsertListItemsTest, NothingToInsertChangesNothing) {
    Load({{"Action", "Rain."}});
    const PWRange none = Script().InsertListItems({});
    EXPECT_EQ(none.start, INT_MAX);
    EXPECT_EQ(none.end, 0);
    EXPECT_EQ(Script().InsertListItems({PWUUIDTools::CreateUUID()}).start, INT_MAX) << "an item that is not there";
    EXPECT_EQ(Dump(), (Paragraphs{{"Action", "Rain."}}));
}

TEST_F(InsertListItemsTest, ANewItemDroppedInsideAParagraphSplitsIt) {
    Load({{"Action", "Rain falls."}});
    const auto storm = Beat("Storm");
    NotificationLog log({notifications::kScriptChanged});
    Script().InsertListItems({storm->GetUUID()}, OffsetOf("falls"));
    EXPECT_EQ(Dump(), (Paragraphs{{"Action", "Rain "}, {"Outline 1", "Storm"}, {"Action", "falls."}}));
    EXPECT_EQ(log.Count(notifications::kScriptChanged), 1) << "one announcement for the whole edit";
}

TEST_F(InsertListItemsTest, ALinkedItemMovesWithTheParagraphsUnderIt) {
    Load({{"Action", ""}});
    const auto a = Beat("A");
    const auto b = Beat("B");
    Text().SetText("", PWRangeSpec(0, Text().GetLength()));
    Link(a, "A's body");
    Link(b, "B's body");
    Script().InsertListItems({a->GetUUID()}, Text().GetLength());
    const Paragraphs moved = Dump();
    ASSERT_EQ(moved.size(), 4U);
    const auto at = [&](const std::string& words) {
        return std::ranges::find_if(moved, [&](const Paragraph& p) { return p.second == words; }) - moved.begin();
    };
    EXPECT_LT(at("B"), at("A"));
    EXPECT_EQ(at("A") + 1, at("A's body")) << "the body went with its heading";
    EXPECT_LT(at("B's body"), at("A"));
}

TEST_F(InsertListItemsTest, WithoutADropPositionAnItemGoesByItsPageGoal) {
    Load({{"Action", ""}});
    const auto early = Beat("Early", 1);
    const auto late = Beat("Late", 3);
    Text().SetText("", PWRangeSpec(0, Text().GetLength()));
    Link(early, "First.");
    Link(late, "Last.");
    const auto middle = Beat("Middle", 2);
    Script().InsertListItems({middle->GetUUID()});
    const Paragraphs placed = Dump();
    const auto at = [&](const std::string& words) {
        return std::ranges::find_if(placed, [&](const Paragraph& p) { return p.second == words; }) - placed.begin();
    };
    EXPECT_LT(at("First."), at("Middle"));
    EXPECT_LT(at("Middle"), at("Late"));
}

} // namespace

namespace {

TEST_F(InsertListItemsTest, AQueuedItemReadsWhereItsParagraphsStand) {
    Load({{"Scene Heading", "INT. KITCHEN - DAY"}, {"Action", "Rain."}, {"Scene Heading", "EXT. YARD - NIGHT"},
          {"Action", "Wind."}});
    const auto linked = Beat("Storm");
    const auto unlinked = Beat("Calm");
    unlinked->FindValue(kPage)->Set(7.0);
    PutCaret(OffsetOf("Wind."));
    Text().InsertListItemParagraph(linked->GetUUID());
    const int start = Text().GetParagraphRange(OffsetOf("Storm")).start;
    auto gone = Beat("Gone");

    for (const auto& beat : {linked, unlinked, gone})
        Script().QueueListItemUpdate(beat);
    gone.reset();
    EXPECT_TRUE(Script().HasQueuedListItemUpdates());
    EXPECT_DOUBLE_EQ(linked->FindValue(kPage)->Get(), -1.0) << "nothing is read before it is asked for";

    Script().UpdateSceneList();
    Script().UpdateQueuedListItems();
    EXPECT_FALSE(Script().HasQueuedListItemUpdates());
    EXPECT_DOUBLE_EQ(linked->FindValue(kPage)->Get(), PWScriptUtils::GetPagePosition(Text(), start));
    EXPECT_GT(linked->FindValue(kPageEnd)->Get(), linked->FindValue(kPage)->Get());
    EXPECT_DOUBLE_EQ(unlinked->FindValue(kPage)->Get(), 7.0) << "an item that no paragraph links keeps its own";
}

} // namespace

namespace {

TEST_F(InsertListItemsTest, ABlockThatEndsTheTextLeavesNoParagraphLinkedToItsItemBehind) {
    Load({{"Action", "Rain."}});
    const auto storm = Beat("Storm");
    PutCaretAtEnd();
    Text().ReplaceText("\r", pw::textinterface::range::SELECTION);
    PutCaretAtEnd();
    Text().InsertListItemParagraph(storm->GetUUID());
    ASSERT_EQ(Dump(), (Paragraphs{{"Action", "Rain."}, {"Outline 1", "Storm"}, {"Action", ""}}));
    const auto linkedTo = [&](const PWUUID& id) {
        std::vector<int> starts;
        const PWSPParagraphDataMgr& runs = Text().GetParagraphRuns();
        for (int index = 0; index < runs.GetRunCount(); ++index) {
            if (std::ranges::count(runs.GetRunAt(index)->GetLinks(), id) > 0)
                starts.push_back(runs.GetRunAt(index)->GetRange().start);
        }
        return starts;
    };

    const PWRange inserted = Script().InsertListItems({storm->GetUUID()}, 0);
    EXPECT_EQ(Dump(), (Paragraphs{{"Outline 1", "Storm"}, {"Action", "Rain."}, {"Action", ""}}));
    EXPECT_EQ(inserted.start, 0);
    EXPECT_EQ(linkedTo(storm->GetUUID()), std::vector<int>{0}) << "only the heading that moved links the beat";
}

} // namespace

namespace {

const Paragraphs kThreeScenes{
    {"Scene Heading", "INT. HALL"}, {"Action", "Rain."},   {"Scene Heading", "EXT. YARD"},
    {"Character", "BO"},            {"Dialogue", "Hi."},   {"Character", "CY"},
    {"Dialogue", "Yo."},            {"Scene Heading", "INT. BARN"}, {"Action", "Hay."},
};

TEST_F(InsertListItemsTest, ADropOnAnOmittedSceneGoesInFrontOfItAndLeavesItWhole) {
    // Into the words that stand for the scene, between the object's two characters, and after it.
    for (const int into : {3, 8, 9}) {
        SCOPED_TRACE(into);
        Load(kThreeScenes);
        {
            const PWUndoRecorder step(Text(), undokinds::kOmitScene);
            Script().GetScene(1).Omit();
        }
        const int heading = Script().GetScene(1).GetHeadingOffset();
        Script().InsertListItems({Beat("Storm")->GetUUID()}, heading + into);

        const Paragraph omitted{"Scene Heading", "OMITTED[]"};
        const Paragraph storm{"Outline 1", "Storm"};
        const Paragraphs before{{"Scene Heading", "INT. HALL"}, {"Action", "Rain."}, storm, omitted,
                                {"Scene Heading", "INT. BARN"}, {"Action", "Hay."}};
        const Paragraphs after{{"Scene Heading", "INT. HALL"}, {"Action", "Rain."}, omitted, storm,
                               {"Scene Heading", "INT. BARN"}, {"Action", "Hay."}};
        EXPECT_EQ(Dump(), into < 9 ? before : after);
        ASSERT_EQ(Script().GetSceneCount(), 3);
        ASSERT_TRUE(Script().GetScene(1).IsOmitted());

        Script().GetScene(1).Restore();
        EXPECT_EQ(Text().GetText(GetParagraphWords(Text(), Script().GetScene(1).GetHeadingOffset())), "EXT. YARD");
    }
}

TEST_F(InsertListItemsTest, ADropInsideDualDialogueGoesInFrontOfTheBlock) {
    Load(kThreeScenes);
    const int block = Text().InsertDualDialogue(PWRangeSpec(OffsetOf("Yo.")));
    ASSERT_NE(block, PWSPText::kNotFound);
    Script().InsertListItems({Beat("Storm")->GetUUID()}, block + 1);
    const Paragraphs dropped = Dump();
    ASSERT_EQ(dropped.size(), 7U);
    EXPECT_EQ(dropped[3], (Paragraph{"Outline 1", "Storm"}));
    EXPECT_EQ(dropped[4].second, "[]") << "the block is whole";
    EXPECT_TRUE(Text().IsDualDialogueAt(Text().GetParagraphRange(OffsetOf("Storm")).end + 1));
}

} // namespace
