#pragma once

#include "text/TextTypes.h"
#include "text/styled/PWTrackedMarks.h"

#include <string>
#include <vector>

class PWSPText;

/// One writer's addition or deletion in a script.
struct PWTrackedChange {
    /// The changes that reach into the range, whole and in order. Those in dual dialogue come one by one, unless all
    /// of the block is one change.
    [[nodiscard]] static std::vector<PWTrackedChange> FindAll(const PWSPText& text, const PWRange& range);

    [[nodiscard]] bool IsInsideBlock() const { return !inner.IsNull(); }
    /// Text that was added and then struck out counts as deleted.
    [[nodiscard]] bool IsDeletion() const { return marks.deletedBy != 0; }
    [[nodiscard]] int GetWriterNumber() const { return IsDeletion() ? marks.deletedBy : marks.addedBy; }
    /// In seconds since 1970.
    [[nodiscard]] int GetTime() const { return IsDeletion() ? marks.deletionTime : marks.additionTime; }

    /// Without leading white space. A whole block gives its left column.
    [[nodiscard]] std::string GetText(const PWSPText& text) const;
    /// In the window's coordinates.
    [[nodiscard]] PWRect GetBounds(const PWSPText& text) const;

    /// For a change inside dual dialogue, this is the block, and `inner` counts through its columns.
    PWRange range;
    PWRange inner;
    PWTrackedMarks marks;
};
