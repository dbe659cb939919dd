#pragma once

#include "core/geometry/PWGenericRange.h"
#include "core/values/PWUUID.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <tuple>
#include <unordered_map>

class PWItem;

/// The beats of one Story Map lane by the pages that they cover (1-based, ordered by start, then end).
///
/// Each beat is also found by its list item's id, and the longest range is known, so that taking a beat out and
/// finding the beats that a range overlaps look only at the entries near it, however full the lane is.
/// A beat has at most one entry: putting it in again replaces the old one.
class PWStoryMapLaneIndex {
public:
    using Range = PWGenericRange<double>;
    /// The beat's board item, which may have gone, and its list item's id.
    using Entry = std::tuple<std::weak_ptr<PWItem>, PWUUID>;

    struct RangeOrder {
        bool operator()(const Range& a, const Range& b) const {
            return a.GetStart() != b.GetStart() ? a.GetStart() < b.GetStart() : a.GetEnd() < b.GetEnd();
        }
    };
    using Map = std::multimap<Range, Entry, RangeOrder>;
    using const_iterator = Map::const_iterator;

    PWStoryMapLaneIndex() { NoteChange(); }
    /// A copy has iterators of its own into its own entries.
    PWStoryMapLaneIndex(const PWStoryMapLaneIndex& other);
    PWStoryMapLaneIndex& operator=(const PWStoryMapLaneIndex& other);
    PWStoryMapLaneIndex(PWStoryMapLaneIndex&& other) noexcept;
    PWStoryMapLaneIndex& operator=(PWStoryMapLaneIndex&& other) noexcept;
    ~PWStoryMapLaneIndex() { NoteChange(); }

    /// How many times any lane's index has been made, filled, emptied, copied, moved or let go of: the indexes are as
    /// they were while this count stays where it was.
    [[nodiscard]] static std::uint64_t GetChangeCount() { return sChanges; }

    void Insert(const Range& range, std::weak_ptr<PWItem> item, const PWUUID& id);
    /// False when the beat had no entry.
    bool Erase(const PWUUID& id);
    /// The beat's entry, or the end.
    [[nodiscard]] const_iterator Find(const PWUUID& id) const;
    void clear();

    /// Calls `visit(range, entry)` for every entry whose range overlaps `range` (each starts before the other
    /// ends), in key order.
    template <typename Visit>
    void ForEachOverlapping(const Range& range, Visit&& visit) const {
        for (auto entry = FirstThatMayOverlap(range); entry != mEntries.end(); ++entry) {
            if (entry->first.GetStart() >= range.GetEnd())
                break;
            if (entry->first.GetEnd() > range.GetStart())
                visit(entry->first, entry->second);
        }
    }

    [[nodiscard]] const_iterator begin() const { return mEntries.begin(); }
    [[nodiscard]] const_iterator end() const { return mEntries.end(); }
    [[nodiscard]] const_iterator lower_bound(const Range& range) const { return mEntries.lower_bound(range); }
    [[nodiscard]] bool empty() const { return mEntries.empty(); }
    [[nodiscard]] std::size_t size() const { return mEntries.size(); }

private:
    /// No entry before this one reaches `range`: none starts further before it than the longest entry is long.
    [[nodiscard]] const_iterator FirstThatMayOverlap(const Range& range) const;
    void Rebuild();
    static void NoteChange() { ++sChanges; }

    /// The lanes live on the UI thread, as their board does.
    static inline std::uint64_t sChanges = 0;

    Map mEntries;
    std::unordered_map<PWUUID, Map::iterator> mById;
    std::multiset<double> mLengths;
};
