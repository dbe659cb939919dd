#include "dialogs/app/PXTemplateChooserDialog.h"

#include "core/messaging/PWNotificationCenter.h"
#include "dialogs/app/PWOnLaunchDialogController.h"
#include "platform/files/PWDirectoryFactory.h"
#include "platform/qt/ui/PXApp.h"

#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QDir>
#include <QPushButton>
#include <QTreeWidget>

namespace {
constexpr int kPathRole = Qt::UserRole;
}

PXTemplateChooserDialog::PXTemplateChooserDialog(QWidget* parent, const QString& confirmLabel)
    : QDialog(parent), mTemplates(new QTreeWidget) {
    setWindowTitle("Choose a Template");
    mTemplates->setAccessibleName("Templates");
    mTemplates->setHeaderHidden(true);
    mTemplates->setMinimumSize(fontMetrics().height() * QSize(22, 18));

    const PWDirectoryFactory& folders = *PWDirectoryFactory::GetInstance();
    const QDir stock(QString::fromStdString(folders.GetTemplatesDirectorySpec().GetFullPath()));
    for (const QFileInfo& kind : stock.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        AddFolder(kind.filePath());
    AddFolder(QString::fromStdString(folders.GetUserTemplatesDirectorySpec().GetFullPath()));
    mTemplates->expandAll();

    // Made inside the dialog, so that the dialog learns which button is its default: one that it does not know of
    // would give Enter to the first button, Cancel.
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    QPushButton* confirm = buttons->addButton(confirmLabel, QDialogButtonBox::AcceptRole);
    confirm->setEnabled(false);
    confirm->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(mTemplates, &QTreeWidget::itemDoubleClicked, confirm, &QPushButton::click);
    connect(mTemplates, &QTreeWidget::currentItemChanged,
            [this, confirm] { confirm->setEnabled(!GetChosenPath().isEmpty()); });
    mTemplates->setCurrentItem(mTemplates->findItems("Screenplay", Qt::MatchExactly | Qt::MatchRecursive).value(0));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(mTemplates);
    layout->addWidget(buttons);
}

std::string PXTemplateChooserDialog::Choose() {
    pw::Notifications().PostGenericNotification(notifications::kNewDocumentDialogIsBeingShown);
    return PXApp::RunModal(*this) ? GetChosenPath().toStdString() : std::string();
}

void PXTemplateChooserDialog::AddFolder(const QString& path) {
    const QDir folder(QDir::cleanPath(path));
    const QFileInfoList files = folder.entryInfoList({"*.pwxt"}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    if (path.isEmpty() || files.isEmpty())
        return;

    auto* heading = new QTreeWidgetItem(mTemplates, {folder.dirName()});
    heading->setFlags(Qt::ItemIsEnabled);
    QFont bold = font();
    bold.setBold(true);
    heading->setFont(0, bold);
    for (const QFileInfo& file : files) {
        auto* item = new QTreeWidgetItem(heading, {file.completeBaseName()});
        item->setData(0, kPathRole, file.filePath());
    }
}

QString PXTemplateChooserDialog::GetChosenPath() const {
    const QTreeWidgetItem* item = mTemplates->currentItem();
    return item ? item->data(0, kPathRole).toString() : QString();
}
