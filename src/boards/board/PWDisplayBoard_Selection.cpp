#include "boards/board/BoardScriptLists.h"
#include "boards/board/PWDisplayBoard.h"
#include "core/messaging/tokens/PWCollabSendBatchScope.h"
#include "boards/collab/PWDisplayBoardCmdDelegate.h"
#include "boards/items/PWItem.h"
#include "core/attributes/PWAttributeValue.h"
#include "core/messaging/PWNotificationCenter.h"
#include "core/messaging/messages/PWBeatMessages.h"
#include "script/PWScript.h"
#include "script/boards/BoardTokens.h"
#include "script/lists/PWList.h"
#include "script/lists/PWListItem.h"

#include <algorithm>

using namespace attributes;

namespace {

/// Keeps the selection stored with the list item, without echoing the change back to the boards.
void StoreSelected(PWItem& item, PWListItem& listItem, bool selected) {
    if (auto* value = item.FindStoredSelection(listItem)) {
        const PWNotificationCenter::ScopedIgnore quiet;
        value->Set(selected);
    }
}

} // namespace

void PWDisplayBoard::ToggleLassoItem(const PWUUID& id) {
    auto listItem = GetListItem(id);
    if (const auto item = listItem ? listItem->GetItem(mListId) : nullptr)
        FlipLassoItem(std::move(listItem), *item, true);
}

void PWDisplayBoard::UntoggleLassoItem(const PWUUID& id) {
    mLassoSet.erase(id);
    auto listItem = GetListItem(id);
    if (const auto item = listItem ? listItem->GetItem(mListId) : nullptr)
        FlipLassoItem(std::move(listItem), *item, false);
}

void PWDisplayBoard::FlipLassoItem(std::shared_ptr<PWListItem> listItem, const PWItem& item, bool joins) {
    const PWUUID id = listItem->GetUUID();
    if (joins)
        mLassoSet.insert(id);
    else
        mLassoSet.erase(id);
    if (item.IsSelected())
        DeselectItem(id);
    else
        SelectItem(std::move(listItem));
}

int PWDisplayBoard::GetSelectedItemCount() {
    return static_cast<int>(GetSelectedItems(true).size());
}

void PWDisplayBoard::SelectItem(std::shared_ptr<PWListItem> listItem) {
    if (!listItem || !mScript)
        return;
    const auto item = listItem->GetItem(mListId);
    if (!item || !item->IsSelectable())
        return;
    const PWUUID id = listItem->GetUUID();
    const PWCollabSendBatchScope batch;
    PWBoardToken<const PWUUID&> token(*this, board_tokens::kSelectItem, id);
    if (!token.IsAccepted())
        return;
    item->SetSelected(true);
    const auto selected = board_lists::GetListByID(*mScript, board_lists::GetSelectionListID(*mScript));
    const bool current = IsSelectionCacheCurrent(selected.get());
    const bool listed = selected && board_lists::AddToSelection(*mScript, *selected, listItem);
    NoteSelected(id, current, listed, selected.get());
    StoreSelected(*item, *listItem, true);
    // A cache that was current before the change is current after it.
    const std::size_t count = current ? mSelection.size() : GetSelectedItems(true).size();
    SetFocusedItem(count == 1 ? id : PWUUID());
    ForEachDelegate([&](PWDisplayBoardDelegate& view) { view.DidSelectListItem(*this, id); });
}

void PWDisplayBoard::SelectItem(const PWUUID& id) {
    if (auto listItem = GetListItem(id))
        SelectItem(std::move(listItem));
}

void PWDisplayBoard::RequestKeyboardFocus() {
    ForEachDelegate([&](PWDisplayBoardDelegate& view) { view.TakeKeyboardFocus(*this); });
}

void PWDisplayBoard::DeselectItem(std::shared_ptr<PWListItem> listItem) {
    if (listItem)
        DeselectItem(listItem->GetUUID());
}

void PWDisplayBoard::DeselectItem(const PWUUID& id) {
    if (!mScript)
        return;
    const auto listItem = board_lists::FindListItem(*mScript, id);
    if (!listItem)
        return;
    const auto item = listItem->GetItem(mListId);
    if (item) {
        if (item->IsEditing())
            item->EndEditing();
        PWBoardToken<const PWUUID&> token(*this, board_tokens::kUnSelectItem, id);
        if (!token.IsAccepted())
            return;
        item->SetSelected(false);
        item->SetPressed(false);
        const auto selected = board_lists::GetListByID(*mScript, board_lists::GetSelectionListID(*mScript));
        const bool current = IsSelectionCacheCurrent(selected.get());
        if (selected)
            board_lists::RemoveFromSelection(*mScript, *selected, *listItem);
        NoteDeselected(id, current, selected.get());
        StoreSelected(*item, *listItem, false);
        ForEachDelegate([&](PWDisplayBoardDelegate& view) { view.DidUnselectListItem(*this, id); });
    }
    if (id == mFocusedItemId) {
        if (item && item->IsEditing()) {
            item->EndEditing();
            item->ClearLastEdit();
        }
        SetFocusedItem({});
    }
}

void PWDisplayBoard::ToggleItemSelection(std::shared_ptr<PWListItem> listItem) {
    if (!listItem)
        return;
    const auto item = listItem->GetItem(mListId);
    if (item && item->IsSelected())
        DeselectItem(listItem->GetUUID());
    else
        SelectItem(std::move(listItem));
}

void PWDisplayBoard::DeselectAll() {
    if (mCommandDelegate)
        mCommandDelegate->BeginBatch();
    std::deque<PWUUID> previous = GetSelectedItems(true);
    for (const PWUUID& id : previous)
        DeselectItem(id);
    PostSelectionChanged(std::move(previous));
    if (mCommandDelegate)
        mCommandDelegate->EndBatch();
}

bool PWDisplayBoard::SelectOnly(std::shared_ptr<PWListItem> listItem) {
    if (!listItem)
        return false;
    const auto item = listItem->GetItem(mListId);
    if (!item || !item->IsSelectable())
        return false;
    const PWUUID id = listItem->GetUUID();
    std::deque<PWUUID> previous = GetSelectedItems(true);
    if (previous.size() == 1 && previous.front() == id) {
        SetFocusedItem(id);
        return false;
    }
    {
        const PWNotificationCenter::ScopedIgnore quiet;
        for (const PWUUID& other : previous) {
            if (other == id || !mScript)
                continue;
            if (auto otherItem = board_lists::FindListItem(*mScript, other))
                DeselectItem(std::move(otherItem));
        }
    }
    BringItemToFront(id);
    SelectItem(id);
    PostSelectionChanged(std::move(previous));
    return true;
}

void PWDisplayBoard::PostSelectionChanged(std::deque<PWUUID> previous) {
    PostBoardMessage(PWBeatSelectionChangedMessage(std::move(previous), GetSelectedItems(true)));
}

void PWDisplayBoard::BeginEditingListItem(std::shared_ptr<PWListItem> listItem) {
    if (!listItem)
        return;
    if (const auto item = listItem->GetItem(mListId))
        item->BeginEditing();
    SelectOnly(std::move(listItem));
}

bool PWDisplayBoard::IsEditingSelectedItem() {
    const auto& selection = GetSelectedItems(true);
    if (selection.size() != 1)
        return false;
    const auto item = GetItem(selection.front());
    return item && item->IsEditing();
}

PWGenericRect<int> PWDisplayBoard::GetSelectionBounds() const {
    PWGenericRect<int> bounds;
    for (const PWUUID& id : mSelection) {
        const auto item = GetItem(id);
        if (!item)
            continue;
        bounds = bounds.width <= 0 || bounds.height <= 0 ? item->GetBounds() : bounds.Union(item->GetBounds());
    }
    return bounds;
}

void PWDisplayBoard::ClearSelection() {
    SetFocusedItem({});
    const std::deque<PWUUID> selection = GetSelectedItems(true);
    for (const PWUUID& id : selection) {
        const auto item = GetItem(id);
        if (!item)
            continue;
        item->SetSelected(false);
        item->EndEditing();
        // As a card deselected alone: a selection still stored with the list item comes back at its next layout.
        if (const auto listItem = GetListItem(id))
            StoreSelected(*item, *listItem, false);
        if (mScript) {
            const bool current = IsSelectionCacheCurrent();
            board_lists::RemoveFromSelection(*mScript, id);
            NoteDeselected(id, current, nullptr);
        }
    }
}

PWDisplayBoard::SelectionStamp PWDisplayBoard::TakeSelectionStamp() const {
    if (!mScript)
        return {};
    return TakeSelectionStamp(
        board_lists::GetListByID(*mScript, board_lists::GetSelectionListID(*mScript)).get());
}

PWDisplayBoard::SelectionStamp PWDisplayBoard::TakeSelectionStamp(const PWSubscriberList* selection) const {
    if (!mScript || !mList || !selection)
        return {};
    return {selection, mList.get(), selection->GetRevision(), mList->GetRevision(), true};
}

bool PWDisplayBoard::IsSelectionCacheCurrent() const {
    return mScript && IsSelectionCacheCurrent(
                          board_lists::GetListByID(*mScript, board_lists::GetSelectionListID(*mScript)).get());
}

bool PWDisplayBoard::IsSelectionCacheCurrent(const PWSubscriberList* selection) const {
    const SelectionStamp now = TakeSelectionStamp(selection);
    return now.valid && mSelectionStamp.valid && now.selection == mSelectionStamp.selection &&
           now.list == mSelectionStamp.list &&
           now.selectionRevision == mSelectionStamp.selectionRevision &&
           now.listRevision == mSelectionStamp.listRevision;
}

void PWDisplayBoard::NoteSelected(const PWUUID& id, bool wasCurrent, bool wasListed,
                                  const PWSubscriberList* selection) {
    if (!wasCurrent) {
        mSelectionStamp.valid = false;
        return;
    }
    // The selection list moves an item that it has to its end, and adds a new one there.
    if (wasListed) {
        if (const auto found = std::ranges::find(mSelection, id); found != mSelection.end())
            mSelection.erase(found);
    }
    mSelection.push_back(id);
    mSelectionStamp = selection ? TakeSelectionStamp(selection) : TakeSelectionStamp();
}

void PWDisplayBoard::NoteDeselected(const PWUUID& id, bool wasCurrent, const PWSubscriberList* selection) {
    if (!wasCurrent) {
        mSelectionStamp.valid = false;
        return;
    }
    if (const auto found = std::ranges::find(mSelection, id); found != mSelection.end())
        mSelection.erase(found);
    mSelectionStamp = selection ? TakeSelectionStamp(selection) : TakeSelectionStamp();
}

const std::deque<PWUUID>& PWDisplayBoard::GetSelectedItems(bool refresh) {
    if (!refresh || !mScript || IsSelectionCacheCurrent())
        return mSelection;
    std::deque<PWUUID> selection;
    if (const auto selected = board_lists::GetListByID(*mScript, board_lists::GetSelectionListID(*mScript))) {
        for (const PWUUID& id : selected->GetOrder()) {
            if (GetListItem(id))
                selection.push_back(id);
        }
    }
    mSelection.swap(selection);
    mSelectionStamp = TakeSelectionStamp();
    return mSelection;
}

void PWDisplayBoard::SetFocusedItem(const PWUUID& id) {
    if (id.IsNil() && mFocusedItemId.IsNil())
        return;
    const PWUUID previous = mFocusedItemId;
    ForEachDelegate([&](PWDisplayBoardDelegate& view) { view.WillChangeFocusedItem(*this, previous, id); });
    if (id != previous && !previous.IsNil()) {
        if (const auto item = GetItem(previous)) {
            item->SetFocus(false);
            item->EndEditing();
        }
    }
    if (!id.IsNil()) {
        if (const auto item = GetItem(id))
            item->SetFocus(true);
    }
    mFocusedItemId = id;
    ForEachDelegate([&](PWDisplayBoardDelegate& view) { view.DidChangeFocusedItem(*this, id, previous); });
}

void PWDisplayBoard::ClearFocusedItemOnDrag() {
    if (GetSelectedItemCount() == 1)
        ClearFocus();
}

void PWDisplayBoard::SelectItemAt(const PWGenericPoint<int>& point) {
    if (auto listItem = HitTest(point))
        SelectOnly(std::move(listItem));
}
