#pragma once

#include "core/geometry/PWGenericRange.h"
#include "core/streams/PWStreamObject.h"

#include <cstddef>
#include <vector>

/// Non-empty ranges of a text that follow its edits, sorted by start and, for equal starts, longest first.
///
/// An edit moves every range after it by the same amount, and typing makes one edit after another in the same place:
/// so the ranges from some point on are held without the moves since, which are made good only as far as the next
/// edit needs, or all at once when the ranges are read as a whole. An edit costs what lies near it and between it and
/// the one before.
class PWSmartRanges : public PWStreamObject {
public:
    using Range = PWGenericRange<int>;

    [[nodiscard]] const std::vector<Range>& GetRanges() const {
        Settle();
        return mRanges;
    }
    [[nodiscard]] auto begin() const { return GetRanges().begin(); }
    [[nodiscard]] auto end() const { return GetRanges().end(); }
    [[nodiscard]] bool IsEmpty() const { return mRanges.empty(); }
    /// Whether exactly this range is held.
    [[nodiscard]] bool Contains(const Range& range) const;
    [[nodiscard]] bool Intersects(const Range& range) const;

    void Insert(const Range& range);
    void Clear() {
        mRanges.clear();
        mMovedFrom = 0;
        mMove = 0;
    }

    /// With this set an edit only moves the ranges after it, and leaves those that it touches as they are.
    void SetKeepsPositions(bool keeps) { mKeepsPositions = keeps; }
    /// Follows an insertion; a range that holds or touches the offset grows.
    void InsertText(int offset, int length);
    /// Follows the deletion of the text between the offsets.
    void RemoveText(int from, int to);

    void Read(PWIStream& stream) override;
    void Write(PWOStream& stream) const override;

protected:
    /// Restores the order and drops empty ranges. The ranges are settled first.
    virtual void Normalize();
    /// Whether two neighbours, in this order, need nothing of `Normalize`.
    [[nodiscard]] virtual bool AreInOrder(const Range& a, const Range& b) const;
    /// Notes the longest range afresh, once the ranges have changed other than through the edits above.
    void NoteLengths();
    /// Makes good the moves that the ranges after the last edit are held without, before `mRanges` is used directly.
    void Settle() const;

    mutable std::vector<Range> mRanges;

private:
    /// The range at the index as it stands.
    [[nodiscard]] Range At(std::size_t index) const;
    /// The index of the first range that starts at or after the offset, or with `after` after it.
    [[nodiscard]] std::size_t FirstStartingAt(int offset, bool after = false) const;
    /// The earliest start of a range that can reach the offset.
    [[nodiscard]] int ReachBack(int offset) const;
    /// Holds the ranges from the index on, rather than from `mMovedFrom` on, without the pending move.
    void MoveMovedFrom(std::size_t index);
    /// Normalizes where the ranges from `first` up to `after` have changed in a way that may call for it.
    void KeepOrder(std::size_t first, std::size_t after);

    bool mKeepsPositions = false;
    /// At least the length of the longest range, so that an edit need look only at the ranges that start within
    /// that distance before it.
    int mLongest = 0;
    /// The ranges from this index on are each to be moved by `mMove`.
    mutable std::size_t mMovedFrom = 0;
    mutable int mMove = 0;
};
