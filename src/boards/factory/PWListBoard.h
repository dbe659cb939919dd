#pragma once

#include "boards/board/PWDisplayBoard.h"

/// A board of one list type that shows the list's items as its item factory makes them: cards for beats and
/// structure points, lines for connectors, and on the Story Map entries that lie in its lanes. It adds no rules of
/// its own to those of every board.
class PWListBoard : public PWDisplayBoard {
public:
    /// The size of a card that is made without one.
    static constexpr int kCardWidth = 240;
    static constexpr int kCardHeight = 100;

    explicit PWListBoard(PWSubscriberType type);

    [[nodiscard]] PWSubscriberType GetListType() const override { return mType; }
    [[nodiscard]] bool IsEmpty() const override { return GetItemCount() == 0; }
    [[nodiscard]] bool HasListItemData(const PWUUID& id) const override { return GetItem(id) != nullptr; }
    void OnItemDoubleClick(const PWMouseEvent& /*event*/, std::shared_ptr<PWListItem> /*item*/) override {}

    /// Files the list item in the board's list, makes its item with the rectangle, and puts it in front.
    std::shared_ptr<PWItem> CreateItemForListItem(const std::shared_ptr<PWListItem>& item,
                                                  const PWGenericRect<int>* rect) override;
    /// A new beat whose card's corner is at the point.
    PWUUID CreateListItem(const PWGenericPoint<int>& point, PWItemType type) override;

    [[nodiscard]] std::vector<PWBoardLane> GetLanes() const override { return mLanes; }
    void SetLanes(std::vector<PWBoardLane> lanes) override { mLanes = std::move(lanes); }

private:
    PWSubscriberType mType;
    std::vector<PWBoardLane> mLanes;
};
