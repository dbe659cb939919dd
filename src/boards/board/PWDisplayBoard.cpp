#include "boards/board/PWDisplayBoard.h"

#include "boards/board/BoardScriptLists.h"
#include "boards/collab/PWDisplayBoardCmdDelegate.h"
#include "boards/items/PWItem.h"
#include "core/attributes/PWAttributeValue.h"
#include "core/color/PWColorMenuMgr.h"
#include "core/messaging/PWNotification.h"
#include "core/messaging/PWNotificationCenter.h"
#include "core/messaging/messages/PWBeatMessages.h"
#include "core/messaging/messages/PWUpdateBoardMessage.h"
#include "core/messaging/tokens/PWBaseToken.h"
#include "platform/themes/ThemeKeys.h"
#include "script/PWScript.h"
#include "script/ScriptNotifications.h"
#include "script/boards/BoardUndoKinds.h"
#include "script/lists/PWList.h"
#include "script/lists/PWListItem.h"
#include "spelling/PWAutoSpellCheckerProvider.h"
#include "text/undo/PWUndoRecorder.h"

#include <algorithm>
#include <iostream>
#include <stdexcept>

using namespace attributes;

namespace {

[[nodiscard]] std::map<PWItemType, int> RanksOf(const std::vector<PWItemType>& types) {
    std::map<PWItemType, int> ranks;
    for (std::size_t index = 0; index < types.size(); ++index)
        ranks[types[index]] = static_cast<int>(index) + 1;
    return ranks;
}

/// The names that shown attributes are kept by, and their keys.
[[nodiscard]] const PWKeyBase* FindShownKey(std::string_view name) {
    static constexpr const PWKeyBase* kKeys[] = {&kTitle,     &kContent, &kSummary,    &kPageGoal,
                                                 &kGoalLength, &kColor,   &kIsSelected, &kPageString};
    for (const PWKeyBase* key : kKeys) {
        if (key->GetName() == name)
            return key;
    }
    return nullptr;
}

} // namespace

bool PWDisplayBoard::ItemKeyOrder::operator()(const ItemKey& a, const ItemKey& b) const {
    try {
        return mRanks.at(a.type) < mRanks.at(b.type);
    } catch (const std::out_of_range& error) {
        std::cerr << "Comparing unknown list item type: " << error.what() << '\n';
        return false;
    }
}

PWDisplayBoard::PWDisplayBoard() : PWDisplayBoard(std::vector{kItemTypeGeneric}) {}

PWDisplayBoard::PWDisplayBoard(const std::vector<PWItemType>& types)
    : mItemTypeRanks(RanksOf(types)), mItemOrder(ItemKeyOrder(mItemTypeRanks)),
      mOwnCommandDelegate(std::make_unique<PWDisplayBoardCmdDelegate>()), mCommandDelegate(mOwnCommandDelegate.get()) {
    auto& center = pw::Notifications();
    for (const std::string_view name :
         {notifications::kScriptDestroyed, notifications::kDidUpdateListItem, notifications::kThemeChanged,
          notifications::kBoardItemSelectionChanged})
        center.AddObserver(this, name);
}

PWDisplayBoard::~PWDisplayBoard() {
    pw::Notifications().RemoveObserver(this);
    if (mCommandDelegate) {
        pw::RunGuarded([this] { mCommandDelegate->BoardWillBeDestroyed(*this); });
        mCommandDelegate = nullptr;
    }
    mUndoGroup.reset();
}

void PWDisplayBoard::SetAutoSpellCheckerProvider(std::unique_ptr<PWAutoSpellCheckerProvider> provider) {
    mSpellCheckerProvider = std::move(provider);
}

std::shared_ptr<PWDisplayBoard> PWDisplayBoard::GetShared() {
    return std::static_pointer_cast<PWDisplayBoard>(weak_from_this().lock());
}

// ---- Its script, and what it hears

void PWDisplayBoard::Notify(const PWNotification& notification) {
    const std::string_view name = notification.GetMessageName();
    if (name == notifications::kScriptDestroyed) {
        if (mScript && notification.GetSender() == mScript) {
            mSpellCheckerProvider.reset();
            board_lists::RemoveList(*mScript, mListId);
            mScript = nullptr;
        }
    } else if (name == notifications::kBoardItemSelectionChanged) {
        HandleSelectionChanged(notification);
    } else if (name == notifications::kDidUpdateListItem) {
        // A list item says it once for each board that shows it.
        const auto* message = notification.GetMessageAs<PWDidUpdateItem>();
        if (message && message->GetRelatedID() == mListId && mMouseMode == BoardMouseMode::None) {
            const PWUUID id = message->GetItemID();
            ForEachDelegate([&](PWDisplayBoardDelegate& view) { view.DidUpdateItem(*this, id, false); });
        }
    } else if (name == notifications::kThemeChanged) {
        // A card works out the text colour that reads on its theme's background as it lays itself out.
        for (const ItemKey& key : mItemOrder) {
            if (const auto item = GetItem(key.listItemId))
                item->InvalidateLayout();
        }
        ForEachDelegate([&](PWDisplayBoardDelegate& view) { view.DidChangeTheme(*this); });
    } else if (name == notifications::kScriptIsLoaded) {
        if (mScript && notification.GetSender() == mScript)
            ScriptDidLoad();
    }
}

void PWDisplayBoard::HandleSelectionChanged(const PWNotification& notification) {
    const PWSubject* sender = notification.GetSender();
    const bool fromDelegate = sender && sender == mCommandDelegate;
    if (!fromDelegate) {
        const auto* board = dynamic_cast<const PWDisplayBoard*>(sender);
        if (!board || board == this || board->mScript != mScript)
            return;
    }
    const auto* message = notification.GetMessageAs<PWBeatSelectionChangedMessage>();
    if (!message)
        return;

    // The selections come in the order of the selection list; a difference needs them sorted.
    std::vector<PWUUID> previous(message->GetPrevious().begin(), message->GetPrevious().end());
    std::vector<PWUUID> current(message->GetCurrent().begin(), message->GetCurrent().end());
    std::ranges::sort(previous);
    std::ranges::sort(current);
    std::list<PWUUID> deselected;
    std::list<PWUUID> selected;
    std::ranges::set_difference(previous, current, std::back_inserter(deselected));
    std::ranges::set_difference(current, previous, std::back_inserter(selected));

    const PWNotificationCenter::ScopedIgnore quiet;
    for (const PWUUID& id : deselected)
        ForEachDelegate([&](PWDisplayBoardDelegate& view) { view.DidUnselectListItem(*this, id); });
    if (!fromDelegate && (!deselected.empty() || !selected.empty())) {
        if (message->GetCurrent().size() == 1) {
            const PWUUID& only = message->GetCurrent().front();
            if (GetItem(only)) {
                if (auto listItem = GetListItem(only))
                    SelectOnly(std::move(listItem));
            }
        } else {
            SetFocusedItem({});
        }
    }
    for (const PWUUID& id : selected)
        ForEachDelegate([&](PWDisplayBoardDelegate& view) { view.DidSelectListItem(*this, id); });
}

void PWDisplayBoard::SetScript(PWScript* script, const PWUUID* listId) {
    mScript = script;
    InvalidateItemIndex();
    if (!script)
        return;
    SetListID(board_lists::CreateListID(*script, GetListType(), listId));
    mList = board_lists::GetListByID(*script, mListId);
    if (script->IsLoaded())
        ScriptDidLoad();
    else
        pw::Notifications().AddObserver(this, notifications::kScriptIsLoaded, script);
}

void PWDisplayBoard::SetScript(PWScript* script) {
    mScript = script;
    InvalidateItemIndex();
    if (!script)
        return;
    if (mListId.IsNil())
        SetListID(board_lists::CreateListID(*script, GetListType()));
    mList = board_lists::GetListByID(*script, mListId);
    if (script->IsLoaded())
        ScriptDidLoad();
    else
        pw::Notifications().AddObserver(this, notifications::kScriptIsLoaded, script);
}

PWSubscriberType PWDisplayBoard::GetListType() const {
    return mScript ? board_lists::GetListType(*mScript, mListId) : kSubscriberTypeNone;
}

// ---- Undo

PWUndoMgr* PWDisplayBoard::GetUndoMgr() {
    if (mCommandDelegate)
        return mCommandDelegate->GetUndoMgr(*this);
    return mScript ? mScript->GetUndoMgr() : nullptr;
}

std::unique_ptr<PWUndoObject> PWDisplayBoard::CreateUndoObject(UndoKind kind) {
    return mScript ? mScript->CreateUndoObject(kind) : nullptr;
}

void PWDisplayBoard::BeginUndoGroup(PWUndoable* undoable, UndoKind kind) {
    mUndoGroup.reset();
    if (!undoable)
        return;
    mUndoGroup = std::make_unique<PWUndoRecorder>(*undoable, kind);
    PrepareUndo(preparekinds::kBoardId, mListId);
}

void PWDisplayBoard::EndUndoGroup() {
    mUndoGroup.reset();
}

PWDisplayBoard::UndoHandler PWDisplayBoard::GetUndoHandler() {
    UndoHandler handler;
    ForEachDelegate([&](PWDisplayBoardDelegate& view) {
        if (auto given = view.GetUndoHandler(*this))
            handler = std::move(given);
    });
    return handler;
}

std::vector<std::function<void()>> PWDisplayBoard::CollectViewRestorers() {
    std::vector<std::function<void()>> restorers;
    ForEachDelegate([&](PWDisplayBoardDelegate& view) {
        if (auto restorer = view.CreateViewStateRestorer(*this))
            restorers.push_back(std::move(restorer));
    });
    return restorers;
}

// ---- Views

void PWDisplayBoard::ForEachDelegate(const std::function<void(PWDisplayBoardDelegate&)>& call) {
    if (!call)
        throw std::bad_function_call();
    // The walk takes the views as they are when it starts: a view may come or go while it is told.
    std::vector<std::shared_ptr<PWDisplayBoardDelegate>> views;
    views.reserve(mDelegates.size());
    bool expired = false;
    for (const auto& entry : mDelegates) {
        if (auto view = entry.lock())
            views.push_back(std::move(view));
        else
            expired = true;
    }
    if (expired)
        mDelegates.remove_if([](const auto& entry) { return entry.expired(); });
    std::shared_ptr<PWDisplayBoardDelegate> active;
    for (auto& view : views) {
        if (view->IsActiveView())
            active = std::move(view);
        else
            call(*view);
    }
    if (active)
        call(*active);
}

bool PWDisplayBoard::HasDelegates() {
    bool any = false;
    ForEachDelegate([&](PWDisplayBoardDelegate&) { any = true; });
    return any;
}

bool PWDisplayBoard::IsBeatBoardReadOnly(const PWScript& script) {
    const auto beatBoard =
        std::dynamic_pointer_cast<PWDisplayBoard>(script.GetDisplayBoardAt(PWScript::BoardSlot::BeatBoard, 0));
    return beatBoard && !beatBoard->IsEnabled();
}

void PWDisplayBoard::SetEnabled(bool enabled) {
    mEnabled = enabled;
    ForEachDelegate([&](PWDisplayBoardDelegate& view) { view.SetEnabled(*this, enabled); });
}

void PWDisplayBoard::SendToViews(const std::any& value) {
    ForEachDelegate([&](PWDisplayBoardDelegate& view) { view.ReceiveFromBoard(*this, value); });
}

void PWDisplayBoard::NotifyItemsChanged(const std::list<PWUUID>& ids) {
    ForEachDelegate([&](PWDisplayBoardDelegate& view) { view.ItemsDidChange(ids); });
}

void PWDisplayBoard::NotifyFocusChanged(const PWUUID& focused, const PWUUID& previous) {
    ForEachDelegate([&](PWDisplayBoardDelegate& view) { view.DidChangeFocusedItem(*this, focused, previous); });
}

void PWDisplayBoard::NotifyItemTextWillChange(const PWUUID& id, const std::string& text) {
    ForEachDelegate([&](PWDisplayBoardDelegate& view) { view.WillChangeItemText(*this, id, text); });
}

void PWDisplayBoard::NotifyItemTextChanged(const PWUUID& id, const std::string& text) {
    ForEachDelegate([&](PWDisplayBoardDelegate& view) { view.DidChangeItemText(*this, id, text); });
}

void PWDisplayBoard::NotifyItemChanged(const std::shared_ptr<PWListItem>& item, int change) {
    if (!item)
        return;
    const PWUUID id = item->GetUUID();
    ForEachDelegate([&](PWDisplayBoardDelegate& view) { view.DidChangeItemContent(*this, id, change); });
}

void PWDisplayBoard::ItemsRearranged(const std::list<PWUUID>& ids) {
    for (const PWUUID& id : ids)
        ForEachDelegate([&](PWDisplayBoardDelegate& view) { view.DidChangeItemRect(*this, id); });
}

void PWDisplayBoard::RevealItem(const std::shared_ptr<PWListItem>& item) {
    if (!item)
        return;
    const PWUUID id = item->GetUUID();
    ForEachDelegate([&](PWDisplayBoardDelegate& view) { view.RevealItem(*this, id); });
}

// ---- Who answers its operations

PWBoardTokenDelegate* PWDisplayBoard::GetCommandDelegate() const {
    return mCommandDelegate;
}

void PWDisplayBoard::SetCommandDelegate(PWDisplayBoardCmdDelegate* delegate) {
    mCommandDelegate = delegate ? delegate : mOwnCommandDelegate.get();
}

bool PWDisplayBoard::RegisterToken(PWBoardTokenDelegate::Token& token) {
    return mCommandDelegate && mCommandDelegate->RegisterToken(*this, token);
}

void PWDisplayBoard::UnregisterToken(PWBoardTokenDelegate::Token& token) {
    if (mCommandDelegate)
        mCommandDelegate->UnregisterToken(*this, token);
}

void PWDisplayBoard::SetDragUndoSource(std::unique_ptr<PWBaseToken> token) {
    mDragUndoSource = std::move(token);
}

// ---- Messages for the other boards

void PWDisplayBoard::PostItemAdded(const std::shared_ptr<PWListItem>& item) {
    if (item)
        PostBoardMessage(PWUpdateBoardAddItemMessage({item->GetUUID()}, this));
}

void PWDisplayBoard::PostItemDisplayChanged(const std::shared_ptr<PWListItem>& item) {
    if (item)
        PostBoardMessage(PWUpdateBoardDisplayChangeItemMessage({item->GetUUID()}, this));
}

void PWDisplayBoard::PostItemRemoved(const std::shared_ptr<PWListItem>& item) {
    if (item)
        PostBoardMessage(PWUpdateBoardRemoveItemMessage({item->GetUUID()}, this));
    if (mItemOrder.empty())
        PostBoardMessage(PWUpdateBoardInvalidateDisplayMessage({}, this));
}

void PWDisplayBoard::PostBoardMessage(const PWMessage& message) {
    pw::Notifications().PostNotification(message, this);
}

// ---- Items, by their list items

std::shared_ptr<PWItem> PWDisplayBoard::MakeBoardItem(PWListItem& listItem, char itemKind) {
    if (!mItemFactory)
        return nullptr;
    auto item = mItemFactory->CreateItem(static_cast<PWItemType>(itemKind));
    if (!item)
        return nullptr;
    item->SetListItem(&listItem);
    item->SetBoard(*this);
    mItemFactory->AttachItem(*item, *this);
    return item;
}

void PWDisplayBoard::AttachBoardItem(PWItem& item) {
    item.SetBoard(*this);
}

std::optional<PWGenericRect<int>> PWDisplayBoard::GetItemBounds(const PWUUID& id) const {
    const auto item = GetItem(id);
    if (!item)
        return std::nullopt;
    // Readers lay out first: a connector read before its cards routes itself only once they are on the board.
    item->EnsureLayout();
    return item->GetBounds();
}

void PWDisplayBoard::SetItemRect(const PWUUID& id, const PWGenericRect<int>& rect, bool flag) {
    if (const auto item = GetItem(id))
        SetItemRect(*item, rect, flag);
}

std::vector<std::string> PWDisplayBoard::GetShownAttributes(const PWUUID& id) const {
    std::vector<std::string> names;
    if (const auto item = GetItem(id)) {
        for (const PWKeyBase* key : item->GetVisibleAttributes())
            names.emplace_back(key->GetName());
        std::ranges::sort(names);
    }
    return names;
}

void PWDisplayBoard::SetShownAttributes(const PWUUID& id, const std::vector<std::string>& names) {
    const auto item = GetItem(id);
    if (!item)
        return;
    PWItem::KeySet keys;
    for (const std::string& name : names) {
        if (const PWKeyBase* key = FindShownKey(name))
            keys.insert(key);
    }
    item->SetVisibleAttributes(std::move(keys));
    item->InvalidateLayout();
}

PWUUID PWDisplayBoard::GetItemLane(const PWUUID& id) const {
    const auto item = GetItem(id);
    const auto* lane = item ? item->FindValue(kLaneID) : nullptr;
    return lane ? lane->Get() : PWUUID();
}

void PWDisplayBoard::SetItemLane(const PWUUID& id, const PWUUID& lane) {
    const auto item = GetItem(id);
    if (auto* value = item ? item->FindValue(kLaneID) : nullptr)
        value->Set(lane);
}

void PWDisplayBoard::UpdateListItem(const std::shared_ptr<PWListItem>& item, const PWGenericRect<int>* oldRect,
                                    bool flag) {
    if (!item || !mScript || !mScript->IsLoaded())
        return;
    if (oldRect) {
        const PWGenericRect<int> rect = *oldRect;
        ForEachDelegate([&](PWDisplayBoardDelegate& view) { view.DidChangeLayout(*this, rect); });
    }
    const PWUUID id = item->GetUUID();
    ForEachDelegate([&](PWDisplayBoardDelegate& view) { view.DidUpdateItem(*this, id, flag); });
}

PWUUID PWDisplayBoard::CreateListItemAt(const PWGenericPoint<int>& point, PWItemType type) {
    const PWGenericPoint<int> snapped = SnapPoint(point);
    DeselectAll();
    const PWUUID id = CreateListItem(snapped, type);
    if (!ContainsItem(id))
        return {};
    auto listItem = GetListItem(id);
    const auto item = GetItem(id);
    if (listItem && item && !item->IsEditing()) {
        SelectOnly(listItem);
        SetFocusedItem(id);
    }
    return id;
}

PWUUID PWDisplayBoard::CreateListItemInRect(const PWGenericRect<int>& /*rect*/, PWItemType /*type*/,
                                            const PWUUID& /*id*/) {
    throw std::domain_error("NOT IMPLEMENTED");
}

PWUUID PWDisplayBoard::CreateListItemWithId(const PWGenericPoint<int>& /*point*/, PWItemType /*type*/,
                                            const PWUUID& /*id*/) {
    throw std::domain_error("NOT IMPLEMENTED");
}

PWUUID PWDisplayBoard::CreateListItem(const PWGenericPoint<int>& /*point*/, PWItemType /*type*/) {
    return {};
}

std::shared_ptr<PWItem> PWDisplayBoard::CreateItemForListItem(const std::shared_ptr<PWListItem>& /*item*/,
                                                              const PWGenericRect<int>* /*rect*/) {
    return nullptr;
}

std::shared_ptr<PWItem> PWDisplayBoard::AddListItem(const std::shared_ptr<PWListItem>& item,
                                                    const PWGenericRect<int>* rect) {
    return CreateItemForListItem(item, rect);
}

std::shared_ptr<PWListItem> PWDisplayBoard::GetListItem(const PWUUID& id) const {
    return mScript ? board_lists::FindListItemInBoard(*mScript, mListId, id) : nullptr;
}

std::shared_ptr<PWItem> PWDisplayBoard::GetItem(const PWUUID& id) const {
    return mScript ? board_lists::FindBoardItem(*mScript, mListId, id) : nullptr;
}

std::shared_ptr<PWItem> PWDisplayBoard::GetListItemData(const PWUUID& id) const {
    return GetItem(id);
}

std::list<PWUUID> PWDisplayBoard::GetListItemIds() const {
    return mList ? mList->GetOrder() : std::list<PWUUID>();
}

void PWDisplayBoard::SetItemEditSelection(const PWUUID& id, int start, int end) {
    const auto item = GetItem(id);
    if (!item)
        return;
    item->SetEditSelection({start, end, false});
    ForEachDelegate([&](PWDisplayBoardDelegate& view) { view.SetItemEditSelection(*this, id, start, end); });
}

PWColor PWDisplayBoard::GetCommonConnectorColor(const std::set<PWUUID>& /*ids*/) {
    return PWColor::kInvalid;
}

void PWDisplayBoard::AddColorMenuItems(PWContextMenuItems& menu, const std::shared_ptr<PWListItem>& item) {
    const auto boardItem = item ? item->GetItem(mListId) : nullptr;
    std::optional<PWColor> current;
    if (boardItem && GetSelectedItemCount() == 1)
        current = boardItem->IsDefaultBackground() ? PWColor::kUnset : boardItem->GetBackgroundColor();
    const bool enabled = !boardItem || boardItem->IsSelectable();
    for (auto& entry : PWColorMenuMgr::MakeColorMenuItems(current)) {
        entry->enabled = enabled;
        menu.push_back(std::move(entry));
    }
}
