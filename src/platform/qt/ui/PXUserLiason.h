#pragma once

#include "platform/dialogs/PWUserLiason.h"

#include "platform/qt/ui/PXTipWindow.h"

#include <QPointer>

/// Beeps, writes in the main window's status bar, and shows a tip that stays until it is hidden.
class PXUserLiason : public PWUserLiason {
public:
    ~PXUserLiason() override { delete mTip; }

    void Beep() override;
    void ShowStatusText(const std::string& text) override;
    void ShowTip(const std::string& text, const PWPoint& point) override;
    void HideTip() override;

private:
    QPointer<PXTipWindow> mTip; ///< It goes with the main window if that is destroyed first.
};
