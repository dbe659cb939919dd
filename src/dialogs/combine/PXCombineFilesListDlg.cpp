#include "dialogs/combine/PXCombineFilesListDlg.h"

#include "dialogs/controls/PXForm.h"
#include "dialogs/controls/PXOrderedList.h"
#include "editing/combine/PWFileCombiner.h"
#include "platform/qt/PXConversions.h"

PXCombineFilesListDlg::PXCombineFilesListDlg(std::vector<PWFileSpec> files, const std::string& activeFileName)
    : PXDialog("Combine Files"), mFiles(std::move(files)), mList(new PXOrderedList) {
    for (std::size_t index = 0; index < mFiles.size(); ++index) {
        auto* item = new QListWidgetItem(ToQString(PWFileCombiner::GetShownName(mFiles[index].GetFileName())), mList);
        item->setToolTip(ToQString(mFiles[index].GetFullPath()));
        item->setData(Qt::UserRole, static_cast<int>(index));
    }
    mList->setCurrentRow(0);

    const std::string active = PWFileCombiner::GetShownName(activeFileName);
    GetForm().AddText(ToQString("Append the following files to a new copy of \u201C" + active + "\u201D"))
        ->setTextFormat(Qt::PlainText);
    PXForm& order = GetForm().AddGroup("File Order");
    NameControl(*order.Add(mList), "File Order");
    order.AddRow({}, {mList->MakeMoveButton("Move &Up", -1), mList->MakeMoveButton("Move &Down", 1)});
    GetOKButton()->setText("Create New File");
}

bool PXCombineFilesListDlg::OnOK() {
    mOrdered.clear();
    for (int row = 0; row < mList->count(); ++row)
        mOrdered.push_back(mFiles.at(mList->item(row)->data(Qt::UserRole).toInt()));
    return true;
}
