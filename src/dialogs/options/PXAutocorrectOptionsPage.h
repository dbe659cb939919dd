#pragma once

#include "dialogs/controls/PXSheetPage.h"
#include "dialogs/options/PXAutocorrectTable.h"

/// The corrections, and whether the Format Assistant runs before printing.
class PXAutocorrectOptionsPage : public PXSheetPage {
public:
    PXAutocorrectOptionsPage();
    void Apply() override;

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
