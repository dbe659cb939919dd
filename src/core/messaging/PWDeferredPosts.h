#pragma once

#include "core/scheduling/PWPeriodicAction.h"

#include <map>
#include <set>
#include <string>
#include <string_view>

class PWNotificationCenter;
class PWSubject;

/// The generic notifications that a centre is to post when the user has been idle for a while.
class PWDeferredPosts final : public PWPeriodicAction {
public:
    explicit PWDeferredPosts(PWNotificationCenter& center) : mCenter(center) {}

    void Add(std::string_view name, const PWSubject* sender);
    void Cancel(std::string_view name, const PWSubject* sender);
    void Forget(const PWSubject* sender);

    /// What its observers defer in turn waits for the next idle period.
    void PerformAction() override;

private:
    using Posts = std::map<const PWSubject*, std::set<std::string>>;

    void SendAll();
    void DisarmIfNothingWaits();

    PWNotificationCenter& mCenter;
    Posts mWaiting;
    Posts mSending;
    std::unique_ptr<PWPeriodicActionInvoker> mIdleInvoker;
    bool mArmed = false;
    bool mRunning = false;
};
