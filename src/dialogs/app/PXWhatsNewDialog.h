#pragma once

#include "dialogs/app/PWPenwickDialogFactory.h"

#include <QDialog>
#include <QPointer>

/// What this version brings, with a way on to the guide for getting started. Shown on the first run and from the
/// Help menu, as often as it is asked for.
class PXWhatsNewDialog final : public PWPenwickDialogInterface {
public:
    /// The dialog's object name, by which others see that it is open.
    static constexpr char kWindowName[] = "WhatsNewWindow";

    void Show() override;
    void Close() override;
    [[nodiscard]] bool IsShowing() const override { return !mDialog.isNull(); }

private:
    QPointer<QDialog> mDialog;
};
