#pragma once

#include <cstddef>
#include <list>
#include <map>
#include <utility>

/// A map that keeps only the `capacity` entries used most recently: adding one more forgets the one used longest ago.
/// Finding an entry counts as using it. `Compare` may be transparent, so that an entry can be found by something
/// other than its key.
template <typename Key, typename Value, typename Compare = std::less<Key>>
class PWRecentCache {
public:
    explicit PWRecentCache(std::size_t capacity) : mCapacity(capacity > 0 ? capacity : 1) {}

    PWRecentCache(const PWRecentCache&) = delete;
    PWRecentCache& operator=(const PWRecentCache&) = delete;

    /// Null when there is no such entry. Good until the next Add.
    template <typename Lookup>
    [[nodiscard]] Value* Find(const Lookup& key) {
        const auto found = mEntries.find(key);
        if (found == mEntries.end())
            return nullptr;
        mOrder.splice(mOrder.begin(), mOrder, found->second.age);
        return &found->second.value;
    }

    /// Replaces the value of a key that is there. Good until the next Add.
    Value& Add(Key key, Value value) {
        auto [entry, added] = mEntries.try_emplace(std::move(key));
        entry->second.value = std::move(value);
        if (added) {
            mOrder.push_front(&entry->first);
            entry->second.age = mOrder.begin();
        } else {
            mOrder.splice(mOrder.begin(), mOrder, entry->second.age);
        }
        if (mEntries.size() > mCapacity) {
            const auto oldest = mEntries.find(*mOrder.back());
            mOrder.pop_back();
            mEntries.erase(oldest);
        }
        return entry->second.value;
    }

    [[nodiscard]] std::size_t GetSize() const { return mEntries.size(); }

private:
    /// The keys of the entries, the one used last first. A key stays where its entry put it until the entry goes.
    using Order = std::list<const Key*>;
    struct Slot {
        Value value{};
        typename Order::iterator age;
    };
    using Entries = std::map<Key, Slot, Compare>;

    std::size_t mCapacity;
    Entries mEntries;
    Order mOrder;
};
