#include "views/controls/PXCommandList.h"

#include "core/errors/PWErrors.h"
#include "views/commands/CommandTable.h"
#include "views/commands/PXCommandActions.h"
#include "views/commands/PXCommandRouter.h"

#include <QAbstractItemView>

PXCommandList::PXCommandList(CommandId id, QWidget* parent) : QComboBox(parent), mId(id) {
    const QString name = PXCommandActions::GetPlainText(FindCommandInfo(id)->text);
    setAccessibleName(name);
    setToolTip(name);
    setFocusPolicy(Qt::TabFocus);
    setSizeAdjustPolicy(AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(id == CommandId::FontSizeList ? 3 : 14);
    setMaxVisibleItems(20);

    connect(this, &QComboBox::activated,
            [this](int index) { PXCommandRouter::Get().Execute(static_cast<CommandId>(itemData(index).toInt())); });
}

void PXCommandList::Refresh() {
    if (view()->isVisible())
        return;
    PXCommandState state;
    pw::RunGuarded([&] { state = PXCommandRouter::Get().GetState(mId); });
    setEnabled(state.enabled);

    const QString current = QString::fromStdString(state.text.value_or(""));
    if (count() != 1 || currentText() != current) {
        clear();
        addItem(current);
    }
}

void PXCommandList::showPopup() {
    clear();
    pw::RunGuarded([this] {
        for (const auto& item : PXCommandRouter::Get().GetList(mId)) {
            addItem(QString::fromStdString(item->title.GetText()).replace("&&", "&"),
                    static_cast<int>(item->commandId));
            if (item->checked)
                setCurrentIndex(count() - 1);
        }
    });
    QComboBox::showPopup();
}
