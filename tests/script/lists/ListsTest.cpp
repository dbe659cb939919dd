#include "script/lists/PWListItem.h"
#include "script/lists/PWListMgr.h"
#include "tests/core/support/NotificationLog.h"
#include "tests/platform/support/FakePlatform.h"
#include "tests/platform/support/ScopedPreferences.h"

#include <gtest/gtest.h>

namespace {

using namespace attributes;

class ListsTest : public testing::Test {
protected:
    FakePlatform platform;
    ScopedPreferences preferences;
    PWListMgr lists;
    const std::shared_ptr<PWListItem> beat = PWListMgr::CreateListItem(kListItemTypeBeat);
};

TEST_F(ListsTest, AProxyAnswersWithItsPrincipalsValues) {
    PWListItem proxy(kListItemTypeBeatProxy);
    EXPECT_FALSE(proxy.HasValue(kTitle));
    proxy.FindValue(kListItemPrincipal)->Set(beat);
    proxy.FindValue(kTitle)->Set("Midpoint");
    EXPECT_EQ(beat->FindValue(kTitle)->Get(), "Midpoint");
    EXPECT_EQ(proxy.FindValue(kLevel)->Get(), 1);
    EXPECT_FALSE(proxy.HasValue(kItemPrincipal));
}

TEST_F(ListsTest, AnItemTypedAgainAsAProxyAnswersWithItsPrincipal) {
    PWListItem item(kListItemTypeScene);
    item.FindValue(kTitle)->Set("Own");
    item.InitAttributes(kListItemTypeBeatProxy);
    EXPECT_EQ(item.GetPrincipal(), nullptr);
    EXPECT_EQ(item.FindValue(kTitle)->Get(), "Own");
    item.FindValue(kListItemPrincipal)->Set(beat);
    EXPECT_EQ(item.GetPrincipal(), beat);
    item.FindValue(kTitle)->Set("Principal's");
    EXPECT_EQ(beat->FindValue(kTitle)->Get(), "Principal's");
}

TEST_F(ListsTest, AChangeIsAnnouncedOnceForEachBoard) {
    const NotificationLog log{notifications::kDidUpdateListItem};
    beat->FindValue(kTitle)->Set("Unseen");
    EXPECT_TRUE(log.names.empty());

    beat->InitAttributes(kListItemTypeBeat);
    beat->SetItem(PWUUIDTools::CreateUUID(), nullptr);
    beat->SetItem(PWUUIDTools::CreateUUID(), nullptr);
    beat->FindValue(kTitle)->Set("Seen");
    EXPECT_EQ(log.names.size(), 2U);
}

TEST_F(ListsTest, PageGoalsRoundToEighths) {
    const double length = 4.0;
    EXPECT_EQ(beat->SetPageGoal(26.3), 26.25);
    EXPECT_EQ(beat->FindValue(kPageGoal)->Get(), 3.28125);
    EXPECT_EQ(beat->SetPageGoal(16.0625, &length), 16.125);
    EXPECT_EQ(beat->FindValue(kGoalLength)->Get(), 0.5);
    EXPECT_EQ(beat->GetSubordinateTo(), PWSubordinateTo(kSubordinatePageGoal, 16.125));

    EXPECT_EQ(beat->SetPageGoal(-0.5), -1.0);
    EXPECT_EQ(beat->GetSubordinateTo(), PWSubordinateTo());
    EXPECT_EQ(beat->FindValue(kPageGoal)->Get(), -1.0);
}

TEST_F(ListsTest, AnItemIsFiledByTypeAndBySubscriber) {
    const PWUUID board = lists.AddSubscriber(kSubscriberTypeBeatBoard);
    const PWUUID map = lists.AddSubscriber(kSubscriberTypeStoryMap);
    const auto link = PWListMgr::CreateListItem(kListItemTypePeerLink);
    EXPECT_EQ(lists.AddListItem(board, beat), kListResultAdded);
    EXPECT_EQ(lists.AddListItem(board, link), kListResultAdded);
    EXPECT_EQ(lists.AddListItem(board, beat), kListResultNotAdded);
    EXPECT_EQ(lists.GetSubscriberList(board)->GetAt(1), beat);
    EXPECT_EQ(lists.AddListItem(map, beat), kListResultAdded);
    EXPECT_EQ(lists.GetItemList(kListItemTypeBeat)->GetOrder().size(), 1U);

    // It stays under its type while there is another subscriber, and can still be removed from there.
    EXPECT_EQ(lists.RemoveListItem(board, link->GetUUID()), kListResultRemoved);
    EXPECT_EQ(lists.FindListItemAnyType(link->GetUUID()), link);
    EXPECT_EQ(lists.RemoveListItemEverywhere(link->GetUUID()), kListResultRemoved);
    EXPECT_EQ(lists.FindListItemAnyType(link->GetUUID()), nullptr);

    lists.RemoveSubscriber(map);
    const PWUUID renamed = lists.RenameSubscriber(kSubscriberTypeBeatBoard, board, PWUUIDTools::CreateUUID());
    EXPECT_EQ(lists.GetSubscriberType(board), kSubscriberTypeNone);
    EXPECT_EQ(lists.RemoveListItem(renamed, beat->GetUUID()), kListResultRemoved);
    EXPECT_EQ(lists.FindListItemAnyType(beat->GetUUID()), nullptr);
}

} // namespace
