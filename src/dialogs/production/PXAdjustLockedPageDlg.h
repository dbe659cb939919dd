#pragma once

#include "dialogs/controls/PXDialog.h"

#include <optional>
#include <string>
#include <vector>

class QListWidget;

/// Asks on which of the pages, named by their labels, the current paragraph is to go.
class PXAdjustLockedPageDlg : public PXDialog {
public:
    /// The first page is chosen at first, when there is one.
    explicit PXAdjustLockedPageDlg(const std::vector<std::string>& labels);

    /// True for OK.
    bool DoModal() { return Run(); }
    /// The row chosen when OK was pressed; -1 for none.
    [[nodiscard]] int GetChosenIndex() const { return mChosen; }

protected:
    bool OnOK() override;

private:
    QListWidget* mPages;
    int mChosen = -1;
};

/// Runs the dialog for the locked pages: the chosen index, or nothing when the user cancels.
[[nodiscard]] std::optional<int> RunAdjustLockedPageDialog(const std::vector<std::string>& labels);
