#include "boards/board/PWDisplayBoardDelegate.h"

#include "boards/board/PWDisplayBoard.h"
#include "boards/items/PWItem.h"
#include "script/lists/PWList.h"
#include "script/lists/PWListItem.h"

std::shared_ptr<PWListItem> PWDisplayBoardDelegate::FindItemAtPoint(PWDisplayBoard& board,
                                                                    const PWGenericPoint<int>& point) {
    auto found = board.FindItemsAt(point, true);
    return found.empty() ? nullptr : found.front();
}

std::list<std::shared_ptr<PWListItem>> PWDisplayBoardDelegate::FindItemsAtPoint(PWDisplayBoard& board,
                                                                              const PWGenericPoint<int>& point) {
    return board.FindItemsAt(point, false);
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
