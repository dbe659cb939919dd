#include "productivity/qt/PXProductivityDashboard.h"

#include "core/color/PWColorUtils.h"

#include "core/messaging/PWNotificationCenter.h"
#include "core/strings/PWStringUtils.h"
#include "dialogs/controls/PXDialog.h"
#include "dialogs/controls/PXForm.h"
#include "dialogs/controls/PXWindowAccessible.h"
#include "platform/db/DateTime.h"
#include "platform/dialogs/PWDialogFactory.h"
#include "platform/graphics/PWGraphics.h"
#include "platform/qt/PXConversions.h"
#include "platform/qt/graphics/PXGraphicsImp.h"
#include "platform/qt/ui/PXApp.h"
#include "platform/qt/ui/PXWindowServices.h"
#include "platform/themes/PWThemes.h"
#include "platform/themes/ThemeKeys.h"
#include "productivity/PWProductivityGoal.h"
#include "productivity/PWProductivityMgr.h"
#include "productivity/commands/PWProductivityCommands.h"
#include "productivity/dashboard/PWBarChartView.h"
#include "productivity/qt/PXGoalsSheet.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTabBar>
#include <QUrl>
#include <algorithm>
#include <cmath>

namespace {

constexpr int kFullDrawDelay = 250;
constexpr int kMinimumChartWidth = 360;
// Below the margins' height the plot would turn inside out.
constexpr int kMinimumChartHeight = 180;
constexpr int kSecondsPerMinute = 60;
constexpr int kSplashPage = 0;
constexpr int kStatisticsPage = 1;

constexpr char kGoalSuccessBgColor[] = "#9AC274";
constexpr char kGoalSuccessBorderColor[] = "#749257";
constexpr char kGoalFailedBgColor[] = "#E1CB7A";
constexpr char kGoalFailedBorderColor[] = "#AA995B";
constexpr char kGoalDefaultBgColor[] = "#E1E1E1";
constexpr char kGoalDefaultBorderColor[] = "#C2C2C2";

const char* const kMeasureNames[] = {"Words", "Pages", "Time"};
const char* const kPeriodNames[] = {"Day", "Week", "Month", "Year"};

PWProductivityMgr& Manager() {
    return PWProductivityMgrFactory::GetInstance()->GetProductivityMgr();
}

QString Figure(float value) {
    return QString::fromStdString(PWStringUtils::GetStringWithCommasFromFloat(value, 1));
}

/// A total or an average of the measure, with its unit and the period an average is counted over (`per`, " / day"
/// or " / month"). Time is counted in minutes, and said in hours and minutes.
QString FigureWithUnit(float value, int measure, const QString& per) {
    if (measure == PWProductivityDashboardController::kTime) {
        const int minutes = static_cast<int>(std::ceil(value));
        const int hours = minutes / kSecondsPerMinute;
        const int rest = minutes % kSecondsPerMinute;
        if (hours == 0)
            return QString("%1 min%2").arg(rest).arg(per);
        return rest == 0 ? QString("%1 hr%2").arg(hours).arg(per)
                         : QString("%1 hr %2 min%3").arg(hours).arg(rest).arg(per);
    }
    // Words are whole; pages keep up to two decimals.
    const bool words = measure == PWProductivityDashboardController::kWords;
    const float figure = words ? std::ceil(value) : value;
    const QString text = QString::fromStdString(PWStringUtils::GetStringWithCommasFromFloat(figure, words ? 0 : 2));
    const char* unit = words ? (figure == 1 ? "word" : "words") : (figure == 1 ? "page" : "pages");
    return QString("%1 %2%3").arg(text, unit, per);
}

/// "Goal: 500 words / day", "Goal: 2 hours / day", "Goal: 30 minutes / week".
QString GoalText(const PWProductivityGoal& goal) {
    constexpr const char* kPer[] = {"day", "week", "month", "year"};
    const float value = goal.GetGoalValue();
    std::pair<float, std::string> said;
    switch (goal.GetGoalType()) {
    case PWProductivityGoal::kTime:
        said = PXGoalsSheet::GetTimeRepresentation(value, false, true);
        break;
    case PWProductivityGoal::kPages:
        said = {value, value == 1 ? "page" : "pages"};
        break;
    default:
        said = {value, value == 1 ? "word" : "words"};
        break;
    }
    const int frequency = std::clamp(goal.GetGoalFrequency(), 0, 3);
    return QString("Goal: %1 %2 / %3")
        .arg(QString::fromStdString(PWStringUtils::GetStringWithCommasFromFloat(said.first, 2)),
             QString::fromStdString(said.second), kPer[frequency]);
}

/// A figure's label is named by the figure, which a screen reader says first, and described by what it counts.
void ShowFigure(QLabel& label, const QString& text) {
    label.setText(text);
}

/// The bars that hold something, as a screen reader says them: "3 PM: 14 words, 4 PM: 2 words".
QString DescribeBars(const PWBarChartData* data) {
    if (!data)
        return {};
    const int kind = data->GetXAxisKind();
    const QString unit = data->GetUnit() == PWBarChartData::kWords     ? "word"
                         : data->GetUnit() == PWBarChartData::kPages   ? "page"
                         : data->GetUnit() == PWBarChartData::kMinutes ? "minute"
                                                                       : "hour";
    // Oldest first, as they are drawn from the left.
    std::vector<PWBarChartEntry> entries = data->GetEntries();
    std::ranges::stable_sort(entries, {}, &PWBarChartEntry::date);
    QStringList bars;
    for (const PWBarChartEntry& entry : entries) {
        // Time kept in minutes is drawn, and said, in hours over a week, a month or a year.
        const float value = entry.GetDrawnValue();
        if (value <= 0)
            continue;
        const std::string when = kind == PWBarChartData::kHourBars
                                     ? PWStringUtils::GetHourString(static_cast<int>(entry.x))
                                 : kind == PWBarChartData::kWeekdays ? PWStringUtils::GetWeekdayAbbreviation(entry.date)
                                 : kind == PWBarChartData::kDaysOfMonth
                                     ? PWStringUtils::Trimmed(PWStringUtils::GetDayOfMonthString(entry.date))
                                     : PWStringUtils::GetMonthName(static_cast<int>(entry.x));
        const QString figure = Figure(value);
        bars.append(QString("%1: %2 %3").arg(QString::fromStdString(when), figure, figure == "1" ? unit : unit + 's'));
    }
    return bars.isEmpty() ? QString("Nothing written") : bars.join(", ");
}

} // namespace

PWBarChartView::Colors PXDashboardWindow::GetChartColors() {
    PWBarChartView::Colors colors;
    const PWColor ground = PWThemes::GetInstance().GetColor(themes::kBackgroundColor);
    if (ground.IsDark()) {
        colors.background = ground;
        colors.grid = PWColor::Gray(22000);
        colors.label = PWThemes::GetInstance().GetColor(themes::kHelperTextColor);
        colors.goal = PWColor(0x3C3C, 0xC8C8, 0x3C3C);
    }
    // The hours, the values and the unit are read, not only seen: the grid's pale grey would leave them faint.
    colors.label = PWColorUtils::GetReadableColor(colors.label, colors.background);
    return colors;
}

/// The chart, drawn by the controller into the widget's painter.
class PXDashboardWindow::Chart final : public QWidget {
public:
    explicit Chart(PXProductivityDashboardController& controller) : mController(controller) {
        setMinimumSize(kMinimumChartWidth, kMinimumChartHeight);
        setAccessibleName("Writing statistics chart");
        setFocusPolicy(Qt::NoFocus);
    }

    void Redraw(bool full) {
        mFull = mFull || full;
        update();
    }
    std::function<void()> onFullDrawing;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        PWGraphics graphics(std::make_shared<PXGraphicsImp>(painter));
        const bool full = std::exchange(mFull, false);
        mController.DrawBarChart(graphics, PWRect::FromSize(0, 0, width(), height()), full);
        if (full && onFullDrawing)
            QTimer::singleShot(0, this, onFullDrawing);
    }

private:
    PXProductivityDashboardController& mController;
    bool mFull = true;
};

PXDashboardWindow::PXDashboardWindow(PXProductivityDashboardController& controller)
    : QWidget(PXApp::GetMainWnd(), Qt::Window), mController(controller), mPages(new QStackedWidget),
      mMeasures(new QTabBar), mPeriods(new QTabBar), mChart(new Chart(controller)), mScrollBar(new QScrollBar),
      mRange(new QLabel), mTotal(new QLabel), mStreak(new QLabel), mLongestStreak(new QLabel), mPeakDays(new QLabel),
      mPeakTimes(new QLabel), mGoal(new QLabel), mTimeOut(new QComboBox) {
    // A screen reader takes the dashboard for a window of its own, as it takes the main window and the dialogs.
    PXWindowAccessible::Register(
        [](const QObject& object) { return dynamic_cast<const PXDashboardWindow*>(&object) != nullptr; });
    // Its rows of tabs read under their own names, "Measure" and "Period", not as the tabs chosen in them, and its
    // list of pauses by its label, not as the pause chosen.
    InstallAccessibleControls();
    setWindowTitle("Writing Stats");
    setAttribute(Qt::WA_DeleteOnClose);
    PXApp::HandKeyboardBack(*this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(mPages);
    mPages->addWidget(MakeSplashPage());
    mPages->addWidget(MakeStatisticsPage());
    mPages->setCurrentIndex(kStatisticsPage);

    mFullDrawTimer.setSingleShot(true);
    mFullDrawTimer.setInterval(kFullDrawDelay);
    connect(&mFullDrawTimer, &QTimer::timeout, this, [this] { RefreshChart(true); });
    mChart->onFullDrawing = [this] { UpdateCaptions(); };
    ApplyTheme();
    resize(760, 520);
}

QWidget* PXDashboardWindow::MakeSplashPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* title = new QLabel("<h2>Your writing, counted</h2>");
    auto* text = new QLabel("Penwick keeps count of the words, pages and time that you write, on this computer "
                            "alone. See them by the day, week, month or year, set yourself goals, and keep a "
                            "streak going.");
    text->setWordWrap(true);
    auto* start = new QPushButton("&Show My Statistics");
    start->setDefault(true);
    connect(start, &QPushButton::clicked, this, [this] { mPages->setCurrentIndex(kStatisticsPage); });
    layout->addStretch();
    layout->addWidget(title, 0, Qt::AlignHCenter);
    layout->addWidget(text);
    layout->addWidget(start, 0, Qt::AlignHCenter);
    layout->addStretch();
    return page;
}

QWidget* PXDashboardWindow::MakeStatisticsPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);

    for (const char* name : kMeasureNames)
        mMeasures->addTab(name);
    for (const char* name : kPeriodNames)
        mPeriods->addTab(name);
    mMeasures->setAccessibleName("Measure");
    mPeriods->setAccessibleName("Period");
    mMeasures->setCurrentIndex(mController.GetYAxisType());
    mPeriods->setCurrentIndex(mController.GetXAxisType());
    connect(mMeasures, &QTabBar::currentChanged, this, [this] { ChangeAxes(); });
    connect(mPeriods, &QTabBar::currentChanged, this, [this] { ChangeAxes(); });
    auto* tabs = new QHBoxLayout;
    tabs->addWidget(mMeasures);
    tabs->addStretch();
    tabs->addWidget(mPeriods);
    layout->addLayout(tabs);

    auto* caption = new QHBoxLayout;
    mRange->setAccessibleDescription("Dates shown");
    mTotal->setAccessibleDescription("Total");
    caption->addWidget(mRange);
    caption->addStretch();
    caption->addWidget(mTotal);
    layout->addLayout(caption);

    auto* body = new QHBoxLayout;
    auto* chart = new QVBoxLayout;
    chart->addWidget(mChart, 1);
    mScrollBar->setOrientation(Qt::Horizontal);
    mScrollBar->setAccessibleName("Earlier and later");
    // The one way to earlier periods from the keyboard: its arrows, Page Up and Down, Home and End.
    mScrollBar->setFocusPolicy(Qt::StrongFocus);
    connect(mScrollBar, &QScrollBar::valueChanged, this, [this] { Scrolled(); });
    chart->addWidget(mScrollBar);
    body->addLayout(chart, 1);

    auto* figures = new QGridLayout;
    struct FigureRow {
        const char* label;
        const char* description;
        QLabel* value;
    };
    const FigureRow rows[] = {{"Current streak:", "Current streak", mStreak},
                              {"Longest streak:", "Longest streak", mLongestStreak},
                              {"PEAK DAY", "Peak days", mPeakDays},
                              {"PEAK TIME", "Peak times", mPeakTimes}};
    for (int row = 0; const auto& [label, description, value] : rows) {
        auto* name = new QLabel(label);
        name->setBuddy(value);
        value->setAccessibleDescription(description);
        figures->addWidget(name, row, 0);
        figures->addWidget(value, row++, 1);
        if (value == mPeakDays)
            mPeakDaysName = name;
        else if (value == mPeakTimes)
            mPeakTimesName = name;
    }
    // The goal, when there is one, as a badge that names itself: "Goal: 500 words / day".
    mGoal->setAccessibleDescription("Goal");
    mGoal->hide();
    figures->addWidget(mGoal, std::size(rows), 0, 1, 2);
    figures->setRowStretch(std::size(rows) + 1, 1);
    body->addLayout(figures);
    layout->addLayout(body, 1);

    auto* buttons = new QHBoxLayout;
    auto* goals = new QPushButton("&Goals...");
    auto* exportButton = new QPushButton("&Export...");
    auto* reset = new QPushButton("&Reset Statistics...");
    auto* close = new QPushButton("&Close");
    connect(goals, &QPushButton::clicked, this, [this] { ShowGoals(); });
    connect(exportButton, &QPushButton::clicked, this, [this] { Export(); });
    connect(reset, &QPushButton::clicked, this, [this] { ResetStatistics(); });
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    auto* timeOutLabel = new QLabel("&Pause ends a session after:");
    timeOutLabel->setBuddy(mTimeOut);
    mTimeOut->setAccessibleName("Pause ends a session after");
    const int stored = PWProductivityMgr::GetTimeOut();
    bool listed = false;
    for (const int minutes : PWProductivityDashboardController::GetInactivityThresholdOptions()) {
        mTimeOut->addItem(QString("%1 minutes").arg(minutes), minutes * kSecondsPerMinute);
        listed = listed || minutes * kSecondsPerMinute == stored;
    }
    // A time-out stored by hand that the list lacks is kept, and shown as it is.
    if (!listed)
        mTimeOut->addItem(QString("%1 seconds").arg(stored), stored);
    mTimeOut->setCurrentIndex(mTimeOut->findData(stored));
    connect(mTimeOut, &QComboBox::currentIndexChanged, this, [this] { StoreTimeOut(); });
    buttons->addWidget(goals);
    buttons->addWidget(exportButton);
    buttons->addWidget(reset);
    buttons->addStretch();
    buttons->addWidget(timeOutLabel);
    buttons->addWidget(mTimeOut);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    return page;
}

QWidget& PXDashboardWindow::GetChart() const {
    return *mChart;
}

void PXDashboardWindow::ShowSplashPage() {
    mPages->setCurrentIndex(kSplashPage);
}

void PXDashboardWindow::RefreshGoals() {
    // The badge shows the goal of the measure on show, whatever its period. It is green once the bars on show reach
    // it and yellow before, when the goal counts over the period on show, and grey otherwise.
    const int measure = mController.GetYAxisType();
    const auto goals = Manager().GetGoals();
    const auto found = goals.find(static_cast<PWProductivityGoal::PWGoalType>(measure));
    const std::shared_ptr<PWProductivityGoal> goal = found == goals.end() ? nullptr : found->second;
    if (!goal) {
        mGoal->hide();
        return;
    }
    const char* background = kGoalDefaultBgColor;
    const char* border = kGoalDefaultBorderColor;
    if (goal->GetGoalFrequency() == mController.GetXAxisType()) {
        const float target = measure == PWProductivityDashboardController::kTime
                                 ? goal->GetGoalValue() / kSecondsPerMinute
                                 : goal->GetGoalValue();
        const bool reached = mController.HasVisibleDataReached(target);
        background = reached ? kGoalSuccessBgColor : kGoalFailedBgColor;
        border = reached ? kGoalSuccessBorderColor : kGoalFailedBorderColor;
    }
    mGoal->setStyleSheet(QString("QLabel { background: %1; border: 1px solid %2; color: black; padding: 2px 6px; }")
                             .arg(background, border));
    ShowFigure(*mGoal, GoalText(*goal));
    mGoal->show();
}

void PXDashboardWindow::RefreshChart(bool full) {
    mController.EstimateVisibleDateRangeFromScrollPos();
    if (mController.LoadData())
        ResetScrollBar();
    mChart->Redraw(full);
}

void PXDashboardWindow::ResetScrollBar() {
    const int pageWidth = PWBarChartView(0, {}, PWRect::FromSize(0, 0, mChart->width(), mChart->height()),
                                         mController.GetNumHorizSectionsPerPage(), mController.GetBarsPerSection())
                              .GetPageWidth();
    const int maximum = std::max(0, (mController.GetNumScrollablePages() - 1) * pageWidth);
    const QSignalBlocker quiet(mScrollBar);
    const int fromRight = mScrollBar->maximum() - mScrollBar->value();
    mScrollBar->setRange(0, maximum);
    mScrollBar->setPageStep(std::max(1, pageWidth));
    mScrollBar->setSingleStep(std::max(1, pageWidth / 8));
    // Page 0, the period that ends now, is at the right end.
    mScrollBar->setValue(maximum - fromRight);
}

void PXDashboardWindow::Scrolled() {
    mController.SetScrollOffset(mScrollBar->maximum() - mScrollBar->value());
    RefreshChart(false);
    mFullDrawTimer.start();
}

void PXDashboardWindow::ChangeAxes() {
    mController.SetXAxisType(mPeriods->currentIndex());
    mController.SetYAxisType(mMeasures->currentIndex());
    mController.ResetYAxisToDefault();
    mController.SetScrollOffset(0);
    {
        const QSignalBlocker quiet(mScrollBar);
        mScrollBar->setValue(mScrollBar->maximum());
    }
    RefreshGoals();
    RefreshChart(true);
}

void PXDashboardWindow::UpdateCaptions() {
    const auto [start, end] = mController.GetVisibleDateRange();
    const PWSQLite::DateTime::PWDateRange range{start, end};
    const bool day = mController.GetXAxisType() == PWProductivityDashboardController::kDay;
    // A day's dates without the year, a week's and a month's with it, a year's by the month.
    constexpr PWSQLite::DateTime::RangeStyle kPrecisions[] = {
        PWSQLite::DateTime::RangeStyle::Days, PWSQLite::DateTime::RangeStyle::DaysWithYear,
        PWSQLite::DateTime::RangeStyle::DaysWithYear, PWSQLite::DateTime::RangeStyle::Months};
    ShowFigure(*mRange, QString::fromStdString(
                            range.GetDateRangeStr(kPrecisions[std::clamp(mController.GetXAxisType(), 0, 3)])));
    const int measure = mController.GetYAxisType();
    const bool year = mController.GetXAxisType() == PWProductivityDashboardController::kYear;
    // A day shows its total; longer periods the average of their bars, a day's or, over a year, a month's.
    const QString per = day ? QString() : year ? " / month" : " / day";
    ShowFigure(*mTotal,
               QString("%1 %2").arg(day ? "TOTAL" : "AVERAGE",
                                    FigureWithUnit(mController.GetAverageOrTotalForVisibleData(), measure, per)));
    RefreshGoals();
    // What the chart draws, for those who cannot see it.
    mChart->setAccessibleDescription(DescribeBars(mController.GetVisibleData().get()));
    const auto days = [](int count) { return QString(count > 1 ? "%1 days" : "%1 day").arg(count); };
    ShowFigure(*mStreak, days(mController.GetCurrentStreak()));
    ShowFigure(*mLongestStreak, days(mController.GetLongestStreak()));
    // Several days are joined by "&", several hours by commas.
    const QString peakDays = QString::fromStdString(mController.GetPeakDays());
    const QString peakTimes = QString::fromStdString(mController.GetPeakTimes());
    mPeakDaysName->setText(peakDays.contains('&') ? "PEAK DAYS" : "PEAK DAY");
    mPeakTimesName->setText(peakTimes.contains(',') ? "PEAK TIMES" : "PEAK TIME");
    ShowFigure(*mPeakDays, peakDays);
    ShowFigure(*mPeakTimes, peakTimes);
}

void PXDashboardWindow::ApplyTheme() {
    mController.SetChartColors(GetChartColors());
    mChart->update();
}

void PXDashboardWindow::ShowGoals() {
    if (PXGoalsSheet(Manager().GetGoals()).Run())
        RefreshGoals();
}

void PXDashboardWindow::Export() {
    PXDialog choice("Export Writing Stats", PXDialog::Buttons::Cancel);
    choice.GetForm().AddText("Save the statistics as a table that a spreadsheet opens, or this view as a picture on "
                             "your desktop.");
    bool picture = false;
    choice.AddButton("Export &Table...", [&] { choice.accept(); });
    choice.AddButton("Save a &Picture", [&] {
        picture = true;
        choice.accept();
    });
    if (!choice.Run())
        return;
    if (picture)
        SaveScreenshot();
    else
        mController.ExportToCSV();
}

void PXDashboardWindow::SaveScreenshot() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    const QString stem =
        QString("%1/Writing Stats %2-%3")
            .arg(folder, mMeasures->tabText(mMeasures->currentIndex()), mPeriods->tabText(mPeriods->currentIndex()));
    QString path = stem + ".png";
    for (int number = 2; QFileInfo::exists(path); ++number)
        path = QString("%1 (%2).png").arg(stem).arg(number);
    QDir().mkpath(folder);
    if (!mPages->currentWidget()->grab().save(path, "PNG")) {
        PWDialogFactory::Message("The picture could not be saved.", path.toStdString(), DialogChoices::OK,
                                 kWarningDialogType);
        return;
    }
    // A picture of our own making, so it may be handed to the desktop's viewer.
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void PXDashboardWindow::ResetStatistics() {
    if (!PWResetDatabaseCommand().Execute())
        return;
    RefreshGoals();
    ChangeAxes();
}

void PXDashboardWindow::StoreTimeOut() {
    PWProductivityMgr::SetTimeOut(mTimeOut->currentData().toInt());
}

void PXDashboardWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        ApplyTheme();
    QWidget::changeEvent(event);
}

void PXDashboardWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape)
        close();
    else
        QWidget::keyPressEvent(event);
}

void PXDashboardWindow::closeEvent(QCloseEvent* event) {
    StoreTimeOut();
    event->accept();
    // The manager lets go of the controller, which may be the last to hold it: leave that to the event loop.
    QTimer::singleShot(0, [] { Manager().ReleaseDashboardController(); });
}

PXProductivityDashboardController::~PXProductivityDashboardController() {
    if (mWindow)
        mWindow->deleteLater();
}

void PXProductivityDashboardController::Show() {
    const bool first = !mWindow;
    if (first)
        mWindow = new PXDashboardWindow(*this);
    mWindow->show();
    // A window of its own, which Qt places nowhere in particular: it first opens over the program's window, and whole
    // on its screen, which a magnified one makes small. Its frame is known once it shows.
    if (const QWidget* main = PXApp::GetMainWnd(); first && main && main->isVisible())
        PXApp::PlaceOver(*mWindow, *main);
    mWindow->raise();
    mWindow->activateWindow();
    mWindow->RefreshGoals();
    mWindow->RefreshChart(true);
}

void PXProductivityDashboardController::Focus() {
    if (!mWindow)
        return Show();
    mWindow->raise();
    mWindow->activateWindow();
}

void PXProductivityDashboardController::Close() {
    if (mWindow)
        mWindow->close();
}

void PXProductivityDashboardController::ShowSplashPage() {
    if (mWindow)
        mWindow->ShowSplashPage();
}

void PXProductivityDashboardController::RefreshGoals() {
    if (!mWindow)
        return;
    mWindow->RefreshGoals();
    RefreshBarChart(true);
}

void PXProductivityDashboardController::RefreshBarChart(bool full) {
    if (mWindow)
        mWindow->RefreshChart(full);
}

std::shared_ptr<PWProductivityDashboardController> PXProductivityDashboardFactory::CreateDashboardController() {
    auto controller = std::make_shared<PXProductivityDashboardController>();
    controller->Show();
    return controller;
}
