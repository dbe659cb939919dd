#include "platform/qt/dialogs/PXInputDialog.h"

#include "core/errors/PWErrors.h"
#include "platform/dialogs/Filter.h"
#include "platform/qt/PXConversions.h"
#include "platform/qt/ui/PXApp.h"

#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace {

constexpr int kMinimumEditWidth = 320;

} // namespace

PXInputDialog::PXInputDialog(const PWInputRequest& request, const Filter& filter)
    : mFilter(filter), mEdit(new QLineEdit(ToQString(request.initialText), this)) {
    setWindowTitle(ToQString(request.title));
    auto* prompt = new QLabel(ToQString(request.prompt), this);
    prompt->setTextFormat(Qt::PlainText);
    prompt->setWordWrap(true);

    mEdit->setAccessibleName(prompt->text());
    mEdit->setMinimumWidth(kMinimumEditWidth);
    mEdit->selectAll();
    if (filter.GetType() == FilterType::Number)
        mEdit->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), this));
    if (filter.GetMaxLength() >= 0)
        mEdit->setMaxLength(filter.GetMaxLength());

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    if (!request.okLabel.empty())
        buttons->button(QDialogButtonBox::Ok)->setText(ToQString(request.okLabel));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* column = new QVBoxLayout(this);
    column->setSizeConstraint(QLayout::SetFixedSize);
    column->addWidget(prompt);
    column->addWidget(mEdit);
    column->addWidget(buttons);
}

InputResponse PXInputDialog::Run() {
    return PXApp::RunModal(*this) ? InputResponse{DialogResponse::OK, mEdit->text().toStdString()} : InputResponse();
}

void PXInputDialog::accept() {
    pw::RunGuarded([this] {
        if (mFilter.Validate({}, {0, 0}, mEdit->text().toStdString(), true))
            QDialog::accept();
        else
            mEdit->setFocus();
    });
}
