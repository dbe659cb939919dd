#pragma once

#include <algorithm>
#include <atomic>
#include <cassert>
#include <utility>
#include <vector>

#include "textengine/Types.h"

namespace textengine {

/// Values at ascending offsets of a text that is being edited.
///
/// The entries lie either side of a gap, and those behind it store their offset less a common shift. Inserting,
/// erasing and shifting first move the gap, so they cost the distance from the previous change, not the list's length.
template <typename Value>
class Partition {
public:
    [[nodiscard]] int Count() const { return static_cast<int>(mFront.size() + mBack.size()); }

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
        mFront.push_back({offset, std::move(value)});
    }
    void Erase(int index, int count = 1) {
        MoveGapTo(index + count);
        mFront.erase(mFront.end() - count, mFront.end());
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

    [[nodiscard]] int Gap() const { return static_cast<int>(mFront.size()); }
    [[nodiscard]] Offset ShiftAt(int index) const { return index < Gap() ? 0 : mShift; }

    [[nodiscard]] const Entry& EntryAt(int index) const {
        assert(index >= 0 && index < Count());
        return index < Gap() ? mFront[index] : mBack[Count() - 1 - index];
    }
    [[nodiscard]] Entry& EntryAt(int index) { return const_cast<Entry&>(std::as_const(*this).EntryAt(index)); }

    void MoveGapTo(int index) {
        while (Gap() > index) {
            MoveLast(mFront, mBack, -mShift);
        }
        while (Gap() < index) {
            MoveLast(mBack, mFront, mShift);
        }
        if (mBack.empty()) {
            mShift = 0;
        }
    }
    static void MoveLast(std::vector<Entry>& from, std::vector<Entry>& to, Offset delta) {
        to.push_back(std::move(from.back()));
        to.back().offset += delta;
        from.pop_back();
    }

    std::vector<Entry> mFront;
    std::vector<Entry> mBack; ///< last entry first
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
