#pragma once

#include "dialogs/controls/PXSheetPage.h"
#include "dialogs/options/PXAutocorrectTable.h"

/// The corrections, and whether the Format Assistant runs before printing.
class PXAutocorrectOptionsPage : public PXSheetPage {
public:
    PXAutocorrectOptionsPage();
    /// The sheet applies its pages only when it closes with OK.
    void Apply() override { ApplyChanges(); }
    void ApplyChanges();

private:
    void OnAdd();
    void OnRemove();

    bool mAutocorrect;
    bool mScanBeforePrinting;
    bool mAskBeforePrinting;
    PXAutocorrectTable mTable;
    /// Goes before the table that it reads.
    PXEditableCListCtrl mList{{"Replace", "With"}, mTable};
};
