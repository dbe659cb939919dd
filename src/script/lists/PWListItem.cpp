#include "script/lists/PWListItem.h"

#include "core/messaging/PWNotificationCenter.h"
#include "core/messaging/messages/PWBeatMessages.h"
#include "script/boards/PWScriptBoard.h"

#include <chrono>
#include <cmath>
#include <stdexcept>

using namespace attributes;

namespace {

constexpr char kNoCap[] = "None";
constexpr double kNoPage = -1.0;
constexpr double kDefaultGoalLength = 0.5;

double RoundToFraction(double value) {
    return std::floor(value * kPageFractions + 0.5) / kPageFractions;
}

std::int64_t NanosecondsNow() {
    return std::chrono::nanoseconds(std::chrono::system_clock::now().time_since_epoch()).count();
}

} // namespace

PWListItem::PWListItem(PWListItemType type, const PWUUID& uuid) : mUUID(uuid), mCreationTime(NanosecondsNow()) {
    InitAttributes(type);
}

template <typename Value>
void PWListItem::Set(const PWAttributeKey<Value>& key, std::type_identity_t<Value> value) {
    if (auto* attribute = FindValue(key))
        attribute->Set(std::move(value));
}

void PWListItem::InitAttributes(PWListItemType type) {
    mType = type;
    NoteBoardItemChange();
    switch (type) {
    case kListItemTypeBeat:
    case kListItemTypeStructurePoint:
        AddValues(kTitle, kContent, kPageGoal, kColor, kStyleID, kParagraphs, kPage, kPageEnd, kIsSelected, kPageString,
                  kLinkedContent, kGoalLength, kLevel);
        Set(kStyleID, 0);
        Set(kLevel, 1);
        break;
    case kListItemTypeOutline:
    case kListItemTypeScene:
        AddValues(kColor, kSceneIndex, kTitle, kSummary, kContent, kPage);
        break;
    case kListItemTypeBeatProxy:
        AddValue(kListItemPrincipal);
        break;
    case kListItemTypeScriptLocation:
        AddValue(kPageGoal);
        break;
    case kListItemTypePeerLink:
        AddValues(kPeerLinks, kColor, kFrontCap, kEndCap);
        Set(kFrontCap, kNoCap);
        Set(kEndCap, kNoCap);
        break;
    case kListItemTypeNone:
        break;
    }
    for (const auto& [key, value] : GetOwnAttributes())
        registerObserveration(value.get());
    mPrincipal = FindValue(kListItemPrincipal);
}

std::shared_ptr<PWListItem> PWListItem::GetPrincipal() const {
    return mPrincipal ? mPrincipal->Get() : nullptr;
}

double PWListItem::SetPageGoal(double position, const double* goalLength) {
    if (position < 0) {
        ClearPageGoal();
        return kNoPage;
    }
    const double rounded = RoundToFraction(position);
    mSubordinateTo = {kSubordinatePageGoal, rounded};
    Set(kPageGoal, rounded / kPageFractions);
    if (auto* length = FindValue(kGoalLength))
        length->Set(goalLength ? RoundToFraction(*goalLength) / kPageFractions : length->Get());
    return rounded;
}

void PWListItem::ClearPageGoal() {
    if (mSubordinateTo.GetKind() == kSubordinatePageGoal)
        mSubordinateTo = {};
    Set(kPageGoal, kNoPage);
    Set(kGoalLength, kDefaultGoalLength);
    Set(kPage, kNoPage);
    Set(kPageString, {});
    Set(kParagraphs, {});
}

std::shared_ptr<PWItem> PWListItem::GetItem(const PWUUID& boardId) const {
    const auto found = mItems.find(boardId);
    return found == mItems.end() ? nullptr : found->second;
}

std::shared_ptr<PWItem> PWListItem::GetOrCreateItem(const PWUUID& boardId, char itemKind, PWScriptBoard* board) {
    auto item = GetItem(boardId);
    if (!item)
        return CreateItem(boardId, itemKind, board);
    if (board)
        board->AttachBoardItem(*item);
    return item;
}

std::shared_ptr<PWItem> PWListItem::CreateItem(const PWUUID& boardId, char itemKind, PWScriptBoard* board) {
    auto item = board ? board->MakeBoardItem(*this, itemKind) : nullptr;
    if (!item)
        throw std::domain_error("DEPRECATED");
    mItems[boardId] = item;
    NoteBoardItemChange();
    return item;
}

std::list<PWUUID> PWListItem::GetBoardIds() const {
    std::list<PWUUID> ids;
    for (const auto& [id, item] : mItems)
        ids.push_back(id);
    return ids;
}

void PWListItem::Notify(const PWNotification& /*notification*/) {
    for (const PWUUID& board : GetBoardIds())
        pw::Notifications().PostNotification(PWDidUpdateItem(mUUID, board));
}
