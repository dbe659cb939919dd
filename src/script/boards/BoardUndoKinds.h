#pragma once

#include "core/geometry/PWGenericRect.h"
#include "core/values/PWUUID.h"
#include "text/undo/UndoKind.h"

/// The undo steps of the boards, recorded on the script, and what their records are told before a change.
namespace undokinds {

inline constexpr UndoKind kNewBeat{1051};
inline constexpr UndoKind kDeleteBeat{1052};
inline constexpr UndoKind kCutBeat{1053};
inline constexpr UndoKind kConnect{1054};
inline constexpr UndoKind kDisconnect{1055};
inline constexpr UndoKind kConnectionColor{1056};
inline constexpr UndoKind kOutlineGoal{1057};
inline constexpr UndoKind kGroupedOutlineGoal{1058};
inline constexpr UndoKind kMoveBeats{1059};
inline constexpr UndoKind kBeatTitle{1060};
inline constexpr UndoKind kBeatColor{1063};
inline constexpr UndoKind kArrangeBeats{1064};
inline constexpr UndoKind kMakeColumn{1065};
inline constexpr UndoKind kMakeRow{1066};
inline constexpr UndoKind kResizeBeat{1071};
inline constexpr UndoKind kDropImage{1073};

/// Whether a record of the boards' own is made for the kind.
[[nodiscard]] constexpr bool IsBoardUndoKind(UndoKind kind) {
    const int code = static_cast<int>(kind);
    return code >= static_cast<int>(kNewBeat) && code <= static_cast<int>(kDropImage);
}

} // namespace undokinds

/// Where an item stood before a board moved it.
struct PWBoardItemFrame {
    PWGenericRect<int> frame;
    PWUUID itemId;
};

/// What a board record hears of before a change, by number.
namespace preparekinds {

inline constexpr PrepareKind kBoardId{1067};        ///< `PWUUID`: the board's list id.
inline constexpr PrepareKind kRestoreSelection{1068}; ///< `std::list<PWUUID>`
inline constexpr PrepareKind kItemIds{1069};        ///< `std::list<PWUUID>`
inline constexpr PrepareKind kItemFrame{1070};      ///< `PWBoardItemFrame`: an item's rectangle before it moves.
inline constexpr PrepareKind kItemId{1072};         ///< `PWUUID`
inline constexpr PrepareKind kTitleItemId{1074};    ///< `PWUUID`
inline constexpr PrepareKind kTitleValue{1075};     ///< `PWAttributeValue<std::string>*`
inline constexpr PrepareKind kTakeTitle{1076};      ///< None.
/// `std::list<std::shared_ptr<PWListItem>>`: connectors that stay on the board and are about to take new end caps.
inline constexpr PrepareKind kConnectorCaps{1109};

} // namespace preparekinds
