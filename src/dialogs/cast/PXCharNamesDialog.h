#pragma once

#include "dialogs/cast/PWCharacterNamesDialog.h"
#include "dialogs/controls/PXDialog.h"

class QLabel;
class QListWidget;

/// The Names Database dialog. Return looks the prefix up and leaves the dialog open; Close ends it.
class PXCharNamesDialog : public PXDialog, public PWCharacterNamesDialog {
public:
    /// Without a script, names can only be looked up.
    explicit PXCharNamesDialog(PWScript* script);

    void OnLookUp();
    void OnAddToTypewise();

private:
    std::string mPrefix;
    QListWidget* mNames;
    QLabel* mCount;
};
