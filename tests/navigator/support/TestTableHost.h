#pragma once

#include "navigator/tables/PWDynamicTableHost.h"

#include <utility>
#include <vector>

/// A table's screen, as a test sets it up, that remembers what it was told.
class TestTableHost : public PWDynamicTableHost {
public:
    [[nodiscard]] bool IsVisible() const override { return visible; }
    [[nodiscard]] bool HasFocus() const override { return focused; }
    [[nodiscard]] bool IsEditingCell() const override { return editing; }
    [[nodiscard]] int GetViewWidth() const override { return 400; }
    [[nodiscard]] int GetViewHeight() const override { return 300; }
    [[nodiscard]] std::pair<int, int> GetVisibleRowRange() const override { return {0, 20}; }

    void RowCountChanged(int count) override { counts.push_back(count); }
    void RowsChanged(int first, int last) override { changed.emplace_back(first, last); }
    void CellsChanged(int first, int last, int firstColumn, int lastColumn) override {
        changed.emplace_back(first, last);
        changedColumns.emplace_back(firstColumn, lastColumn);
    }
    void ColumnsChanged() override { ++columnChanges; }
    void SelectionChanged() override { ++selectionChanges; }
    void ScrollToRow(int row) override { scrolledTo = row; }
    void ScrollToRightEdge() override { scrolledRight = true; }
    bool RunCommand(CommandId id) override {
        commands.push_back(id);
        return true;
    }

    bool visible = true;
    bool focused = false;
    bool editing = false;
    std::vector<int> counts;
    std::vector<std::pair<int, int>> changed;
    /// The columns of each change that named them.
    std::vector<std::pair<int, int>> changedColumns;
    int columnChanges = 0;
    int selectionChanges = 0;
    int scrolledTo = -1;
    bool scrolledRight = false;
    std::vector<CommandId> commands;
};
