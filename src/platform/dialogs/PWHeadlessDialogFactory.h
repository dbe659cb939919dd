#pragma once

#include "platform/dialogs/PWDialogFactory.h"

/// Stands in where nobody can be asked: messages go to standard error, every question is cancelled, and progress
/// is shown nowhere.
class PWHeadlessDialogFactory : public PWDialogFactory {
public:
    [[nodiscard]] bool IsDisplayingAlert() const override { return false; }
    std::unique_ptr<PWProgressDialog> CreateProgressDialog(const std::string& title, bool cancellable) override;
    std::unique_ptr<PWProgressDialog> CreateProgressDialogEx(const std::string& title,
                                                             CancelCallback onCancel) override;
    std::unique_ptr<PWIndeterminateProgressDlg> CreateIndeterminateProgressDialog(const std::string& title,
                                                                                  const std::string& message,
                                                                                  CancelCallback onCancel) override;
    std::unique_ptr<PWIndeterminateProgressDlg> CreateIndeterminateProgressDialogEx(const std::string& title,
                                                                                    const std::string& message,
                                                                                    CancelCallback onCancel) override;
    std::unique_ptr<PWProgressUpdaterImp> CreateProgressUpdater() override;
    std::unique_ptr<PWChooseDirectoryDialogImp> ChooseDirectory(const PWDirectorySpec& initial,
                                                                const std::string& title) override;
    std::unique_ptr<PWAskBeforeAutosaveDlgImp> CreateAskBeforeAutosaveDialog(const std::string& message,
                                                                             const std::string& title,
                                                                             const std::string& saveLabel) override;

protected:
    Answer MessageImp(const PWMessageRequest& request) override;
    PW3BttnResult ThreeButtonMessage(const PWThreeButtonRequest& request) override;
    InputResponse InputImp(const PWInputRequest& request, const Filter& filter) override;
    void StopModalImp() override {}
};
