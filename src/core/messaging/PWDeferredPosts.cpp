#include "core/messaging/PWDeferredPosts.h"

#include "core/PWScopedHandler.h"
#include "core/errors/PWErrors.h"
#include "core/messaging/PWNotificationCenter.h"

void PWDeferredPosts::Add(std::string_view name, const PWSubject* sender) {
    mWaiting[sender].emplace(name);
    // A fresh invoker, because one that has had its turn would wait for the user's next input.
    if (auto* factory = PWPeriodicActionFactory::GetInstance(); factory && !mArmed && !mRunning) {
        mIdleInvoker = factory->CreateOneShotIdleInvoker(this, PWNotificationCenter::kDeferredDelay);
        mArmed = true;
    }
}

void PWDeferredPosts::Cancel(std::string_view name, const PWSubject* sender) {
    if (const auto names = mWaiting.find(sender); names != mWaiting.end()) {
        names->second.erase(std::string(name));
        if (names->second.empty())
            mWaiting.erase(names);
    }
    DisarmIfNothingWaits();
}

void PWDeferredPosts::Forget(const PWSubject* sender) {
    mWaiting.erase(sender);
    mSending.erase(sender);
    DisarmIfNothingWaits();
}

void PWDeferredPosts::DisarmIfNothingWaits() {
    // With nothing left to post, the loop need not wake for the pause; a running pass tidies up after itself.
    if (mWaiting.empty() && !mRunning) {
        mIdleInvoker.reset();
        mArmed = false;
    }
}

void PWDeferredPosts::PerformAction() {
    if (mRunning)
        return;
    mRunning = true;
    mArmed = false;
    mSending.swap(mWaiting);
    const PWScopedHandler finished([this] {
        mRunning = false;
        mSending.clear();
        if (mWaiting.empty())
            mIdleInvoker.reset();
    });
    try {
        SendAll();
    } catch (...) {
        pw::RethrowLabelled("Periodic action", PWNotificationCenter::kDeferredFailureCode);
    }
}

void PWDeferredPosts::SendAll() {
    // One at a time from the member, since an observer may destroy a sender that is still to come.
    while (!mSending.empty()) {
        auto& [sender, names] = *mSending.begin();
        if (names.empty())
            mSending.erase(mSending.begin());
        else
            mCenter.PostGenericNotification(names.extract(names.begin()).value(), sender);
    }
}
