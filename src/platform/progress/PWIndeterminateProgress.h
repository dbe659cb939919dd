#pragma once

#include "platform/dialogs/PWDialogFactory.h"
#include "platform/progress/PWProgressDialog.h"

/// Shows a busy dialog with a Cancel button for the length of a scope.
class PWIndeterminateProgress {
public:
    PWIndeterminateProgress(const std::string& message, const std::string& title)
        : mDialog(PWDialogFactory::Get().CreateIndeterminateProgressDialog(title, message, {})) {}

    void SetText(const std::string& text) { mDialog->SetText(text); }
    /// Lets the dialog breathe, and tells whether the user has pressed Cancel.
    [[nodiscard]] bool CheckCancel() { return mDialog->CheckCancel(); }

private:
    std::unique_ptr<PWIndeterminateProgressDlg> mDialog;
};
