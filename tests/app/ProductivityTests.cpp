#include "app/PXPenwickApp.h"
#include "app/window/PXMainFrame.h"
#include "core/scheduling/PWClock.h"
#include "core/scheduling/PWScheduler.h"
#include "core/strings/PWStringUtils.h"
#include "online/PWInternetCommandHandler.h"
#include "panes/windows/PWThemeCommand.h"
#include "platform/db/DateTime.h"
#include "platform/prefs/PWPreference.h"
#include "platform/themes/ThemeKeys.h"
#include "productivity/PWProductivityDatabaseMgr.h"
#include "productivity/PWProductivityMgr.h"
#include "productivity/PWProductivitySession.h"
#include "productivity/qt/PXProductivityDashboard.h"
#include "productivity/qt/PXSprintClock.h"
#include "productivity/qt/PXSprintDialog.h"
#include "productivity/sprints/PWSprintMgr.h"
#include "tests/app/support/AppTest.h"
#include "tests/online/support/RecordingLauncher.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QTest>
#include <algorithm>
#include <gmock/gmock.h>

namespace {

template <class Window>
Window* FindWindow() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* found = dynamic_cast<Window*>(window); found && found->isVisible())
            return found;
    }
    return nullptr;
}

QPushButton* FindButton(QWidget& window, const QString& text) {
    for (auto* button : window.findChildren<QPushButton*>()) {
        if (button->text().remove('&') == text && button->isVisible())
            return button;
    }
    return nullptr;
}

/// The figure of that caption. A screen reader hears the figure as the label's name, and then the caption.
QLabel& FindLabel(QWidget& window, const QString& caption) {
    for (auto* label : window.findChildren<QLabel*>()) {
        if (label->accessibleDescription() == caption) {
            const QAccessibleInterface* heard = QAccessible::queryAccessibleInterface(label);
            EXPECT_EQ(heard->text(QAccessible::Name), label->text()) << caption.toStdString();
            return *label;
        }
    }
    throw std::runtime_error("no label " + caption.toStdString());
}

/// Set PENWICK_PICTURES to a folder to keep pictures of the windows.
void KeepPicture(QWidget& window, const QString& name) {
    if (const QString folder = qEnvironmentVariable("PENWICK_PICTURES"); !folder.isEmpty())
        window.grab().save(folder + '/' + name + ".png");
}

/// Drives the program's clock from before the program starts, and moves it on past the turn of the hour when that is
/// near: the turn ends a stretch of writing and its session, which would split what a test counts.
class ClockAwayFromTheHour {
protected:
    static constexpr int kSecondsPerHour = 3600;
    /// More than the longest test lasts on the clock.
    static constexpr int kMargin = 600;

    ClockAwayFromTheHour() {
        PWClock::SetDriven(true);
        // The writer's own hour, which a zone half an hour off turns at another moment than UTC's.
        int now = 0;
        int offset = 0;
        PWSQLite::DateTime::GetCurrentUnixTime(now, offset);
        if (const int intoHour = now % kSecondsPerHour; intoHour > kSecondsPerHour - kMargin)
            PWClock::Advance(PWTicks{kSecondsPerHour - intoHour + 1} * PWClock::kTicksPerSecond);
    }
    ~ClockAwayFromTheHour() { PWClock::SetDriven(false); }
    ClockAwayFromTheHour(const ClockAwayFromTheHour&) = delete;
    ClockAwayFromTheHour& operator=(const ClockAwayFromTheHour&) = delete;
};

class ProductivityWindows : private ClockAwayFromTheHour, public AppTest {
protected:
    // The record outlives each test's program in this process: each starts from an empty one.
    ProductivityWindows() { Manager().ResetStatistics(); }

    /// Runs the loop for that long with the driven clock going on beside it, a little at a time, so that what falls
    /// due on the clock runs as it would on the real one.
    void Idle(int milliseconds = 0) {
        constexpr int kStep = 10;
        int passed = 0;
        do {
            const int step = std::min(kStep, milliseconds - passed);
            PWClock::Advance(step);
            PWScheduler::Get().RunTimers();
            AppTest::Idle(step);
            passed += step;
        } while (passed < milliseconds);
    }

    [[nodiscard]] static PWProductivityMgr& Manager() {
        return PWProductivityMgrFactory::GetInstance()->GetProductivityMgr();
    }
    /// Past the first showing's page, the chart of a measure over a period.
    void Choose(PXDashboardWindow& dashboard, int measure, int period) {
        if (QPushButton* start = FindButton(dashboard, "Show My Statistics"))
            start->click();
        auto tabs = dashboard.findChildren<QTabBar*>();
        ASSERT_EQ(tabs.size(), 2);
        tabs[0]->setCurrentIndex(measure);
        tabs[1]->setCurrentIndex(period);
        Idle(400);
    }
    /// Writing Stats, opened from its command; null if it did not open.
    PXDashboardWindow* OpenWritingStats() {
        if (!Run(CommandId::WritingStats))
            return nullptr;
        Idle(50);
        return FindWindow<PXDashboardWindow>();
    }
    [[nodiscard]] static PWProductivityDatabaseMgr& Database() { return *PWProductivityDatabaseMgr::GetInstance(); }
    /// When the latest session of the record began, on the writer's own clock.
    [[nodiscard]] static int LatestSessionStart() {
        return Database().QueryInt("SELECT MAX(StartDate) FROM productivity_sessions");
    }
    /// Adds a closed session of the given length to the record.
    static bool AddSession(int start, int seconds) {
        return Database().Execute("INSERT INTO productivity_sessions (StartDate, EndDate, GMTOffset) VALUES (" +
                                  std::to_string(start) + ", " + std::to_string(start + seconds) + ", 0)");
    }
};

TEST_F(ProductivityWindows, TheStatusBarCountsOneWordInTheSingular) {
    Type("Harbor");
    Idle(PWProductivityMgr::kMeasureDelay + 1000);
    ASSERT_EQ(Manager().GetActivityWordsAdded(), 1);
    EXPECT_EQ(FindLabel(App().GetMainFrame(), "Writing so far").text(), "1 word written, 0 min.");
}

TEST_F(ProductivityWindows, WordsTypedIntoASecondDraftMadeBySaveAsCountInTheSameStretch) {
    // Save As gives the script a new name, not a new text: its session and its stretch of writing go on.
    Type("The harbour lay quiet");
    Idle(PWProductivityMgr::kMeasureDelay + 1000);
    savePaths.push_back(folder.Path("Draft.pwx"));
    ASSERT_TRUE(Run(CommandId::Save));
    ASSERT_EQ(Manager().GetActivityWordsAdded(), 4);
    const auto session = Manager().GetCurrentSession();
    savePaths.push_back(folder.Path("Draft 2.pwx"));
    ASSERT_TRUE(Run(CommandId::SaveAs));
    Idle(300);
    Type(" under the moon");
    // The words are counted at the pause after the typing, once the script has been laid out again.
    Idle(PWProductivityMgr::kMeasureDelay + 1000);
    EXPECT_EQ(Manager().GetCurrentSession(), session);
    EXPECT_EQ(Manager().GetActivityWordsAdded(), 7);
    EXPECT_EQ(FindLabel(App().GetMainFrame(), "Writing so far").text(), "7 words written, 0 min.");
}

TEST_F(ProductivityWindows, TheStatusBarsMinutesGoOnWhileTheWriterPausesAndGoAtTheTimeOutOrWhenSwitchedOff) {
    // Minutes pass on the driven clock a second at a time.
    const auto pause = [this](int seconds) {
        for (int second = 0; second < seconds; ++second) {
            PWClock::Advance(PWClock::kTicksPerSecond);
            PWScheduler::Get().RunTimers();
            Idle(0);
        }
        Idle(50);
    };
    const QLabel& writing = FindLabel(App().GetMainFrame(), "Writing so far");

    Type("The harbour lay quiet");
    pause(2);
    EXPECT_EQ(writing.text(), "4 words written, 0 min.");
    EXPECT_THAT(writing.toolTip().toStdString(), testing::HasSubstr("A pause of 3 minutes"));
    // Nothing is typed and nothing measured, and the minutes of the stretch still come as they pass.
    pause(61);
    EXPECT_EQ(writing.text(), "4 words written, 1 min.");
    pause(60);
    EXPECT_EQ(writing.text(), "4 words written, 2 min.");
    // The time-out ends the stretch, and the figures go with it.
    pause(PWProductivityMgr::GetTimeOut());
    EXPECT_TRUE(writing.isHidden());

    // Test keys all carry one time stamp, by which the window takes them for a single event seen twice: this key
    // carries its own, as a key of the writer's does, and begins the next stretch.
    QKeyEvent shift(QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier);
    shift.setTimestamp(QDateTime::currentMSecsSinceEpoch());
    QApplication::sendEvent(&Editor(), &shift);
    Type(" at dawn");
    pause(2);
    EXPECT_EQ(writing.text(), "2 words written, 0 min.");
    EXPECT_TRUE(writing.isVisible());
    PWProductivityMgr::SetTracking(false);
    const auto trackAgain = qScopeGuard([] { PWProductivityMgr::SetTracking(true); });
    Idle(50);
    EXPECT_TRUE(writing.isHidden());
}

TEST_F(ProductivityWindows, WritingStatsShowsTheWordsOfThisHourAndExportsToday) {
    Type("The harbour lay quiet under the moon");
    // The words are counted at the first pause, once the script has been laid out.
    Idle(PWProductivityMgr::kMeasureDelay + 1000);
    ASSERT_NE(Manager().GetCurrentSession(), nullptr);
    EXPECT_EQ(Manager().GetActivityWordsAdded(), 7);
    const auto shown = App().GetMainFrame().findChildren<QLabel*>();
    EXPECT_TRUE(std::ranges::any_of(shown, [](const QLabel* label) {
        return label->accessibleDescription() == "Writing so far" && label->isVisible() &&
               label->text().startsWith("7 words");
    }));

    PXDashboardWindow* dashboard = OpenWritingStats();
    ASSERT_NE(dashboard, nullptr);
    // Over the program's window, where no window manager places it.
    const QPoint offset = dashboard->geometry().center() - App().GetMainFrame().geometry().center();
    EXPECT_LE(offset.manhattanLength(), 4) << offset.x() << ", " << offset.y();
    // The first showing explains what is counted.
    QPushButton* start = FindButton(*dashboard, "Show My Statistics");
    ASSERT_NE(start, nullptr);
    KeepPicture(*dashboard, "Writing Stats - first run");
    start->click();

    auto tabs = dashboard->findChildren<QTabBar*>();
    ASSERT_EQ(tabs.size(), 2);
    tabs[0]->setCurrentIndex(PWProductivityDashboardController::kWords);
    tabs[1]->setCurrentIndex(PWProductivityDashboardController::kDay);
    Idle(400);
    EXPECT_EQ(FindLabel(*dashboard, "Total").text(), "TOTAL 7 words");
    EXPECT_EQ(FindLabel(*dashboard, "Current streak").text(), "1 day");
    // One day and one hour of writing: their labels are singular.
    for (const char* peak : {"Peak days", "Peak times"}) {
        const QWidget* buddy = &FindLabel(*dashboard, peak);
        const auto labels = dashboard->findChildren<QLabel*>();
        const auto name = std::ranges::find_if(labels, [&](const QLabel* label) { return label->buddy() == buddy; });
        ASSERT_NE(name, labels.end()) << peak;
        EXPECT_EQ((*name)->text(), peak == std::string_view("Peak days") ? "PEAK DAY" : "PEAK TIME");
    }
    for (const char* theme : {PWThemeIdConstants::kFileMode, PWThemeIdConstants::kNightMode}) {
        PWThemeCommand(theme).Execute();
        Idle(300);
        KeepPicture(*dashboard, QString("Writing Stats - ") + theme);
    }
    tabs[1]->setCurrentIndex(PWProductivityDashboardController::kWeek);
    Idle(400);
    KeepPicture(*dashboard, "Writing Stats - week");

    // The report counts closed sessions' time; this one is made to have lasted two minutes.
    PWProductivityDatabaseMgr::GetInstance()->Execute(
        "UPDATE productivity_sessions SET EndDate = StartDate + 125 WHERE EndDate IS NULL");
    savePaths.push_back(folder.Path("Stats.csv"));
    ASSERT_TRUE(HandleDialog([&] { FindButton(*dashboard, "Export...")->click(); },
                             [] { return qobject_cast<QDialog*>(QApplication::activeModalWidget()); },
                             [](QDialog& choice) {
                                 KeepPicture(choice, "Export Writing Stats");
                                 FindButton(choice, "Export Table...")->click();
                             },
                             500));
    Idle();
    const std::string report = folder.Read("Stats.csv");
    EXPECT_THAT(report, testing::StartsWith("Date,Pages Added,Pages Deleted,Duration\r\n\""));
    EXPECT_THAT(report, testing::EndsWith("\"0h 2m\"\r\n"));

    // The goals sheet refuses what is not a number, and a goal set shows beside the chart.
    tabs[1]->setCurrentIndex(PWProductivityDashboardController::kWeek);
    ASSERT_TRUE(HandleDialog([&] { FindButton(*dashboard, "Goals...")->click(); },
                             [] { return qobject_cast<QDialog*>(QApplication::activeModalWidget()); },
                             [](QDialog& sheet) {
                                 KeepPicture(sheet, "Writing Goals");
                                 auto edits = sheet.findChildren<QLineEdit*>();
                                 ASSERT_EQ(edits.size(), 3);
                                 QPushButton* ok = nullptr;
                                 for (auto* button : sheet.findChildren<QPushButton*>())
                                     ok = button->text().remove('&') == "OK" ? button : ok;
                                 ASSERT_NE(ok, nullptr);
                                 edits[0]->setText("lots");
                                 EXPECT_FALSE(ok->isEnabled());
                                 edits[0]->setText("500");
                                 EXPECT_TRUE(ok->isEnabled());
                                 ok->click();
                             },
                             500));
    Idle(50);
    // A daily goal over a week's view is grey; over the day's, yellow until it is reached.
    EXPECT_EQ(FindLabel(*dashboard, "Goal").text(), "Goal: 500 words / day");
    EXPECT_TRUE(FindLabel(*dashboard, "Goal").styleSheet().contains("#E1E1E1"));
    EXPECT_EQ(Manager().GetGoal(PWProductivityGoal::kDaily, PWProductivityGoal::kWords)->GetGoalValue(), 500);
    tabs[1]->setCurrentIndex(PWProductivityDashboardController::kDay);
    Idle(400);
    EXPECT_TRUE(FindLabel(*dashboard, "Goal").styleSheet().contains("#E1CB7A"));
    // Another measure, without a goal of its own, shows none.
    tabs[0]->setCurrentIndex(PWProductivityDashboardController::kPages);
    Idle(400);
    EXPECT_TRUE(FindLabel(*dashboard, "Goal").isHidden());
    tabs[0]->setCurrentIndex(PWProductivityDashboardController::kWords);
    Idle(400);

    // Reset Statistics... asks first, and cancelled it changes nothing.
    const auto count = [](const char* table) {
        return PWProductivityDatabaseMgr::GetInstance()->QueryInt(std::string("SELECT COUNT(*) FROM ") + table);
    };
    const int sessions = count("productivity_sessions");
    const int goals = count("productivity_goals");
    ASSERT_GT(sessions, 0);
    const std::size_t asked = dialogs->messages.size();
    dialogs->answers = {DialogResponse::Cancel};
    FindButton(*dashboard, "Reset Statistics...")->click();
    ASSERT_EQ(dialogs->messages.size(), asked + 1) << "the reset was not asked about";
    Idle(50);
    EXPECT_EQ(count("productivity_sessions"), sessions);
    EXPECT_EQ(count("productivity_goals"), goals);
    EXPECT_NE(Manager().GetGoal(PWProductivityGoal::kDaily, PWProductivityGoal::kWords), nullptr);
    EXPECT_EQ(FindLabel(*dashboard, "Goal").text(), "Goal: 500 words / day");

    // A time goal is said in hours when they come to a quarter, and in minutes otherwise.
    tabs[0]->setCurrentIndex(PWProductivityDashboardController::kTime);
    for (const auto& [seconds, frequency, said] :
         {std::tuple{7200.0F, PWProductivityGoal::kDaily, "Goal: 2 hours / day"},
          std::tuple{6000.0F, PWProductivityGoal::kWeekly, "Goal: 100 minutes / week"},
          std::tuple{5400.0F, PWProductivityGoal::kMonthly, "Goal: 1.5 hours / month"}}) {
        auto set = Manager().GetGoals();
        set[PWProductivityGoal::kTime] =
            std::make_shared<PWProductivityGoal>(PWProductivityGoal::kTime, seconds, frequency, 0, 0);
        Manager().SetGoals(set);
        Idle(50);
        EXPECT_EQ(FindLabel(*dashboard, "Goal").text(), said);
    }
    // The sheet reopens that hour and a half as 1.5 hours; 100 minutes are stored as such, and an emptied box
    // leaves its goal alone.
    ASSERT_TRUE(HandleDialog([&] { FindButton(*dashboard, "Goals...")->click(); },
                             [] { return qobject_cast<QDialog*>(QApplication::activeModalWidget()); },
                             [](QDialog& sheet) {
                                 auto edits = sheet.findChildren<QLineEdit*>();
                                 ASSERT_EQ(edits.size(), 3);
                                 QComboBox* unit = nullptr;
                                 for (auto* list : sheet.findChildren<QComboBox*>())
                                     unit = list->accessibleName() == "time goal in" ? list : unit;
                                 ASSERT_NE(unit, nullptr);
                                 EXPECT_EQ(edits[2]->text(), "1.5");
                                 EXPECT_EQ(unit->currentText(), "Hours");
                                 edits[0]->clear();
                                 edits[2]->setText("100");
                                 unit->setCurrentIndex(0);
                                 for (auto* button : sheet.findChildren<QPushButton*>())
                                     if (button->text().remove('&') == "OK")
                                         button->click();
                             },
                             500));
    Idle(50);
    EXPECT_EQ(Manager().GetGoal(PWProductivityGoal::kMonthly, PWProductivityGoal::kTime)->GetGoalValue(), 6000);
    EXPECT_EQ(Manager().GetGoal(PWProductivityGoal::kDaily, PWProductivityGoal::kWords)->GetGoalValue(), 500);

    dashboard->close();
    Idle(50);
    EXPECT_EQ(Manager().GetDashboardController(), nullptr);
}

TEST_F(ProductivityWindows, TheDayCountsTheSessionsOfOneRunOfWritingOnce) {
    Type("The harbour lay quiet under the moon");
    Idle(PWProductivityMgr::kMeasureDelay + 1000);
    ASSERT_EQ(Manager().GetActivityWordsAdded(), 7);
    // Turning to another script stores the first script's session and opens another, in the same run of writing.
    const auto first = Manager().GetCurrentSession();
    Load({{"Action", "Gulls."}});
    Idle(300);
    ASSERT_NE(Manager().GetCurrentSession(), first);
    ASSERT_EQ(Manager().GetActivityWordsAdded(), 7);

    PXDashboardWindow* dashboard = OpenWritingStats();
    ASSERT_NE(dashboard, nullptr);
    Choose(*dashboard, PWProductivityDashboardController::kWords, PWProductivityDashboardController::kDay);
    EXPECT_EQ(FindLabel(*dashboard, "Total").text(), "TOTAL 7 words");
    // Seven words over the week's seven days, not fourteen.
    Choose(*dashboard, PWProductivityDashboardController::kWords, PWProductivityDashboardController::kWeek);
    EXPECT_EQ(FindLabel(*dashboard, "Total").text(), "AVERAGE 1 word / day");
    EXPECT_THAT(FindLabel(*dashboard, "Dates shown").text().toStdString(), testing::MatchesRegex(".*, [0-9]{4}"));
    dashboard->close();
    Idle(50);
}

TEST_F(ProductivityWindows, WritingTimeIsToldInHoursAndMinutesAndTheChartSaysItsBars) {
    // An hour and a half of writing on each of the last seven days.
    PXDashboardWindow* dashboard = OpenWritingStats();
    ASSERT_NE(dashboard, nullptr);
    const int now = LatestSessionStart();
    for (int day = 1; day < 7; ++day)
        ASSERT_TRUE(AddSession(now - day * 86400, 5400));
    // Today's hour and a half ends now, unless the day began less than that ago: then it runs from the day's start,
    // so that it is still today's.
    const int todayStart = std::max(now - 5400, now - now % 86400);
    ASSERT_TRUE(Database().Execute("UPDATE productivity_sessions SET StartDate = " + std::to_string(todayStart) +
                                   ", EndDate = " + std::to_string(todayStart + 5400) +
                                   " WHERE StartDate = " + std::to_string(now)));
    Choose(*dashboard, PWProductivityDashboardController::kTime, PWProductivityDashboardController::kWeek);
    // The figure is kept in minutes while the week's bars stand in hours; the caption says which.
    EXPECT_THAT(FindLabel(*dashboard, "Total").text().toStdString(),
                testing::MatchesRegex("AVERAGE 1 hr 3[01] min / day"));
    const QString bars = dashboard->GetChart().accessibleDescription();
    EXPECT_EQ(bars.count("1.5 hours"), 7) << bars.toStdString();
    EXPECT_EQ(bars.split(", ").size(), 7) << bars.toStdString();
    EXPECT_TRUE(bars.startsWith(QString::fromStdString(PWStringUtils::GetWeekdayAbbreviation(now - 6 * 86400)) + ": "))
        << "the oldest first, as drawn: " << bars.toStdString();
    dashboard->close();
    Idle(50);
}

TEST_F(ProductivityWindows, TheKeyboardReachesEveryControlOfWritingStatsAndItsArrowsShowEarlierDays) {
    PXDashboardWindow* dashboard = OpenWritingStats();
    ASSERT_NE(dashboard, nullptr);
    // A session of ten days ago, so that there are earlier days to see.
    ASSERT_TRUE(AddSession(LatestSessionStart() - 10 * 86400, 600));
    Choose(*dashboard, PWProductivityDashboardController::kWords, PWProductivityDashboardController::kWeek);
    Choose(*dashboard, PWProductivityDashboardController::kTime, PWProductivityDashboardController::kDay);
    dashboard->activateWindow();
    QApplication::processEvents();

    // Tab comes round the whole window, every control on the way.
    QStringList walked;
    QWidget* first = QApplication::focusWidget();
    ASSERT_NE(first, nullptr);
    for (int stop = 0; stop < 20; ++stop) {
        QWidget* at = QApplication::focusWidget();
        walked << at->accessibleName() + (qobject_cast<QPushButton*>(at) ? qobject_cast<QPushButton*>(at)->text() : "");
        // A screen reader hears the name given, the list of pauses too rather than the pause chosen. A row of tabs is
        // heard by its name, and its current tab by that tab's title.
        QAccessibleInterface* heard = QAccessible::queryAccessibleInterface(at);
        if (!at->accessibleName().isEmpty()) {
            EXPECT_EQ(heard->text(QAccessible::Name), at->accessibleName());
        }
        if (const auto* tabs = qobject_cast<QTabBar*>(at)) {
            const QAccessibleInterface* current = heard->focusChild();
            ASSERT_NE(current, nullptr) << at->accessibleName().toStdString();
            EXPECT_EQ(current->role(), QAccessible::PageTab);
            EXPECT_EQ(current->text(QAccessible::Name), tabs->tabText(tabs->currentIndex()));
            EXPECT_TRUE(current->state().selected && current->state().focused);
        }
        QTest::keyClick(at, Qt::Key_Tab);
        if (QApplication::focusWidget() == first)
            break;
    }
    EXPECT_EQ(QApplication::focusWidget(), first) << walked.join(", ").toStdString();
    EXPECT_TRUE(walked.contains("Earlier and later")) << walked.join(", ").toStdString();

    // There, the arrow keys and Home show the days before, and End today again.
    const std::string today = FindLabel(*dashboard, "Dates shown").text().toStdString();
    auto* scroller = dashboard->findChild<QScrollBar*>();
    ASSERT_NE(scroller, nullptr);
    scroller->setFocus();
    QTest::keyClick(scroller, Qt::Key_Home);
    Idle(600);
    EXPECT_NE(FindLabel(*dashboard, "Dates shown").text().toStdString(), today) << scroller->maximum();
    QTest::keyClick(scroller, Qt::Key_End);
    Idle(600);
    EXPECT_EQ(FindLabel(*dashboard, "Dates shown").text().toStdString(), today);
    dashboard->close();
    Idle(50);
}

TEST_F(ProductivityWindows, AStopwatchSprintEndsInGreatWorkAndIsRecorded) {
    ASSERT_TRUE(Run(CommandId::SprintTimer));
    Idle(50);
    auto* sprint = FindWindow<PXSprintDialog>();
    ASSERT_NE(sprint, nullptr);
    KeepPicture(*sprint, "Sprint Timer - ready");
    auto* stopwatch = sprint->findChild<QCheckBox*>();
    ASSERT_NE(stopwatch, nullptr);
    stopwatch->click();
    QElapsedTimer ran;
    ran.start();
    FindButton(*sprint, "Start Sprint")->click();
    EXPECT_EQ(sprint->GetState(), PXSprintDialog::kRunning);
    Idle(3200);
    KeepPicture(*sprint, "Sprint Timer - running");
    // The sprint lasts what the stopwatch shows at its end. It reads the time at its ticks, a quarter of a second
    // apart, and a busy machine idles past the 3.2 s asked for: its last reading lies after 2.95 s and before now.
    const auto fields = sprint->findChildren<QLineEdit*>();
    const auto length = std::ranges::find(fields, QString("Sprint length"), &QLineEdit::accessibleName);
    ASSERT_NE(length, fields.end());
    const QString shown = (*length)->text();
    const QTime reading = QTime::fromString(shown, "hh:mm:ss");
    ASSERT_TRUE(reading.isValid()) << shown.toStdString();
    const int seconds = reading.msecsSinceStartOfDay() / 1000;
    EXPECT_GE(seconds, (3200 - PXSprintClock::kTickInterval) / 1000);
    FindButton(*sprint, "End Sprint")->click();
    EXPECT_LE(seconds, ran.elapsed() / 1000);
    Idle(50);
    EXPECT_EQ(sprint->GetState(), PXSprintDialog::kCompleted);
    const auto texts = sprint->findChildren<QLabel*>();
    const QString completed = "You completed a " + shown + " writing sprint.";
    EXPECT_TRUE(std::ranges::any_of(texts, [&](const QLabel* label) { return label->text() == completed; }))
        << completed.toStdString();
    KeepPicture(*sprint, "Sprint Timer - completed");
    // The praise and the sentence under it stand together, with no gap left by the clock's row.
    const auto great = std::ranges::find(texts, QString("<b>Great Work!</b>"), &QLabel::text);
    const auto said = std::ranges::find(texts, completed, &QLabel::text);
    ASSERT_TRUE(great != texts.end() && said != texts.end());
    const int spacing = sprint->layout()->spacing() + (*great)->parentWidget()->layout()->spacing();
    EXPECT_LE((*said)->geometry().top() - (*great)->geometry().bottom(), spacing);
    EXPECT_LE((*said)->height(), (*said)->heightForWidth((*said)->width()) + 1);
    // No address to share at: the button is there but cannot be pressed.
    QPushButton* tweet = FindButton(*sprint, "Tweet");
    ASSERT_NE(tweet, nullptr);
    EXPECT_FALSE(tweet->isEnabled());
    EXPECT_EQ(PWProductivityDatabaseMgr::GetInstance()->QueryInt(
                  "SELECT ActualSeconds FROM writing_sprints ORDER BY SessionId DESC LIMIT 1"),
              seconds);
    QTest::keyClick(sprint, Qt::Key_Escape);
    Idle(50);
    EXPECT_EQ(FindWindow<PXSprintDialog>(), nullptr);
}

TEST_F(ProductivityWindows, TheSessionFiguresTakeTheSprintTimerUpOverTheScriptNotDownOverTheStatusBar) {
    ASSERT_TRUE(Run(CommandId::SprintTimer));
    Idle(50);
    auto* sprint = FindWindow<PXSprintDialog>();
    ASSERT_NE(sprint, nullptr);
    const QWidget& bar = *App().GetMainFrame().statusBar();
    const int barTop = bar.mapToGlobal(QPoint()).y();
    ASSERT_LT(sprint->frameGeometry().bottom(), barTop);
    const int bottom = sprint->frameGeometry().bottom();
    FindButton(*sprint, "Session figures")->click();
    Idle(50);
    EXPECT_EQ(sprint->frameGeometry().bottom(), bottom);
    EXPECT_TRUE(sprint->screen()->availableGeometry().contains(sprint->frameGeometry()));
    // A screen reader hears each figure, and then what it counts.
    EXPECT_EQ(FindLabel(*sprint, "Words added").text(), "0");
    sprint->close();
    Idle(50);
}

TEST_F(ProductivityWindows, WritingStatsOpensWholeOnTheScreenWhereverTheProgramsWindowStands) {
    QWidget& frame = App().GetMainFrame();
    const QRect before = frame.geometry();
    const auto restore = qScopeGuard([&] { frame.setGeometry(before); });
    // The program's window in the bottom right of the screen: Writing Stats over it would run off the screen.
    const QRect room = frame.screen()->availableGeometry();
    frame.setGeometry(QRect(room.center(), room.size() / 2));
    PXDashboardWindow* dashboard = OpenWritingStats();
    ASSERT_NE(dashboard, nullptr);
    EXPECT_TRUE(room.contains(dashboard->frameGeometry()))
        << dashboard->frameGeometry().x() << ", " << dashboard->frameGeometry().y() << " "
        << dashboard->frameGeometry().width() << " x " << dashboard->frameGeometry().height();
    dashboard->close();
    Idle(50);
}

TEST_F(ProductivityWindows, ACountdownsClockIsNotCalledMinutesWhileItRuns) {
    ASSERT_TRUE(Run(CommandId::SprintTimer));
    Idle(50);
    auto* sprint = FindWindow<PXSprintDialog>();
    ASSERT_NE(sprint, nullptr);
    const auto unitsShown = [&] {
        QStringList shown;
        for (const QLabel* label : sprint->findChildren<QLabel*>())
            if (label->isVisible() && (label->text() == "minutes" || label->text() == "left"))
                shown << label->text();
        return shown;
    };
    EXPECT_EQ(unitsShown(), QStringList{"minutes"});
    FindButton(*sprint, "Start Sprint")->click();
    Idle(400);
    ASSERT_EQ(sprint->GetState(), PXSprintDialog::kRunning);
    EXPECT_EQ(unitsShown(), QStringList{"left"}) << "25:00 left, not 25:00 minutes";
    FindButton(*sprint, "End Sprint")->click();
    Idle(50);
    EXPECT_EQ(unitsShown(), QStringList{"minutes"});
    QTest::keyClick(sprint, Qt::Key_Escape);
    Idle(50);
}

TEST_F(ProductivityWindows, TheSprintWindowStaysOnTheScreenWhenItsFiguresMakeItTaller) {
    // The main window's status bar at the very bottom of the screen, as on a large screen at 2x.
    QWidget& main = *Editor().window();
    const QRect room = main.screen()->availableGeometry();
    main.setGeometry(room.adjusted(0, 0, 0, -(main.frameGeometry().height() - main.geometry().height())));
    Idle(50);
    ASSERT_TRUE(Run(CommandId::SprintTimer));
    Idle(50);
    auto* sprint = FindWindow<PXSprintDialog>();
    ASSERT_NE(sprint, nullptr);
    EXPECT_TRUE(room.contains(sprint->frameGeometry())) << "shown";
    QPushButton* figures = FindButton(*sprint, "Session figures");
    ASSERT_NE(figures, nullptr);
    figures->click();
    Idle(50);
    EXPECT_TRUE(room.contains(sprint->frameGeometry())) << "with its figures";
    QTest::keyClick(sprint, Qt::Key_Escape);
    Idle(50);
}

TEST_F(ProductivityWindows, AFinishedSprintIsSharedAtTheSetAddress) {
    PWPreference().Save(PWInternetCommandHandler::kShareHostKey, std::string("share.example"));
    PWPreference().Save(PWInternetCommandHandler::kMainHostKey, std::string("www.example"));
    RecordingLauncher launcher;
    ASSERT_TRUE(Run(CommandId::SprintTimer));
    Idle(50);
    auto* sprint = FindWindow<PXSprintDialog>();
    ASSERT_NE(sprint, nullptr);
    sprint->findChild<QCheckBox*>()->click();
    FindButton(*sprint, "Start Sprint")->click();
    Idle(1200);
    FindButton(*sprint, "End Sprint")->click();
    Idle(50);
    ASSERT_EQ(sprint->GetState(), PXSprintDialog::kCompleted);
    QPushButton* tweet = FindButton(*sprint, "Tweet");
    ASSERT_NE(tweet, nullptr);
    ASSERT_TRUE(tweet->isEnabled());
    tweet->click();
    ASSERT_EQ(launcher.Opened().size(), 1U);
    EXPECT_THAT(launcher.Opened()[0],
                testing::StartsWith("https://share.example/intent/tweet?text=I%20just%20completed%20"));
    EXPECT_THAT(launcher.Opened()[0], testing::HasSubstr("writing%20sprint%20on%20Penwick%21%20%23WritingSprint"));
    // The post ends with the site's page about sprints.
    EXPECT_THAT(launcher.Opened()[0], testing::EndsWith("%20https%3A%2F%2Fwww.example%2Fwritingsprint"));
    EXPECT_EQ(sprint->GetState(), PXSprintDialog::kCompleted) << "sharing leaves the window as it was";
    PWPreference().Save(PWInternetCommandHandler::kShareHostKey, std::string());
    PWPreference().Save(PWInternetCommandHandler::kMainHostKey, std::string());
}

} // namespace
