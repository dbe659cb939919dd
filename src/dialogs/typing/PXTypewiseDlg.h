#pragma once

#include "dialogs/controls/PXPropertySheet.h"
#include "editing/script/PWTypewiseDialog.h"

class PXTypewisePage;

/// The dialog of a script's six Typewise lists.
class PXTypewiseDlg : public PXPropertySheet, private PWTypewiseDialog {
public:
    explicit PXTypewiseDlg(PWSPText& text);

    /// Runs the dialog. True when the script has changed; Cancel puts its lists back as they were.
    bool Edit();

private:
    void AddList(const QString& title, TypewiseKind kind, const std::string& newName, std::string* separator = nullptr);

    PWTypewiseLists& mLists;
    std::string mSceneIntroSeparator;
    std::string mTimeOfDaySeparator;
    std::vector<const PXTypewisePage*> mListPages;
};
