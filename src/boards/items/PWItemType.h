#pragma once

#include <cstdint>

/// What kind of board item shows a list item. The values are stored, and sent to other writers.
enum PWItemType : std::int8_t {
    kItemTypeGeneric = 1,
    kItemTypeBeat = 2,
    kItemTypeOutlineBeat = 3,
    kItemTypeBeatBoardProxy = 4,
    kItemTypeSceneBeat = 5,
    kItemTypeStructurePoint = 6,
    kItemTypeScriptLocation = 7,
    kItemTypeSceneOutline = 8,
    kItemTypePeerLink = 9,
};

/// What lies under the pointer on an item, as `PWItem::GetHitFlags` answers.
namespace hit_flags {

inline constexpr int kGroupMove = 0x01;
inline constexpr int kDrag = 0x02;
inline constexpr int kLeftEdge = 0x04;
inline constexpr int kRightEdge = 0x08;
inline constexpr int kTopEdge = 0x10;
inline constexpr int kBottomEdge = 0x20;
inline constexpr int kText = 0x40;

} // namespace hit_flags

/// The edges of an item that the pointer is over, as the views tell the board (`PWDisplayBoard::SetResizeEdges`)
/// and as `PWItem::GetResizableEdges` lists them. A value above `kNone` means that a drag resizes.
namespace resize_edges {

inline constexpr int kNone = 4;
inline constexpr int kLeft = 8;
inline constexpr int kTop = 16;
inline constexpr int kRight = 32;
inline constexpr int kBottom = 64;

/// How far inside an item's edge the pointer still grabs it.
inline constexpr int kMargin = 10;

} // namespace resize_edges
