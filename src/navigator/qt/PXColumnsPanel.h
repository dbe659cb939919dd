#pragma once

#include <QWidget>

class PWDynamicTable;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

/// The Navigator's Columns panel: a check box for each column that the table's kind offers, in groups (characters,
/// their arcs, traits, tags, categories) where it has them. Ticking shows the column and clearing hides it; the name
/// column cannot be hidden. In a group that allows it (the characters' traits) the writer adds, renames and deletes
/// entries, which adds, renames and deletes the traits themselves.
class PXColumnsPanel : public QWidget {
public:
    explicit PXColumnsPanel(QWidget* parent = nullptr);

    /// Lists the columns of that table; null empties the panel. The table must outlive the panel or be replaced.
    void SetTable(PWDynamicTable* table);
    /// Builds the list again from the table.
    void Rebuild();
    [[nodiscard]] QTreeWidget* GetTree() const { return mTree; }
    /// The entry of a column, or null.
    [[nodiscard]] QTreeWidgetItem* FindItem(const QString& title) const;

    // The editable group's commands, also the buttons'
    void AddEntry();
    void RenameEntry(QTreeWidgetItem* item, const QString& newName);
    void DeleteEntry(QTreeWidgetItem* item);

private:
    void ItemChanged(QTreeWidgetItem* item);
    void UpdateButtons();
    [[nodiscard]] QTreeWidgetItem* EditableGroup() const;

    PWDynamicTable* mTable = nullptr;
    QTreeWidget* mTree;
    QPushButton* mAdd;
    QPushButton* mDelete;
    bool mBuilding = false;
};
