#include "dialogs/controls/PXDialog.h"

#include "dialogs/controls/PXForm.h"
#include "dialogs/controls/PXMeasurementCtrl.h"
#include "platform/qt/ui/PXApp.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QLayout>
#include <QScreen>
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
    // Before it is placed over its owner, which would otherwise size it by Qt's rule.
    if (!testAttribute(Qt::WA_Resized))
        FitToScreen();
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
        OrderButtonsAsTheyStand();
        if (QPushButton* ok = GetOKButton())
            ok->setDefault(true);
        if (!testAttribute(Qt::WA_Resized))
            FitToScreen();
    }
    QDialog::setVisible(visible);
}

void PXDialog::OrderButtonsAsTheyStand() {
    // A button added to the row after OK and Cancel left them out of Tab's way round the dialog: Tab went from the
    // form to the added button and back. Each button of the row follows the one to its left.
    QWidget* previous = nullptr;
    for (int index = 0; index < mButtons->layout()->count(); ++index) {
        QWidget* button = mButtons->layout()->itemAt(index)->widget();
        if (!qobject_cast<QAbstractButton*>(button))
            continue;
        if (previous)
            QWidget::setTabOrder(previous, button);
        previous = button;
    }
}

void PXDialog::FitToScreen() {
    // Qt would hold a window to two thirds of the screen and then let it shrink to its minimum, where text that
    // wraps (a tab's page among others) has fewer lines than it needs: on a small or magnified screen it was cut.
    QSize size = sizeHint();
    if (layout()->hasHeightForWidth())
        size.setHeight(layout()->totalHeightForWidth(size.width()));
    // The frame, known once the window exists, must fit on the screen too. Only a dialog without a parent is given
    // its window early: one with a parent would give every other child of that parent a window of its own too.
    if (!parentWidget())
        winId();
    const QSize frame = frameGeometry().size() - geometry().size();
    if (const QScreen* shown = screen())
        size = size.boundedTo(shown->availableGeometry().size() - frame);
    resize(size.expandedTo(minimumSizeHint()));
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
