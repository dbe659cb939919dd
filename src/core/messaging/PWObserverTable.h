#pragma once

#include "core/messaging/PWNotificationCenter.h"

#include <cstdint>
#include <list>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

/// One registration with the notification centre.
struct PWNotificationCenterEntry {
    PWObserver* observer = nullptr;
    std::string name;
    const PWSubject* sender = nullptr; ///< Null for any.
    PWNotificationCenter::Callback callback;
    bool retired = false; ///< Its observer has died; it only waits to be swept away.
    std::uint64_t sequence = 0; ///< Its place in the order of making; the table sets it.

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

    /// Calls `visit(entry)` for each entry of the name that hears the sender, in the order of their making. Only
    /// the entries for that sender and those for any sender are looked at, however many other senders are heard.
    template <typename Visit>
    void ForEachHearing(std::string_view name, const PWSubject* sender, Visit&& visit) const {
        const auto found = mByName.find(name);
        if (found == mByName.end())
            return;
        const std::vector<Entries::iterator>& any = found->second.Of(nullptr);
        const std::vector<Entries::iterator>& own = sender ? found->second.Of(sender) : mNoSender;
        // Both lists are in the order of making: merged, they keep it.
        auto a = any.begin();
        auto b = own.begin();
        while (a != any.end() || b != own.end()) {
            const bool fromAny = b == own.end() || (a != any.end() && (*a)->sequence < (*b)->sequence);
            visit(std::as_const(*(fromAny ? *a++ : *b++)));
        }
    }
    [[nodiscard]] bool Hears(const PWObserver* observer, std::string_view name, const PWSubject* sender) const;

private:
    /// The entries of one name, and the same entries by the sender that they hear (null for any sender).
    struct NameEntries {
        Entries entries;
        std::unordered_map<const PWSubject*, std::vector<Entries::iterator>> bySender;

        [[nodiscard]] const std::vector<Entries::iterator>& Of(const PWSubject* sender) const;
        /// Moves the entry to `removed`.
        void Take(Entries::iterator entry, Entries& removed);
    };

    std::map<std::string, NameEntries, std::less<>> mByName;
    std::unordered_map<const PWObserver*, std::vector<Entries::iterator>> mByObserver;
    std::vector<Entries::iterator> mRetired;
    std::uint64_t mNextSequence = 0;
    static inline const std::vector<Entries::iterator> mNoSender;
};
