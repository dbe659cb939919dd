#include "productivity/qt/PXSprintClock.h"

#include "core/messaging/PWNotificationCenter.h"
#include "core/messaging/messages/PWSprintMessages.h"
#include "productivity/sprints/PWSprintController.h"

#include <algorithm>
#include <fmt/format.h>

namespace {

constexpr PWTicks kSecond = PWClock::kTicksPerSecond;

} // namespace

PXSprintClock::PXSprintClock() {
    mTimer.setInterval(kTickInterval);
    mTimer.setTimerType(Qt::PreciseTimer);
    connect(&mTimer, &QTimer::timeout, this, [this] { Tick(); });
}

void PXSprintClock::Start() {
    mStart = PWClock::Now();
    mTimer.start();
}

void PXSprintClock::StartTimerWithDuration(int seconds) {
    // The extra second shows the whole duration for a moment before it counts down.
    mCurDuration = PWTicks{seconds} * kSecond + kSecond;
    mType = kCountdown;
    Start();
}

void PXSprintClock::StartStopwatch() {
    mCurDuration = 0;
    mType = kStopwatch;
    Start();
}

void PXSprintClock::PauseTimer() {
    if (mLastAccessedTime != kUnset)
        mCurDuration = mLastAccessedTime;
    mTimer.stop();
}

void PXSprintClock::ResumeTimer() {
    Start();
}

void PXSprintClock::EndTimer() {
    if (mType == kStopwatch) {
        const std::string time = FormatTime(mLastAccessedTime == kUnset ? 0 : mLastAccessedTime, mType);
        pw::Notifications().PostNotification(PWSprintProgressMessage(time, true));
    }
    Reset();
}

void PXSprintClock::Reset() {
    mTimer.stop();
    mCurDuration = kUnset;
    mLastAccessedTime = kUnset;
}

PWTicks PXSprintClock::NewTime() {
    const PWTicks elapsed = PWClock::Now() - mStart;
    mLastAccessedTime = mType == kCountdown ? mCurDuration - elapsed : mCurDuration + elapsed;
    return mLastAccessedTime;
}

void PXSprintClock::Tick() {
    const PWTicks time = NewTime();
    const PWTicks elapsed = PWClock::Now() - mStart;
    bool completed = false;
    if (mType == kCountdown && time < kSecond) {
        completed = true;
        Reset();
    } else if (mType == kStopwatch &&
               mCurDuration + elapsed > PWTicks{PWSprintTimerController::kMaxSprintStopwatchTime} * kSecond) {
        completed = true;
        Reset();
    }
    pw::Notifications().PostNotification(
        PWSprintProgressMessage(FormatTime(std::max<PWTicks>(0, time), mType), completed));
}

int PXSprintClock::GetLastAccessedTime() const {
    if (mLastAccessedTime == kUnset)
        return -1;
    if (mType == kStopwatch)
        return static_cast<int>(mLastAccessedTime / kSecond);
    // The countdown holds a second more than its duration for the display; without it, and rounded up, the seconds
    // left are what the duration less the seconds that ran leaves.
    const PWTicks left = std::max<PWTicks>(0, mLastAccessedTime - kSecond);
    return static_cast<int>((left + kSecond - 1) / kSecond);
}

bool PXSprintClock::IsCompleted() {
    if (!mTimer.isActive())
        return mCurDuration == kUnset;
    if (mType == kStopwatch)
        return false;
    const PWTicks time = mLastAccessedTime == kUnset ? NewTime() : mLastAccessedTime;
    return time < kSecond;
}

std::string PXSprintClock::GetNewTime(bool useLast) {
    const PWTicks time = useLast && mLastAccessedTime != kUnset ? mLastAccessedTime : NewTime();
    return FormatTime(std::max<PWTicks>(0, time), mType);
}

std::string PXSprintClock::FormatTime(PWTicks time, int type) {
    const PWTicks seconds = time / kSecond;
    if (type == kCountdown)
        return fmt::format("{:02}:{:02}", seconds / 60, seconds % 60);
    return fmt::format("{:02}:{:02}:{:02}", seconds / 3600, seconds / 60 % 60, seconds % 60);
}
