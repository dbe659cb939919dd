#pragma once

#include <cstdint>
#include <map>

/// Objects, not owned, in the order in which they joined. They may join, leave or die while the list is visited:
/// a visit skips those that have left and stops short of those that joined after it began.
template <typename T>
class PWVisitList {
public:
    /// Never given out twice, so a new object at an old address is not taken for the old one.
    using Ticket = std::uint64_t;
    static constexpr Ticket kNoTicket = 0;

    Ticket Add(T& item) {
        mItems.emplace(++mLastTicket, &item);
        return mLastTicket;
    }
    void Remove(Ticket ticket) { mItems.erase(ticket); }
    [[nodiscard]] bool Contains(Ticket ticket) const { return mItems.contains(ticket); }
    [[nodiscard]] bool IsEmpty() const { return mItems.empty(); }

    template <typename Visitor>
    void Visit(Visitor visit) const {
        const Ticket last = mLastTicket;
        for (auto next = mItems.begin(); next != mItems.end() && next->first <= last;) {
            const auto [ticket, item] = *next;
            visit(*item);
            next = mItems.upper_bound(ticket);
        }
    }

private:
    std::map<Ticket, T*> mItems;
    Ticket mLastTicket = kNoTicket;
};
