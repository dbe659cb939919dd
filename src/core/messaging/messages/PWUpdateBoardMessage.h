#pragma once

#include "core/geometry/PWGenericPoint.h"
#include "core/messaging/PWMessage.h"
#include "core/messaging/PWNotificationNames.h"
#include "core/values/PWUUID.h"

#include <list>

class PWSubject;

/// Something has happened to items of a board, which is also the sender. No items stands for all.
class PWUpdateBoardMessage : public PWTypedMessage<notifications::kUpdateBoards> {
public:
    static constexpr std::string_view kAdd = "Update Boards: Add";
    static constexpr std::string_view kRemove = "Update Boards: Remove";
    static constexpr std::string_view kDisplayChanged = "Update Boards: Display Changed";
    static constexpr std::string_view kInvalidateDisplay = "Update Boards: Invalidate Display";
    static constexpr std::string_view kItemsDragged = "Update Boards: Items Dragged";
    static constexpr std::string_view kShowBoardItem = "UpdateBoards: ShowBoardItem";
    static constexpr std::string_view kSubordinateToChanged = "UpdateBoards: SubordinateTo Changed";

    PWUpdateBoardMessage(std::string kind, std::list<PWUUID> items, const PWSubject* board)
        : mKind(std::move(kind)), mItems(std::move(items)), mBoard(board) {}

    [[nodiscard]] const std::string& GetKind() const { return mKind; }
    [[nodiscard]] const std::list<PWUUID>& GetItems() const { return mItems; }
    [[nodiscard]] const PWSubject* GetBoard() const { return mBoard; }

private:
    std::string mKind;
    std::list<PWUUID> mItems;
    const PWSubject* mBoard;
};

template <const std::string_view& Kind>
class PWUpdateBoardKindMessage : public PWUpdateBoardMessage {
public:
    PWUpdateBoardKindMessage(std::list<PWUUID> items, const PWSubject* board)
        : PWUpdateBoardMessage(std::string(Kind), std::move(items), board) {}
};

using PWUpdateBoardAddItemMessage = PWUpdateBoardKindMessage<PWUpdateBoardMessage::kAdd>;
using PWUpdateBoardRemoveItemMessage = PWUpdateBoardKindMessage<PWUpdateBoardMessage::kRemove>;
using PWUpdateBoardDisplayChangeItemMessage = PWUpdateBoardKindMessage<PWUpdateBoardMessage::kDisplayChanged>;
using PWUpdateBoardInvalidateDisplayMessage = PWUpdateBoardKindMessage<PWUpdateBoardMessage::kInvalidateDisplay>;
using PWUpdateBoardShowBoardItem = PWUpdateBoardKindMessage<PWUpdateBoardMessage::kShowBoardItem>;
using PWUpdateBoardSubToItemMessage = PWUpdateBoardKindMessage<PWUpdateBoardMessage::kSubordinateToChanged>;

class PWUpdateBoardDragItemsMessage : public PWUpdateBoardMessage {
public:
    PWUpdateBoardDragItemsMessage(std::list<PWUUID> items, const PWSubject* board, PWGenericPoint<int> dropPoint)
        : PWUpdateBoardMessage(std::string(kItemsDragged), std::move(items), board), mDropPoint(dropPoint) {}

    /// Where the items were released, on the screen.
    [[nodiscard]] PWGenericPoint<int> GetDropPoint() const { return mDropPoint; }

private:
    PWGenericPoint<int> mDropPoint;
};
