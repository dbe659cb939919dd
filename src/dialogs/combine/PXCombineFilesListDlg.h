#pragma once

#include "dialogs/controls/PXDialog.h"
#include "platform/files/PWFileSpec.h"

#include <vector>

class PXOrderedList;

/// Lets the writer put the files that are to follow the active script in order.
class PXCombineFilesListDlg : public PXDialog {
public:
    /// The active script is named by its file's name.
    PXCombineFilesListDlg(std::vector<PWFileSpec> files, const std::string& activeFileName);

    /// In the order of the list when OK was pressed; empty until then.
    [[nodiscard]] const std::vector<PWFileSpec>& GetOrderedFiles() const { return mOrdered; }

private:
    bool OnOK() override;

    std::vector<PWFileSpec> mFiles;
    std::vector<PWFileSpec> mOrdered;
    PXOrderedList* mList;
};
