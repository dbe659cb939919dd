#pragma once

#include "core/values/PWUUID.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

/// Values by identifier in one array of slots: an identifier lives in the slot its hash names or in the first free
/// one after it, so that a look-up reads one slot in the usual case, where a hash table of nodes reads a bucket and
/// two nodes in different places. At most half of the slots are used, and a removal moves the slots that follow it
/// back, so that every identifier can be reached from its own slot without crossing a free one.
///
/// A pointer to a value lasts until the next insertion; the map cannot be walked, so nothing depends on its order.
template <typename Value>
class PWIdMap {
public:
    [[nodiscard]] std::size_t Size() const { return mSize; }
    [[nodiscard]] bool Contains(const PWUUID& id) const { return Find(id) != nullptr; }

    [[nodiscard]] const Value* Find(const PWUUID& id) const {
        const std::size_t at = SlotOf(id);
        return at == kNone ? nullptr : &mSlots[at].value;
    }
    [[nodiscard]] Value* Find(const PWUUID& id) {
        const std::size_t at = SlotOf(id);
        return at == kNone ? nullptr : &mSlots[at].value;
    }

    /// The identifier's value, a new `Value{}` when it had none, and whether it is new.
    std::pair<Value*, bool> TryEmplace(const PWUUID& id) {
        if (const std::size_t at = SlotOf(id); at != kNone)
            return {&mSlots[at].value, false};
        if ((mSize + 1) * 2 > mSlots.size())
            Grow();
        std::size_t at = Home(id);
        while (mSlots[at].used)
            at = Next(at);
        Slot& slot = mSlots[at];
        slot.id = id;
        slot.value = Value{};
        slot.used = true;
        ++mSize;
        return {&slot.value, true};
    }

    /// Whether the identifier was there.
    bool Erase(const PWUUID& id) {
        std::size_t hole = SlotOf(id);
        if (hole == kNone)
            return false;
        Clear(mSlots[hole]);
        --mSize;
        // Each slot that follows, up to the first free one, moves into the hole unless its own slot lies after the
        // hole: then it is still reached from there without crossing a free slot.
        for (std::size_t at = Next(hole); mSlots[at].used; at = Next(at)) {
            const std::size_t home = Home(mSlots[at].id);
            const bool staysReachable = hole < at ? hole < home && home <= at : hole < home || home <= at;
            if (staysReachable)
                continue;
            mSlots[hole] = std::move(mSlots[at]);
            Clear(mSlots[at]);
            hole = at;
        }
        return true;
    }

private:
    struct Slot {
        PWUUID id;
        Value value{};
        bool used = false;
    };

    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    static constexpr std::size_t kFirstCapacity = 16;

    /// Identifiers are random already: their two halves folded with one multiplication spread them over the slots.
    [[nodiscard]] static std::uint64_t Hash(const PWUUID& id) {
        constexpr std::uint64_t kGoldenRatio = 0x9E3779B97F4A7C15ULL;
        constexpr int kHalfBits = 32;
        const Halves halves = HalvesOf(id);
        const std::uint64_t mixed =
            (halves.first ^ ((halves.second << kHalfBits) | (halves.second >> kHalfBits))) * kGoldenRatio;
        return mixed ^ (mixed >> kHalfBits);
    }

    struct Halves {
        std::uint64_t first = 0;
        std::uint64_t second = 0;
    };
    /// Two loads, where comparing the identifiers themselves calls a comparison of memory.
    [[nodiscard]] static Halves HalvesOf(const PWUUID& id) {
        Halves halves;
        std::memcpy(&halves, id.GetBytes().data(), sizeof halves);
        return halves;
    }

    [[nodiscard]] std::size_t Home(const PWUUID& id) const { return Hash(id) & (mSlots.size() - 1); }
    [[nodiscard]] std::size_t Next(std::size_t at) const { return (at + 1) & (mSlots.size() - 1); }

    [[nodiscard]] std::size_t SlotOf(const PWUUID& id) const {
        if (mSize == 0)
            return kNone;
        const Halves wanted = HalvesOf(id);
        for (std::size_t at = Home(id); mSlots[at].used; at = Next(at)) {
            const Halves here = HalvesOf(mSlots[at].id);
            if (here.first == wanted.first && here.second == wanted.second)
                return at;
        }
        return kNone;
    }

    static void Clear(Slot& slot) {
        slot.value = Value{};
        slot.used = false;
    }

    void Grow() {
        std::vector<Slot> old(mSlots.empty() ? kFirstCapacity : mSlots.size() * 2);
        old.swap(mSlots);
        for (Slot& slot : old) {
            if (!slot.used)
                continue;
            std::size_t at = Home(slot.id);
            while (mSlots[at].used)
                at = Next(at);
            mSlots[at] = std::move(slot);
        }
    }

    std::vector<Slot> mSlots;
    std::size_t mSize = 0;
};
