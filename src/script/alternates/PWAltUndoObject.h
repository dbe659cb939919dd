#pragma once

#include "script/undo/PWPenwickEngineUndo.h"

namespace undokinds {

inline constexpr UndoKind kAddAlt{1040};
inline constexpr UndoKind kRemoveAlt{1041};
inline constexpr UndoKind kNextAlt{1042};
inline constexpr UndoKind kPreviousAlt{1043};
inline constexpr UndoKind kJumpToAlt{1044};

} // namespace undokinds

/// The step of a command on alternate lines, for undo and for redo alike. Beside the paragraph and its list of ids,
/// it puts back the manager's texts, each under the id that it had.
class PWAltUndoObject : public PWPenwickEngineUndo {
public:
    /// `int`: the id whose text is about to be taken from the manager, or given to it.
    static constexpr PrepareKind kAltText{16};

    using PWPenwickEngineUndo::PWPenwickEngineUndo;

    [[nodiscard]] static bool IsAltKind(UndoKind kind) {
        return kind >= undokinds::kAddAlt && kind <= undokinds::kJumpToAlt;
    }

    [[nodiscard]] std::string GetName() const override;
    void PrepareUndo(PrepareKind kind, const PWUndoData& data) override;
};
