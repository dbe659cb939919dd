#pragma once

#include "dialogs/controls/PXDialog.h"

class PWFileCombiner;
class PXOrderedList;

/// Lets the writer put the files that are to be combined in order, which on OK becomes the combiner's.
class PXCombineFilesListDlg : public PXDialog {
public:
    explicit PXCombineFilesListDlg(PWFileCombiner& combiner);

private:
    bool OnOK() override;

    PWFileCombiner& mCombiner;
    PXOrderedList* mFiles;
};
