#pragma once

#include "core/PWNoncopyable.h"
#include "core/messaging/PWNotification.h"
#include "core/messaging/PWNotificationNames.h"
#include "core/messaging/PWObserver.h"
#include "core/messaging/PWSubject.h"

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>

/// The bus over which the parts of the program tell each other what happened. It belongs to the UI thread.
///
/// Observers are called inside the post, in the order in which they registered; an exception from one reaches the
/// poster. One that is added during a post also hears that post, last. One that is removed during a post, for
/// whatever name, hears nothing more until the outermost post has ended.
class PWNotificationCenter : pw::noncopyable {
public:
    using Callback = std::function<void(const PWNotification&)>;
    /// Made from constants: `{notifications::kTextChanged}`.
    using Names = std::set<std::string_view>;

    /// How long the user must be idle before deferred notifications go out, in milliseconds.
    static constexpr int kDeferredDelay = 500;
    /// The code of the PWException that a failing observer of a deferred notification becomes.
    static constexpr int kDeferredFailureCode = 5003;

    /// An ignore frame for the length of a scope. By default it suppresses everything.
    class [[nodiscard]] ScopedIgnore : pw::noncopyable {
    public:
        explicit ScopedIgnore(bool ignoreAll = true, const Names& names = {});
        ScopedIgnore(PWNotificationCenter* center, bool ignoreAll, const Names& names = {});
        ~ScopedIgnore() { mCenter.PopIgnoreFrame(); }

    private:
        PWNotificationCenter& mCenter;
    };

    PWNotificationCenter();
    ~PWNotificationCenter();

    /// Never null and never destroyed.
    [[nodiscard]] static PWNotificationCenter* GetDefaultNotificationCenter();

    /// A null sender stands for any, and replaces the observer's registrations for single senders of that name.
    /// A registration that an earlier one covers has no effect.
    void AddObserver(PWObserver* observer, std::string_view name, const PWSubject* sender = nullptr);
    /// The callback, if there is one, is called instead of the observer's Notify().
    void AddObserverEntry(PWObserver* observer, std::string_view name, const PWSubject* sender, Callback callback);
    /// An empty name stands for every name, a null sender for every sender.
    void RemoveObserver(PWObserver* observer, std::string_view name = {});
    void RemoveObserverEntries(PWObserver* observer, std::string_view name, const PWSubject* sender);

    void PostNotification(const PWNotification& notification);
    void PostNotification(const PWMessage& message, const PWSubject* sender = nullptr);
    void PostGenericNotification(std::string_view name, const PWSubject* sender = nullptr);
    void PostGenericNotification(std::string_view name, std::string data, const PWSubject* sender);
    /// Posts when the outermost running post has ended, or at once when none is running.
    void QueueGenericNotification(std::string_view name, const PWSubject* sender = nullptr);
    /// Posts after kDeferredDelay of idleness, once however often it was asked for.
    void PostGenericNotificationLater(std::string_view name, const PWSubject* sender = nullptr);
    void CancelGenericNotificationLater(std::string_view name, const PWSubject* sender = nullptr);
    [[nodiscard]] bool IsPosting() const;

    /// Only the innermost frame counts. It suppresses the names listed or, with `ignoreAll`, all but those.
    void PushIgnoreFrame(bool ignoreAll, const Names& names = {});
    void PopIgnoreFrame();
    [[nodiscard]] bool IsIgnored(std::string_view name) const;
    [[nodiscard]] bool IsIgnoringAll() const;

    /// Suppresses all but the names listed. At the end each generic name that was held back is posted once,
    /// in alphabetical order and without sender or data.
    void BeginCollectingNotifications(const Names& passNames);
    void EndCollectingNotifications();

    /// Drops every trace of a dying observer, so that a new one at its address starts afresh, even during a post.
    void ForgetObserver(const PWObserver* observer);
    /// Drops what waits to be posted for a dying sender, and tells those who keep such things themselves.
    void ForgetSender(const PWSubject* sender);

private:
    struct State;

    std::unique_ptr<State> mState;
};

namespace pw {

/// Short for the default notification centre.
[[nodiscard]] inline PWNotificationCenter& Notifications() {
    return *PWNotificationCenter::GetDefaultNotificationCenter();
}

} // namespace pw
