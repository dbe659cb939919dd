#pragma once

#include "dialogs/controls/PXSheetPage.h"
#include "script/typewise/PWTypewiseLists.h"

class PWTypewiseDialog;
class QLineEdit;
class QListWidget;
class QPushButton;

/// One of a script's Typewise lists: its rows can be renamed, dragged into another order, added and deleted.
class PXTypewisePage : public PXSheetPage {
public:
    /// With a separator, the page also has a field that edits it.
    PXTypewisePage(const QString& title, PWTypewiseDialog& core, TypewiseKind kind, const QString& newName,
                   std::string* separator = nullptr);

    [[nodiscard]] bool WasEdited() const { return mEdited; }
    void Apply() override { SaveList(); }

private:
    /// The core, turned to this page's list.
    PWTypewiseDialog& Core();
    void FillList();
    void SaveList();
    void OnSelChange();
    void OnNameEdited(const QString& name);
    void OnNew();
    void OnDelete();
    void OnRebuild();
    void OnAlphabetize();

    PWTypewiseDialog& mCore;
    TypewiseKind mKind;
    QString mNewName;
    /// Rows that were only looked at are not written back: they may show in capitals that the list does not have.
    bool mEdited = false;
    QLineEdit* mName;
    QListWidget* mList;
    QPushButton* mDelete;
};
