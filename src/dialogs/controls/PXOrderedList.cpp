#include "dialogs/controls/PXOrderedList.h"

#include "dialogs/controls/PXForm.h"

PXOrderedList::PXOrderedList(std::function<void(int, int)> onMove) {
    setDragDropMode(InternalMove);
    if (onMove)
        connect(model(), &QAbstractItemModel::rowsMoved, this,
                [onMove = std::move(onMove)](const QModelIndex&, int from, int, const QModelIndex&, int to) {
                    onMove(from, to);
                });
}

QPushButton* PXOrderedList::MakeMoveButton(const QString& label, int step) {
    QPushButton* button = MakeButton(label, [this, step] {
        const int row = currentRow();
        model()->moveRow({}, row, {}, step < 0 ? row + step : row + step + 1);
    });
    const auto update = [this, button, step] {
        button->setEnabled(currentRow() >= 0 && item(currentRow() + step) != nullptr);
    };
    connect(this, &QListWidget::currentRowChanged, button, update);
    connect(model(), &QAbstractItemModel::rowsMoved, button, update);
    update();
    return button;
}
