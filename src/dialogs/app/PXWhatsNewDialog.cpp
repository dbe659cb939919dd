#include "dialogs/app/PXWhatsNewDialog.h"

#include "online/PWInternetCommandHandler.h"

#include <QApplication>
#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>

namespace {

constexpr char kIntroduction[] =
    "<h2>What's New in Penwick</h2>"
    "<p>Penwick now meets you on its first start: tell it how you like to write, and it sets up your format, "
    "your template and your theme.</p>"
    "<p>The Help menu takes you to the user guide, to support and to a place for your feedback, in your own "
    "browser, wherever those pages have been set up.</p>";

} // namespace

void PXWhatsNewDialog::Show() {
    QDialog dialog(QApplication::activeWindow());
    mDialog = &dialog;
    dialog.setObjectName(kWindowName);
    dialog.setWindowTitle("What's New");

    auto* text = new QLabel(kIntroduction);
    text->setWordWrap(true);
    text->setTextFormat(Qt::RichText);
    text->setMinimumWidth(420);

    auto* buttons = new QDialogButtonBox;
    auto* learnMore = buttons->addButton("&Learn More", QDialogButtonBox::HelpRole);
    learnMore->setEnabled(PWInternetCommandHandler::HasCommandURL(PWInternetCommandIds::kPenwickLearnCommand));
    QObject::connect(learnMore, &QPushButton::clicked, [] {
        PWInternetCommandHandler::HandleInternetCommand(PWInternetCommandIds::kPenwickLearnCommand);
    });
    auto* continueButton = buttons->addButton("&Continue", QDialogButtonBox::AcceptRole);
    continueButton->setDefault(true);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);

    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(text);
    layout->addWidget(buttons);
    dialog.exec();
}

void PXWhatsNewDialog::Close() {
    if (mDialog)
        mDialog->reject();
}
