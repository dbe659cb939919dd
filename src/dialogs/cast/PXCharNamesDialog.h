#pragma once

#include "dialogs/controls/PXDialog.h"
#include "editing/cast/PWNameDatabase.h"

class PWScript;
class QLabel;
class QListWidget;

/// Looks names up by their first letters, and adds one to a script's Typewise characters.
class PXCharNamesDialog : public PXDialog {
public:
    /// Without a script, names can only be looked up.
    explicit PXCharNamesDialog(PWScript* script);

private:
    void OnLookUp();
    void OnAddToTypewise();

    PWScript* mScript;
    PWNameDatabase mDatabase;
    std::string mPrefix;
    QListWidget* mNames;
    QLabel* mCount;
};
