#pragma once

#include "core/messaging/PWNotificationCenter.h"

#include <list>
#include <map>
#include <unordered_map>
#include <vector>

/// One registration with the notification centre.
struct PWNotificationCenterEntry {
    PWObserver* observer = nullptr;
    std::string name;
    const PWSubject* sender = nullptr; ///< Null for any.
    PWNotificationCenter::Callback callback;
    bool retired = false; ///< Its observer has died; it only waits to be swept away.

    [[nodiscard]] bool Hears(const PWSubject* from) const { return !sender || sender == from; }
};

/// The centre's registrations, found by name for posting and by observer for removal, in the order of their making.
/// For one observer and name there is either one entry for any sender, or one for each of some senders.
class PWObserverTable {
public:
    using Entries = std::list<PWNotificationCenterEntry>;

    void Add(PWNotificationCenterEntry entry);
    /// An empty name stands for every name, a null sender for every sender.
    void Remove(const PWObserver* observer, std::string_view name, const PWSubject* sender);
    /// Takes an observer's entries out of use without disturbing a walk; Sweep() then erases them.
    void Retire(const PWObserver* observer);
    void Sweep();

    [[nodiscard]] const Entries& GetEntries(std::string_view name) const;
    [[nodiscard]] bool Hears(const PWObserver* observer, std::string_view name, const PWSubject* sender) const;

private:
    std::map<std::string, Entries, std::less<>> mByName;
    std::unordered_map<const PWObserver*, std::vector<Entries::iterator>> mByObserver;
    std::vector<Entries::iterator> mRetired;
    Entries mNone;
};
