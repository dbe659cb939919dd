#include "platform/qt/dialogs/PXChooseDirectoryDialog.h"

#include "platform/qt/PXConversions.h"
#include "platform/qt/dialogs/PXFileDialog.h"
#include "platform/qt/ui/PXApp.h"

#include <QFileDialog>

bool PXChooseDirectoryDialog::Run() {
    QFileDialog dialog(nullptr, ToQString(mTitle), ToQString(mDirectory.GetFullPath()));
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
