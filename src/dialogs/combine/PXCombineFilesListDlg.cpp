#include "dialogs/combine/PXCombineFilesListDlg.h"

#include "dialogs/controls/PXForm.h"
#include "dialogs/controls/PXOrderedList.h"
#include "editing/combine/PWFileCombiner.h"
#include "platform/qt/PXConversions.h"

PXCombineFilesListDlg::PXCombineFilesListDlg(PWFileCombiner& combiner)
    : PXDialog("Combine Files"), mCombiner(combiner), mFiles(new PXOrderedList) {
    for (const PWFileSpec& file : combiner.GetSources()) {
        auto* item = new QListWidgetItem(ToQString(PWFileCombiner::GetShownName(file)), mFiles);
        item->setToolTip(ToQString(file.GetFullPath()));
        item->setData(Qt::UserRole, mFiles->row(item));
    }
    mFiles->setCurrentRow(0);

    const QString first = ToQString(PWFileCombiner::GetShownName(combiner.GetFirstSource()));
    GetForm().AddText(QString("Append the following files to a new copy of \"%1\"").arg(first))->setTextFormat(Qt::PlainText);
    PXForm& order = GetForm().AddGroup("File Order");
    NameControl(*order.Add(mFiles), "File Order");
    order.AddRow({}, {mFiles->MakeMoveButton("Move &Up", -1), mFiles->MakeMoveButton("Move &Down", 1)});
    GetOKButton()->setText("Create New File");
}

bool PXCombineFilesListDlg::OnOK() {
    std::vector<PWFileSpec> ordered;
    for (int row = 0; row < mFiles->count(); ++row)
        ordered.push_back(mCombiner.GetSources().at(mFiles->item(row)->data(Qt::UserRole).toInt()));
    mCombiner.SetSources(std::move(ordered));
    return true;
}
