#pragma once

#include "core/commands/CommandId.h"

#include <utility>

/// What only a screen knows about a table, and what it must hear of. The window layer implements it under its model
/// of the table; a table without a host is taken to be hidden and without focus.
/// Rows are display rows throughout.
class PWDynamicTableHost {
public:
    virtual ~PWDynamicTableHost() = default;

    [[nodiscard]] virtual bool IsVisible() const = 0;
    [[nodiscard]] virtual bool HasFocus() const = 0;
    /// Whether a cell's editor is open.
    [[nodiscard]] virtual bool IsEditingCell() const = 0;
    /// In pixels.
    [[nodiscard]] virtual int GetViewWidth() const = 0;
    [[nodiscard]] virtual int GetViewHeight() const = 0;
    /// The first and last rows that can be seen; {0, -1} when none can.
    [[nodiscard]] virtual std::pair<int, int> GetVisibleRowRange() const = 0;

    /// Every row may have changed, and there are now this many.
    virtual void RowCountChanged(int count) = 0;
    /// Rows first to last (inclusive) show other values.
    virtual void RowsChanged(int first, int last) = 0;
    /// Of those rows, only the shown columns firstColumn to lastColumn (inclusive) do.
    virtual void CellsChanged(int first, int last, int /*firstColumn*/, int /*lastColumn*/) {
        RowsChanged(first, last);
    }
    /// The shown columns, their order, widths or the sort column changed.
    virtual void ColumnsChanged() = 0;
    virtual void SelectionChanged() = 0;
    /// Asks for a row to be scrolled into view.
    virtual void ScrollToRow(int row) = 0;
    virtual void ScrollToRightEdge() = 0;

    /// Carries out one of the program's commands for the script in front, as its menu item would; false when
    /// nothing did. A host that reaches no commands runs none.
    virtual bool RunCommand(CommandId /*id*/) { return false; }
};
