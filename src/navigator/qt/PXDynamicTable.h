#pragma once

#include "navigator/tables/PWDynamicTableHost.h"

#include <QTableView>

#include <memory>
#include <string>

class PWDynamicTable;
enum class PWDirection;
class PXDynamicTableModel;

/// The screen of one Navigator table. It answers what the table asks of its host and shows what it is told,
/// reading cells only for the rows it paints. Clicks on a header sort as the table says: the sort column's header
/// reverses it, any other sorts ascending. Moving or resizing a header's section changes the table's columns, and
/// a right click on the header opens the table's column menu. The table owns the rows; the view only selects them.
class PXDynamicTable : public QTableView, public PWDynamicTableHost {
public:
    /// The width of a column that the table leaves to the view.
    static constexpr int kStandardColumnWidth = 81;

    /// Becomes the table's host until destroyed. The table must outlive the view.
    explicit PXDynamicTable(PWDynamicTable& table, QWidget* parent = nullptr);
    ~PXDynamicTable() override;

    [[nodiscard]] PWDynamicTable& GetTable() const { return mTable; }

    // The host's answers
    [[nodiscard]] bool IsVisible() const override;
    [[nodiscard]] bool HasFocus() const override;
    [[nodiscard]] bool IsEditingCell() const override;
    [[nodiscard]] int GetViewWidth() const override;
    [[nodiscard]] int GetViewHeight() const override;
    [[nodiscard]] std::pair<int, int> GetVisibleRowRange() const override;

    // What the table tells it
    void RowCountChanged(int count) override;
    void RowsChanged(int first, int last) override;
    void CellsChanged(int first, int last, int firstColumn, int lastColumn) override;
    void ColumnsChanged() override;
    void SelectionChanged() override;
    void ScrollToRow(int row) override;
    void ScrollToRightEdge() override;
    /// Through the program's command route, so the command is refused where its menu item would be disabled.
    bool RunCommand(CommandId id) override;

    /// What a click on the header of that shown column does.
    void SortByColumn(int column);
    /// Scales the font of the rows and the header by the table's zoom.
    void ApplyZoom();
    /// Cells wrap their text, or keep to one line, as the table's setting says; zooming applies it too.
    void ApplyTextWrap();
    /// What a double click does, on the chosen row or, where the Search hides that one, on the row of the cell that
    /// has the keys while the table has them, or else, where asked, on the first row shown: in the scenes panel, the
    /// script goes to that scene.
    void OpenChosenRow(bool orFirstShown);
    /// Gives the table the keyboard on the chosen row or, where the Search hides that one, on the first row shown.
    void TakeKeys();

    // Moving rows by dragging, which the scenes panel allows
    static constexpr char kRowsMimeType[] = "application/x-penwick-navigator-rows";
    void SetRowsMovable(bool movable) { mRowsMovable = movable; }
    /// While the rows show in script order: sorted ascending by "Order".
    [[nodiscard]] bool CanMoveRows() const;
    /// Drops the row (with its span, unless only the row moves) onto another: above it when moving up, below it
    /// when moving down. Answers the row that then holds the moved text, or -1 when nothing moved.
    int DropRows(int source, int target, bool wholeSpan);
    /// While an editor opens for a key typed on a cell: the key replaces the cell's text, as in any table.
    [[nodiscard]] bool IsOpeningByTyping() const { return mOpeningByTyping; }
    /// What the table says in place of its rows while the Search hides every one; empty otherwise.
    [[nodiscard]] QString GetHiddenByFilterNote() const;
    using QTableView::edit;

protected:
    /// F2 edits the current cell, and Ctrl+Tab leaves the table, while it has the keyboard: before the window's own
    /// use of those keys.
    bool event(QEvent* event) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ConnectHeader();
    void ConnectSelection();
    /// Widths and the sort arrow, from the table, without telling the table back.
    void ApplyColumnLayout();
    void ApplySelection();
    void UserSelectedRows();
    void UserMovedColumn(int fromVisual, int toVisual);
    void UserResizedColumn(int column, int width);
    /// Enter and Tab: the next cell in that direction, wrapping past the ends.
    void Navigate(PWDirection direction);
    void DeleteSelectedRow(PWDirection direction);
    void ShowHiddenByFilterNote();
    /// The row that OpenChosenRow opens; -1 when there is none.
    [[nodiscard]] int ChosenRow(bool orFirstShown) const;

    PWDynamicTable& mTable;
    PXDynamicTableModel* mModel; ///< Owned through Qt's parenting.
    bool mApplying = false;      ///< While the view mirrors the table, its own signals are not the user's.
    bool mResizePending = false; ///< A column is being resized by dragging.
    QFont mBaseFont;             ///< The font at the zoom that shows it as it is.
    bool mRowsMovable = false;
    QPoint mPressPoint;
    int mPressRow = -1;
    int mDropRow = -1; ///< Under the pointer while rows are dragged; -1 otherwise.
    bool mOpeningByTyping = false;
};
