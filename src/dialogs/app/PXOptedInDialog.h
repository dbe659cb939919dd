#pragma once

#include "dialogs/app/PWPenwickDialogFactory.h"

#include <QDialog>
#include <QPointer>

/// Asks the writer whether Penwick may keep anonymous usage statistics, and stores the answer.
class PXOptedInDialog final : public PWPenwickDialogInterface {
public:
    static constexpr char kWindowName[] = "GetMoreOutOfPWWindow";

    void Show() override;
    void Close() override;
    [[nodiscard]] bool IsShowing() const override { return !mDialog.isNull(); }

private:
    QPointer<QDialog> mDialog;
};
