#include "script/PWScript.h"

#include "core/attributes/PWAttributeKey.h"
#include "core/attributes/PWAttributeValue.h"
#include "core/messaging/PWNotificationCenter.h"
#include "core/messaging/messages/PWBeatMessages.h"
#include "script/boards/BoardTokens.h"
#include "script/boards/BoardUndoKinds.h"
#include "script/boards/PWScriptBoard.h"
#include "script/elements/PWElementList.h"
#include "script/lists/PWListItem.h"
#include "script/lists/PWListMgr.h"

#include <algorithm>
#include <stdexcept>

std::shared_ptr<PWScriptBoard> PWScript::AddDisplayBoard(BoardSlot slot, std::shared_ptr<PWScriptBoard> board,
                                                         const PWUUID* listId) {
    const auto [first, last] = mDisplayBoards.equal_range(slot);
    if (const auto there = std::find_if(first, last, [&](const auto& entry) { return entry.second == board; });
        there != last)
        return there->second;
    board->SetScript(this, listId);
    return mDisplayBoards.emplace_hint(last, slot, std::move(board))->second;
}

std::shared_ptr<PWScriptBoard> PWScript::GetDisplayBoard(const PWUUID& listId) const {
    const auto found = std::ranges::find_if(mDisplayBoards, [&](const auto& entry) {
        return entry.second->GetListID() == listId;
    });
    return found == mDisplayBoards.end() ? nullptr : found->second;
}

std::shared_ptr<PWScriptBoard> PWScript::GetDisplayBoardAt(BoardSlot slot, unsigned index) const {
    const auto [first, last] = mDisplayBoards.equal_range(slot);
    if (first == last)
        return nullptr;
    if (index >= static_cast<unsigned>(std::distance(first, last)))
        throw std::runtime_error("Board for specified index does not exist!");
    return std::next(first, index)->second;
}

void PWScript::VisitDisplayBoards(const BoardVisitor& visitor) const {
    // A visit may remove boards: it walks a copy.
    const auto boards = mDisplayBoards;
    for (const auto& [slot, board] : boards) {
        if (visitor(*board) == PWVisitorStatus::Stop)
            return;
    }
}

bool PWScript::RemoveDisplayBoard(const PWScriptBoard& board) {
    const auto found =
        std::ranges::find_if(mDisplayBoards, [&](const auto& entry) { return entry.second.get() == &board; });
    if (found == mDisplayBoards.end())
        return false;
    mDisplayBoards.erase(found);
    return true;
}

void PWScript::ClearDisplayBoards() {
    // The boards may ask the script about themselves while they go.
    auto boards = std::move(mDisplayBoards);
    mDisplayBoards.clear();
    boards.clear();
}

PWGenericPoint<int> PWScript::GetCachedScrollPosition(const PWUUID& listId) const {
    const auto board = GetDisplayBoard(listId);
    return board ? board->GetCachedActiveScrollPosition() : PWGenericPoint<int>{};
}

void PWScript::SetCachedScrollPosition(const PWUUID& listId, const PWGenericPoint<int>& position) {
    if (const auto board = GetDisplayBoard(listId))
        board->SetCachedActiveScrollPosition(position, true);
}

PWUUID PWScript::CreateListID(PWSubscriberType type, const PWUUID* requested) {
    return mLists->AddSubscriber(type, requested);
}

PWUUID PWScript::ReplaceListID(PWSubscriberType type, const PWUUID& oldId, const PWUUID& newId) {
    return mLists->RenameSubscriber(type, oldId, newId);
}

void PWScript::RemoveList(const PWUUID& listId) {
    if (mLists)
        mLists->RemoveSubscriber(listId);
}

PWUUID PWScript::GetListID(PWSubscriberType type) const {
    return mLists->GetSubscriberId(type);
}

PWSubscriberType PWScript::GetListType(const PWUUID& listId) const {
    return mLists->GetSubscriberType(listId);
}

std::shared_ptr<PWListItem> PWScript::CallListMgr(PWListItemType type) const {
    return PWListMgr::CreateListItem(type);
}

std::shared_ptr<PWListItem> PWScript::FindListItemInBoard(const PWUUID& itemId, const PWUUID& listId) const {
    return mLists->FindListItem(listId, itemId);
}

std::shared_ptr<PWListItem> PWScript::FindListItem(const PWUUID& itemId) const {
    for (const auto& [slot, board] : mDisplayBoards) {
        if (auto item = FindListItemInBoard(itemId, board->GetListID()))
            return item;
    }
    return nullptr;
}

std::shared_ptr<PWListItem> PWScript::FindListItemById(const PWUUID& itemId) const {
    return mLists->FindListItemAnyType(itemId);
}

bool PWScript::DeleteListItem(const PWUUID& itemId) {
    if (!FindListItemById(itemId))
        return false;
    VisitDisplayBoards([&](PWScriptBoard& board) {
        board.RemoveItem(itemId);
        return PWVisitorStatus::Continue;
    });
    mLists->RemoveListItemEverywhere(itemId);
    PostBoardMessage(PWBeatRemovedMessage(itemId));
    return true;
}

PWListResult PWScript::RemoveListItem(const PWUUID& listId, const PWUUID& itemId) {
    VisitDisplayBoards([&](PWScriptBoard& board) {
        if (board.GetListID() == listId)
            board.RemoveItem(itemId);
        return PWVisitorStatus::Continue;
    });
    return mLists->RemoveListItem(listId, itemId);
}

PWListResult PWScript::ApplyListChangesToBoard(const PWUUID& listId, const std::shared_ptr<PWListItem>& item) {
    const PWListResult result = mLists->AddListItem(listId, item);
    if (result != kListResultAdded && result != kListResultNotAdded)
        return result;
    if (const auto board = GetDisplayBoard(listId); board && !board->ContainsItem(item->GetUUID()))
        board->BringItemToFront(item->GetUUID());
    return result;
}

namespace {

/// Half a page, in eighths.
constexpr double kDefaultGoalEighths = 4;

/// The element that a goal's style names, else the outline element, else Action.
const PWElement* GoalElement(const PWElementList& elements, const int* styleId) {
    const PWElement* element = styleId ? elements.FindElementByStyleSheetID(PWStyleSheetID(*styleId)) : nullptr;
    if (!element)
        element = elements.FindOutlineElement();
    return element ? element : elements.GetActionElement();
}

template <typename Value>
void SetIfPresent(PWListItem& item, const PWAttributeKey<Value>& key, Value value) {
    if (auto* attribute = item.FindValue(key))
        attribute->Set(std::move(value));
}

} // namespace

double PWScript::SetListItemPageGoal(const PWUUID& itemId, double start, const double* length, const int* styleId,
                                     PWScriptBoard* board) {
    std::shared_ptr<PWScriptBoard> storyMap;
    if (!board) {
        storyMap = GetDisplayBoardAt(BoardSlot::StoryMap, 0);
        board = storyMap.get();
    }
    if (!board)
        return -1.0;
    const double eighths = length ? *length : kDefaultGoalEighths;
    const PWElement* element = GoalElement(GetElementList(), styleId);
    const int elementStyle = element ? element->GetStyleSheetID().GetStyleID() : -1;
    const int style = elementStyle >= 0 ? elementStyle : 0;
    PWBoardToken<PWUUID, double, double, int> token(*board, board_tokens::kSetListItemPageGoal, itemId, start, eighths,
                                                    style);
    if (!token.IsAccepted())
        return -1.0;
    auto item = mLists->FindListItemOfType(itemId, kListItemTypeBeat);
    if (!item)
        item = mLists->FindListItemOfType(itemId, kListItemTypeStructurePoint);
    if (!item)
        return -1.0;
    board->PrepareUndo(ToPrepareKind(undokinds::kOutlineGoal), std::list{item});
    double kept = -1.0;
    if (start < 0) {
        if (item->GetSubordinateTo().GetKind() == kSubordinatePageGoal)
            item->SetSubordinateTo({});
        SetIfPresent(*item, attributes::kPageGoal, -1.0);
    } else {
        kept = item->SetPageGoal(start, &eighths);
        SetIfPresent(*item, attributes::kStyleID, style);
        if (elementStyle >= 0)
            SetIfPresent(*item, attributes::kLevel, element->GetOutlineLevel());
    }
    if (kept > -1) {
        PostBoardMessage(PWBeatAddedMessage(itemId));
        PostBoardMessage(PWBeatSubToMessage(itemId));
    } else {
        PostBoardMessage(PWBeatRemovedMessage(itemId));
    }
    return kept;
}

void PWScript::PostBoardMessage(const PWMessage& message) const {
    const auto* status = dynamic_cast<const PWBeatStatusChangedMessage*>(&message);
    if (!mLoaded || (status && status->GetStatus() == PWBeatStatusChangedMessage::kSubToChanged))
        return;
    pw::Notifications().PostNotification(message, this);
}
