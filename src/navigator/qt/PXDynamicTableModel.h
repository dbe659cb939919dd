#pragma once

#include "core/PWTableTypes.h"

#include <QAbstractTableModel>

#include <string>
#include <vector>

class PWDynamicTable;

/// The Qt face of a Navigator table: rows, columns and cells read from the table as the view asks for them, so only
/// painted rows cost anything. Order, filters, sorting and columns stay the table's; there is no proxy in between.
/// The model keeps the row count and columns it last reported, so that it can tell the view what changed.
class PXDynamicTableModel : public QAbstractTableModel {
public:
    /// What the cell editors read besides the shown text.
    enum Role { kDataTypeRole = Qt::UserRole + 1, kCellTextRole, kCellValueRole, kCapitalsRole };

    explicit PXDynamicTableModel(PWDynamicTable& table, QObject* parent = nullptr);

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] int columnCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    [[nodiscard]] Qt::ItemFlags flags(const QModelIndex& index) const override;
    /// An edited text, a ticked box or a character's presence, handed to the table.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    /// The table now has this many rows, any of which may show other values. Rows come and go at the end, so the
    /// view keeps its current cell and scroll position.
    void SyncRowCount(int count);
    void SyncRows(int first, int last);
    /// Only those columns of the rows, so that the view repaints those cells alone.
    void SyncCells(int first, int last, int firstColumn, int lastColumn);
    /// Takes the table's columns; resets only when their titles differ from those last reported, and answers
    /// whether it did.
    bool SyncColumns();

private:
    [[nodiscard]] int ColumnTotal() const { return static_cast<int>(mColumns.size()); }
    [[nodiscard]] bool ShowsInCapitals(const QModelIndex& index) const;

    PWDynamicTable& mTable;
    int mRowCount = 0;
    std::vector<PWTableTypes::Column> mColumns; ///< As last reported.
};
