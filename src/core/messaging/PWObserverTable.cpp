#include "core/messaging/PWObserverTable.h"

#include <algorithm>

void PWObserverTable::Add(PWNotificationCenterEntry entry) {
    if (Hears(entry.observer, entry.name, entry.sender))
        return;
    if (!entry.sender)
        Remove(entry.observer, entry.name, nullptr);
    entry.sequence = mNextSequence++;
    NameEntries& named = mByName[entry.name];
    const Entries::iterator added = named.entries.insert(named.entries.end(), std::move(entry));
    named.bySender[added->sender].push_back(added);
    mByObserver[added->observer].push_back(added);
}

const std::vector<PWObserverTable::Entries::iterator>& PWObserverTable::NameEntries::Of(const PWSubject* sender) const {
    const auto found = bySender.find(sender);
    return found == bySender.end() ? mNoSender : found->second;
}

void PWObserverTable::NameEntries::Take(Entries::iterator entry, Entries& removed) {
    const auto sender = bySender.find(entry->sender);
    if (sender != bySender.end()) {
        std::vector<Entries::iterator>& same = sender->second;
        const auto at = std::ranges::lower_bound(same, entry->sequence, std::less<>(),
                                                 [](Entries::iterator e) { return e->sequence; });
        if (at != same.end() && *at == entry)
            same.erase(at);
        if (same.empty())
            bySender.erase(sender);
    }
    removed.splice(removed.end(), entries, entry);
}

void PWObserverTable::Remove(const PWObserver* observer, std::string_view name, const PWSubject* sender) {
    const auto own = mByObserver.find(observer);
    if (own == mByObserver.end())
        return;
    // Destroyed last: what a callback holds may itself be an observer or a subject.
    Entries removed;
    std::erase_if(own->second, [&](Entries::iterator entry) {
        const bool matches = (name.empty() || entry->name == name) && (!sender || entry->sender == sender);
        if (matches)
            mByName[entry->name].Take(entry, removed);
        return matches;
    });
    if (own->second.empty())
        mByObserver.erase(own);
}

void PWObserverTable::Retire(const PWObserver* observer) {
    if (const auto own = mByObserver.extract(observer)) {
        for (const Entries::iterator entry : own.mapped()) {
            entry->retired = true;
            mRetired.push_back(entry);
        }
    }
}

void PWObserverTable::Sweep() {
    Entries removed;
    for (const Entries::iterator entry : mRetired)
        mByName[entry->name].Take(entry, removed);
    mRetired.clear();
}

bool PWObserverTable::Hears(const PWObserver* observer, std::string_view name, const PWSubject* sender) const {
    const auto own = mByObserver.find(observer);
    return own != mByObserver.end() && std::ranges::any_of(own->second, [&](Entries::iterator entry) {
               return entry->name == name && entry->Hears(sender);
           });
}
