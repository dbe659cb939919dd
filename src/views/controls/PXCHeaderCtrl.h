#pragma once

#include <QHeaderView>

class QTreeView;

/// The column header of a list: it shows which column the rows are sorted by, and in which direction.
class PXCHeaderCtrl : public QHeaderView {
public:
    explicit PXCHeaderCtrl(QWidget* parent = nullptr);

    /// Makes this the header of the list, in place of the one it has.
    void AttachTo(QTreeView& list);

    /// Where the column stands among the columns as the user has arranged them; -1 when the header has no columns
    /// or not that one.
    [[nodiscard]] int GetDisplayPosition(int column) const;
    /// Shows the sort arrow on that column alone.
    void SetSortArrow(int column, bool ascending);
};
