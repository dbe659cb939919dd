#pragma once

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cstddef>
#include <utility>
#include <vector>

#include "textengine/Types.h"

namespace textengine {

/// Values at ascending offsets of a text that is being edited.
///
/// The entries lie either side of a gap in one buffer, and those behind it store their offset less a common shift.
/// Inserting, erasing and shifting first move the gap, so they cost the distance from the previous change, not the
/// list's length; and moving the gap moves entries within the buffer, which needs no memory of its own.
template <typename Value>
class Partition {
public:
    [[nodiscard]] int Count() const { return static_cast<int>(mEntries.size()) - mGapLength; }

    [[nodiscard]] Offset OffsetAt(int index) const { return EntryAt(index).offset + ShiftAt(index); }
    void SetOffset(int index, Offset offset) { EntryAt(index).offset = offset - ShiftAt(index); }

    /// From an entry to the next one; the last reaches to `end`.
    [[nodiscard]] OffsetRange RangeAt(int index, Offset end) const {
        return {OffsetAt(index), index + 1 < Count() ? OffsetAt(index + 1) : end};
    }

    [[nodiscard]] const Value& ValueAt(int index) const { return EntryAt(index).value; }
    [[nodiscard]] Value& ValueAt(int index) { return EntryAt(index).value; }

    /// The first entry beyond the offset, or `Count()`.
    [[nodiscard]] int UpperBound(Offset offset) const {
        int low = 0;
        int high = Count();
        while (low < high) {
            const int middle = low + (high - low) / 2;
            if (OffsetAt(middle) <= offset) {
                low = middle + 1;
            } else {
                high = middle;
            }
        }
        return low;
    }
    /// The first entry at or beyond the offset, or `Count()`.
    [[nodiscard]] int LowerBound(Offset offset) const { return UpperBound(offset - 1); }
    /// The last entry that starts at or before the offset, or else the first.
    [[nodiscard]] int Find(Offset offset) const {
        // Layout and drawing ask in the text's order, so the entry found last, or the next one, is usually the answer.
        const int last = mLastFound.Get();
        for (const int near : {last, last + 1}) {
            if (near < Count() && OffsetAt(near) <= offset && (near + 1 == Count() || OffsetAt(near + 1) > offset)) {
                mLastFound.Set(near);
                return near;
            }
        }
        const int found = std::max(UpperBound(offset) - 1, 0);
        mLastFound.Set(found);
        return found;
    }

    void Insert(int index, Offset offset, Value value) {
        MoveGapTo(index);
        if (mGapLength == 0) {
            Grow();
        }
        mEntries[mGap] = {offset, std::move(value)};
        ++mGap;
        --mGapLength;
    }
    void Erase(int index, int count = 1) {
        MoveGapTo(index + count);
        mGap -= count;
        mGapLength += count;
        // What the erased entries held is let go now, not when the gap next passes.
        std::fill(mEntries.begin() + mGap, mEntries.begin() + mGap + count, Entry{});
        ResetShiftAtEnd();
    }
    /// Moves the entry at the index and all later ones.
    void ShiftFrom(int index, Offset delta) {
        MoveGapTo(index);
        mShift += delta;
    }

private:
    struct Entry {
        Offset offset;
        Value value;
    };

    [[nodiscard]] int Gap() const { return mGap; }
    [[nodiscard]] Offset ShiftAt(int index) const { return index < Gap() ? 0 : mShift; }

    [[nodiscard]] const Entry& EntryAt(int index) const {
        assert(index >= 0 && index < Count());
        return mEntries[index < mGap ? index : index + mGapLength];
    }
    [[nodiscard]] Entry& EntryAt(int index) { return const_cast<Entry&>(std::as_const(*this).EntryAt(index)); }

    // Without a gap the entries stay where they are, since a value moved onto itself may lose what it held.
    void MoveGapTo(int index) {
        const auto at = [this](int position) { return mEntries.begin() + position; };
        if (index < mGap) {
            // The entries between go behind the gap, where the shift is added when they are read.
            for (auto entry = at(index); entry != at(mGap); ++entry) {
                entry->offset -= mShift;
            }
            if (mGapLength > 0) {
                std::move_backward(at(index), at(mGap), at(mGap + mGapLength));
            }
        } else if (index > mGap) {
            for (auto entry = at(mGap + mGapLength); entry != at(index + mGapLength); ++entry) {
                entry->offset += mShift;
            }
            if (mGapLength > 0) {
                std::move(at(mGap + mGapLength), at(index + mGapLength), at(mGap));
            }
        }
        mGap = index;
        ResetShiftAtEnd();
    }
    void ResetShiftAtEnd() {
        if (mGap == Count()) {
            mShift = 0;
        }
    }
    /// Doubles the buffer, the gap taking the new room.
    void Grow() {
        const int added = std::max(static_cast<int>(mEntries.size()), kFirstRoom);
        mEntries.insert(mEntries.begin() + mGap, static_cast<std::size_t>(added), Entry{});
        mGapLength += added;
    }

    static constexpr int kFirstRoom = 8;
    std::vector<Entry> mEntries;
    int mGap = 0;       ///< the index of the first entry behind the gap, and the number before it
    int mGapLength = 0; ///< the free entries in the buffer
    Offset mShift = 0;
    /// Where Find looks first. Any index will do, since what it finds there is checked; it is atomic because
    /// readers on several threads may share one text, and copies start from the original's.
    class Hint {
    public:
        Hint() = default;
        Hint(const Hint& other) : mIndex(other.Get()) {}
        Hint& operator=(const Hint& other) {
            Set(other.Get());
            return *this;
        }
        [[nodiscard]] int Get() const { return mIndex.load(std::memory_order_relaxed); }
        void Set(int index) const { mIndex.store(index, std::memory_order_relaxed); }

    private:
        mutable std::atomic<int> mIndex{0};
    };
    Hint mLastFound;
};

} // namespace textengine
