#pragma once

#include "platform/dialogs/PWDialogFactory.h"

/// The platform's half of PWAskBeforeAutosaveDialog.
class PWAskBeforeAutosaveDlgImp {
public:
    virtual ~PWAskBeforeAutosaveDlgImp() = default;

    virtual DialogResponse Run() = 0;
    [[nodiscard]] bool GetDoNotAskAgain() const { return mDoNotAskAgain; }
    [[nodiscard]] bool GetTurnOffAutoSave() const { return mTurnOffAutoSave; }

protected:
    bool mDoNotAskAgain = false;
    bool mTurnOffAutoSave = false;
};

/// Asks whether a document may be saved automatically, and offers to stop asking or to stop saving.
class PWAskBeforeAutosaveDialog {
public:
    /// An empty label leaves the button's own, "Save".
    PWAskBeforeAutosaveDialog(const std::string& message, const std::string& title, const std::string& saveLabel = {})
        : mImp(PWDialogFactory::Get().CreateAskBeforeAutosaveDialog(message, title, saveLabel)) {}

    /// Yes for Save, No for Don't Save, else Cancel.
    DialogResponse Run() { return mImp->Run(); }
    /// The two check boxes as the last run left them, however it ended.
    [[nodiscard]] bool GetDoNotAskAgain() const { return mImp->GetDoNotAskAgain(); }
    [[nodiscard]] bool GetTurnOffAutoSave() const { return mImp->GetTurnOffAutoSave(); }

private:
    std::unique_ptr<PWAskBeforeAutosaveDlgImp> mImp;
};
