#include "platform/qt/ui/PXUserLiason.h"

#include "platform/qt/PXConversions.h"
#include "platform/qt/ui/PXApp.h"

#include <QApplication>

void PXUserLiason::Beep() {
    QApplication::beep();
}

void PXUserLiason::ShowStatusText(const std::string& text) {
    PXMainFrameInterface::ShowStatusText(text);
}

void PXUserLiason::ShowTip(const std::string& text, const PWPoint& point) {
    if (!mTip)
        mTip = new PXTipWindow(PXApp::GetMainWnd());
    mTip->SetText(ToQString(text));
    mTip->ShowAt({point.x, point.y});
}

void PXUserLiason::HideTip() {
    if (mTip)
        mTip->hide();
}
