#pragma once

#include "dialogs/app/PWPenwickDialogFactory.h"

#include <QDialog>
#include <QPointer>

/// The product's name, version and year, with a link to the acknowledgments.
class PXAboutHtmlDialog final : public QDialog {
public:
    explicit PXAboutHtmlDialog(QWidget* parent);
};

/// Shows "Acknowledgments.txt" of the program's resources, or nothing if that is missing.
class PXAcknowledgmentsDialog final : public QDialog {
public:
    explicit PXAcknowledgmentsDialog(QWidget* parent);
};

/// The About box as the application's dialog factory knows it.
class PXAboutDialog final : public PWPenwickDialogInterface {
public:
    void Show() override;
    void Close() override;
    [[nodiscard]] bool IsShowing() const override { return !mDialog.isNull(); }

private:
    QPointer<QDialog> mDialog;
};
