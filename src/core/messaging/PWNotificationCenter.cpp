#include "core/messaging/PWNotificationCenter.h"

#include "core/PWImmortal.h"
#include "core/errors/PWErrors.h"
#include "core/messaging/PWDeferredPosts.h"
#include "core/messaging/PWObserverTable.h"

#include <algorithm>
#include <deque>
#include <unordered_map>
#include <utility>

/// While a post runs the table stays as it is: changes wait in `pendingChanges` until the outermost post has ended.
struct PWNotificationCenter::State {
    struct IgnoreFrame {
        bool ignoreAll = false;
        std::set<std::string, std::less<>> names;
    };

    struct PendingChange {
        enum class Kind { Add, Remove, Post, Cancelled };

        Kind kind;
        PWNotificationCenterEntry entry;
        int depth;
    };
    using Kind = PendingChange::Kind;

    explicit State(PWNotificationCenter& owner) : center(owner), deferredPosts(owner) {}

    void Change(Kind kind, PWNotificationCenterEntry entry);
    void Apply(Kind kind, PWNotificationCenterEntry entry);
    void Post(const PWNotification& notification);
    void Deliver(const PWNotification& notification);
    void DeliverToLateEntries(const PWNotification& notification);
    void DeliverTo(const PWNotificationCenterEntry& entry, const PWNotification& notification) const;
    void EndPost();

    PWNotificationCenter& center;
    PWObserverTable entries;
    PWDeferredPosts deferredPosts;
    std::vector<IgnoreFrame> ignoreStack = {IgnoreFrame()};
    std::deque<PendingChange> pendingChanges;
    /// Observers with removals among the pending changes, and how many.
    std::unordered_map<const PWObserver*, int> removedObservers;
    std::set<std::string> collectedNames;
    int postDepth = 0;
    int collectingDepth = 0;
};

void PWNotificationCenter::State::Change(Kind kind, PWNotificationCenterEntry entry) {
    if (postDepth == 0) {
        Apply(kind, std::move(entry));
        return;
    }
    if (kind == Kind::Remove)
        ++removedObservers[entry.observer];
    pendingChanges.push_back({kind, std::move(entry), postDepth});
}

void PWNotificationCenter::State::Apply(Kind kind, PWNotificationCenterEntry entry) {
    switch (kind) {
    case Kind::Add:
        entries.Add(std::move(entry));
        break;
    case Kind::Remove:
        entries.Remove(entry.observer, entry.name, entry.sender);
        break;
    case Kind::Post:
        center.PostNotification(PWGenericMessage(entry.name), entry.sender);
        break;
    case Kind::Cancelled:
        break;
    }
}

void PWNotificationCenter::State::Post(const PWNotification& notification) {
    ++postDepth;
    try {
        Deliver(notification);
    } catch (...) {
        pw::RunGuarded([this] { EndPost(); });
        throw;
    }
    EndPost();
}

void PWNotificationCenter::State::Deliver(const PWNotification& notification) {
    entries.ForEachHearing(notification.GetMessageName(), notification.GetSender(),
                           [&](const PWNotificationCenterEntry& entry) { DeliverTo(entry, notification); });
    DeliverToLateEntries(notification);
}

void PWNotificationCenter::State::DeliverToLateEntries(const PWNotification& notification) {
    const std::string_view name = notification.GetMessageName();
    const PWSubject* sender = notification.GetSender();
    std::set<const PWObserver*> served;
    for (std::size_t i = 0, count = pendingChanges.size(); i < count; ++i) {
        const auto& [kind, entry, depth] = pendingChanges[i];
        const bool hears = kind == Kind::Add && depth <= postDepth && entry.name == name && entry.Hears(sender);
        if (hears && !entries.Hears(entry.observer, name, sender) && served.insert(entry.observer).second)
            DeliverTo(entry, notification);
    }
}

void PWNotificationCenter::State::DeliverTo(const PWNotificationCenterEntry& entry,
                                            const PWNotification& notification) const {
    if (entry.retired || removedObservers.contains(entry.observer))
        return;
    if (entry.callback)
        entry.callback(notification);
    else
        entry.observer->Notify(notification);
}

void PWNotificationCenter::State::EndPost() {
    if (--postDepth > 0)
        return;
    entries.Sweep();
    while (!pendingChanges.empty()) {
        PendingChange change = std::move(pendingChanges.front());
        pendingChanges.pop_front();
        if (change.kind == Kind::Remove && --removedObservers[change.entry.observer] == 0)
            removedObservers.erase(change.entry.observer);
        Apply(change.kind, std::move(change.entry));
    }
}

PWNotificationCenter::ScopedIgnore::ScopedIgnore(bool ignoreAll, const Names& names)
    : ScopedIgnore(GetDefaultNotificationCenter(), ignoreAll, names) {}

PWNotificationCenter::ScopedIgnore::ScopedIgnore(PWNotificationCenter* center, bool ignoreAll, const Names& names)
    : mCenter(*center) {
    mCenter.PushIgnoreFrame(ignoreAll, names);
}

PWNotificationCenter::PWNotificationCenter() : mState(std::make_unique<State>(*this)) {}

PWNotificationCenter::~PWNotificationCenter() = default;

PWNotificationCenter* PWNotificationCenter::GetDefaultNotificationCenter() {
    return &pw::Immortal<PWNotificationCenter>();
}

void PWNotificationCenter::AddObserver(PWObserver* observer, std::string_view name, const PWSubject* sender) {
    AddObserverEntry(observer, name, sender, nullptr);
}

void PWNotificationCenter::AddObserverEntry(PWObserver* observer, std::string_view name, const PWSubject* sender,
                                            Callback callback) {
    mState->Change(State::Kind::Add, {observer, std::string(name), sender, std::move(callback)});
}

void PWNotificationCenter::RemoveObserver(PWObserver* observer, std::string_view name) {
    RemoveObserverEntries(observer, name, nullptr);
}

void PWNotificationCenter::RemoveObserverEntries(PWObserver* observer, std::string_view name, const PWSubject* sender) {
    mState->Change(State::Kind::Remove, {observer, std::string(name), sender, nullptr});
}

void PWNotificationCenter::PostNotification(const PWNotification& notification) {
    if (!IsIgnored(notification.GetMessageName()))
        mState->Post(notification);
}

void PWNotificationCenter::PostNotification(const PWMessage& message, const PWSubject* sender) {
    PostNotification(PWNotification(&message, sender));
}

void PWNotificationCenter::PostGenericNotification(std::string_view name, const PWSubject* sender) {
    PostGenericNotification(name, std::string(), sender);
}

void PWNotificationCenter::PostGenericNotification(std::string_view name, std::string data, const PWSubject* sender) {
    if (!IsIgnored(name))
        PostNotification(PWGenericMessage(name, std::move(data)), sender);
    else if (mState->collectingDepth > 0)
        mState->collectedNames.emplace(name);
}

void PWNotificationCenter::QueueGenericNotification(std::string_view name, const PWSubject* sender) {
    mState->Change(State::Kind::Post, {nullptr, std::string(name), sender, nullptr});
}

void PWNotificationCenter::PostGenericNotificationLater(std::string_view name, const PWSubject* sender) {
    mState->deferredPosts.Add(name, sender);
}

void PWNotificationCenter::CancelGenericNotificationLater(std::string_view name, const PWSubject* sender) {
    mState->deferredPosts.Cancel(name, sender);
}

bool PWNotificationCenter::IsPosting() const {
    return mState->postDepth > 0;
}

void PWNotificationCenter::PushIgnoreFrame(bool ignoreAll, const Names& names) {
    mState->ignoreStack.push_back({ignoreAll, {names.begin(), names.end()}});
}

void PWNotificationCenter::PopIgnoreFrame() {
    if (mState->ignoreStack.size() > 1)
        mState->ignoreStack.pop_back();
}

bool PWNotificationCenter::IsIgnored(std::string_view name) const {
    const State::IgnoreFrame& frame = mState->ignoreStack.back();
    return frame.names.contains(name) != frame.ignoreAll;
}

bool PWNotificationCenter::IsIgnoringAll() const {
    return mState->ignoreStack.back().ignoreAll;
}

void PWNotificationCenter::BeginCollectingNotifications(const Names& passNames) {
    PushIgnoreFrame(true, passNames);
    ++mState->collectingDepth;
}

void PWNotificationCenter::EndCollectingNotifications() {
    mState->collectingDepth = std::max(mState->collectingDepth - 1, 0);
    PopIgnoreFrame();
    for (const std::string& name : std::exchange(mState->collectedNames, {}))
        PostGenericNotification(name);
}

void PWNotificationCenter::ForgetObserver(const PWObserver* observer) {
    for (State::PendingChange& change : mState->pendingChanges) {
        if (change.entry.observer == observer)
            change.kind = State::Kind::Cancelled;
    }
    mState->removedObservers.erase(observer);
    mState->entries.Retire(observer);
    if (!IsPosting())
        mState->entries.Sweep();
}

void PWNotificationCenter::ForgetSender(const PWSubject* sender) {
    mState->deferredPosts.Forget(sender);
    for (State::PendingChange& change : mState->pendingChanges) {
        if (change.kind == State::Kind::Post && change.entry.sender == sender)
            change.kind = State::Kind::Cancelled;
    }
    const PWGenericMessage message(notifications::kClearAllNotifications);
    mState->Post(PWNotification(&message, sender));
}
