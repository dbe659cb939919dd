#include "platform/qt/dialogs/PXChooseDirectoryDialog.h"

#include "platform/qt/PXConversions.h"
#include "platform/qt/dialogs/PXFileDialog.h"
#include "platform/qt/ui/PXApp.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

/// The folder itself, or the nearest one above it that exists: a folder that has been moved or was never made
/// would send Qt's chooser to wherever the program was started from. Without a path, the documents folder.
QString GetStartingFolder(const std::string& path) {
    if (!path.empty()) {
        for (QFileInfo folder(ToQString(path)); !folder.absoluteFilePath().isEmpty();) {
            if (folder.isDir())
                return folder.absoluteFilePath();
            const QFileInfo parent(folder.absolutePath());
            if (parent.absoluteFilePath() == folder.absoluteFilePath())
                break;
            folder = parent;
        }
    }
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QDir(documents).exists() ? documents : QDir::homePath();
}

} // namespace

bool PXChooseDirectoryDialog::Run() {
    QFileDialog dialog(nullptr, ToQString(mTitle), GetStartingFolder(mDirectory.GetFullPath()));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    LabelFileDialogLists(dialog);
    if (!PXApp::RunModal(dialog) || dialog.selectedFiles().isEmpty())
        return false;
    mDirectory = PWDirectorySpec(dialog.selectedFiles().front().toStdString());
    return true;
}

std::string PXBrowseForFolder(const std::string& initialFolder, const std::string& title) {
    PXChooseDirectoryDialog dialog(PWDirectorySpec(initialFolder), title);
    return dialog.Run() ? dialog.GetDirectory().GetFullPath() : initialFolder;
}
