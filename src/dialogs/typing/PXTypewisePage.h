#pragma once

#include "dialogs/controls/PXSheetPage.h"
#include "script/typewise/PWTypewiseLists.h"

class PWTypewiseDialog;
class PXItemDragList;
class QHBoxLayout;
class QLineEdit;
class QPushButton;

/// One of a script's Typewise lists: its rows are renamed as the name is typed, dragged into another order, added,
/// deleted, rebuilt from the script and sorted. Leaving the page gives its rows back to the list.
class PXTypewisePage : public PXSheetPage {
public:
    PXTypewisePage(const QString& title, PWTypewiseDialog& core, TypewiseKind kind);

    [[nodiscard]] TypewiseKind GetKind() const { return mKind; }
    /// The page comes to the front: it shows what its list holds now.
    void OnSetActive();
    /// The page is left, or the dialog confirmed: the list takes its rows.
    void OnKillActive();
    void Apply() override { OnKillActive(); }

    /// Shows the list's current entries, in capitals if the script shows them so, and selects the first.
    void FillList();
    /// Gives the rows back to the list, in the order shown, unless nothing has been edited since they were filled.
    void SaveList();
    /// Follows the list's selection: the name field shows the selected row, or is emptied and disabled.
    void OnSelChange();
    /// A row was dragged to another place.
    void OnRowMoved();

protected:
    bool DoDataExchange(Direction direction) override;
    /// Another labelled field on the row of the name.
    void AddBesideName(const QString& label, QWidget* control);

private:
    /// The core, turned to this page's list.
    PWTypewiseDialog& Core();
    void MarkEdited();
    void OnNameEdited(const QString& name);
    void OnNew();
    void OnDelete();
    void OnRebuild();
    void OnAlphabetize();

    int mSelected = -1;
    TypewiseKind mKind;
    PWTypewiseDialog& mCore;
    /// Rows that were only looked at are not written back: they may show in capitals that the list does not have.
    bool mEdited = false;
    bool mCapitals = false;
    QLineEdit* mName;
    QHBoxLayout* mNameRow;
    PXItemDragList* mList;
    QPushButton* mDelete;
};
