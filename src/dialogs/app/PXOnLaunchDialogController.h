#pragma once

#include "dialogs/app/PWOnLaunchDialogController.h"

#include <QDialog>
#include <QPointer>

class QVBoxLayout;

/// The start dialog: begin a script, or go back to a recent one.
class PXOnLaunchDialogController final : public PWOnLaunchDialogController {
public:
    void Show() override;
    void Close() override;
    [[nodiscard]] bool IsShowing() const override { return mDialog && mDialog->isVisible(); }

    void StartNewDocument() override;
    void OpenRecentFile(int index) override;
    bool OpenOtherFile() override;

private:
    [[nodiscard]] QLayout* MakeButtons();
    [[nodiscard]] QLayout* MakeRecentFiles();
    /// The short videos, each a button that opens it in the browser once their host is set, and named until then.
    static void AddVideoButtons(QVBoxLayout& column);

    QPointer<QDialog> mDialog;
};
