#include "boards/beatboard/PWBeatDisplayBoard.h"

#include "boards/items/PWAttributeControlSpec.h"
#include "boards/items/PWBeatItem.h"
#include "boards/items/PWOutlineBeatItem.h"
#include "boards/items/PWPeerLinkItem.h"
#include "boards/items/PWSceneBeatItem.h"
#include "boards/items/PWStructurePointItem.h"
#include "core/PWScopedHandler.h"
#include "core/attributes/PWAttributeValue.h"
#include "core/input/PWMouseEvent.h"
#include "core/messaging/PWNotificationCenter.h"
#include "core/messaging/PWNotificationNames.h"
#include "core/messaging/messages/PWBeatMessages.h"
#include "core/messaging/messages/PWUpdateBoardMessage.h"
#include "core/messaging/tokens/PWCollabSendBatchScope.h"
#include "editing/clipboard/ClipboardTypes.h"
#include "platform/analytics/PWAnalytics.h"
#include "platform/prefs/PWPreference.h"
#include "script/PWScript.h"
#include "script/boards/BoardTokens.h"
#include "script/boards/BoardUndoKinds.h"
#include "script/boards/PWListItemStream.h"
#include "script/boards/PWListItemsStream.h"
#include "script/lists/PWList.h"
#include "script/lists/PWListItem.h"
#include "script/lists/PWListMgr.h"
#include "script/text/PWSPScrapText.h"
#include "script/text/PWSPText.h"
#include "spelling/PWAutoSpellCheckerProvider.h"
#include "text/PWStyledText.h"
#include "text/undo/PWUndoRecorder.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr char kSnapToGridPreference[] = "Snap To Grid";
constexpr char kAnalyticsCategory[] = "BeatBoard";

using AddItemToken = PWBoardToken<const PWUUID&, const signed char&, const PWGenericRect<int>&>;

/// The display types in drawing rank: connectors come after every card. Outline and scene beats need a rank of
/// their own, or the order could not tell them from anything else.
const std::vector<PWItemType>& BoardOrderTypes() {
    static const std::vector<PWItemType> types{kItemTypeGeneric, kItemTypeOutlineBeat, kItemTypeSceneBeat,
                                               kItemTypePeerLink};
    return types;
}

/// The kind of board item that the Beat Board makes for a list item of the type.
PWItemType BoardItemTypeOf(PWListItemType type) {
    switch (type) {
    case kListItemTypeNone:
    case kListItemTypeBeat:
        return kItemTypeBeat;
    case kListItemTypeStructurePoint:
        return kItemTypeStructurePoint;
    case kListItemTypePeerLink:
        return kItemTypePeerLink;
    default:
        return kItemTypeGeneric;
    }
}

PWGenericRect<int> DefaultItemRect(int x, int y) {
    return PWGenericRect<int>::FromSize(x, y, PWBeatDisplayBoard::kDefaultItemWidth,
                                        PWBeatDisplayBoard::kDefaultItemHeight);
}

} // namespace

// ---- Its item factory

std::shared_ptr<PWItem> PWBeatDisplayBoard::ItemFactory::CreateItem(PWItemType type) {
    std::shared_ptr<PWItem> item;
    switch (type) {
    case kItemTypeGeneric:
    case kItemTypeBeat:
        item = std::make_shared<PWBeatItem>();
        break;
    case kItemTypeOutlineBeat:
        item = std::make_shared<PWOutlineBeatItem>();
        break;
    case kItemTypeSceneBeat:
        item = std::make_shared<PWSceneBeatItem>();
        break;
    case kItemTypeStructurePoint:
        item = std::make_shared<PWStructurePointItem>();
        break;
    case kItemTypePeerLink:
        item = std::make_shared<PWPeerLinkItem>();
        break;
    default:
        return nullptr;
    }
    const PWGenericRect<int> bounds = item->GetBounds();
    if (bounds.width < 1 || bounds.height < 1)
        item->SetBounds(DefaultItemRect(0, 0));
    return item;
}

PWItemType PWBeatDisplayBoard::ItemFactory::GetDisplayType(PWListItemType type) const {
    switch (type) {
    case kListItemTypeOutline:
        return kItemTypeOutlineBeat;
    case kListItemTypeScene:
        return kItemTypeSceneBeat;
    case kListItemTypePeerLink:
        return kItemTypePeerLink;
    default:
        return kItemTypeGeneric;
    }
}

// ---- Construction

PWBeatDisplayBoard::PWBeatDisplayBoard() : PWDisplayBoard(BoardOrderTypes()) {
    std::unique_ptr<PWDisplayItemFactory> factory = std::make_unique<ItemFactory>();
    SetItemFactory(factory);
    ResetBounds();
    SetAutoSpellCheckerProvider(std::make_unique<PWAutoSpellCheckerProvider>());
}

PWGenericRect<int> PWBeatDisplayBoard::GetBoardRect() {
    return PWGenericRect<int>::FromSize(0, 0, kBoardSizeInItems * kDefaultItemWidth,
                                        kBoardSizeInItems * kDefaultItemHeight);
}

// ---- Its script

void PWBeatDisplayBoard::Notify(const PWNotification& notification) {
    PWScript* script = GetScript();
    if (!script)
        return;
    const std::string_view name = notification.GetMessageName();
    if (name == notifications::kScriptIsLoaded) {
        if (notification.GetSender() != script)
            return;
        ScriptDidLoad();
        pw::Notifications().RemoveObserver(this, notifications::kScriptIsLoaded);
    } else if (name == notifications::kBeatStatusChanged) {
        if (const auto* message = notification.GetMessageAs<PWBeatStatusChangedMessage>())
            HandleBeatStatus(*message);
    } else {
        PWDisplayBoard::Notify(notification);
    }
}

void PWBeatDisplayBoard::HandleBeatStatus(const PWBeatStatusChangedMessage& message) {
    /// Clears the flag for the handling, and sets it again however the handling ends.
    struct Handling {
        explicit Handling(bool& flag) : syncs(flag) { syncs = false; }
        ~Handling() { syncs = true; }
        bool& syncs;
    } handling(mSyncsListChanges);
    if (message.GetStatus() == PWBeatStatusChangedMessage::kAdded) {
        const std::list<PWUUID> added = AddItem(message);
        for (const PWUUID& id : added) {
            if (const auto item = GetListItem(id))
                PostItemAdded(item);
        }
        for (const PWUUID& id : message.GetBeats()) {
            if (std::ranges::find(added, id) == added.end())
                UpdateListItem(GetListItem(id), nullptr, false);
        }
    } else if (message.GetStatus() == PWBeatStatusChangedMessage::kRemoved) {
        // The list items have gone by now, so the other boards hear of the removed ids themselves.
        if (std::list<PWUUID> removed = RemoveItems(message); !removed.empty()) {
            PostBoardMessage(PWUpdateBoardRemoveItemMessage(std::move(removed), this));
            if (IsEmpty())
                PostBoardMessage(PWUpdateBoardInvalidateDisplayMessage({}, this));
        }
    } else {
        for (const PWUUID& id : message.GetBeats())
            UpdateListItem(GetListItem(id), nullptr, false);
    }
}

void PWBeatDisplayBoard::ScriptDidLoad() {
    PWScript* script = GetScript();
    if (!script || !script->IsLoaded())
        return;
    ForEachDelegate([&](PWDisplayBoardDelegate& view) { view.WillLoadScript(*this, *script); });
    for (const PWUUID& id : GetItemIdList())
        ForEachDelegate([&](PWDisplayBoardDelegate& view) { view.DidAddListItem(*this, id); });
    SetPopulated(true);
    ForEachDelegate([&](PWDisplayBoardDelegate& view) { view.DidLoadScript(*this, *script); });
    LoadSnapToGridPref();
    MarkScrollPositionCached();
    pw::Notifications().RemoveObserver(this, notifications::kBeatStatusChanged);
    pw::Notifications().AddObserver(this, notifications::kBeatStatusChanged, script);
}

bool PWBeatDisplayBoard::LoadSnapToGridPref() {
    const bool stored = PWPreference().Get(kSnapToGridPreference, true);
    if (stored != IsSnapToGrid())
        SetSnapToGridFlag(stored);
    return IsSnapToGrid();
}

void PWBeatDisplayBoard::SyncWithList() {
    PWScript* script = GetScript();
    if (!script || !HasCachedScrollPosition())
        return;
    const auto beats = script->GetListMgr().GetItemList(kListItemTypeBeat);
    std::vector<PWUUID> gone;
    for (const PWUUID& id : GetItemIdList()) {
        const auto listItem = GetListItem(id);
        if (!listItem || (beats && beats->Find(id)))
            continue;
        DeselectItem(id);
        if (const auto item = listItem->GetItem(GetListID()))
            item->SetMarked(true);
        gone.push_back(id);
    }
    for (const PWUUID& id : gone)
        EraseFromOrder(id);
    if (!beats)
        return;
    for (const PWUUID& id : beats->GetOrder()) {
        const auto listItem = beats->Find(id);
        if (!listItem || ContainsItem(id) || !HasItemOnBoard(listItem))
            continue;
        PlaceNewListItem(listItem);
        (void)ApplyToBoardList(listItem);
        BringItemToFront(id);
    }
}

// ---- Bounds

PWGenericRect<int> PWBeatDisplayBoard::SetBounds(const PWGenericRect<int>& /*bounds*/) {
    ResetBounds();
    return GetBounds();
}

void PWBeatDisplayBoard::ResetBounds() {
    PWDisplayBoard::SetBounds(GetBoardRect());
}

void PWBeatDisplayBoard::GrowBounds(int /*dx*/, int /*dy*/) {}

PWGenericPoint<int> PWBeatDisplayBoard::GrowBoundsToInclude(const PWGenericRect<int>& /*rect*/) {
    return {};
}

PWGenericPoint<int> PWBeatDisplayBoard::GrowBoundsForOffset(int /*dx*/, int /*dy*/,
                                                            const PWGenericRect<int>& /*rect*/) {
    return {};
}

PWGenericPoint<int> PWBeatDisplayBoard::GrowBoundsToContain(const PWGenericRect<int>& /*rect*/) {
    return {};
}

double PWBeatDisplayBoard::AdjustScrollStepLeft(const PWGenericRect<int>& visible, double step) const {
    return std::abs(step) > visible.x ? -visible.x : step;
}

double PWBeatDisplayBoard::AdjustScrollStepRight(const PWGenericRect<int>& visible, double step) const {
    const PWGenericRect<int> bounds = GetBounds();
    return std::abs(step) > bounds.x + bounds.width - visible.width - visible.x ? 0 : step;
}

double PWBeatDisplayBoard::AdjustScrollStepUp(const PWGenericRect<int>& visible, double step) const {
    return std::abs(step) > visible.y ? -visible.y : step;
}

double PWBeatDisplayBoard::AdjustScrollStepDown(const PWGenericRect<int>& visible, double step) const {
    const PWGenericRect<int> bounds = GetBounds();
    return std::abs(step) > bounds.y + bounds.height - visible.y - visible.height ? 0 : step;
}

// ---- Items

bool PWBeatDisplayBoard::CanAcceptListItem(const std::shared_ptr<PWListItem>& item) const {
    const auto boardItem = item ? item->GetItem(GetListID()) : nullptr;
    return !boardItem || boardItem->GetType() != kItemTypePeerLink;
}

bool PWBeatDisplayBoard::HasItemOnBoard(const std::shared_ptr<PWListItem>& item) const {
    return item && item->GetItem(GetListID()) != nullptr;
}

PWGenericRect<int> PWBeatDisplayBoard::GetNextFreeItemRect(const std::shared_ptr<PWListItem>& item) {
    if (!item)
        return {};
    // Only an exact corner blocks a place; the item itself, when it is already here, does not. The board's index
    // of frames counts its items' corners, so a step of the cascade costs the same on a board of any size, and
    // cards placed one after another each start where the one before them stopped.
    const PWUUID self = item->GetUUID();
    // A card read without a place is put on the board there and then asked for its place again, from where it stands.
    const std::optional<std::uint64_t> cornersLeft =
        GetCornersLeftFor(self, mCascadeMemo ? mCascadeMemo->step.candidate : PWGenericPoint<int>{});
    CascadeStep step;
    if (cornersLeft && mCascadeMemo && mCascadeMemo->cornersLeft == *cornersLeft)
        step = mCascadeMemo->step;
    const PWGenericRect<int> board = GetBoardRect();
    while (!step.ended && HasItemCornerAt(step.candidate, self)) {
        ++mCascadeSteps;
        step.candidate.x += kCascadeStep;
        step.candidate.y += kCascadeStep;
        if (step.candidate.y + kDefaultItemHeight > board.GetBottom() ||
            step.candidate.x + kDefaultItemWidth > board.GetRight()) {
            step.columnX += kDefaultItemWidth;
            if (step.columnX + kDefaultItemWidth > board.GetRight())
                step.ended = true;
            else
                step.candidate = {step.columnX, 0};
        }
    }
    if (cornersLeft)
        mCascadeMemo = CascadeMemo{*cornersLeft, step};
    return DefaultItemRect(step.candidate.x, step.candidate.y);
}

void PWBeatDisplayBoard::PlaceNewListItem(const std::shared_ptr<PWListItem>& item) {
    if (const auto boardItem = item ? item->GetItem(GetListID()) : nullptr)
        boardItem->SetBounds(GetNextFreeItemRect(item));
}

PWListResult PWBeatDisplayBoard::ApplyToBoardList(const std::shared_ptr<PWListItem>& item) {
    PWScript* script = GetScript();
    return script ? script->ApplyListChangesToBoard(GetListID(), item) : kListResultNotAdded;
}

PWUUID PWBeatDisplayBoard::CreateListItemInRect(const PWGenericRect<int>& rect, PWItemType type, const PWUUID& id) {
    const PWUndoRecorder step(*this, undokinds::kNewBeat);
    const PWListItemType listType = type == kItemTypePeerLink ? kListItemTypePeerLink : kListItemTypeBeat;
    PWListResult status = kListResultCreateFailed;
    const auto listItem = PWListMgr::CreateListItem(listType, id, &status);
    if (status != kListResultCreated || !listItem)
        return {};
    CreateItemForListItem(listItem, &rect);
    const auto item = GetItem(listItem->GetUUID());
    if (!item)
        return {};
    BringItemToFront(listItem->GetUUID());
    // The writer types into the new card at once, so it is the one selected and focused item as well.
    SelectOnly(listItem);
    SetFocusedItem(listItem->GetUUID());
    item->BeginEditing();
    return listItem->GetUUID();
}

PWUUID PWBeatDisplayBoard::CreateListItemWithId(const PWGenericPoint<int>& point, PWItemType type, const PWUUID& id) {
    return CreateListItemInRect(DefaultItemRect(point.x, point.y), type, id);
}

PWUUID PWBeatDisplayBoard::CreateListItem(const PWGenericPoint<int>& point, PWItemType type) {
    return CreateListItemWithId(point, type, PWUUIDTools::CreateTrackedUUID());
}

std::shared_ptr<PWItem> PWBeatDisplayBoard::CreateItemForListItem(const std::shared_ptr<PWListItem>& item,
                                                                  const PWGenericRect<int>* rect) {
    if (!item || !GetScript())
        return nullptr;
    const bool isNew = !ContainsItem(item->GetUUID());
    item->GetOrCreateItem(GetListID(), BoardItemTypeOf(item->GetListItemType()), this);
    const PWUUID id = InsertListItem(item, rect);
    if (id.IsNil())
        return nullptr;
    if (isNew)
        PrepareUndo(ToPrepareKind(undokinds::kNewBeat), std::list{item});
    return GetItem(id);
}

PWGenericRect<int> PWBeatDisplayBoard::WithinBoard(const PWGenericRect<int>& rect) {
    // The board does not grow: a card that a file or a paste puts past its right or bottom edge, where no view
    // reaches, is moved back in. The card keeps its size; its own rules keep it off the top and left.
    const PWGenericRect<int> board = GetBoardRect();
    PWGenericRect<int> inside = rect;
    inside.x = std::min(inside.x, board.GetRight() - std::min(inside.width, board.width));
    inside.y = std::min(inside.y, board.GetBottom() - std::min(inside.height, board.height));
    return inside;
}

PWUUID PWBeatDisplayBoard::InsertListItem(const std::shared_ptr<PWListItem>& item, const PWGenericRect<int>* rect) {
    if (!item || !GetScript())
        return {};
    const signed char type = GetItemFactory()->GetDisplayType(item->GetListItemType());
    const PWGenericRect<int> place = rect ? WithinBoard(*rect) : GetNextFreeItemRect(item);
    AddItemToken token(*this, board_tokens::kAddItem, item->GetUUID(), type, place);
    if (!token.IsAccepted() || !IsOnList(ApplyToBoardList(item)))
        return {};
    if (const auto boardItem = item->GetItem(GetListID()))
        boardItem->SetBounds(place);
    SendItemToBack(item->GetUUID());
    return item->GetUUID();
}

std::list<PWUUID> PWBeatDisplayBoard::AddItem(const PWBeatStatusChangedMessage& message) {
    std::list<PWUUID> added;
    PWScript* script = GetScript();
    if (!script)
        return added;
    for (const PWUUID& id : message.GetBeats()) {
        if (ContainsItem(id))
            continue;
        const auto listItem = script->FindListItemById(id);
        if (!listItem)
            continue;
        const PWListItemType listType = listItem->GetListItemType();
        const signed char type = listType == kListItemTypeBeat             ? kItemTypeBeat
                                 : listType == kListItemTypeStructurePoint ? kItemTypeStructurePoint
                                                                           : kItemTypeGeneric;
        const PWGenericRect<int> place = GetNextFreeItemRect(listItem);
        AddItemToken token(*this, board_tokens::kAddItem, id, type, place);
        if (!token.IsAccepted())
            continue;
        const auto item = listItem->GetOrCreateItem(GetListID(), type, this);
        if (!item || !IsOnList(ApplyToBoardList(listItem)))
            continue;
        item->SetBounds(place);
        UpdateListItem(listItem, nullptr, false);
        added.push_back(id);
    }
    if (added.empty())
        return added;
    const PWUUID& first = added.front();
    const auto item = GetItem(first);
    const auto listItem = GetListItem(first);
    if (item && listItem && item->IsSelectable()) {
        item->BeginEditing();
        SelectOnly(listItem);
    } else {
        BringItemToFront(first);
    }
    return added;
}

std::list<PWUUID> PWBeatDisplayBoard::RemoveItems(const PWBeatStatusChangedMessage& message) {
    std::list<PWUUID> removed;
    bool onlyConnectors = true;
    for (const PWUUID& id : message.GetBeats()) {
        if (!ContainsItem(id) || HasListItemData(id))
            continue;
        onlyConnectors = onlyConnectors && GetDisplayTypeOf(id) == kItemTypePeerLink;
        DeselectItem(id);
        RemoveItem(id);
        removed.push_back(id);
    }
    if (removed.empty())
        return removed;
    if (!onlyConnectors)
        DeselectAll();
    SetBounds(GetBounds());
    return removed;
}

void PWBeatDisplayBoard::UpdateListItem(const std::shared_ptr<PWListItem>& item, const PWGenericRect<int>* oldRect,
                                        bool flag) {
    PWScript* script = GetScript();
    if (!item || !script || !script->IsLoaded())
        return;
    if (item->GetListItemType() != kListItemTypePeerLink) {
        if (mMovedCards)
            mMovedCards->insert(item->GetUUID());
        else
            LayOutConnectorsOf({item->GetUUID()});
    }
    PWDisplayBoard::UpdateListItem(item, oldRect, flag);
}

void PWBeatDisplayBoard::LayOutConnectorsOf(std::set<PWUUID> cards) {
    VisitConnectors(
        std::move(cards),
        [&](const std::shared_ptr<PWListItem>& link, const std::shared_ptr<PWItem>& line) {
            // Routing the line again gives it its new bounds, which the views damage and draw it in.
            const PWGenericRect<int> old = line->GetBounds();
            line->InvalidateLayout();
            line->EnsureLayout();
            PWDisplayBoard::UpdateListItem(link, &old, false);
            return 0;
        },
        false);
}

void PWBeatDisplayBoard::SetItemRect(PWItem& item, const PWGenericRect<int>& rect, bool flag) {
    PWDisplayBoard::SetItemRect(item, WithinBoard(rect), flag);
}

void PWBeatDisplayBoard::MoveItemRects(const std::list<PWUUID>& ids, int dx, int dy, int originX, int originY) {
    // Each card's move would lay its connectors out there and then, and a connector between two moved cards
    // twice: the group's connectors are laid out once, after every card has moved.
    if (mMovedCards) {
        PWDisplayBoard::MoveItemRects(ids, dx, dy, originX, originY);
        return;
    }
    std::set<PWUUID> moved;
    {
        const PWScopedHandler collect([&] { mMovedCards = &moved; }, [&] { mMovedCards = nullptr; });
        PWDisplayBoard::MoveItemRects(ids, dx, dy, originX, originY);
    }
    if (!moved.empty())
        LayOutConnectorsOf(std::move(moved));
}

bool PWBeatDisplayBoard::IsConnector(const PWUUID& id) const {
    const auto item = GetItem(id);
    return item && item->GetType() == kItemTypePeerLink;
}

void PWBeatDisplayBoard::RemoveItem(ItemOrder::const_iterator position) {
    const PWUUID id = position->listItemId;
    const auto listItem = GetListItem(id);
    if (listItem && (listItem->GetListItemType() == kListItemTypeBeat ||
                     listItem->GetListItemType() == kListItemTypeStructurePoint)) {
        RemoveConnectorsBetween(id, id);
    }
    // Removing the connectors changed the order, so the entry is found again.
    const auto entry = FindInOrder(id);
    if (entry == GetItemOrder().end())
        return;
    PWDisplayBoard::RemoveItem(entry);
    if (PWScript* script = GetScript())
        script->DeleteListItem(id);
}

void PWBeatDisplayBoard::RemoveItem(const PWUUID& id) {
    if (PWBoardToken<const PWUUID&> token(*this, board_tokens::kRemoveItem, id); token.IsAccepted()) {
        if (const auto entry = FindInOrder(id); entry != GetItemOrder().end())
            RemoveItem(entry);
    }
}

void PWBeatDisplayBoard::SetItemOrder(const std::list<PWUUID>& ids) {
    if (ids.empty())
        return;
    std::vector<PWUUID> current;
    for (const ItemKey& key : GetItemOrder())
        current.push_back(key.listItemId);
    for (const PWUUID& id : current)
        EraseFromOrder(id);
    for (const PWUUID& id : ids) {
        if (id.IsNil() || !GetListItem(id) || ContainsItem(id))
            continue;
        InsertAtBack({GetDisplayTypeOf(id), id});
    }
    PWDisplayBoard::SetItemOrder(ids);
}

void PWBeatDisplayBoard::OnItemDoubleClick(const PWMouseEvent& event, std::shared_ptr<PWListItem> item) {
    const PWGenericPoint<int> point = event.GetPoint();
    if (item) {
        const PWUUID id = item->GetUUID();
        ForEachDelegate([&](PWDisplayBoardDelegate& view) { view.DidDoubleClickItem(*this, id, point); });
        return;
    }
    PWAnalytics::TrackEvent("DblClkAddBeat", kAnalyticsCategory);
    CreateListItemAt(point, kItemTypeBeat);
}

void PWBeatDisplayBoard::FitItemToText(const std::shared_ptr<PWListItem>& listItem, std::string_view format) {
    const auto item = listItem ? GetItem(listItem->GetUUID()) : nullptr;
    const auto* content = item ? listItem->FindValue(attributes::kContent) : nullptr;
    if (!content || !content->Get() || !content->Get()->GetText())
        return;
    item->EnsureLayout();
    const PWAttributeControlSpec* field = item->FindControlSpec("Content");
    if (!field || field->rect.width < 1)
        return;
    PWGenericRect<int> bounds = item->GetBounds();
    const PWSPText* script = GetScript() ? GetScript()->GetText() : nullptr;
    if (script && format == clipboard_formats::Scrap().GetValueString()) {
        const int pageWidth = script->GetPageAreaRect().width + bounds.width - field->rect.width;
        SetItemRect(*item, PWGenericRect<int>::FromSize(bounds.x, bounds.y, pageWidth, bounds.height), false);
        item->EnsureLayout();
        bounds = item->GetBounds();
        field = item->FindControlSpec("Content");
        if (!field || field->rect.width < 1)
            return;
    }
    const int verticalMargin = bounds.height - field->rect.height;
    PWStyledText& text = *content->Get()->GetText();
    text.SetViewRect(PWGenericRect<int>::FromSize(0, 0, field->rect.width, field->rect.height));
    const int height = std::max(bounds.height, text.GetTextHeight() + verticalMargin);
    if (height != bounds.height)
        SetItemRect(*item, PWGenericRect<int>::FromSize(bounds.x, bounds.y, bounds.width, height), false);
}

// ---- Selection

void PWBeatDisplayBoard::SelectAll() {
    const auto focused = GetItem(GetCurrentFocusedItem());
    if (focused && focused->IsEditing()) {
        RequestKeyboardFocus();
        return;
    }
    for (const PWUUID& id : GetItemIdList())
        SelectItem(id);
}

// ---- Colours

void PWBeatDisplayBoard::ChangeItemColor(const PWColor& color) {
    PWAnalytics::TrackEvent("ChangeBeatColor", kAnalyticsCategory);
    // The colours of all the items travel to a session together.
    const PWCollabSendBatchScope batch;
    std::optional<PWUndoRecorder> step;
    const std::deque<PWUUID> selection = GetSelectedItems(true);
    for (const PWUUID& id : selection) {
        if (!GetListItem(id))
            continue;
        if (!step)
            step.emplace(*this, IsConnector(id) ? undokinds::kConnectionColor : undokinds::kBeatColor);
        SetListItemColor(id, color, 0);
    }
}

void PWBeatDisplayBoard::SetListItemColor(const PWUUID& id, const PWColor& color, int withUndo) {
    const auto listItem = GetListItem(id);
    if (!listItem)
        return;
    PWBoardToken<const PWUUID&, const PWColor&> token(*this, board_tokens::kSetListItemColor, id, color);
    if (!token.IsAccepted())
        return;
    std::optional<PWUndoRecorder> step;
    if (withUndo)
        step.emplace(*this, IsConnector(id) ? undokinds::kConnectionColor : undokinds::kBeatColor);
    PrepareUndo(preparekinds::kBoardId, GetListID());
    PrepareUndo(preparekinds::kItemId, id);
    if (auto* value = listItem->FindValue(attributes::kColor))
        value->Set(color);
    UpdateListItem(listItem, nullptr, false);
}

void PWBeatDisplayBoard::SetConnectorColor(const PWColor& color, const std::set<PWUUID>& ids) {
    if (!ids.empty() && GetCommonConnectorColor(ids) == color)
        return;
    const PWUndoRecorder step(*this, undokinds::kConnectionColor);
    PrepareUndo(preparekinds::kBoardId, GetListID());
    const bool bothEnds = ids.size() > 1;
    std::list<PWUUID> connectors;
    VisitConnectors(
        ids,
        [&](const std::shared_ptr<PWListItem>& link, const std::shared_ptr<PWItem>&) {
            if (std::ranges::find(connectors, link->GetUUID()) == connectors.end())
                connectors.push_back(link->GetUUID());
            return 0;
        },
        bothEnds);
    PrepareUndo(preparekinds::kRestoreSelection, connectors);
    for (const PWUUID& id : connectors) {
        const auto link = GetListItem(id);
        if (!link)
            continue;
        PWBoardToken<const PWUUID&, const PWColor&> token(*this, board_tokens::kSetListItemColor, id, color);
        if (!token.IsAccepted())
            continue;
        if (auto* value = link->FindValue(attributes::kColor))
            value->Set(color);
        UpdateListItem(link, nullptr, false);
    }
}

std::optional<PWColor> PWBeatDisplayBoard::GetConnectorColor() {
    const std::deque<PWUUID>& selection = GetSelectedItems(true);
    if (selection.empty())
        return std::nullopt;
    return GetCommonConnectorColor(std::set<PWUUID>(selection.begin(), selection.end()));
}

PWColor PWBeatDisplayBoard::GetCommonConnectorColor(const std::set<PWUUID>& ids) {
    PWColor common = PWColor::kInvalid;
    bool first = true;
    VisitConnectors(
        ids,
        [&](const std::shared_ptr<PWListItem>& link, const std::shared_ptr<PWItem>&) {
            const auto* value = link->FindValue(attributes::kColor);
            const PWColor color = value ? value->Get() : PWColor::kInvalid;
            if (first) {
                common = color;
                first = false;
                return 0;
            }
            if (color != common) {
                common = PWColor::kInvalid;
                return 1;
            }
            return 0;
        },
        ids.size() > 1);
    return common;
}

// ---- Connectors

const PWConnectorEnds::Ends* PWBeatDisplayBoard::GetConnectorEnds(const PWUUID& id) const {
    static const PWConnectorEnds::Ends kNone;
    const auto link = GetListItem(id);
    if (!link || !link->GetItem(GetListID()))
        return nullptr;
    const auto* ends = link->FindValue(attributes::kPeerLinks);
    return ends ? &ends->Get() : &kNone;
}

const PWConnectorEnds& PWBeatDisplayBoard::GetConnectorIndex() const {
    if (mConnectorIndex.IsCurrent())
        return mConnectorIndex;
    const auto [first, last] = GetItemOrder().equal_range(ItemKey{kItemTypePeerLink, {}});
    mConnectorIndex.StartBuilding(static_cast<std::size_t>(std::distance(first, last)));
    for (auto key = first; key != last; ++key)
        mConnectorIndex.AddInOrder(key->listItemId, GetConnectorEnds(key->listItemId));
    mConnectorIndex.FinishBuilding();
    return mConnectorIndex;
}

void PWBeatDisplayBoard::DidEnterOrder(const ItemKey& key, bool atFront) {
    if (key.type == kItemTypePeerLink && mConnectorIndex.IsCurrent())
        mConnectorIndex.NoteEntered(key.listItemId, atFront, GetConnectorEnds(key.listItemId));
}

void PWBeatDisplayBoard::VisitConnectors(std::set<PWUUID> ids, const ConnectorVisitor& visitor, bool bothEnds) {
    // The index may name connectors that have left the order or lost those ends; each is tested as it stands.
    for (const PWUUID& id : GetConnectorIndex().Find(ids)) {
        if (!ContainsItem(id))
            continue;
        const auto link = GetListItem(id);
        const auto item = link ? link->GetItem(GetListID()) : nullptr;
        if (!item)
            continue;
        bool visit = false;
        if (ids.erase(id) > 0) {
            visit = true;
        } else if (const auto* ends = link->FindValue(attributes::kPeerLinks)) {
            const std::list<PWUUID>& peers = ends->Get();
            const auto inSet = [&](const PWUUID& end) { return ids.contains(end); };
            visit =
                !peers.empty() && (bothEnds ? std::ranges::all_of(peers, inSet) : std::ranges::any_of(peers, inSet));
        }
        if (visit && visitor(link, item) == 1)
            return;
    }
}

std::shared_ptr<PWItem> PWBeatDisplayBoard::FindConnectorBetween(const PWUUID& a, const PWUUID& b) const {
    const auto from = GetItem(a);
    const PWListItem* fromItem = from ? from->GetListItem() : nullptr;
    if (!fromItem ||
        (fromItem->GetListItemType() != kListItemTypeBeat && fromItem->GetListItemType() != kListItemTypeScene &&
         fromItem->GetListItemType() != kListItemTypeStructurePoint)) {
        return nullptr;
    }
    for (const PWUUID& id : GetConnectorIndex().Find({a, b})) {
        if (!ContainsItem(id))
            continue;
        const auto link = GetListItem(id);
        const auto* ends = link ? link->FindValue(attributes::kPeerLinks) : nullptr;
        if (!ends)
            continue;
        // A line that a file runs from a card back to the same card has that card at both ends: it is still one of
        // the card's connectors, and it joins no other card.
        const std::list<PWUUID>& peers = ends->Get();
        const auto count = [&](const PWUUID& end) { return std::ranges::count(peers, end); };
        const bool matches = a == b ? count(a) > 0 : count(a) == 1 && count(b) == 1;
        if (matches)
            return GetItem(id);
    }
    return nullptr;
}

std::shared_ptr<PWItem> PWBeatDisplayBoard::ConnectItems(const PWUUID& a, const PWUUID& b) {
    PWAnalytics::TrackEvent("ConnectBeat", {});
    if (auto found = FindConnectorBetween(a, b))
        return found;
    PWScript* script = GetScript();
    if (!script || !GetItem(a) || !GetItem(b))
        return nullptr;
    PWListResult status = kListResultCreateFailed;
    const auto link = PWListMgr::CreateListItem(kListItemTypePeerLink, &status);
    if (status != kListResultCreated || !link)
        return nullptr;
    if (auto* ends = link->FindValue(attributes::kPeerLinks))
        ends->Set({a, b});
    std::optional<PWListItemStream> record;
    PWAppendingBoardToken<const PWListItemStream&> token(*this, board_tokens::kPasteItem);
    if (!token.IsAccepted())
        return nullptr;
    const auto item = link->GetOrCreateItem(GetListID(), kItemTypePeerLink, this);
    if (!item)
        return nullptr;
    // A connector lays itself out between its ends.
    item->SetBounds({});
    if (!IsOnList(ApplyToBoardList(link)))
        return nullptr;
    SendItemToBack(link->GetUUID());
    PrepareUndo(ToPrepareKind(undokinds::kConnect), std::list{link});
    token.Append(record.emplace(weak_from_this(), link));
    token.RunCompletionHandler();
    return item;
}

bool PWBeatDisplayBoard::RemoveConnectorsBetween(const PWUUID& a, const PWUUID& b) {
    std::optional<PWUndoRecorder> step;
    bool removed = false;
    while (const auto found = FindConnectorBetween(a, b)) {
        const PWListItem* link = found->GetListItem();
        if (!link)
            break;
        if (!step) {
            step.emplace(*this, undokinds::kDisconnect);
            PrepareUndo(preparekinds::kBoardId, GetListID());
        }
        const PWUUID id = link->GetUUID();
        RemoveItem(id);
        if (ContainsItem(id))
            break; // Refused: asking again would find it again.
        removed = true;
    }
    return removed;
}

void PWBeatDisplayBoard::AddToCopyStream(PWListItemsStream& stream) {
    const std::deque<PWUUID>& selection = GetSelectedItems(true);
    VisitConnectors(
        std::set<PWUUID>(selection.begin(), selection.end()),
        [&](const std::shared_ptr<PWListItem>& link, const std::shared_ptr<PWItem>&) {
            stream.AddListItem(link);
            return 0;
        },
        true);
}

void PWBeatDisplayBoard::PostSubToMessage(const std::list<PWUUID>& ids) const {
    if (const PWScript* script = GetScript())
        pw::Notifications().PostNotification(PWBeatSubToMessage(ids), script);
}
