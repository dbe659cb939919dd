#include "views/controls/PXThemeIcon.h"

#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

/// With Breeze, the theme of the program's own choice, for the test's length.
class ThemeIcon : public testing::Test {
protected:
    void SetUp() override {
        QIcon::setThemeSearchPaths(QIcon::themeSearchPaths() << "/usr/share/icons");
        QIcon::setThemeName("breeze");
        if (QIcon::fromTheme("view-grid").isNull())
            GTEST_SKIP() << "Breeze's icons are not installed";
    }
    void TearDown() override {
        QIcon::setThemeName(mTheme);
        QIcon::setThemeSearchPaths(mPaths);
    }

    /// How much of the picture its ink covers, from 0 to 1.
    static double Ink(const QPixmap& picture) {
        const QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32);
        double alpha = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                alpha += qAlpha(image.pixel(x, y));
        return alpha / (255.0 * image.width() * image.height());
    }

private:
    QString mTheme = QIcon::themeName();
    QStringList mPaths = QIcon::themeSearchPaths();
};

TEST_F(ThemeIcon, TheDrawingIsTheThemesAtARatioOfOneForTheSize) {
    // Breeze draws the grid at 16 and 22 pixels only: 32 pixels take the drawing for 16, twice as large.
    EXPECT_TRUE(
        QFileInfo(PXThemeIcon::FindFile("view-grid", 32)).canonicalFilePath().endsWith("actions/16/view-grid.svg"));
    EXPECT_TRUE(
        QFileInfo(PXThemeIcon::FindFile("view-grid", 22)).canonicalFilePath().endsWith("actions/22/view-grid.svg"));
    EXPECT_TRUE(PXThemeIcon::FindFile("no-such-icon-anywhere", 32).isEmpty());
}

TEST_F(ThemeIcon, LooksAlikeAtTwiceTheRatioAndIsDrawnAtItsDensity) {
    const QIcon ours = PXThemeIcon::FromTheme("view-grid");
    const QIcon theirs = QIcon::fromTheme("view-grid");
    ASSERT_FALSE(ours.isNull());
    const QPixmap once = ours.pixmap(QSize(32, 32), 1.0);
    EXPECT_EQ(once.toImage(), theirs.pixmap(QSize(32, 32), 1.0).toImage()) << "at a ratio of 1, the theme's own";

    const QPixmap twice = ours.pixmap(QSize(32, 32), 2.0);
    EXPECT_EQ(twice.size(), QSize(64, 64)) << "as many pixels as the screen has";
    // The drawing for 22 pixels has dots of a twenty-second of the icon, where 16's have squares of an eighth; a
    // third as much ink.
    EXPECT_NEAR(Ink(twice), Ink(once), 0.15 * Ink(once)) << "the same drawing, not another with finer dots";
    EXPECT_FALSE(ours.pixmap(QSize(32, 32), 2.0, QIcon::Disabled).isNull());
}

/// How far the picture, laid on a ground of `ground`, strays from it at most, from 0 to 255.
int MeasureContrast(const QPixmap& picture, QColor ground) {
    QImage laid(picture.size(), QImage::Format_RGB32);
    laid.fill(ground);
    QPainter(&laid).drawPixmap(0, 0, picture);
    int most = 0;
    for (int y = 0; y < laid.height(); ++y)
        for (int x = 0; x < laid.width(); ++x)
            most = std::max(most, std::abs(qGray(laid.pixel(x, y)) - qGray(ground.rgb())));
    return most;
}

TEST_F(ThemeIcon, ADisabledIconStandsOutFromItsGroundLessThanHalfAsMuchAsItselfEnabledByDayAndByNight) {
    const struct {
        const char* theme;
        QColor ground;
    } cases[] = {{"breeze", QColor(0xf7, 0xf7, 0xf7)}, {"breeze-dark", QColor(0x2e, 0x2e, 0x2e)}};
    for (const auto& [theme, ground] : cases) {
        QIcon::setThemeName(theme);
        for (const qreal ratio : {1.0, 2.0}) {
            const QIcon icon = PXThemeIcon::FromTheme("media-playback-stop");
            const int normal = MeasureContrast(icon.pixmap(QSize(16, 16), ratio), ground);
            const int disabled = MeasureContrast(icon.pixmap(QSize(16, 16), ratio, QIcon::Disabled), ground);
            EXPECT_GT(normal, 120) << theme;
            EXPECT_LT(disabled, normal / 2) << theme << " at " << ratio;
            EXPECT_GT(disabled, 20) << theme << ": faint, not gone";
        }
    }
}

TEST_F(ThemeIcon, NamesThatNoThemeHoldsAreNull) {
    EXPECT_TRUE(PXThemeIcon::FromTheme("no-such-icon-anywhere").isNull());
}

} // namespace
