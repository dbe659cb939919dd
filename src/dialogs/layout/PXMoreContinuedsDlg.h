#pragma once

#include "dialogs/controls/PXDialog.h"
#include "dialogs/layout/PWMoreContinuedDialog.h"

/// The Mores and Continueds dialog.
class PXMoreContinuedsDlg : public PXDialog, public PWMoreContinuedDialog {
public:
    explicit PXMoreContinuedsDlg(PWScript& script);

private:
    void AddMark(PXForm& form, const QString& label, const QString& name, ContinuedMark mark);
    void AddSwitch(PXForm& form, const QString& label, bool on, void (PWMoreContinued::*set)(bool));
};
