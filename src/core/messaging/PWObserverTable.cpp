#include "core/messaging/PWObserverTable.h"

#include <algorithm>

void PWObserverTable::Add(PWNotificationCenterEntry entry) {
    if (Hears(entry.observer, entry.name, entry.sender))
        return;
    if (!entry.sender)
        Remove(entry.observer, entry.name, nullptr);
    Entries& entries = mByName[entry.name];
    auto& own = mByObserver[entry.observer];
    own.push_back(entries.insert(entries.end(), std::move(entry)));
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
            removed.splice(removed.end(), mByName[entry->name], entry);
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
        removed.splice(removed.end(), mByName[entry->name], entry);
    mRetired.clear();
}

const PWObserverTable::Entries& PWObserverTable::GetEntries(std::string_view name) const {
    const auto found = mByName.find(name);
    return found == mByName.end() ? mNone : found->second;
}

bool PWObserverTable::Hears(const PWObserver* observer, std::string_view name, const PWSubject* sender) const {
    const auto own = mByObserver.find(observer);
    return own != mByObserver.end() && std::ranges::any_of(own->second, [&](Entries::iterator entry) {
               return entry->name == name && entry->Hears(sender);
           });
}
