#include "core/ranges/RangeSpecs.h"
#include "core/streams/PWIStream.h"
#include "core/streams/PWMemObject.h"
#include "core/streams/PWOStream.h"
#include "script/boards/PWListItemsStream.h"
#include "script/lists/PWListItem.h"
#include "script/lists/PWListMgr.h"
#include "script/text/PWSPScrapText.h"
#include "tests/script/support/ScriptFixture.h"
#include "tests/script/support/StandInBoard.h"
#include "text/PWStyledText.h"

#include <gmock/gmock.h>

#include <cmath>

using namespace attributes;
using testing::ElementsAre;

namespace {

using Rect = PWGenericRect<int>;

class ListItemStreamTest : public ScriptTest {
protected:
    void SetUp() override {
        beatBoard = std::make_shared<StandInBoard>(kSubscriberTypeBeatBoard);
        storyMap = std::make_shared<StandInBoard>(kSubscriberTypeStoryMap);
        Script().AddDisplayBoard(PWScript::BoardSlot::BeatBoard, beatBoard);
        Script().AddDisplayBoard(PWScript::BoardSlot::StoryMap, storyMap);
        storyMap->takes = [](const PWListItem& item) { return item.GetListItemType() == kListItemTypeBeat; };
    }

    std::shared_ptr<PWListItem> AddBeat(const std::string& title, const Rect& rect) {
        auto beat = PWListMgr::CreateListItem(kListItemTypeBeat);
        beat->FindValue(kTitle)->Set(title);
        beatBoard->CreateItemForListItem(beat, &rect);
        return beat;
    }

    std::shared_ptr<PWListItem> Connect(const PWListItem& from, const PWListItem& to) {
        auto link = PWListMgr::CreateListItem(kListItemTypePeerLink);
        link->FindValue(kPeerLinks)->Set({from.GetUUID(), to.GetUUID()});
        const Rect none;
        beatBoard->CreateItemForListItem(link, &none);
        return link;
    }

    /// What a copy of the items puts on the clipboard, without its length.
    std::string Copy(const std::list<std::shared_ptr<PWListItem>>& items) {
        PWListItemsStream stream(beatBoard);
        for (const auto& item : items)
            stream.AddListItem(item);
        PWMemObject memory;
        PWOStream out(memory);
        stream.Write(out);
        return std::string(memory.GetBytes());
    }

    std::list<std::shared_ptr<PWListItem>> Paste(const std::string& record) {
        PWListItemsStream stream(beatBoard);
        PWMemObject memory(record);
        PWIStream in(memory);
        stream.Read(in);
        return stream.GetReadItems();
    }

    std::shared_ptr<StandInBoard> beatBoard;
    std::shared_ptr<StandInBoard> storyMap;
};

TEST_F(ListItemStreamTest, PastedConnectorsPointToThePastedCopiesOfTheirEnds) {
    const auto a = AddBeat("A", Rect::FromSize(0, 0, 240, 100));
    const auto b = AddBeat("B", Rect::FromSize(400, 0, 240, 100));
    const auto link = Connect(*a, *b);

    const auto both = Paste(Copy({a, b, link}));
    ASSERT_EQ(both.size(), 3U);
    const auto& [copyA, copyB, copyLink] = std::tuple(both.front(), *std::next(both.begin()), both.back());
    EXPECT_NE(copyA->GetUUID(), a->GetUUID());
    EXPECT_EQ(copyA->FindValue(kTitle)->Get(), "A");
    EXPECT_THAT(copyLink->FindValue(kPeerLinks)->Get(), ElementsAre(copyA->GetUUID(), copyB->GetUUID()));

    const auto alone = Paste(Copy({link}));
    ASSERT_EQ(alone.size(), 1U);
    EXPECT_THAT(alone.front()->FindValue(kPeerLinks)->Get(), ElementsAre(a->GetUUID(), b->GetUUID()))
        << "a connector copied without its ends still joins the copied beats";
}

TEST_F(ListItemStreamTest, PastedItemsLandCentredInWhatTheBoardShowsAndAreSelected) {
    const auto a = AddBeat("A", Rect::FromSize(0, 0, 240, 100));
    const auto b = AddBeat("B", Rect::FromSize(300, 200, 240, 100));
    storyMap->CreateItemForListItem(b, nullptr);
    beatBoard->visible = Rect::FromSize(1000, 1000, 800, 600);
    storyMap->visible = Rect::FromSize(0, 0, 400, 400);

    const auto pasted = Paste(Copy({a, b}));
    ASSERT_EQ(pasted.size(), 2U);
    const PWUUID copyA = pasted.front()->GetUUID();
    const PWUUID copyB = pasted.back()->GetUUID();
    // The last item read gives the reference: its rectangle's centre goes to the centre of the visible area.
    EXPECT_EQ(beatBoard->GetItemBounds(copyB), Rect::FromSize(1400 - 120, 1300 - 50, 240, 100));
    EXPECT_EQ(beatBoard->GetItemBounds(copyA), Rect::FromSize(1400 - 120 - 300, 1300 - 50 - 200, 240, 100));
    EXPECT_THAT(beatBoard->GetSelectedItems(false), ElementsAre(copyA, copyB));
    EXPECT_EQ(storyMap->GetItemBounds(copyB), Rect::FromSize(200 - 120, 200 - 50, 240, 100));
    EXPECT_FALSE(storyMap->ContainsItem(copyA));
}

TEST_F(ListItemStreamTest, APastedCardThatWouldLandOutOfReachIsLeftOffTheBoard) {
    // Each place fits, but moved with the last card to the centre the first lies past the left of what a
    // rectangle can hold.
    const auto far = AddBeat("Far", Rect::FromSize(-2'000'000'000, 0, 240, 100));
    const auto near = AddBeat("Near", Rect::FromSize(2'000'000'000, 0, 240, 100));
    beatBoard->visible = Rect::FromSize(1000, 1000, 800, 600);

    const auto pasted = Paste(Copy({far, near}));
    ASSERT_EQ(pasted.size(), 2U);
    EXPECT_FALSE(beatBoard->ContainsItem(pasted.front()->GetUUID()));
    EXPECT_EQ(beatBoard->GetItemBounds(pasted.back()->GetUUID()), Rect::FromSize(1400 - 120, 1300 - 50, 240, 100));
    EXPECT_THAT(beatBoard->GetSelectedItems(false), ElementsAre(pasted.back()->GetUUID()));
}

TEST_F(ListItemStreamTest, OnlyTitleAndContentAreKeptOfWhatAnItemShowed) {
    const auto a = AddBeat("A", Rect::FromSize(0, 0, 240, 100));
    beatBoard->SetShownAttributes(a->GetUUID(), {"PageGoal", "Title"});
    const auto pasted = Paste(Copy({a}));
    ASSERT_EQ(pasted.size(), 1U);
    EXPECT_THAT(beatBoard->GetShownAttributes(pasted.front()->GetUUID()), ElementsAre("Title"));
}

TEST_F(ListItemStreamTest, APageGoalTravelsAsTheEightBytesOfItsDoubleLowFirst) {
    const auto a = AddBeat("A", Rect::FromSize(0, 0, 240, 100));
    a->FindValue(kPageGoal)->Set(1.5);
    const std::string record = Copy({a});
    // Tag 3, its length 8, then 1.5 with its lowest byte first.
    EXPECT_NE(record.find(std::string("\0\0\0\3\0\0\0\x8\0\0\0\0\0\0\xF8\x3F", 16)), std::string::npos);
    EXPECT_EQ(Paste(record).front()->FindValue(kPageGoal)->Get(), 1.5);
}

TEST_F(ListItemStreamTest, APageGoalThatIsNoNumberIsLeftUnset) {
    const auto a = AddBeat("A", Rect::FromSize(0, 0, 240, 100));
    a->FindValue(kPageGoal)->Set(1.5);
    a->FindValue(kGoalLength)->Set(1.5);
    const double unset = PWListMgr::CreateListItem(kListItemTypeBeat)->FindValue(kPageGoal)->Get();
    std::string record = Copy({a});
    // Another program's record: both values made "not a number", and then infinite.
    const std::string goal("\0\0\0\0\0\0\xF8\x3F", 8);
    for (const std::string& value : {std::string("\0\0\0\0\0\0\xF8\x7F", 8), std::string("\0\0\0\0\0\0\xF0\x7F", 8)}) {
        std::string damaged = record;
        for (auto at = damaged.find(goal); at != std::string::npos; at = damaged.find(goal, at))
            damaged.replace(at, goal.size(), value);
        const auto pasted = Paste(damaged);
        ASSERT_EQ(pasted.size(), 1U);
        EXPECT_EQ(pasted.front()->FindValue(kPageGoal)->Get(), unset);
        EXPECT_TRUE(std::isfinite(pasted.front()->FindValue(kGoalLength)->Get()));
    }
}

TEST_F(ListItemStreamTest, DamagedCountsMakeNoMoreThanTheRecordHolds) {
    const auto a = AddBeat("A", Rect::FromSize(0, 0, 240, 100));
    const std::string whole = Copy({a});
    // The layout field: tag 7, its length, then the count of boards.
    const std::size_t layout = whole.find(std::string("\0\0\0\7", 4));
    ASSERT_NE(layout, std::string::npos);
    std::string boards = whole;
    boards.replace(layout + 8, 4, std::string("\x7F\xFF\xFF\xFF", 4));
    const auto pasted = Paste(boards);
    ASSERT_EQ(pasted.size(), 1U);
    EXPECT_TRUE(beatBoard->ContainsItem(pasted.front()->GetUUID()));

    std::string items = whole;
    items.replace(16, 4, std::string("\x7F\xFF\xFF\xFF", 4));
    EXPECT_EQ(Paste(items).size(), 1U);
}

TEST_F(ListItemStreamTest, ARecordOfAnotherKindEndsTheItemsHoweverManyTheCountClaims) {
    std::string record = Copy({AddBeat("A", Rect::FromSize(0, 0, 240, 100))});
    record.replace(16, 4, std::string("\0\0\x03\xE8", 4)); // 1,000 items
    const std::size_t item = record.find("lCPY");
    ASSERT_NE(item, std::string::npos);
    record[item] = 'x';
    int made = 0;
    PWListItemsStream stream(beatBoard, [&](std::shared_ptr<PWListItem> listItem) {
        ++made;
        return std::make_shared<PWListItemStream>(beatBoard, std::move(listItem));
    });
    PWMemObject memory(record);
    PWIStream in(memory);
    stream.Read(in);
    EXPECT_TRUE(stream.GetReadItems().empty());
    EXPECT_EQ(made, 1);
}

TEST_F(ListItemStreamTest, ACardWhoseBodyHoldsNoTextEndsThePasteAndTheCardsBeforeItStay) {
    const auto a = AddBeat("A", Rect::FromSize(0, 0, 240, 100));
    const auto b = AddBeat("B", Rect::FromSize(400, 0, 240, 100));
    b->FindValue(kContent)->Get()->GetText()->ReplaceText("They part.", PWDocumentRangeSpec());
    std::string record = Copy({a, b});
    // B's body field keeps its length, but says that it holds no object where the text should be.
    PWMemObject body;
    PWOStream(body) << *b->FindValue(kContent)->Get();
    const std::size_t bodyAt = record.rfind(std::string(body.GetBytes()));
    ASSERT_NE(bodyAt, std::string::npos);
    record.replace(bodyAt, 4, std::string("\xFF\xFF\xFF\xFF", 4));
    const auto pasted = Paste(record);
    ASSERT_EQ(pasted.size(), 1U);
    EXPECT_EQ(pasted.front()->FindValue(kTitle)->Get(), "A");
    ASSERT_NE(pasted.front()->FindValue(kContent)->Get()->GetText(), nullptr);
    EXPECT_TRUE(beatBoard->ContainsItem(pasted.front()->GetUUID()));
}

/// Two boards of one kind, as a damaged or a made-up record can claim: an item's places on them are one list's.
TEST_F(ScriptTest, PlacesOnOneListFurtherApartThanARectangleReachesEndThePaste) {
    const auto first = std::make_shared<StandInBoard>(kSubscriberTypeBeatBoard);
    const auto second = std::make_shared<StandInBoard>(kSubscriberTypeBeatBoard);
    Script().AddDisplayBoard(PWScript::BoardSlot::BeatBoard, first);
    Script().AddDisplayBoard(PWScript::BoardSlot::StoryMap, second);
    auto beat = PWListMgr::CreateListItem(kListItemTypeBeat);
    const Rect left = Rect::FromSize(-2'000'000'000, 0, 240, 100);
    const Rect right = Rect::FromSize(2'000'000'000, 0, 240, 100);
    first->CreateItemForListItem(beat, &left);
    second->CreateItemForListItem(beat, &right);

    PWListItemsStream copy(first);
    copy.AddListItem(beat);
    PWMemObject memory;
    PWOStream out(memory);
    copy.Write(out);
    PWListItemsStream paste(first);
    PWMemObject record(memory.GetBytes());
    PWIStream in(record);
    paste.Read(in);
    EXPECT_TRUE(paste.GetReadItems().empty());
}

} // namespace
