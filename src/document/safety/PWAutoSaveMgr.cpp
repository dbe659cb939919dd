#include "document/safety/PWAutoSaveMgr.h"

#include "core/PWScopedHandler.h"
#include "core/streams/PWKeyedValue.h"
#include "platform/dialogs/PWAskBeforeAutosaveDialog.h"
#include "platform/prefs/PWPrefsDataStore.h"

#include <algorithm>

namespace {
constexpr std::string_view kStoreName = "AutO";
constexpr PWTicks kMinute = 60'000;
} // namespace

PWAutoSaveMgr::PWAutoSaveMgr(Documents& documents) : mDocuments(documents) {
    if (PWPrefsDataStore* store = PWPrefsDataStore::GetInstance())
        store->Load(*this, kStoreName);
    WaitForPause();
}

void PWAutoSaveMgr::SetEnabled(bool enabled) {
    mEnabled = enabled;
    Store();
}

void PWAutoSaveMgr::SetAskBeforeSaving(bool ask) {
    mAskBeforeSaving = ask;
    Store();
}

int PWAutoSaveMgr::GetInterval() const {
    return std::clamp(mInterval, 1, kMaxInterval);
}

void PWAutoSaveMgr::SetInterval(int minutes) {
    mInterval = minutes;
    Store();
}

void PWAutoSaveMgr::Read(PWIStream& stream) {
    stream >> PWKeyedValue(mEnabled, "Active") >> PWKeyedValue(mAskBeforeSaving, "Ask") >>
        PWKeyedValue(mInterval, "Interval");
}

void PWAutoSaveMgr::Write(PWOStream& stream) const {
    stream << PWKeyedValue(mEnabled, "Active") << PWKeyedValue(mAskBeforeSaving, "Ask")
           << PWKeyedValue(mInterval, "Interval");
}

void PWAutoSaveMgr::PerformAction() {
    if (mSaving)
        return;
    if (!mEnabled || !mDocuments.HasUnsavedWork()) {
        mUnsavedSince.reset();
        return;
    }

    const PWTicks now = PWClock::Now();
    mUnsavedSince = mUnsavedSince.value_or(now);
    const PWTicks remaining = *mUnsavedSince + GetInterval() * kMinute - now;
    if (remaining > 0 || !mDocuments.CanAutoSaveNow()) {
        WakeIn(remaining > 0 ? remaining : kMinute);
        return;
    }

    const PWScopedHandler saving([this] { mSaving = true; }, [this] { mSaving = false; });
    mUnsavedSince.reset();
    mWakeInvoker.reset();
    if (UserAgrees())
        mDocuments.AutoSave();
}

void PWAutoSaveMgr::WaitForPause() {
    mPauseInvoker = PWPeriodicActionFactory::GetInstance()->CreateOneShotIdleInvoker(this, kPause);
}

/// A writer who has walked away gives no new pause, so the present one is made to count again.
void PWAutoSaveMgr::WakeIn(PWTicks delay) {
    mWakeInvoker.reset();
    mWakeAction.emplace([this] {
        WaitForPause();
        return false;
    });
    mWakeInvoker =
        PWPeriodicActionFactory::GetInstance()->CreateOneShotTimerInvoker(&*mWakeAction, static_cast<int>(delay));
}

bool PWAutoSaveMgr::UserAgrees() {
    if (!mAskBeforeSaving)
        return true;

    PWAskBeforeAutosaveDialog dialog("Do you want to save your changes now?", "Auto Save");
    const DialogResponse response = dialog.Run();
    if (dialog.GetDoNotAskAgain())
        SetAskBeforeSaving(false);
    if (dialog.GetTurnOffAutoSave())
        SetEnabled(false);
    return response == DialogResponse::Yes;
}

void PWAutoSaveMgr::Store() const {
    if (PWPrefsDataStore* store = PWPrefsDataStore::GetInstance())
        store->Save(*this, kStoreName);
}
