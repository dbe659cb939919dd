#include "platform/qt/ui/PXTipWindow.h"
#include "platform/qt/ui/PXUserLiason.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

TEST(TipWindow, SitsAboveThePointAndWhollyOnTheScreen) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    PXTipWindow tip(nullptr);
    tip.SetText("Thunder rolls.");
    const struct {
        QPoint point;
        int expectedLeft; ///< -1 for the right edge of the screen
    } cases[] = {{{100, 200}, 100}, {{-40, 200}, screen.left()}, {{screen.right() - 3, 200}, -1}};
    for (const auto& [point, expectedLeft] : cases) {
        tip.ShowAt(point);
        const QRect placed = tip.geometry();
        EXPECT_EQ(placed.left(), expectedLeft < 0 ? screen.right() + 1 - placed.width() : expectedLeft) << point.x();
        EXPECT_EQ(placed.top(), point.y() - tip.fontMetrics().height() - 2) << point.x();
        EXPECT_GT(placed.width(), tip.fontMetrics().horizontalAdvance("Thunder rolls.")) << point.x();
        EXPECT_TRUE(tip.isVisible());
    }
}

TEST(TipWindow, HidesWhenAModalDialogComesOverItsOwner) {
    QWidget owner;
    owner.show();
    auto* tip = new PXTipWindow(&owner);
    tip->SetText("Thunder rolls.");
    tip->ShowAt({50, 80});
    QDialog dialog;
    QTimer::singleShot(0, &dialog, [&] {
        EXPECT_FALSE(tip->isVisible());
        dialog.reject();
    });
    dialog.exec();
}

TEST(TipWindow, TheLiaisonShowsOneTipAgainAndAgain) {
    PXUserLiason liaison;
    liaison.HideTip();
    liaison.ShowTip("first", {50, 80});
    PXTipWindow* tip = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* found = dynamic_cast<PXTipWindow*>(window); found && found->isVisible())
            tip = found;
    }
    ASSERT_NE(tip, nullptr);
    liaison.HideTip();
    EXPECT_FALSE(tip->isVisible());
    liaison.ShowTip("second", {60, 90});
    EXPECT_EQ(tip->GetText(), "second");
    EXPECT_EQ(tip->x(), 60);
    EXPECT_TRUE(tip->isVisible());
}

} // namespace
