#include "productivity/qt/PXSprintDialog.h"

#include "core/messaging/PWNotification.h"
#include "core/messaging/PWNotificationCenter.h"
#include "core/messaging/messages/PWSprintMessages.h"
#include "core/strings/PWStringUtils.h"
#include "platform/desktop/PWDesktopNotifications.h"
#include "platform/qt/ui/PXApp.h"
#include "productivity/qt/PXSprintClock.h"
#include "productivity/sprints/PWSprintMgr.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QStatusBar>

#include <algorithm>

namespace {

constexpr int kSecondsPerMinute = 60;
constexpr int kFiguresInterval = 250;
constexpr char kToastTitle[] = "Great work!";
constexpr char kToastTag[] = "sprint";
constexpr char kDefaultStopwatchText[] = "00:00:00";

struct ActionLabels {
    const char* title;
    const char* tooltip;
};
constexpr ActionLabels kActions[] = {{"&Start Sprint", "Start timer"}, {"&Pause", "Pause timer"},
                                     {"&Resume", "Resume timer"},      {"&End Sprint", "End timer"},
                                     {"R&eset", "Reset timer"},        {"&Tweet", "Share on Twitter"}};

/// A whole number of minutes from 1 to 999, or nothing.
std::optional<int> ReadMinutes(const QString& text) {
    bool ok = false;
    const int minutes = text.trimmed().toInt(&ok);
    if (!ok || minutes < PWSprintTimerController::kMinSprintCountdownTime ||
        minutes > PWSprintTimerController::kMaxSprintCountdownTime)
        return std::nullopt;
    return minutes;
}

void RegisterToastActivator() {
    static bool registered = false;
    if (std::exchange(registered, true))
        return;
    PWDesktopNotifications* toasts = PWDesktopNotifications::GetInstance();
    if (!toasts)
        return;
    toasts->RegisterApplication(PWDesktopNotifications::kApplicationId);
    toasts->RegisterActivator([](const PWToast&) {
        if (QWidget* main = PXApp::GetMainWnd()) {
            main->showNormal();
            main->raise();
            main->activateWindow();
        }
        PWSprintMgr::GetInstance()->ShowSprintTimer();
    });
}

} // namespace

// ---- The controller

PXSprintTimerController::PXSprintTimerController() {
    RegisterToastActivator();
    AddObservers();
}

PXSprintTimerController::~PXSprintTimerController() {
    if (mDialog)
        mDialog->deleteLater();
}

void PXSprintTimerController::ShowDialog() {
    if (!mDialog)
        mDialog = new PXSprintDialog(*this);
    const bool hasClock = mClock != nullptr;
    mDialog->Show(hasClock, mPaused, hasClock && mClock->IsCompleted(), mPaused ? GetTimeText() : std::string());
}

void PXSprintTimerController::CloseDialog() {
    if (mDialog)
        mDialog->close();
}

void PXSprintTimerController::StartSprint(int seconds) {
    PWSprintTimerController::StartSprint(seconds);
    mClock = std::make_unique<PXSprintClock>();
    if (seconds == kStopwatch) {
        mClock->StartStopwatch();
        mTimerType = kStopwatchTimer;
    } else {
        mClock->StartTimerWithDuration(seconds);
        mTimerType = kCountdown;
    }
}

void PXSprintTimerController::EndSprint() {
    if (!mClock)
        return;
    const int reading = mClock->GetLastAccessedTime();
    mActualSeconds = mTimerType == kStopwatchTimer ? reading : mTargetSeconds - std::max(0, reading);
    mPaused = false;
    // A stopwatch reports its completion as it stops, and that completion has already announced the end.
    const auto clock = std::move(mClock);
    clock->EndTimer();
    PWSprintTimerController::EndSprint();
}

void PXSprintTimerController::ShowCompletionNotification() {
    PWDesktopNotifications* toasts = PWDesktopNotifications::GetInstance();
    if (!toasts || !toasts->Show({kToastTitle, GetSprintCompletedMsg(), kToastTag, {}}))
        ShowDialog();
}

bool PXSprintTimerController::ShouldNotifyCompletion() const {
    const QWidget* main = PXApp::GetMainWnd();
    // The main window's own windows, this dialog among them, are its descendants too.
    for (const QWidget* widget = QApplication::focusWidget(); widget && main; widget = widget->parentWidget())
        if (widget == main)
            return false;
    return true;
}

bool PXSprintTimerController::IsTimerRunning() const {
    return mClock ? !mClock->IsCompleted() : mPaused;
}

void PXSprintTimerController::PauseTimer() {
    if (!mClock)
        return;
    mClock->PauseTimer();
    mPaused = true;
}

void PXSprintTimerController::ResumeTimer() {
    if (!mClock)
        return;
    mClock->ResumeTimer();
    mPaused = false;
}

void PXSprintTimerController::ViewDidDisappear() {
    mDialog = nullptr;
    if (mClock && mClock->IsCompleted())
        mClock.reset();
}

std::string PXSprintTimerController::GetTimeText() const {
    return mClock ? mClock->GetNewTime(mPaused) : std::string();
}

std::shared_ptr<PWSprintTimerController> PXSprintDialogFactory::CreateSprintTimerController() {
    auto controller = std::make_shared<PXSprintTimerController>();
    controller->ShowDialog();
    return controller;
}

// ---- The window

PXSprintDialog::PXSprintDialog(PXSprintTimerController& controller)
    // A dialog, not a tool window: the main window's menu keys would reach into a tool window and take its own.
    : QDialog(PXApp::GetMainWnd(), Qt::Dialog), mController(controller), mDuration(new QLineEdit),
      mUnits(new QLabel("minutes")), mStopwatch(new QCheckBox("Stop&watch")), mLeft(new QPushButton),
      mRight(new QPushButton), mCompletion(new QWidget), mCompletedText(new QLabel),
      mFiguresToggle(new QPushButton("Session &figures")), mFigures(new QWidget), mPages(new QLabel),
      mWords(new QLabel), mTime(new QLabel) {
    setWindowTitle("Sprint Timer");
    setAttribute(Qt::WA_DeleteOnClose);
    PXApp::HandKeyboardBack(*this);
    auto* layout = new QVBoxLayout(this);

    auto* clock = new QHBoxLayout;
    QFont big = mDuration->font();
    big.setPointSizeF(big.pointSizeF() * 2);
    mDuration->setFont(big);
    mDuration->setAlignment(Qt::AlignCenter);
    mDuration->setAccessibleName("Sprint length");
    mDuration->setMaxLength(8);
    mDuration->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,3}|[0-9:]*"), mDuration));
    connect(mDuration, &QLineEdit::textChanged, this, [this] { CheckDuration(); });
    clock->addWidget(mDuration, 1);
    clock->addWidget(mUnits);
    layout->addLayout(clock);
    layout->addWidget(mStopwatch);
    connect(mStopwatch, &QCheckBox::toggled, this, [this] {
        SetupUIForTimerType(ChosenType(), false);
        ShowDefaultDuration();
    });

    auto* completion = new QVBoxLayout(mCompletion);
    auto* great = new QLabel("<b>Great Work!</b>");
    mCompletedText->setWordWrap(true);
    completion->addWidget(great);
    completion->addWidget(mCompletedText);
    layout->addWidget(mCompletion);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(mLeft);
    buttons->addWidget(mRight);
    layout->addLayout(buttons);
    connect(mLeft, &QPushButton::clicked, this,
            [this] { RunAction(static_cast<Action>(mLeft->property("action").toInt())); });
    connect(mRight, &QPushButton::clicked, this,
            [this] { RunAction(static_cast<Action>(mRight->property("action").toInt())); });

    auto* extras = new QHBoxLayout;
    // Alt+W is the stopwatch's.
    auto* stats = new QPushButton("Writing St&ats");
    connect(stats, &QPushButton::clicked, this, [] { PWSprintTimerController::ShowProductivityDashboard(); });
    mFiguresToggle->setCheckable(true);
    connect(mFiguresToggle, &QPushButton::toggled, this, [this](bool shown) { ShowFigures(shown); });
    extras->addWidget(mFiguresToggle);
    extras->addStretch();
    extras->addWidget(stats);
    layout->addLayout(extras);

    auto* figures = new QFormLayout(mFigures);
    // Each figure is named by itself, which a screen reader says first, and described by what it counts.
    mPages->setAccessibleDescription("Pages added");
    mWords->setAccessibleDescription("Words added");
    mTime->setAccessibleDescription("Time written");
    figures->addRow("Pages added:", mPages);
    figures->addRow("Words added:", mWords);
    figures->addRow("Time written:", mTime);
    layout->addWidget(mFigures);
    mFiguresTimer.setInterval(kFiguresInterval);
    connect(&mFiguresTimer, &QTimer::timeout, this, [this] { RefreshFigures(); });
    ShowFigures(false);

    pw::Notifications().AddObserver(this, notifications::kSprintProgressUpdated);
}

PXSprintDialog::~PXSprintDialog() {
    pw::Notifications().RemoveObserver(this);
}

void PXSprintDialog::Show(bool hasClock, bool paused, bool completed, const std::string& timeText) {
    if (isVisible()) {
        raise();
        activateWindow();
        return;
    }
    const State state = !hasClock ? kReady : completed ? kCompleted : paused ? kPaused : kRunning;
    SetupUIForTimerType(hasClock ? mController.GetType() : PWSprintTimerController::kCountdown, hasClock);
    SetupUIForTimerState(state, timeText);
    mFiguresToggle->setChecked(false);
    adjustSize();
    PlaceAboveStatusBar();
    show();
    raise();
    activateWindow();
}

void PXSprintDialog::PlaceAboveStatusBar() {
    const auto* main = qobject_cast<QMainWindow*>(PXApp::GetMainWnd());
    const QStatusBar* bar = main ? main->statusBar() : nullptr;
    if (!bar)
        return;
    const QPoint barTop = bar->mapToGlobal(QPoint(bar->width() / 2, 0));
    move(barTop.x() - width() / 2, barTop.y() - height() - 8);
    KeepOnScreen();
}

void PXSprintDialog::KeepOnScreen() {
    const QScreen* shown = screen();
    if (!shown)
        return;
    const QRect room = shown->availableGeometry();
    const QRect frame = frameGeometry();
    const int x = std::clamp(frame.x(), room.left(), std::max(room.left(), room.right() + 1 - frame.width()));
    const int y = std::clamp(frame.y(), room.top(), std::max(room.top(), room.bottom() + 1 - frame.height()));
    if (x != frame.x() || y != frame.y())
        move(pos() + QPoint(x - frame.x(), y - frame.y()));
}

int PXSprintDialog::ChosenType() const {
    return mStopwatch->isChecked() ? PWSprintTimerController::kStopwatchTimer : PWSprintTimerController::kCountdown;
}

void PXSprintDialog::SetupUIForTimerType(int type, bool running) {
    const bool countdown = type == PWSprintTimerController::kCountdown;
    mUnits->setVisible(countdown);
    // The box holds the minutes to choose, or, once the countdown runs, the time left on its clock.
    mUnits->setText(running ? "left" : "minutes");
    // While the clock runs the box shows its time, which stays readable.
    mDuration->setEnabled(countdown || running);
    mDuration->setReadOnly(running || !countdown);
    {
        const QSignalBlocker quiet(mStopwatch);
        mStopwatch->setChecked(!countdown);
    }
    mStopwatch->setEnabled(!running);
}

void PXSprintDialog::SetAction(QPushButton& button, Action action, bool enabled) {
    button.setText(kActions[action].title);
    button.setToolTip(kActions[action].tooltip);
    button.setAccessibleName(QString(kActions[action].title).remove('&'));
    button.setProperty("action", static_cast<int>(action));
    button.setEnabled(enabled);
    button.setVisible(true);
}

void PXSprintDialog::SetupUIForTimerState(State state, const std::string& timeText) {
    // Rows shown or hidden resize the window at once.
    const int bottom = frameGeometry().bottom();
    mState = state;
    const int type = mController.GetType();
    mCompletion->setVisible(state == kCompleted);
    switch (state) {
    case kReady:
    case kEnded:
        SetAction(*mLeft, kStart, true);
        SetAction(*mRight, kEnd, false);
        mDuration->setVisible(true);
        mStopwatch->setVisible(true);
        SetupUIForTimerType(ChosenType(), false);
        ShowDefaultDuration();
        mDuration->setFocus();
        break;
    case kRunning:
    case kPaused:
        SetAction(*mLeft, state == kRunning ? kPause : kResume, true);
        SetAction(*mRight, kEnd, true);
        mDuration->setVisible(true);
        SetupUIForTimerType(type, true);
        if (!timeText.empty())
            mDuration->setText(QString::fromStdString(timeText));
        break;
    case kCompleted:
        SetAction(*mLeft, kReset, true);
        // Without an address to share at, the button stays in its place but cannot be pressed.
        SetAction(*mRight, kTweet, PWSprintMgr::GetInstance()->CanShare());
        mDuration->setVisible(false);
        mDuration->setEnabled(false);
        mUnits->setVisible(false);
        mStopwatch->setVisible(false);
        mCompletedText->setText(QString::fromStdString(mController.GetSprintCompletedMsg()));
        mLeft->setFocus();
        break;
    }
    // Each state shows other rows: the window takes their height, rather than spreading them over the last one's.
    if (isVisible())
        FitRows(bottom);
}

void PXSprintDialog::ShowDefaultDuration() {
    const QSignalBlocker quiet(mDuration);
    mDuration->setText(ChosenType() == PWSprintTimerController::kCountdown
                           ? QString::number(PWSprintController::kDefaultSprintTime)
                           : QString(kDefaultStopwatchText));
    mDuration->setCursorPosition(mDuration->text().size());
    CheckDuration();
}

void PXSprintDialog::CheckDuration() {
    if (mDuration->isReadOnly() || mDuration->text().contains(':'))
        return;
    mLeft->setEnabled(ReadMinutes(mDuration->text()).has_value());
}

void PXSprintDialog::RunAction(Action action) {
    switch (action) {
    case kStart:
        return Start();
    case kPause:
        SetupUIForTimerState(kPaused);
        return mController.PauseTimer();
    case kResume:
        SetupUIForTimerState(kRunning);
        return mController.ResumeTimer();
    case kEnd:
        SetupUIForTimerState(kEnded);
        return mController.EndSprint();
    case kReset:
        return SetupUIForTimerState(kReady);
    case kTweet:
        return PWSprintMgr::GetInstance()->ShareSprint(false);
    }
}

void PXSprintDialog::Start() {
    if (mStopwatch->isChecked()) {
        mController.StartSprint(PWSprintController::kStopwatch);
    } else {
        const std::optional<int> minutes = ReadMinutes(mDuration->text());
        if (!minutes)
            return;
        mController.StartSprint(*minutes * kSecondsPerMinute);
    }
    SetupUIForTimerState(kRunning);
}

void PXSprintDialog::Notify(const PWNotification& notification) {
    const auto* progress = notification.GetMessageAs<PWSprintProgressMessage>();
    if (!progress)
        return;
    if (progress->DidComplete()) {
        SetupUIForTimerState(kCompleted);
        return;
    }
    const QSignalBlocker quiet(mDuration);
    mDuration->setText(QString::fromStdString(progress->GetProgress()));
}

void PXSprintDialog::ShowFigures(bool shown) {
    const int bottom = frameGeometry().bottom();
    mFigures->setVisible(shown);
    if (shown) {
        RefreshFigures();
        mFiguresTimer.start();
    } else {
        mFiguresTimer.stop();
    }
    FitRows(bottom);
}

void PXSprintDialog::FitRows(int bottom) {
    adjustSize();
    // The sentence wraps at the width that the window takes, which may leave it fewer lines than it was given.
    if (const int fitting = heightForWidth(width()); fitting > 0 && fitting < height())
        resize(width(), fitting);
    // It stands above the status bar: rows that it gains take it up over the script, not down over the bar.
    move(x(), y() + bottom - frameGeometry().bottom());
    KeepOnScreen();
}

void PXSprintDialog::RefreshFigures() {
    for (const auto& [label, figure] : {std::pair{mPages, PWSprintTimerController::GetSessionPagesAdded()},
                                        std::pair{mWords, PWSprintTimerController::GetSessionWordsAdded()},
                                        std::pair{mTime, PWSprintTimerController::GetSessionTime()}}) {
        label->setText(QString::fromStdString(figure));
    }
}

void PXSprintDialog::keyPressEvent(QKeyEvent* event) {
    const bool closeKey = event->key() == Qt::Key_Escape ||
                          (event->key() == Qt::Key_W && event->modifiers().testFlag(Qt::ControlModifier));
    if (closeKey) {
        close();
        return;
    }
    const bool editable = mDuration->isVisible() && !mDuration->isReadOnly();
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && (editable || mStopwatch->isChecked()) &&
        (mState == kReady || mState == kEnded)) {
        Start();
        return;
    }
    if ((event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) && editable && !mStopwatch->isChecked()) {
        const int minutes = mDuration->text().trimmed().toInt() + (event->key() == Qt::Key_Up ? 1 : -1);
        if (minutes >= PWSprintTimerController::kMinSprintCountdownTime &&
            minutes <= PWSprintTimerController::kMaxSprintCountdownTime) {
            mDuration->setText(QString::number(minutes));
            mDuration->setCursorPosition(mDuration->text().size());
        }
        return;
    }
    QDialog::keyPressEvent(event);
}

void PXSprintDialog::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || isActiveWindow())
        return;
    // Once the activation has settled, not in the middle of its change.
    QTimer::singleShot(0, this, [this] {
        if (isVisible() && !isActiveWindow())
            close();
    });
}

void PXSprintDialog::closeEvent(QCloseEvent* event) {
    mFiguresTimer.stop();
    event->accept();
    mController.ViewDidDisappear();
}
