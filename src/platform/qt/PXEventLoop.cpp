#include "platform/qt/PXEventLoop.h"

#include "core/PWScopedHandler.h"
#include "core/errors/PWErrors.h"
#include "core/scheduling/PWScheduler.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QThread>
#include <algorithm>
#include <climits>
#include <utility>

namespace {

bool IsInput(const QEvent& event) {
    switch (event.type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::Drop:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
        return true;
    case QEvent::MouseMove:
        // A pointer that merely wanders does not put off the work that waits for a pause.
        return static_cast<const QMouseEvent&>(event).buttons() != Qt::NoButton;
    default:
        return false;
    }
}

} // namespace

PXEventLoop::PXEventLoop() {
    PWScheduler& scheduler = PWScheduler::Get();
    mTimer.setSingleShot(true);
    mTimer.setTimerType(Qt::PreciseTimer);
    connect(&mTimer, &QTimer::timeout, this, [&scheduler] { pw::RunGuarded([&] { scheduler.RunTimers(); }); });

    const auto* dispatcher = QAbstractEventDispatcher::instance();
    connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this, &scheduler] {
        RunIdleWork();
        PWDeadline idleDeadline;
        if (MayIdle())
            pw::RunGuarded([&] { idleDeadline = scheduler.GetIdleDeadline(); });
        WakeAt(Earliest(scheduler.GetTimerDeadline(), idleDeadline));
    });
    // A loop that only polls never announces that it will block, and its timers must run all the same.
    connect(dispatcher, &QAbstractEventDispatcher::awake, this, [this, &scheduler] {
        WakeAt(Earliest(scheduler.GetTimerDeadline(), mTimer.isActive() ? mTimerDeadline : std::nullopt));
    });

    QCoreApplication::instance()->installEventFilter(this);
    scheduler.ResetIdleInvokers();
    Open();
}

PXEventLoop::~PXEventLoop() {
    Close();
}

void PXEventLoop::PumpMessage() {
    const PWScopedHandler restore([this, wasHeld = std::exchange(mIdleHeld, true)] { mIdleHeld = wasHeld; });
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void PXEventLoop::RunIdleWork() {
    if (!MayIdle())
        return;
    mIdleHeld = true;
    pw::RunGuarded([&scheduler = PWScheduler::Get()] {
        if (IsDue(scheduler.GetIdleDeadline(), PWClock::Now()))
            scheduler.RunIdleInvokers();
    });
    mIdleHeld = false;
}

void PXEventLoop::Wake() {
    QMetaObject::invokeMethod(
        this, [this] { RunPostedItems(); }, Qt::QueuedConnection);
}

bool PXEventLoop::eventFilter(QObject* /*watched*/, QEvent* event) {
    if (IsInput(*event))
        PWScheduler::Get().ResetIdleInvokers();
    return false;
}

bool PXEventLoop::MayIdle() const {
    return !mIdleHeld && thread()->loopLevel() == 1;
}

void PXEventLoop::WakeAt(PWDeadline deadline) {
    if (!deadline)
        mTimer.stop();
    else if (!mTimer.isActive() || deadline != mTimerDeadline)
        mTimer.start(static_cast<int>(std::clamp<PWTicks>(*deadline - PWClock::Now(), 0, INT_MAX)));
    mTimerDeadline = deadline;
}
