#include "dialogs/controls/PXEditableCListCtrl.h"

#include "dialogs/controls/PXForm.h"
#include "views/controls/PXCHeaderCtrl.h"

#include <QHeaderView>
#include <QModelIndex>
#include <QStyledItemDelegate>
#include <algorithm>

using EditKind = PXEditableCListDataSource::EditKind;

class PXEditableCListCtrl::Model : public QAbstractTableModel {
public:
    Model(const QStringList& titles, PXEditableCListDataSource& source, QObject* owner)
        : QAbstractTableModel(owner), mTitles(titles), mSource(source), mRowCount(source.GetRowCount()) {}

    void Reload() {
        beginResetModel();
        mRowCount = mSource.GetRowCount();
        endResetModel();
    }

    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : mRowCount; }
    int columnCount(const QModelIndex&) const override { return static_cast<int>(mTitles.size()); }

    QVariant headerData(int column, Qt::Orientation, int role) const override {
        return role == Qt::DisplayRole ? mTitles.value(column) : QVariant();
    }

    QVariant data(const QModelIndex& cell, int role) const override {
        if (role != Qt::DisplayRole && role != Qt::EditRole)
            return {};
        return QString::fromStdString(mSource.GetCell(cell.row(), cell.column()));
    }

    Qt::ItemFlags flags(const QModelIndex& cell) const override {
        const bool editable = cell.isValid() && mSource.GetEditKind(cell.row(), cell.column()) != EditKind::None;
        return QAbstractTableModel::flags(cell).setFlag(Qt::ItemIsEditable, editable);
    }

    bool setData(const QModelIndex& cell, const QVariant& text, int) override {
        mSource.SetItemText(cell.row(), cell.column(), text.toString().toStdString());
        // An edit may change other rows too.
        if (mRowCount == mSource.GetRowCount())
            Q_EMIT dataChanged(index(0, 0), index(mRowCount - 1, columnCount({}) - 1));
        else
            QMetaObject::invokeMethod(
                this, [this] { Reload(); }, Qt::QueuedConnection);
        return true;
    }

private:
    QStringList mTitles;
    PXEditableCListDataSource& mSource;
    int mRowCount;
};

class PXEditableCListCtrl::Editors : public QStyledItemDelegate {
public:
    Editors(const PXEditableCListDataSource& source, QObject* owner) : QStyledItemDelegate(owner), mSource(source) {}

    QWidget* createEditor(QWidget* list, const QStyleOptionViewItem& option, const QModelIndex& cell) const override {
        if (mSource.GetEditKind(cell.row(), cell.column()) != EditKind::Choice)
            return QStyledItemDelegate::createEditor(list, option, cell);
        auto* combo = new QComboBox(list);
        combo->setEditable(true);
        FillComboBox(*combo, mSource.GetChoices(cell.column()));
        return combo;
    }

private:
    const PXEditableCListDataSource& mSource;
};

PXEditableCListCtrl::PXEditableCListCtrl(const QStringList& columnTitles, PXEditableCListDataSource& source)
    : mModel(new Model(columnTitles, source, this)) {
    (new PXCHeaderCtrl(this))->AttachTo(*this);
    setModel(mModel);
    setItemDelegate(new Editors(source, this));
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setEditTriggers(SelectedClicked | DoubleClicked | EditKeyPressed);
    header()->setSectionResizeMode(QHeaderView::Stretch);
    connect(this, &QTreeView::clicked, this, [this, &source](const QModelIndex& cell) {
        if (source.GetEditKind(cell.row(), cell.column()) == EditKind::Choice && state() != EditingState)
            edit(cell);
    });
}

void PXEditableCListCtrl::Reload() {
    mModel->Reload();
}

int PXEditableCListCtrl::GetSelectedRow() const {
    return selectionModel()->selectedRows().value(0).row();
}

void PXEditableCListCtrl::SelectItem(int row) {
    setCurrentIndex(mModel->index(row, 0));
}

void PXEditableCListCtrl::EditCellText(int row, int column) {
    setCurrentIndex(mModel->index(row, column));
    scrollTo(currentIndex());
    edit(currentIndex());
}

QModelIndex PXEditableCListCtrl::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    const QModelIndex current = currentIndex();
    const int last = mModel->columnCount({}) - 1;
    if (!current.isValid())
        return QTreeView::moveCursor(action, modifiers);
    const int column = current.column();
    switch (action) {
    case MoveLeft:
        return current.siblingAtColumn(std::max(column - 1, 0));
    case MoveRight:
        return current.siblingAtColumn(std::min(column + 1, last));
    // An editor's Tab and Shift+Tab: past the table's last cell, or before its first, the edit just ends.
    case MoveNext:
        return column < last ? current.siblingAtColumn(column + 1) : mModel->index(current.row() + 1, 0);
    case MovePrevious:
        return column > 0 ? current.siblingAtColumn(column - 1) : mModel->index(current.row() - 1, last);
    default:
        return QTreeView::moveCursor(action, modifiers);
    }
}
