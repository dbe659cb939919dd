#pragma once

#include <QTreeView>
#include <set>
#include <string>

/// What a PXEditableCListCtrl shows, and where its edits go.
class PXEditableCListDataSource {
public:
    enum class EditKind { None, Text, Choice };

    virtual ~PXEditableCListDataSource() = default;

    [[nodiscard]] virtual int GetRowCount() const = 0;
    [[nodiscard]] virtual std::string GetCell(int row, int column) const = 0;
    [[nodiscard]] virtual EditKind GetEditKind(int row, int column) const = 0;
    /// What a cell of kind Choice offers. The user may type something else.
    [[nodiscard]] virtual std::set<std::string> GetChoices(int /*column*/) const { return {}; }
    virtual void SetItemText(int row, int column, const std::string& text) = 0;
};

/// A table whose cells are edited in place: by F2, a double click or a click on the selected row, and a choice at the
/// first click. Return, or leaving the cell, hands the text to the data source; Escape drops it.
/// From the keys, Left and Right choose the cell of the row that F2 edits, and Tab in an open cell goes on to the next
/// cell of the row, then to the first of the next row (Shift+Tab back), so that every cell is reached without a mouse.
class PXEditableCListCtrl : public QTreeView {
public:
    PXEditableCListCtrl(const QStringList& columnTitles, PXEditableCListDataSource& source);

    /// Shows the source anew after rows came or went. Nothing is selected afterwards.
    void Reload();
    /// -1 for none.
    [[nodiscard]] int GetSelectedRow() const;
    void SelectItem(int row);
    void EditCellText(int row, int column);

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;

private:
    class Model;
    class Editors;

    Model* mModel;
};
