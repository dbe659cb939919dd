#pragma once

#include "productivity/dashboard/PWProductivityDashboardController.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <memory>

class QComboBox;
class QLabel;
class QScrollBar;
class QStackedWidget;
class QTabBar;
class PXDashboardWindow;

/// The statistics window's controller: the core's logic over a modeless window.
class PXProductivityDashboardController final : public PWProductivityDashboardController,
                                                public std::enable_shared_from_this<PXProductivityDashboardController> {
public:
    ~PXProductivityDashboardController() override;

    void Show() override;
    void Focus() override;
    void Close() override;
    void ShowSplashPage() override;
    void RefreshGoals() override;
    void RefreshBarChart(bool full);
    [[nodiscard]] PXDashboardWindow* GetWindow() const { return mWindow; }

private:
    QPointer<PXDashboardWindow> mWindow;
};

/// The window: measure and period tabs, the chart with its scroll bar, the figures beside it and the buttons below.
class PXDashboardWindow final : public QWidget {
public:
    explicit PXDashboardWindow(PXProductivityDashboardController& controller);

    void ShowSplashPage();
    void RefreshGoals();
    /// Redraws the chart; a full drawing also finds the bars on screen, which the captions then follow.
    void RefreshChart(bool full);
    /// The chart, for tests and the accessibility tree.
    [[nodiscard]] QWidget& GetChart() const;
    /// The chart's colours in the current theme, its labels readable on its ground.
    [[nodiscard]] static PWBarChartView::Colors GetChartColors();

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    class Chart;

    QWidget* MakeStatisticsPage();
    QWidget* MakeSplashPage();
    void ChangeAxes();
    void Scrolled();
    void ResetScrollBar();
    void UpdateCaptions();
    void ApplyTheme();
    void ShowGoals();
    void Export();
    /// Saves the statistics page as a picture on the desktop, under a name of its own, and shows it.
    void SaveScreenshot();
    void ResetStatistics();
    void StoreTimeOut();

    PXProductivityDashboardController& mController;
    QStackedWidget* mPages;
    QTabBar* mMeasures;
    QTabBar* mPeriods;
    Chart* mChart;
    QScrollBar* mScrollBar;
    QLabel* mRange;
    QLabel* mTotal;
    QLabel* mStreak;
    QLabel* mLongestStreak;
    QLabel* mPeakDays;
    QLabel* mPeakTimes;
    /// "PEAK DAY" or "PEAK DAYS", "PEAK TIME" or "PEAK TIMES", by how many the figure names.
    QLabel* mPeakDaysName = nullptr;
    QLabel* mPeakTimesName = nullptr;
    QLabel* mGoal;
    QComboBox* mTimeOut;
    QTimer mFullDrawTimer;
};

class PXProductivityDashboardFactory final : public PWProductivityDashboardFactory {
public:
    [[nodiscard]] std::shared_ptr<PWProductivityDashboardController> CreateDashboardController() override;
};
