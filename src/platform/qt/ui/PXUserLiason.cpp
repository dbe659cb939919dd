#include "platform/qt/ui/PXUserLiason.h"

#include "platform/graphics/PWGraphics.h"
#include "platform/qt/PXConversions.h"
#include "platform/qt/ui/PXApp.h"

#include <QApplication>
#include <QToolTip>
#include <algorithm>

namespace {

constexpr int kTipMargin = 2;

QLabel* MakeTip(QWidget* owner) {
    auto* tip = new QLabel(owner, Qt::ToolTip);
    tip->setTextFormat(Qt::PlainText);
    tip->setAttribute(Qt::WA_ShowWithoutActivating);
    tip->setFrameShape(QFrame::Box);
    tip->setMargin(kTipMargin);
    tip->setFont(QToolTip::font());
    tip->setPalette(QToolTip::palette());
    tip->setForegroundRole(QPalette::ToolTipText);
    tip->setBackgroundRole(QPalette::ToolTipBase);
    return tip;
}

} // namespace

void PXUserLiason::Beep() {
    QApplication::beep();
}

void PXUserLiason::ShowStatusText(const std::string& text) {
    PXMainFrameInterface::ShowStatusText(text);
}

void PXUserLiason::ShowTip(const std::string& text, const PWPoint& point) {
    if (!mTip)
        mTip = MakeTip(PXApp::GetMainWnd());
    mTip->setText(ToQString(text));
    mTip->adjustSize();
    const PWRect monitor = PWGraphics::GetBestMonitorRect(PWRect::FromSize(point.x, point.y, 1, 1));
    mTip->move(std::max(monitor.x, std::min(point.x, monitor.GetRight() - mTip->width())), point.y - mTip->height());
    mTip->show();
}

void PXUserLiason::HideTip() {
    if (mTip)
        mTip->hide();
}
