#include "dialogs/controls/PXDialog.h"

#include "dialogs/controls/PXForm.h"
#include "dialogs/controls/PXMeasurementCtrl.h"
#include "platform/qt/ui/PXApp.h"

#include <QDialogButtonBox>
#include <QTabWidget>

namespace {

QDialogButtonBox::StandardButtons ToStandardButtons(PXDialog::Buttons buttons) {
    if (buttons == PXDialog::Buttons::OKCancel)
        return QDialogButtonBox::Ok | QDialogButtonBox::Cancel;
    return buttons == PXDialog::Buttons::Cancel ? QDialogButtonBox::Cancel : QDialogButtonBox::Close;
}

} // namespace

PXDialog::PXDialog(const QString& title, Buttons buttons)
    : mForm(new PXForm), mButtons(new QDialogButtonBox(ToStandardButtons(buttons))) {
    setWindowTitle(title);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(mForm, 1);
    layout->addWidget(mButtons);
    connect(mButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(mButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

bool PXDialog::Run() {
    return PXApp::RunModal(*this);
}

QPushButton* PXDialog::GetOKButton() const {
    return mButtons->button(QDialogButtonBox::Ok);
}

QPushButton* PXDialog::AddButton(const QString& label, std::function<void()> action) {
    QPushButton* button = MakeButton(label, std::move(action));
    mButtons->addButton(button, QDialogButtonBox::ResetRole);
    return button;
}

void PXDialog::setVisible(bool visible) {
    // The buttons were made before the form's controls. Adopting them anew makes Tab reach them last.
    if (visible && !isVisible()) {
        mButtons->setParent(nullptr);
        layout()->addWidget(mButtons);
        if (QPushButton* ok = GetOKButton())
            ok->setDefault(true);
    }
    QDialog::setVisible(visible);
}

void PXDialog::accept() {
    for (QWidget* child : findChildren<QWidget*>()) {
        auto* measurement = dynamic_cast<PXMeasurementCtrl*>(child);
        if (measurement && measurement->isEnabled() && !measurement->Validate())
            return RevealControl(*measurement);
    }
    if (OnOK())
        QDialog::accept();
}

void RevealControl(QWidget& control) {
    for (QWidget* inner = &control; inner; inner = inner->parentWidget()) {
        QWidget* stack = inner->parentWidget();
        if (auto* tabs = qobject_cast<QTabWidget*>(stack ? stack->parentWidget() : nullptr))
            tabs->setCurrentWidget(inner);
    }
    control.setFocus();
}
