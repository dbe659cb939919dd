#include "boards/board/PWDisplayBoardDelegate.h"

#include "boards/board/PWDisplayBoard.h"
#include "boards/items/PWItem.h"
#include "script/lists/PWList.h"
#include "script/lists/PWListItem.h"

namespace {

/// The list items of the board's visible items that hold the point, in board order; only the first with `first`.
std::list<std::shared_ptr<PWListItem>> ItemsAt(PWDisplayBoard& board, const PWGenericPoint<int>& point, bool first) {
    std::list<std::shared_ptr<PWListItem>> found;
    const auto list = board.GetScript() ? board.GetList() : nullptr;
    if (!list)
        return found;
    for (const auto& key : board.GetItemOrder()) {
        auto listItem = list->Find(key.listItemId);
        const auto item = listItem ? listItem->GetItem(board.GetListID()) : nullptr;
        if (!item || !item->IsVisible() || !item->HitTest(point))
            continue;
        found.push_back(std::move(listItem));
        if (first)
            break;
    }
    return found;
}

} // namespace

std::shared_ptr<PWListItem> PWDisplayBoardDelegate::FindItemAtPoint(PWDisplayBoard& board,
                                                                    const PWGenericPoint<int>& point) {
    auto found = ItemsAt(board, point, true);
    return found.empty() ? nullptr : found.front();
}

std::list<std::shared_ptr<PWListItem>> PWDisplayBoardDelegate::FindItemsAtPoint(PWDisplayBoard& board,
                                                                              const PWGenericPoint<int>& point) {
    return ItemsAt(board, point, false);
}

std::function<void(PWUndoObject&, PWUndoObject&)> PWDisplayBoardDelegate::GetUndoHandler(PWDisplayBoard& /*board*/) {
    return [](PWUndoObject&, PWUndoObject&) {};
}

void PWDisplayBoardDelegate::DidUpdateItem(PWDisplayBoard& board, const PWUUID& id, bool /*flag*/) {
    const auto listItem = board.GetListItem(id);
    const auto item = listItem ? listItem->GetItem(board.GetListID()) : nullptr;
    if (!item)
        return;
    const PWGenericRect<int> bounds = board.GetBounds();
    if (bounds.Union(item->GetBounds()) != bounds)
        board.GrowBoundsToInclude(item->GetBounds());
}

void PWDisplayBoardDelegate::WillChangeZoomLevel(PWDisplayBoard& board, double /*zoom*/) {
    if (board.GetListType() == kSubscriberTypeStoryMap)
        DidChangeDisplayMode(board);
}
