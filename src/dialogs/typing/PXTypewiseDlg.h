#pragma once

#include "dialogs/controls/PXPropertySheet.h"
#include "editing/script/PWTypewiseDialog.h"

class PXSeparatedTypewisePage;
class PXTypewisePage;

/// The dialog of a script's six Typewise lists, a page each, and of its two scene-heading separators.
/// The pages edit the lists in place as they are left; Cancel puts every list back as it was.
class PXTypewiseDlg : public PXPropertySheet, private PWTypewiseDialog {
public:
    explicit PXTypewiseDlg(PWSPText& text);

    /// Runs the dialog. True when the script has changed and is to be saved.
    bool Edit();

private:
    void OnPageChanged(int index);
    /// Stores the separators. True when either has changed.
    bool StoreSeparators();

    PWSPText& mText;
    std::vector<PXTypewisePage*> mPages;
    PXSeparatedTypewisePage* mSceneIntros = nullptr;
    PXSeparatedTypewisePage* mTimesOfDay = nullptr;
    int mActivePage = 0;
};
