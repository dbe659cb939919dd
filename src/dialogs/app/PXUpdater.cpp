#include "dialogs/app/PXUpdater.h"

#include "online/PWInternetCommandHandler.h"
#include "platform/qt/ui/PXApp.h"

#include <QBoxLayout>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <fmt/format.h>

namespace {

constexpr char kInstallHint[] = "Penwick does not download or install anything itself. Once the new version is "
                                "in your system's software sources, its package tools install it.";

QLabel* MakeText(const std::string& text) {
    auto* label = new QLabel(QString::fromStdString(text));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

} // namespace

void PXUpdater::ShowNewerVersion(const PWUpdateItem& release) {
    QDialog dialog(PXApp::GetSafeOwner());
    dialog.setObjectName(kWindowName);
    dialog.setWindowTitle("Software Update");

    auto* headline = MakeText(fmt::format("Penwick {} is available. You have {}.", release.version, GetOurVersion()));
    QFont bold = headline->font();
    bold.setBold(true);
    headline->setFont(bold);

    auto* notes = new QPlainTextEdit(QString::fromStdString(release.notes));
    notes->setReadOnly(true);
    notes->setAccessibleName("Release notes");
    notes->setMinimumSize(420, 160);

    // Made inside the dialog, so that the dialog learns which button is its default.
    auto* buttons = new QDialogButtonBox(&dialog);
    auto* open = buttons->addButton("&Open Download Page", QDialogButtonBox::AcceptRole);
    open->setDefault(true);
    buttons->addButton(QDialogButtonBox::Close);
    QObject::connect(open, &QPushButton::clicked, &dialog, [&dialog, link = release.link] {
        PWInternetCommandHandler::OpenURL(link);
        dialog.accept();
    });
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);

    auto* notesLabel = new QLabel("&Release notes:");
    notesLabel->setBuddy(notes);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(headline);
    layout->addWidget(notesLabel);
    layout->addWidget(notes);
    layout->addWidget(MakeText(kInstallHint));
    layout->addWidget(buttons);
    PXApp::RunModal(dialog);
}
