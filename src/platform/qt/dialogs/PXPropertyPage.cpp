#include "platform/qt/dialogs/PXPropertyPage.h"

#include "platform/qt/PXConversions.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QSignalBlocker>
#include <vector>

namespace {

/// The parts of a control tell each other of changes by signals, which must go through.
bool IsPartOfControl(const QWidget* widget, const QWidget* page) {
    for (const QWidget* whole = widget->parentWidget(); whole != page; whole = whole->parentWidget()) {
        if (qobject_cast<const QComboBox*>(whole) || qobject_cast<const QAbstractSpinBox*>(whole) ||
            qobject_cast<const QAbstractItemView*>(whole))
            return true;
    }
    return false;
}

} // namespace

void PXPropertyPage::SetTitle(const std::string& title) {
    setWindowTitle(ToQString(title));
}

bool PXPropertyPage::ExchangeData(Direction direction) {
    std::vector<QSignalBlocker> silence;
    for (QWidget* control : findChildren<QWidget*>()) {
        if (!IsPartOfControl(control, this))
            silence.emplace_back(control);
    }
    return DoDataExchange(direction);
}
