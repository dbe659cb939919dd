#include "platform/qt/ui/PXComboBoxAccessible.h"

#include "platform/qt/ui/PXAccessibleFactory.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>

void PXComboBoxAccessible::Install() {
    PXInstallAccessibleFactory<PXMakeAccessibleFor<QComboBox, PXComboBoxAccessible>>();
}

PXComboBoxAccessible::PXComboBoxAccessible(QComboBox& list) : QAccessibleWidget(&list, QAccessible::ComboBox) {}

QComboBox* PXComboBoxAccessible::List() const {
    return qobject_cast<QComboBox*>(object());
}

QString PXComboBoxAccessible::text(QAccessible::Text kind) const {
    const QComboBox* list = List();
    if (!list)
        return {};
    const QString choice = list->isEditable() && list->lineEdit() ? list->lineEdit()->text() : list->currentText();
    if (kind == QAccessible::Value)
        return choice;
    // The widget's name, or else its label's words without the mnemonic.
    QString own = QAccessibleWidget::text(kind);
    if (kind == QAccessible::Name) {
        if (own.endsWith(':'))
            own.chop(1);
        return own.isEmpty() ? choice : own;
    }
    // The desktop's bus carries no value for a list, so the choice goes with it as its description, in place of
    // one that would only say its name again.
    if (kind == QAccessible::Description) {
        const QString name = text(QAccessible::Name);
        if ((own.isEmpty() || own == name) && name != choice)
            return choice;
    }
    return own;
}

int PXComboBoxAccessible::childCount() const {
    const QComboBox* list = List();
    return list ? (list->isEditable() ? 2 : 1) : 0;
}

QAccessibleInterface* PXComboBoxAccessible::child(int index) const {
    const QComboBox* list = List();
    if (!list)
        return nullptr;
    if (index == 0)
        return QAccessible::queryAccessibleInterface(list->view());
    if (index == 1 && list->isEditable())
        return QAccessible::queryAccessibleInterface(list->lineEdit());
    return nullptr;
}

int PXComboBoxAccessible::indexOfChild(const QAccessibleInterface* child) const {
    const QComboBox* list = List();
    if (!list || !child)
        return -1;
    if (child->object() == list->view())
        return 0;
    if (list->isEditable() && child->object() == list->lineEdit())
        return 1;
    return -1;
}

QAccessibleInterface* PXComboBoxAccessible::childAt(int x, int y) const {
    const QComboBox* list = List();
    if (!list || !list->isEditable() || !list->lineEdit())
        return nullptr;
    const QRect field(list->lineEdit()->mapToGlobal(QPoint(0, 0)), list->lineEdit()->size());
    return field.contains(x, y) ? child(1) : nullptr;
}

QAccessibleInterface* PXComboBoxAccessible::focusChild() const {
    // A list that is typed in has the keyboard in its field, which never takes the focus itself.
    const QComboBox* list = List();
    return list && list->isEditable() ? child(1) : nullptr;
}

QStringList PXComboBoxAccessible::actionNames() const {
    return {showMenuAction(), pressAction()};
}

QString PXComboBoxAccessible::localizedActionDescription(const QString& name) const {
    if (name == showMenuAction() || name == pressAction())
        return QComboBox::tr("Open the combo box selection popup");
    return QAccessibleWidget::localizedActionDescription(name);
}

void PXComboBoxAccessible::doAction(const QString& name) {
    QComboBox* list = List();
    if (!list)
        return;
    if (name == showMenuAction() || name == pressAction()) {
        if (list->view()->isVisible())
            list->hidePopup();
        else
            list->showPopup();
        return;
    }
    QAccessibleWidget::doAction(name);
}
