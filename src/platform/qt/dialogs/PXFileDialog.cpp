#include "platform/qt/dialogs/PXFileDialog.h"

#include "platform/dialogs/PWDialogFactory.h"
#include "platform/files/PWFileSpec.h"
#include "platform/prefs/PWAppPrefs.h"
#include "platform/qt/PXConversions.h"
#include "platform/qt/dialogs/PXMessageBox.h"
#include "platform/qt/ui/PXApp.h"
#include "tables/keys/CoreStrings.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>
#include <QTreeView>
#include <fmt/format.h>
#include <sys/file.h>

namespace {

/// Qt takes the patterns from brackets at the end of the description.
QStringList ToNameFilters(const PWFileFilter& filter) {
    QStringList filters;
    for (const PWFileFilterEntry& entry : filter.GetEntries()) {
        const QString name = ToQString(entry.description).remove(QRegularExpression(R"(\s*\([^()]*\*[^()]*\)$)"));
        const QString patterns = ToQString(fmt::format("{}", fmt::join(entry.patterns, " "))).replace("*.*", "*");
        filters.append(name.startsWith('*') ? patterns : name + " (" + patterns + ')');
    }
    return filters;
}

bool ConfirmReplacing(const std::string& path) {
    PXMessageBox box("Save As", path + " already exists. Do you want to replace it?", {}, kWarningDialogType);
    box.AddButton("&Yes", QDialogButtonBox::YesRole);
    box.AddButton("&No", QDialogButtonBox::NoRole);
    return box.Run() == 0;
}

/// Only a program that locks its open files can be noticed.
bool IsInUse(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && ::flock(file.handle(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
}

/// Asks and explains as needed.
bool MaySaveAs(const std::string& path) {
    const QFileInfo file(ToQString(path));
    if (!file.exists())
        return true;
    if (!ConfirmReplacing(path))
        return false;
    const std::string name = file.fileName().toStdString();
    if (!file.isWritable() || !file.permission(QFile::WriteOwner) || file.isDir()) {
        PWDialogFactory::Message(strings::kReadOnlyFileBeforeName.GetString() + name +
                                 strings::kReadOnlyFileAfterName.GetString());
        return false;
    }
    if (IsInUse(file.filePath())) {
        PWDialogFactory::Message(fmt::format(
            "Penwick cannot save over an open document. Type a different name for the document ({}) you want to save.",
            name));
        return false;
    }
    return true;
}

/// Qt reads a name with a double quotation mark as a list of quoted names, and would save under the second part
/// of "Dr. "No".pwx" alone: the writer is told, and the dialog stays open with the name as typed.
bool IsQuotedName(const QFileDialog& dialog) {
    const auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
    if (!name || !name->text().contains('"'))
        return false;
    PWDialogFactory::Message("A file name cannot contain a double quotation mark (\").", "Please choose another name.",
                             DialogChoices::OK, kWarningDialogType);
    return true;
}

} // namespace

bool PXFileDialog::DoModal() {
    std::string proposal = mFilter.ProposeName(mOptions.fileName, mOptions.defaultExtension);
    while (Ask(proposal)) {
        if (mOptions.mode != Mode::Save)
            return true;
        proposal = mPaths.front() = mFilter.CompleteName(mPaths.front(), mSelectedType);
        if (MaySaveAs(proposal))
            return true;
    }
    mPaths.clear();
    return false;
}

bool PXFileDialog::Ask(const std::string& proposal) {
    std::string folder = mOptions.initialFolder.empty() ? PWAppPrefs::GetDocumentsFolder() : mOptions.initialFolder;
    // With no folder Qt would start wherever the program was started from.
    if (folder.empty()) {
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        folder = (QDir(documents).exists() ? documents : QDir::homePath()).toStdString();
    }
    QFileDialog dialog(nullptr, ToQString(mOptions.title), ToQString(folder));
    if (mOptions.mode == Mode::Save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // The question comes later, when the name has its extension.
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    } else {
        dialog.setFileMode(mOptions.mode == Mode::Open ? QFileDialog::ExistingFile : QFileDialog::ExistingFiles);
    }
    if (!mOptions.okLabel.empty())
        dialog.setLabelText(QFileDialog::Accept, ToQString(mOptions.okLabel));
    if (const QStringList filters = ToNameFilters(mFilter); !filters.isEmpty()) {
        dialog.setNameFilters(filters);
        dialog.selectNameFilter(dialog.nameFilters().value(static_cast<qsizetype>(mSelectedType)));
    }
    dialog.selectFile(ToQString(proposal));
    LabelFileDialogLists(dialog);
    // At its own size Qt's dialog cuts off the size, type and date of the files it lists.
    if (auto* list = dialog.findChild<QTreeView*>()) {
        list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
        list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    }
    const QFontMetrics metrics = dialog.fontMetrics();
    const QSize roomy(metrics.averageCharWidth() * 120, metrics.height() * 28);
    dialog.resize(dialog.sizeHint().expandedTo(roomy).boundedTo(dialog.screen()->availableGeometry().size()));
    do {
        if (!PXApp::RunModal(dialog))
            return false;
    } while (mOptions.mode == Mode::Save && IsQuotedName(dialog));

    mSelectedType = std::max<qsizetype>(0, dialog.nameFilters().indexOf(dialog.selectedNameFilter()));
    mPaths.clear();
    for (const QString& path : dialog.selectedFiles())
        mPaths.push_back(path.toStdString());
    return !mPaths.empty();
}

PWFileSpec PXFileDialog::GetFileSpec() const {
    return mPaths.empty() ? PWFileSpec() : PWFileSpec(mPaths.front());
}

void LabelFileDialogLists(QFileDialog& dialog) {
    for (const auto& [label, list] : {std::pair{"lookInLabel", "lookInCombo"}, {"fileTypeLabel", "fileTypeCombo"}}) {
        auto* caption = dialog.findChild<QLabel*>(label);
        auto* choices = dialog.findChild<QComboBox*>(list);
        if (caption && choices && !caption->buddy())
            caption->setBuddy(choices);
    }
}
