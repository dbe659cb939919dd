#include "core/color/PWColorUtils.h"
#include "platform/themes/PWThemes.h"
#include "platform/themes/ThemeKeys.h"
#include "productivity/qt/PXProductivityDashboard.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(DashboardChart, ItsHoursValuesAndUnitReadOnItsGroundInEveryTheme) {
    PWThemes& themes = PWThemes::GetInstance();
    const std::string before = themes.GetCurrentThemeName();
    for (const char* theme :
         {PWThemeIdConstants::kFileMode, PWThemeIdConstants::kNightMode, PWThemeIdConstants::kMidnightMode}) {
        themes.SetCurrentTheme(theme);
        const PWBarChartView::Colors colors = PXDashboardWindow::GetChartColors();
        EXPECT_GE(PWColorUtils::GetContrastRatio(colors.label, colors.background), PWColorUtils::kReadableContrast)
            << theme;
        // The grid keeps its own faint grey.
        EXPECT_NE(colors.grid, colors.label) << theme;
    }
    themes.SetCurrentTheme(before);
}

} // namespace
