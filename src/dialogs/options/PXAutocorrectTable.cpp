#include "dialogs/options/PXAutocorrectTable.h"

#include "script/autocorrect/PWAutocorrectMgr.h"

PXAutocorrectTable::PXAutocorrectTable() : mEntries(PWAutocorrectMgr::LoadAutocorrections()) {}

std::string PXAutocorrectTable::GetCell(int row, int column) const {
    const PWAutocorrection* entry = mEntries->GetEntry(row);
    if (!entry)
        return {};
    return column == kReplace ? entry->GetMisspelling() : entry->GetCorrection();
}

void PXAutocorrectTable::SetItemText(int row, int column, const std::string& text) {
    if (!mEntries->GetEntry(row) || text == GetCell(row, column))
        return;
    const std::string misspelling = GetCell(row, kReplace);
    if (column == kReplace)
        mEntries->Rename(misspelling, text);
    else
        mEntries->SetCorrection(misspelling, text);
}
