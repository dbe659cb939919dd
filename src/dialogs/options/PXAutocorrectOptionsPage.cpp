#include "dialogs/options/PXAutocorrectOptionsPage.h"

#include "dialogs/controls/PXForm.h"
#include "platform/dialogs/PWDialogFactory.h"
#include "platform/prefs/PWAppPrefs.h"
#include "platform/prefs/PWPrintSettings.h"
#include "platform/qt/PXConversions.h"
#include "tables/keys/NumberedStrings.h"

PXAutocorrectOptionsPage::PXAutocorrectOptionsPage()
    : PXSheetPage(ToQString(strings::kAutocorrectPage.GetString())),
      mAutocorrect(PWAppPrefs::GetAppPrefs().GetAutocorrect()),
      mScanBeforePrinting(PWPrintSettings::GetRunFormatAssistant()),
      mAskBeforePrinting(PWPrintSettings::GetRunFormatAssistantAsk()) {
    PXForm& replacement = GetForm().AddGroup("Replacement");
    replacement.AddCheck("Replace text as you type", mAutocorrect);
    replacement.Add(&mList)->setAccessibleName("Corrections");
    QPushButton* add = MakeButton("+", [this] { OnAdd(); });
    QPushButton* remove = MakeButton("-", [this] { OnRemove(); });
    add->setAccessibleName("Add a correction");
    remove->setAccessibleName("Remove the correction");
    replacement.AddRow({}, {add, remove});

    PXForm& assistant = GetForm().AddGroup("Format Assistant");
    assistant.AddCheck("&Scan for format errors before printing", mScanBeforePrinting);
    assistant.AddCheck("Always &ask me before printing", mAskBeforePrinting);
}

void PXAutocorrectOptionsPage::OnAdd() {
    mTable.GetAutocorrections().AddBlankEntry();
    mList.Reload();
    const int row = mTable.GetRowCount() - 1;
    const bool named = !mTable.GetCell(row, PXAutocorrectTable::kReplace).empty();
    mList.EditCellText(row, named ? PXAutocorrectTable::kWith : PXAutocorrectTable::kReplace);
}

void PXAutocorrectOptionsPage::OnRemove() {
    const int row = mList.GetSelectedRow();
    if (row < 0)
        return;
    mTable.GetAutocorrections().RemoveRow(row);
    mList.Reload();
    mList.SelectItem(std::min(row, mTable.GetRowCount() - 1));
}

void PXAutocorrectOptionsPage::ApplyChanges() {
    PWAppPrefs::GetAppPrefs().SetAutocorrect(mAutocorrect);
    PWPrintSettings::SetRunFormatAssistant(mScanBeforePrinting);
    PWPrintSettings::SetRunFormatAssistantAsk(mAskBeforePrinting);
    const bool saved = mTable.GetAutocorrections().SaveChanges();
    mList.Reload();
    if (!saved)
        PWDialogFactory::Message("Your corrections could not be saved.", {}, DialogChoices::OK, kWarningDialogType);
}
