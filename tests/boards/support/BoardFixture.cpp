#include "tests/boards/support/BoardFixture.h"

#include "boards/items/PWBeatItem.h"
#include "boards/items/PWOutlineBeatItem.h"
#include "boards/items/PWPeerLinkItem.h"
#include "boards/items/PWSceneBeatItem.h"
#include "boards/items/PWStructurePointItem.h"
#include "boards/undo/BoardUndoRecords.h"
#include "core/attributes/PWAttributeKey.h"
#include "core/attributes/PWAttributeValue.h"
#include "script/lists/PWListMgr.h"

#include <algorithm>

std::shared_ptr<PWItem> TestItemFactory::CreateItem(PWItemType type) {
    if (mCards && type == kItemTypeBeat)
        return std::make_shared<PWBeatItem>();
    if (mCards && type == kItemTypeSceneBeat)
        return std::make_shared<PWSceneBeatItem>();
    if (mCards && type == kItemTypeOutlineBeat)
        return std::make_shared<PWOutlineBeatItem>();
    if (mCards && type == kItemTypeStructurePoint)
        return std::make_shared<PWStructurePointItem>();
    if (type == kItemTypePeerLink)
        return std::make_shared<PWPeerLinkItem>();
    return std::make_shared<PWItem>();
}

PWItemType TestItemFactory::GetDisplayType(PWListItemType type) const {
    return type == kListItemTypePeerLink ? kItemTypePeerLink : kItemTypeGeneric;
}

TestBoard::TestBoard(PWSubscriberType type, std::vector<PWItemType> ranks, bool cards)
    : PWDisplayBoard(ranks), mType(type) {
    std::unique_ptr<PWDisplayItemFactory> factory = std::make_unique<TestItemFactory>(cards);
    SetItemFactory(factory);
}

void TestBoard::OnItemDoubleClick(const PWMouseEvent& event, std::shared_ptr<PWListItem> item) {
    doubleClicks.push_back({event.GetPoint(), item ? item->GetUUID() : PWUUID()});
}

std::shared_ptr<PWItem> TestBoard::CreateItemForListItem(const std::shared_ptr<PWListItem>& listItem,
                                                         const PWGenericRect<int>* rect) {
    if (!listItem || !GetScript())
        return nullptr;
    GetScript()->GetListMgr().AddListItem(GetListID(), listItem);
    const char kind = listItem->GetListItemType() == kListItemTypePeerLink        ? kItemTypePeerLink
                      : listItem->GetListItemType() == kListItemTypeStructurePoint ? kItemTypeStructurePoint
                                                                                    : kItemTypeBeat;
    auto item = listItem->GetOrCreateItem(GetListID(), kind, this);
    if (rect)
        item->SetBounds(*rect);
    BringItemToFront(listItem->GetUUID());
    return item;
}

BoardTest::BoardTest() {
    board->SetScript(&Script());
    board->AddDelegate(view);
    board->SetBounds(0, 0, 2000, 2000);
}

std::shared_ptr<PWListItem> BoardTest::AddBeat(const PWGenericRect<int>& rect, PWListItemType type) {
    return AddBeatTo(*board, rect, type);
}

std::shared_ptr<PWListItem> BoardTest::AddBeatTo(TestBoard& target, const PWGenericRect<int>& rect,
                                                 PWListItemType type) {
    auto item = PWListMgr::CreateListItem(type);
    target.AddListItem(item, &rect);
    made.push_back(item);
    return item;
}

PWItem& BoardTest::ItemOf(const std::shared_ptr<PWListItem>& listItem) const {
    return *board->GetItem(listItem->GetUUID());
}

int BoardTest::NumberOf(const PWUUID& id) const {
    const auto found = std::ranges::find_if(made, [&](const auto& item) { return item->GetUUID() == id; });
    return found == made.end() ? 0 : static_cast<int>(found - made.begin()) + 1;
}

std::vector<int> BoardTest::Order() const {
    std::vector<int> order;
    for (const PWUUID& id : board->GetItemIdList())
        order.push_back(NumberOf(id));
    return order;
}

std::vector<int> BoardTest::Selection() {
    std::vector<int> selection;
    for (const PWUUID& id : board->GetSelectedItems(true))
        selection.push_back(NumberOf(id));
    return selection;
}

PWMouseEvent BoardTest::Click(PWGenericPoint<int> point, int clicks, bool control) {
    return PWMouseEvent(control, false, false, 0, clicks, point);
}

std::vector<std::string> BoardTest::Heard(const RecordingView& from, std::string_view kind) const {
    std::vector<std::string> heard;
    for (const auto& [name, id] : from.events) {
        if (kind.empty() || name == kind)
            heard.push_back(name + " " + std::to_string(NumberOf(id)));
    }
    return heard;
}

std::unique_ptr<PWUndoObject> UndoOnlyFactory::CreateUndoObject(UndoKind kind, PWScript& script) {
    return CreateBoardUndoObject(kind, script);
}

double Goal(const PWListItem& item) {
    return item.FindValue(attributes::kPageGoal)->Get();
}

std::shared_ptr<PWStoryMapDisplayBoard> LaidOutStoryMap(PWScript& script) {
    script.SetTargetScriptLength(20);
    script.UpdateSceneList();
    auto map = std::dynamic_pointer_cast<PWStoryMapDisplayBoard>(
        script.GetDisplayBoardAt(PWScript::BoardSlot::StoryMap, 0));
    map->SetBounds(PWGenericRect<int>::FromSize(0, 0, 500, 200));
    map->RebuildTimeline();
    return map;
}
