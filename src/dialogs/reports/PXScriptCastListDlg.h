#pragma once

#include "dialogs/controls/PXDialog.h"
#include "script/cast/CastListSortOrder.h"
#include "script/cast/PWCastList.h"

#include <QRadioButton>
#include <array>

class PWScript;
class PXCastListTable;

/// How every cast list of a script is ordered, and, for the custom order, the order itself. It works on a copy of
/// the script's cast and changes the script only on OK.
class PXScriptCastListDlg : public PXDialog {
public:
    PXScriptCastListDlg(const PWCastList& cast, PWScript& script);

    /// Puts the member at `from` in front of the one at `to`, or at the end.
    virtual void MoveRow(int from, int to);
    [[nodiscard]] const PWCastList& GetCastList() const { return mCast; }

protected:
    bool OnOK() override;

private:
    [[nodiscard]] CastListSortOrder GetChoice() const;
    void ShowChoice();

    PWCastList mCast;
    PWScript& mScript;
    std::array<QRadioButton*, 3> mOrders;
    PXCastListTable* mTable;
    bool mChanged = false;
};

/// Opens the dialog on the whole script's cast and waits for it.
void RunCastListOptions(PWScript& script);
