#include "navigator/qt/PXColumnsPanel.h"

#include "navigator/delegates/PWCharactersDynamicTableDelegate.h"
#include "navigator/delegates/PWTraitNameFilters.h"
#include "navigator/tables/PWDynamicTable.h"
#include "navigator/tables/PWDynamicTableDelegate.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

using Column = PWTableTypes::Column;

enum ItemRole { kTitleRole = Qt::UserRole + 1, kDataTypeRole, kAlignmentRole, kEditableRole };

/// The group whose entries the writer may add, rename and delete marks itself with a width of 1.
bool IsEditableGroup(const PWTableTypes::ColumnGroup& group) {
    return group.width == 1;
}

/// The characters table's, whose trait columns the panel adds, renames and deletes.
PWCharactersDynamicTableDelegate* CharactersOf(PWDynamicTable* table) {
    return table ? dynamic_cast<PWCharactersDynamicTableDelegate*>(table->GetDelegate().get()) : nullptr;
}

} // namespace

PXColumnsPanel::PXColumnsPanel(QWidget* parent) : QWidget(parent), mTree(new QTreeWidget) {
    setAccessibleName(QStringLiteral("Columns"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    mTree->setHeaderHidden(true);
    // Read out even while hidden: a screen reader would otherwise call the one column "1".
    mTree->setHeaderLabels({QStringLiteral("Column")});
    mTree->setAccessibleName(QStringLiteral("Columns shown"));
    mTree->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    layout->addWidget(mTree);
    auto* buttons = new QHBoxLayout;
    mAdd = new QPushButton(QStringLiteral("Add Trait"));
    mAdd->setAccessibleName(QStringLiteral("Add Trait"));
    mDelete = new QPushButton(QStringLiteral("Delete Trait"));
    mDelete->setAccessibleName(QStringLiteral("Delete Trait"));
    buttons->addWidget(mAdd);
    buttons->addWidget(mDelete);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    connect(mAdd, &QPushButton::clicked, this, [this] { AddEntry(); });
    connect(mDelete, &QPushButton::clicked, this, [this] { DeleteEntry(mTree->currentItem()); });
    connect(mTree, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item) { ItemChanged(item); });
    connect(mTree, &QTreeWidget::currentItemChanged, this, [this] { UpdateButtons(); });
    UpdateButtons();
}

void PXColumnsPanel::SetTable(PWDynamicTable* table) {
    const bool another = table != mTable;
    mTable = table;
    Rebuild();
    // The list keeps its scroll through a rebuild; another table's list begins at its first column, not where the
    // last table's was left.
    if (another)
        mTree->scrollToTop();
}

void PXColumnsPanel::Rebuild() {
    const QSignalBlocker quiet(mTree);
    mBuilding = true;
    mTree->clear();
    const std::shared_ptr<PWDynamicTableDelegate> delegate = mTable ? mTable->GetDelegate() : nullptr;
    if (delegate) {
        const std::string primary = delegate->GetPrimaryColumn();
        const auto addEntry = [&](QTreeWidgetItem* parent, const Column& column, bool editable) {
            auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(mTree);
            // A trait's title ends in a blank that the writer need not see.
            item->setText(0, QString::fromStdString(delegate->NormalizeColumnTitle(column.title)));
            item->setData(0, kTitleRole, QString::fromStdString(column.title));
            item->setData(0, kDataTypeRole, static_cast<int>(column.dataType));
            item->setData(0, kAlignmentRole, static_cast<int>(column.alignment));
            item->setData(0, kEditableRole, editable);
            Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable;
            if (column.title == primary)
                flags &= ~Qt::ItemIsEnabled;
            if (editable)
                flags |= Qt::ItemIsEditable;
            item->setFlags(flags);
            item->setCheckState(0, mTable->IsColumnShown(column.title) ? Qt::Checked : Qt::Unchecked);
        };
        for (const PWTableTypes::ColumnGroup& group : delegate->GetColumnGroups(*mTable).children) {
            if (group.dataType != Column::DataType::Group) {
                addEntry(nullptr, group, false);
                continue;
            }
            auto* heading = new QTreeWidgetItem(mTree, {QString::fromStdString(group.title)});
            heading->setFlags(Qt::ItemIsEnabled);
            heading->setData(0, kEditableRole, IsEditableGroup(group));
            for (const PWTableTypes::ColumnGroup& entry : group.children)
                addEntry(heading, entry, IsEditableGroup(group));
        }
    }
    mBuilding = false;
    UpdateButtons();
}

QTreeWidgetItem* PXColumnsPanel::FindItem(const QString& title) const {
    for (QTreeWidgetItemIterator it(mTree); *it; ++it) {
        if ((*it)->data(0, kTitleRole).toString() == title || (*it)->text(0) == title)
            return *it;
    }
    return nullptr;
}

QTreeWidgetItem* PXColumnsPanel::EditableGroup() const {
    for (int index = 0; index < mTree->topLevelItemCount(); ++index) {
        QTreeWidgetItem* item = mTree->topLevelItem(index);
        if (item->data(0, kEditableRole).toBool() && !item->data(0, kTitleRole).isValid())
            return item;
    }
    return nullptr;
}

void PXColumnsPanel::UpdateButtons() {
    const bool editable = CharactersOf(mTable) && EditableGroup();
    mAdd->setVisible(editable);
    mDelete->setVisible(editable);
    QTreeWidgetItem* current = mTree->currentItem();
    mDelete->setEnabled(current && current->data(0, kEditableRole).toBool() && current->data(0, kTitleRole).isValid());
}

void PXColumnsPanel::ItemChanged(QTreeWidgetItem* item) {
    if (mBuilding || !mTable || !item->data(0, kTitleRole).isValid())
        return;
    const std::string title = item->data(0, kTitleRole).toString().toStdString();
    const std::string shownName = item->text(0).toStdString();
    const std::shared_ptr<PWDynamicTableDelegate> delegate = mTable->GetDelegate();
    if (!delegate)
        return;
    // A new name typed into an editable entry renames it.
    if (item->data(0, kEditableRole).toBool() && shownName != delegate->NormalizeColumnTitle(title)) {
        RenameEntry(item, item->text(0));
        return;
    }
    const bool wanted = item->checkState(0) == Qt::Checked;
    if (wanted == mTable->IsColumnShown(title))
        return;
    delegate->InvalidateRowCache();
    if (!wanted) {
        mTable->HideColumn(title);
    } else {
        const Column offered{title, static_cast<PWAlignment>(item->data(0, kAlignmentRole).toInt()),
                             static_cast<Column::DataType>(item->data(0, kDataTypeRole).toInt()),
                             delegate->GetDefaultColumnWidth(title)};
        const std::optional<Column> prepared = delegate->PrepareColumn(*mTable, offered);
        mTable->AddColumn(prepared ? *prepared : delegate->MakeColumn(title));
    }
    mTable->ReloadRows();
    mTable->ColumnsChanged();
}

void PXColumnsPanel::AddEntry() {
    PWCharactersDynamicTableDelegate* characters = CharactersOf(mTable);
    if (!characters)
        return;
    const std::string name = characters->MakeNewColumnTitle(*mTable);
    if (name.empty())
        return;
    Rebuild();
    if (QTreeWidgetItem* item = FindItem(QString::fromStdString(PWCharactersDynamicTableDelegate::MarkAsTraitColumn(name)))) {
        mTree->setCurrentItem(item);
        mTree->editItem(item);
    }
}

void PXColumnsPanel::RenameEntry(QTreeWidgetItem* item, const QString& newName) {
    PWCharactersDynamicTableDelegate* characters = CharactersOf(mTable);
    if (!characters || !item)
        return;
    const std::string title = item->data(0, kTitleRole).toString().toStdString();
    const std::string name = newName.trimmed().toStdString();
    const PWTraitManager* traits = PWCharactersDynamicTableDelegate::GetActiveTraitManager();
    // A blank name or another trait's is refused with its message, and the entry stays open for another.
    const bool accepted =
        traits && RenameTraitFilter(*traits, characters->NormalizeColumnTitle(title)).Validate({}, {}, name, true);
    const bool renamed = accepted && characters->UpdateColumn(*mTable, title, name);
    Rebuild();
    const std::string shown = renamed ? PWCharactersDynamicTableDelegate::MarkAsTraitColumn(name) : title;
    if (QTreeWidgetItem* again = FindItem(QString::fromStdString(shown))) {
        mTree->setCurrentItem(again);
        if (!accepted)
            mTree->editItem(again);
    }
}

void PXColumnsPanel::DeleteEntry(QTreeWidgetItem* item) {
    PWCharactersDynamicTableDelegate* characters = CharactersOf(mTable);
    if (!characters || !item || !item->data(0, kEditableRole).toBool() || !item->data(0, kTitleRole).isValid())
        return;
    if (characters->DeleteTraitForColumn(item->data(0, kTitleRole).toString().toStdString(), *mTable))
        Rebuild();
}
