#pragma once

#include "dialogs/controls/PXDialog.h"

/// Asks whether a file that could be either is opened as a script or as a text document.
class PXOpenFileAsDlg : public PXDialog {
public:
    PXOpenFileAsDlg();

    /// The answer, once the dialog has been confirmed.
    [[nodiscard]] bool IsScript() const { return mIsScript; }

private:
    bool mIsScript = true;
};
