#pragma once

#include "dialogs/controls/PXDialog.h"
#include "dialogs/printing/PWWatermarkDialog.h"

class QLineEdit;

/// Runs the window below over its document.
class PXWatermarkDialog : public PWWatermarkDialog {
public:
    using PWWatermarkDialog::PWWatermarkDialog;

    void Run() override;
};

class PXWatermarkDialogFactory : public PWWatermarkDialogFactory {
public:
    [[nodiscard]] std::unique_ptr<PWWatermarkDialog> CreateWatermarkDialog(PWEngineDocument& document) override;
};

/// The window: one edit that starts with the document's watermark, all of it selected.
class PXWatermarkDlg : public PXDialog {
public:
    explicit PXWatermarkDlg(PWWatermarkDialog& dialog);

    [[nodiscard]] QLineEdit& GetEdit() const { return *mEdit; }

protected:
    bool OnOK() override;

private:
    PWWatermarkDialog& mDialog;
    std::string mText;
    QLineEdit* mEdit;
};
