#pragma once

#include <optional>
#include <vector>

#include "textengine/DocInfo.h"
#include "textengine/edit/TextSnapshot.h"
#include "textengine/edit/Undo.h"
#include "textengine/geometry/Shape.h"

namespace textengine {

/// Reverses one replacement: takes out the units that were put at the snapshot's begin, and restores the snapshot.
struct UndoStep {
    TextSnapshot before;
    Offset inserted = 0;

    [[nodiscard]] OffsetRange InsertedRange() const { return {before.Range().begin, before.Range().begin + inserted}; }
};

/// The settings that an action is about to change.
struct SavedAreas {
    std::optional<Shape> page;
    std::optional<Shape> visible;
    std::optional<Shape> exclusion;
    std::optional<DocInfo> docInfo;
};

/// The inside of an undo record. Owners keep to the functions of Undo.h.
class UndoRecord {
public:
    UndoVerb verb = UndoVerb::None;
    bool isRedo = false;
    std::vector<UndoStep> steps; ///< in the order of the action; they are reversed from the last
    SavedAreas areas;
    RangeList selection;      ///< to select once the record is performed; a caret is one empty range
    RangeList selectionAfter; ///< the same for its opposite, known once it has been performed
    std::int32_t userValue = 0;
};

/// Adds the formats of a range that is about to change to the text's open format record, if it has one.
void SaveFormatsForUndo(TextRecord& text, OffsetRange range);

} // namespace textengine
