#include "boards/undo/BoardUndoRecords.h"

#include "boards/items/PWItem.h"
#include "core/attributes/PWAttributeValue.h"
#include "core/messaging/PWNotificationCenter.h"
#include "core/messaging/messages/PWBeatMessages.h"
#include "script/PWScript.h"
#include "script/boards/BoardTokens.h"
#include "script/boards/BoardUndoKinds.h"
#include "script/boards/PWListItemStream.h"
#include "script/lists/ListItemValues.h"
#include "script/lists/PWListItem.h"
#include "script/text/PWSPText.h"
#include "text/styled/PWStyledTextDelegate.h"

#include <algorithm>

using namespace attributes;
using list_item_values::SetIfPresent;
using list_item_values::ValueOf;
using namespace undokinds;

namespace {

using Items = std::list<std::shared_ptr<PWListItem>>;

constexpr std::pair<UndoKind, std::string_view> kNames[] = {
    {kNewBeat, "New Beat"},       {kDeleteBeat, "Delete Beat"},       {kCutBeat, "Cut Beat"},
    {kConnect, "Connect"},         {kDisconnect, "Disconnect"},         {kConnectionColor, "Connection Color"},
    {kGroupedOutlineGoal, "Set Outline Goal"}, {kMoveBeats, "Move"},   {kBeatTitle, "Typing"},
    {kBeatColor, "Color Change"},  {kArrangeBeats, "Arrange"},         {kMakeColumn, "Make Column"},
    {kMakeRow, "Make Row"},        {kResizeBeat, "Size"},              {kDropImage, "Drop Image"},
};

std::string NameOf(UndoKind kind, std::string_view fallback = {}) {
    const auto* found = std::ranges::find(kNames, kind, &std::pair<UndoKind, std::string_view>::first);
    return std::string(found == std::end(kNames) ? fallback : found->second);
}

bool IsAddRemoveKind(UndoKind kind) {
    return static_cast<int>(kind) >= static_cast<int>(kNewBeat) && static_cast<int>(kind) <= static_cast<int>(kDisconnect);
}

bool IsConnector(const PWListItem& item) {
    return item.GetListItemType() == kListItemTypePeerLink;
}

} // namespace

PWBeatUndoObject::PWBeatUndoObject(UndoKind kind, PWScript& script) : PWScriptUndo(kind, &script), mScript(script) {}

std::shared_ptr<PWScriptBoard> PWBeatUndoObject::FindBoard(const PWUUID& boardId) const {
    return boardId.IsNil() ? nullptr : mScript.GetDisplayBoard(boardId);
}

// ---- Added and removed items

PWAddRemoveBeatUndoObject::PWAddRemoveBeatUndoObject(UndoKind kind, PWScript& script, bool added)
    : PWBeatUndoObject(kind, script), mAdded(added) {}

std::string PWAddRemoveBeatUndoObject::GetName() const {
    return NameOf(GetKind());
}

void PWAddRemoveBeatUndoObject::PrepareUndo(PrepareKind kind, const PWUndoData& data) {
    const Items* items = data.Get<Items>();
    if (items && kind == preparekinds::kConnectorCaps) {
        for (const auto& item : *items)
            RecordCaps(item);
        return;
    }
    if (!items || !IsAddRemoveKind(static_cast<UndoKind>(kind)))
        return;
    for (const auto& item : *items)
        Record(item);
}

void PWAddRemoveBeatUndoObject::RecordCaps(const std::shared_ptr<PWListItem>& item) {
    // A connector that this step adds goes with its caps as a whole; only one that was there already keeps its own.
    if (!item || !IsConnector(*item) || mRecorded.contains(item->GetUUID()) ||
        std::ranges::any_of(mKeptCaps, [&](const KeptCaps& kept) { return kept.item == item; }))
        return;
    mKeptCaps.push_back({item, ValueOf(*item, kFrontCap, std::string()), ValueOf(*item, kEndCap, std::string())});
}

void PWAddRemoveBeatUndoObject::RestoreCaps(PWUndoObject& inverse) {
    for (const KeptCaps& kept : mKeptCaps) {
        inverse.PrepareUndo(preparekinds::kConnectorCaps, Items{kept.item});
        SetIfPresent(*kept.item, kFrontCap, kept.front);
        SetIfPresent(*kept.item, kEndCap, kept.end);
        for (const PWUUID& boardId : kept.item->GetBoardIds())
            if (const auto board = FindBoard(boardId); board && board->GetItem(kept.item->GetUUID()))
                board->UpdateListItem(kept.item, nullptr, false);
    }
}

void PWAddRemoveBeatUndoObject::Record(const std::shared_ptr<PWListItem>& item) {
    if (!item || !mRecorded.insert(item->GetUUID()).second)
        return;
    Entry entry{item, {}};
    for (const PWUUID& boardId : item->GetBoardIds()) {
        if (!mBoardOrders.contains(boardId)) {
            if (const auto board = FindBoard(boardId))
                mBoardOrders.emplace(boardId, board->GetItemIdList());
        }
        entry.boards.push_back({boardId, item->GetItem(boardId)});
    }
    mItems.push_back(std::move(entry));
    if (item->GetListItemType() == kListItemTypeBeat || item->GetListItemType() == kListItemTypeStructurePoint) {
        mOutlineStates[item->GetUUID()] = {item->GetSubordinateTo(), ValueOf(*item, kPageGoal, -1.0),
                                           ValueOf(*item, kGoalLength, -1.0), ValueOf(*item, kStyleID, 0),
                                           ValueOf(*item, kLevel, 0)};
    }
}

std::unique_ptr<PWUndoObject> PWAddRemoveBeatUndoObject::Undo() {
    auto inverse = std::make_unique<PWAddRemoveBeatUndoObject>(GetKind(), GetScript(), !mAdded);
    if (HasAction())
        Perform(*inverse);
    else
        DoUndo(*inverse);
    pw::Notifications().PostGenericNotification(notifications::kBeatBoardItemsChanged, &GetScript());
    return inverse;
}

void PWAddRemoveBeatUndoObject::DoUndo(PWUndoObject& inverse) {
    Items recorded;
    for (const Entry& entry : mItems)
        recorded.push_back(entry.item);
    inverse.PrepareUndo(ToPrepareKind(GetKind()), recorded);
    RestoreCaps(inverse);

    std::list<PWUUID> ids;
    for (const Entry& entry : mItems) {
        ids.push_back(entry.item->GetUUID());
        if (!mAdded)
            PutBack(entry);
        else if (GetScript().FindListItemById(entry.item->GetUUID()))
            // Gone from every list, as a deletion takes it: left in its type's list, it would still be saved.
            GetScript().DeleteListItem(entry.item->GetUUID());
    }
    if (mAdded)
        return;
    for (const Entry& entry : mItems) {
        const auto state = mOutlineStates.find(entry.item->GetUUID());
        if (state == mOutlineStates.end())
            continue;
        entry.item->SetSubordinateTo(state->second.subordinateTo);
        SetIfPresent(*entry.item, kPageGoal, state->second.pageGoal);
        SetIfPresent(*entry.item, kGoalLength, state->second.goalLength);
        SetIfPresent(*entry.item, kStyleID, state->second.styleId);
        SetIfPresent(*entry.item, kLevel, state->second.level);
    }
    for (const auto& [boardId, order] : mBoardOrders)
        RestoreBoard(boardId, order, ids);
}

void PWAddRemoveBeatUndoObject::PutBack(const Entry& entry) {
    for (const Placement& placement : entry.boards) {
        const auto board = FindBoard(placement.boardId);
        if (!board)
            continue;
        const std::optional<PWGenericRect<int>> rect =
            placement.item ? std::optional(placement.item->GetBounds()) : std::nullopt;
        // The beat goes back as a whole, so that another writer's copy can put it back too.
        std::optional<PWListItemStream> record;
        PWAppendingBoardToken<const PWListItemStream&> paste(*board, board_tokens::kPasteItem);
        if (!paste.IsAccepted())
            continue;
        board->AddListItem(entry.item, rect ? &*rect : nullptr);
        paste.Append(record.emplace(board, entry.item));
    }
}

void PWAddRemoveBeatUndoObject::RestoreBoard(const PWUUID& boardId, const std::list<PWUUID>& order,
                                              const std::list<PWUUID>& ids) {
    const auto board = FindBoard(boardId);
    if (!board)
        return;
    board->SetItemOrder(order);
    if (mItems.size() == 1) {
        const auto& item = mItems.front().item;
        if (const auto shown = board->GetItem(item->GetUUID())) {
            if (IsConnector(*item)) {
                board->UpdateListItem(item, nullptr, false);
                shown->SetFocus(true);
            } else {
                shown->SetEditControlId(0);
                const auto* linked = item->FindValue(kLinkedContent);
                if (!linked || linked->Get().expired())
                    board->SelectOnly(item);
            }
        }
    } else {
        for (const Entry& entry : mItems) {
            if (board->GetItem(entry.item->GetUUID())) {
                board->UpdateListItem(entry.item, nullptr, false);
                board->SelectItem(entry.item);
            }
        }
    }
    board->NotifyItemsChanged(ids);
}

// ---- Moved and arranged items

PWBeatRectangleUndo::PWBeatRectangleUndo(UndoKind kind, PWScript& script) : PWBeatUndoObject(kind, script) {}

std::string PWBeatRectangleUndo::GetName() const {
    return NameOf(GetKind());
}

bool PWBeatRectangleUndo::IsArrangement() const {
    return GetKind() == kArrangeBeats || GetKind() == kMakeColumn || GetKind() == kMakeRow;
}

void PWBeatRectangleUndo::PrepareUndo(PrepareKind kind, const PWUndoData& data) {
    if (kind == preparekinds::kBoardId) {
        if (const auto* id = data.Get<PWUUID>())
            mBoardId = *id;
    } else if (kind == preparekinds::kItemFrame) {
        if (const auto* frame = data.Get<PWBoardItemFrame>())
            mFrames.push_back({frame->frame, frame->itemId});
    }
}

std::unique_ptr<PWUndoObject> PWBeatRectangleUndo::Undo() {
    auto inverse = std::make_unique<PWBeatRectangleUndo>(GetKind(), GetScript());
    inverse->PrepareUndo(preparekinds::kBoardId, mBoardId);
    const auto board = FindBoard(mBoardId);
    if (!board)
        return inverse;
    std::list<PWUUID> ids;
    for (const Frame& frame : mFrames) {
        ids.push_back(frame.id);
        const std::optional<PWGenericRect<int>> current = board->GetItemBounds(frame.id);
        if (!current)
            continue;
        inverse->PrepareUndo(preparekinds::kItemFrame, PWBoardItemFrame{*current, frame.id});
        board->SetItemRect(frame.id, frame.rect, false);
    }
    if (IsArrangement()) {
        board->NotifyItemsChanged(ids);
        board->SetItemOrder(board->GetItemIdList());
    } else {
        board->SetItemOrder(board->GetItemIdList());
        board->NotifyItemsChanged(ids);
    }
    return inverse;
}

// ---- A resized item

void PWBeatResizeUndo::PrepareUndo(PrepareKind kind, const PWUndoData& data) {
    if (const auto* id = data.Get<PWUUID>()) {
        if (kind == preparekinds::kBoardId)
            mBoardId = *id;
        else if (kind == preparekinds::kItemId)
            mItemId = *id;
    }
    if ((mFrame.width < 1 || mFrame.height < 1) && !mBoardId.IsNil() && !mItemId.IsNil()) {
        if (const auto board = FindBoard(mBoardId))
            mFrame = board->GetItemBounds(mItemId).value_or(mFrame);
    }
}

std::unique_ptr<PWUndoObject> PWBeatResizeUndo::Undo() {
    auto inverse = std::make_unique<PWBeatResizeUndo>(GetKind(), GetScript());
    inverse->PrepareUndo(preparekinds::kItemId, mItemId);
    inverse->PrepareUndo(preparekinds::kBoardId, mBoardId);
    if (const auto board = FindBoard(mBoardId)) {
        board->SetItemRect(mItemId, mFrame, false);
        if (const auto item = board->GetListItem(mItemId))
            board->SelectOnly(item);
        const std::list<PWUUID> ids = board->GetItemIdList();
        board->SetItemOrder(ids);
        board->NotifyItemsChanged(ids);
    }
    return inverse;
}

// ---- A typed title

void PWBeatTitleUndo::PrepareUndo(PrepareKind kind, const PWUndoData& data) {
    const auto number = static_cast<int>(kind);
    if (kind == preparekinds::kBoardId) {
        if (const auto* id = data.Get<PWUUID>())
            mBoardId = *id;
    } else if (kind == preparekinds::kTitleItemId || number == 1061) {
        if (const auto* id = data.Get<PWUUID>())
            mItemId = *id;
    } else if (kind == preparekinds::kTitleValue || number == 1062) {
        if (auto* const* value = data.Get<PWAttributeValue<std::string>*>())
            mTitleValue = *value;
    } else if ((kind == preparekinds::kTakeTitle || kind == ToPrepareKind(kBeatTitle)) && mTitleValue) {
        mTitle = mTitleValue->Get();
    }
}

void PWBeatTitleUndo::DoUndo(PWUndoObject& inverse) {
    inverse.PrepareUndo(preparekinds::kBoardId, mBoardId);
    inverse.PrepareUndo(preparekinds::kTitleItemId, mItemId);
    inverse.PrepareUndo(preparekinds::kTitleValue, mTitleValue);
    inverse.PrepareUndo(preparekinds::kTakeTitle, {});
    if (mTitleValue)
        mTitleValue->Set(mTitle);
}

std::unique_ptr<PWUndoObject> PWBeatTitleUndo::Undo() {
    auto inverse = std::make_unique<PWBeatTitleUndo>(GetKind(), GetScript());
    const auto board = FindBoard(mBoardId);
    // Before the operation that points to it, which writes it as it ends.
    const std::string key(kTitle.GetName());
    std::optional<PWBoardToken<const PWUUID&, const std::string&, const std::string&>> announce;
    if (board) {
        announce.emplace(*board, board_tokens::kSetListItemString, mItemId, key, mTitle);
        std::ignore = announce->IsAccepted();
    }
    if (HasAction())
        Perform(*inverse);
    else
        DoUndo(*inverse);
    if (board && board->GetCurrentFocusedItem() != mItemId) {
        if (const auto item = board->GetListItem(mItemId))
            board->UpdateListItem(item, nullptr, false);
    }
    return inverse;
}

// ---- Colours

std::string PWBeatColorUndo::GetName() const {
    return NameOf(GetKind());
}

void PWBeatColorUndo::Take(const PWUUID& id) {
    const auto board = FindBoard(mBoardId);
    const auto item = board ? board->GetListItem(id) : nullptr;
    if (item && item->FindValue(kColor))
        mColors[id] = item->FindValue(kColor)->Get();
}

void PWBeatColorUndo::PrepareUndo(PrepareKind kind, const PWUndoData& data) {
    if (kind == preparekinds::kBoardId) {
        if (const auto* id = data.Get<PWUUID>())
            mBoardId = *id;
    } else if (kind == preparekinds::kRestoreSelection) {
        if (const auto* ids = data.Get<std::list<PWUUID>>())
            std::ranges::for_each(*ids, [this](const PWUUID& id) { Take(id); });
    } else if (kind == preparekinds::kItemId) {
        if (const auto* id = data.Get<PWUUID>())
            Take(*id);
    }
}

std::unique_ptr<PWUndoObject> PWBeatColorUndo::Undo() {
    auto inverse = std::make_unique<PWBeatColorUndo>(GetKind(), GetScript());
    inverse->PrepareUndo(preparekinds::kBoardId, mBoardId);
    std::list<PWUUID> ids;
    for (const auto& [id, color] : mColors)
        ids.push_back(id);
    inverse->PrepareUndo(preparekinds::kRestoreSelection, ids);
    const auto board = FindBoard(mBoardId);
    if (!board)
        return inverse;
    board->DeselectAll();
    for (const auto& [id, color] : mColors) {
        const auto item = board->GetListItem(id);
        if (!item)
            continue;
        const auto shown = board->GetItem(id);
        if (shown && !IsConnector(*item))
            board->SelectItem(id);
        board->SetListItemColor(id, color, false);
        if (shown && IsConnector(*item))
            shown->SetFocus(true);
    }
    return inverse;
}

// ---- Several records as one

std::string PWGroupedBeatUndo::GetName() const {
    return NameOf(GetKind(), "Unhandled");
}

void PWGroupedBeatUndo::PrepareUndo(PrepareKind kind, const PWUndoData& data) {
    if (kind == ToPrepareKind(kNewBeat) || kind == ToPrepareKind(kDeleteBeat)) {
        const auto childKind = static_cast<UndoKind>(kind);
        auto child = std::make_unique<PWAddRemoveBeatUndoObject>(childKind, GetScript(), childKind == kNewBeat);
        child->PrepareUndo(kind, data);
        mChildren.push_back(std::move(child));
    } else if (kind == ToPrepareKind(kOutlineGoal)) {
        auto child = std::make_unique<PWBeatPageGoalUndo>(kOutlineGoal, GetScript());
        child->PrepareUndo(preparekinds::kBoardId, mBoardId);
        child->PrepareUndo(kind, data);
        mChildren.push_back(std::move(child));
    } else if (kind == preparekinds::kBoardId) {
        if (const auto* id = data.Get<PWUUID>())
            mBoardId = *id;
    } else if (kind == preparekinds::kRestoreSelection) {
        if (const auto* ids = data.Get<std::list<PWUUID>>())
            mRestoreSelection = *ids;
    } else if (kind == preparekinds::kItemIds) {
        if (const auto* ids = data.Get<std::list<PWUUID>>())
            mOtherSelection = *ids;
    } else if (auto* goals = mChildren.empty() ? nullptr : dynamic_cast<PWBeatPageGoalUndo*>(mChildren.back().get())) {
        // What comes after a change of goals, the text that a drop writes among it, belongs to that change.
        goals->PrepareUndo(kind, data);
    }
}

std::unique_ptr<PWUndoObject> PWGroupedBeatUndo::Undo() {
    auto inverse = std::make_unique<PWGroupedBeatUndo>(GetKind(), GetScript());
    inverse->PrepareUndo(preparekinds::kBoardId, mBoardId);
    const auto board = FindBoard(mBoardId);
    if (!board)
        return inverse;
    while (!mChildren.empty()) {
        if (auto undone = mChildren.back()->Undo())
            inverse->mChildren.push_back(std::move(undone));
        mChildren.pop_back();
    }
    inverse->PrepareUndo(preparekinds::kRestoreSelection, mOtherSelection);
    inverse->PrepareUndo(preparekinds::kItemIds, mRestoreSelection);
    board->DeselectAll();
    for (const PWUUID& id : mRestoreSelection)
        board->SelectItem(id);
    return inverse;
}

// ---- Page goals

namespace {

PWAttributeValue<PWUUID>* FindLane(const PWListItem& item, const PWUUID& boardId) {
    const std::shared_ptr<PWItem> card = boardId.IsNil() ? nullptr : item.GetItem(boardId);
    return card ? card->FindValue(kLaneID) : nullptr;
}

} // namespace

PWOutlineGoalState PWOutlineGoalState::Of(const std::shared_ptr<PWListItem>& item, const PWUUID& boardId) {
    const PWAttributeValue<PWUUID>* lane = FindLane(*item, boardId);
    return {item,
            item->GetSubordinateTo(),
            ValueOf(*item, kPageGoal, -1.0),
            ValueOf(*item, kGoalLength, -1.0),
            ValueOf(*item, kStyleID, -1),
            ValueOf(*item, kLevel, 0),
            lane ? std::optional(lane->Get()) : std::nullopt};
}

void PWOutlineGoalState::PutBack(const PWUUID& boardId) const {
    if (PWAttributeValue<PWUUID>* lane = laneId ? FindLane(*item, boardId) : nullptr)
        lane->Set(*laneId);
    item->SetSubordinateTo(subordinateTo);
    SetIfPresent(*item, kPageGoal, pageGoal);
    SetIfPresent(*item, kGoalLength, goalLength);
    SetIfPresent(*item, kStyleID, styleId);
    SetIfPresent(*item, kLevel, level);
}

std::string PWBeatPageGoalUndo::GetName() const {
    return NameOf(kGroupedOutlineGoal);
}

void PWBeatPageGoalUndo::PrepareUndo(PrepareKind kind, const PWUndoData& data) {
    if (kind == preparekinds::kBoardId) {
        if (const auto* id = data.Get<PWUUID>(); id && mBoardId.IsNil())
            mBoardId = *id;
        return;
    }
    if (kind == ToPrepareKind(kOutlineGoal)) {
        if (const Items* items = data.Get<Items>())
            for (const auto& item : *items)
                Record(item);
        return;
    }
    if (kind == PrepareKind::TextDelegate) {
        // A copy, since the text holds its hooks only as long as their owner keeps them.
        const auto* hooks = data.Get<std::weak_ptr<PWStyledTextDelegate>>();
        if (const auto installed = hooks ? hooks->lock() : nullptr)
            mTextHooks = std::make_shared<PWStyledTextDelegate>(*installed);
        return;
    }
    // What is not the boards' own is the text's.
    constexpr int kFirstBoardKind = 1019;
    constexpr int kLastBoardKind = 1076;
    if (static_cast<int>(kind) >= kFirstBoardKind && static_cast<int>(kind) <= kLastBoardKind)
        return;
    PWSPText* text = GetScript().GetText();
    if (!mTextStep && text)
        mTextStep = text->CreateUndoObject(UndoKind::TextChange);
    if (mTextStep)
        mTextStep->PrepareUndo(kind, data);
}

void PWBeatPageGoalUndo::DidCloseGroup() {
    if (mTextStep)
        mTextStep->DidCloseGroup();
}

void PWBeatPageGoalUndo::Record(const std::shared_ptr<PWListItem>& item) {
    if (!item || std::ranges::any_of(mStates, [&](const PWOutlineGoalState& state) { return state.item == item; }))
        return;
    mStates.push_back(PWOutlineGoalState::Of(item, mBoardId));
}

std::unique_ptr<PWUndoObject> PWBeatPageGoalUndo::Undo() {
    auto inverse = std::make_unique<PWBeatPageGoalUndo>(GetKind(), GetScript());
    inverse->mBoardId = mBoardId;
    inverse->PrepareUndo(PrepareKind::TextDelegate, std::weak_ptr<PWStyledTextDelegate>(mTextHooks));
    if (PWSPText* text = GetScript().GetText())
        text->SetDelegate(mTextHooks);
    if (mTextStep && !mTextStep->IsEmpty())
        inverse->mTextStep = mTextStep->Undo();
    std::list<PWUUID> withGoals;
    for (const PWOutlineGoalState& state : mStates) {
        inverse->Record(state.item);
        state.PutBack(mBoardId);
        if (state.pageGoal >= 0)
            withGoals.push_back(state.item->GetUUID());
    }
    // As when a goal is set: a Story Map that let go of a beat when its goal was taken off takes it on again.
    if (!withGoals.empty())
        GetScript().PostBoardMessage(PWBeatAddedMessage(std::move(withGoals)));
    // The Story Map shows, hides and places each beat by its goal.
    GetScript().VisitDisplayBoards([&](PWScriptBoard& board) {
        if (board.GetListType() == kSubscriberTypeStoryMap)
            for (const PWOutlineGoalState& state : mStates)
                board.PlaceNewListItem(state.item);
        return PWVisitorStatus::Continue;
    });
    return inverse;
}

std::unique_ptr<PWUndoObject> CreateBoardUndoObject(UndoKind kind, PWScript& script) {
    switch (static_cast<int>(kind)) {
    case 1057:
        return std::make_unique<PWBeatPageGoalUndo>(kind, script);
    case 1051:
    case 1054:
        return std::make_unique<PWAddRemoveBeatUndoObject>(kind, script, true);
    case 1052:
    case 1053:
    case 1055:
        return std::make_unique<PWAddRemoveBeatUndoObject>(kind, script, false);
    case 1056:
    case 1063:
        return std::make_unique<PWBeatColorUndo>(kind, script);
    case 1058:
    case 1073:
        return std::make_unique<PWGroupedBeatUndo>(kind, script);
    case 1059:
    case 1064:
    case 1065:
    case 1066:
        return std::make_unique<PWBeatRectangleUndo>(kind, script);
    case 1060:
        return std::make_unique<PWBeatTitleUndo>(kind, script);
    case 1071:
        return std::make_unique<PWBeatResizeUndo>(kind, script);
    default:
        return nullptr;
    }
}
