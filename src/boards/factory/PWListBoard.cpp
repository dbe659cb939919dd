#include "boards/factory/PWListBoard.h"

#include "boards/items/PWBeatItem.h"
#include "boards/items/PWItem.h"
#include "boards/items/PWPeerLinkItem.h"
#include "boards/items/PWStoryMapBeatItem.h"
#include "boards/items/PWStructurePointItem.h"
#include "script/boards/BoardUndoKinds.h"
#include "script/PWScript.h"
#include "script/lists/PWListItem.h"
#include "script/lists/PWListMgr.h"
#include "text/undo/PWUndoRecorder.h"

namespace {

class ListItemFactory : public PWDisplayItemFactory {
public:
    explicit ListItemFactory(bool lanes) : mLanes(lanes) {}

    [[nodiscard]] std::shared_ptr<PWItem> CreateItem(PWItemType type) override {
        switch (type) {
        case kItemTypeBeat:
            if (mLanes)
                return std::make_shared<PWStoryMapBeatItem>();
            return std::make_shared<PWBeatItem>();
        case kItemTypeStructurePoint:
            return std::make_shared<PWStructurePointItem>();
        case kItemTypePeerLink:
            return std::make_shared<PWPeerLinkItem>();
        default:
            return std::make_shared<PWItem>();
        }
    }
    [[nodiscard]] PWItemType GetDisplayType(PWListItemType type) const override {
        return type == kListItemTypePeerLink ? kItemTypePeerLink : kItemTypeGeneric;
    }

private:
    bool mLanes;
};

PWItemType ItemTypeOf(PWListItemType type) {
    switch (type) {
    case kListItemTypePeerLink:
        return kItemTypePeerLink;
    case kListItemTypeStructurePoint:
        return kItemTypeStructurePoint;
    default:
        return kItemTypeBeat;
    }
}

PWListItemType ListItemTypeOf(PWItemType type) {
    switch (type) {
    case kItemTypePeerLink:
        return kListItemTypePeerLink;
    case kItemTypeStructurePoint:
        return kListItemTypeStructurePoint;
    default:
        return kListItemTypeBeat;
    }
}

} // namespace

PWListBoard::PWListBoard(PWSubscriberType type) : PWDisplayBoard({kItemTypeGeneric, kItemTypePeerLink}), mType(type) {
    std::unique_ptr<PWDisplayItemFactory> factory = std::make_unique<ListItemFactory>(type == kSubscriberTypeStoryMap);
    SetItemFactory(factory);
}

std::shared_ptr<PWItem> PWListBoard::CreateItemForListItem(const std::shared_ptr<PWListItem>& listItem,
                                                           const PWGenericRect<int>* rect) {
    if (!listItem || !GetScript())
        return nullptr;
    const bool isNew = !ContainsItem(listItem->GetUUID());
    GetScript()->GetListMgr().AddListItem(GetListID(), listItem);
    auto item = listItem->GetOrCreateItem(GetListID(), ItemTypeOf(listItem->GetListItemType()), this);
    if (rect)
        item->SetBounds(*rect);
    BringItemToFront(listItem->GetUUID());
    if (isNew)
        PrepareUndo(ToPrepareKind(undokinds::kNewBeat), std::list{listItem});
    return item;
}

PWUUID PWListBoard::CreateListItem(const PWGenericPoint<int>& point, PWItemType type) {
    const PWUndoRecorder step(*this, undokinds::kNewBeat);
    const auto item = PWListMgr::CreateListItem(ListItemTypeOf(type));
    const auto rect = PWGenericRect<int>::FromSize(point.x, point.y, kCardWidth, kCardHeight);
    return CreateItemForListItem(item, &rect) ? item->GetUUID() : PWUUID();
}
