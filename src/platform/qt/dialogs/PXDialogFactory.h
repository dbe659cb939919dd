#pragma once

#include "platform/dialogs/PWDialogFactory.h"

#include <vector>

class PXMessageBox;

/// The dialogs as Qt windows, each over whichever window is in front. A message may come from any thread.
class PXDialogFactory : public PWDialogFactory {
public:
    bool IsDisplayingAlert() const override { return !mOpenMessages.empty(); }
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
    void StopModalImp() override;
    void DismissImp(const PWMessageDismissal& dismissal) override;

private:
    struct OpenMessage {
        PXMessageBox* box;
        const PWMessageDismissal* dismissal; ///< Null for a message that only StopModal() dismisses.
    };

    Answer ShowMessage(const PWMessageRequest& request);

    std::vector<OpenMessage> mOpenMessages; ///< The newest last.
};
