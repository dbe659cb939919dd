#pragma once

#include "core/geometry/PWGenericRange.h"
#include "core/streams/PWStreamObject.h"

#include <cstddef>
#include <vector>

/// Non-empty ranges of a text that follow its edits, sorted by start and, for equal starts, longest first.
class PWSmartRanges : public PWStreamObject {
public:
    using Range = PWGenericRange<int>;

    [[nodiscard]] const std::vector<Range>& GetRanges() const { return mRanges; }
    [[nodiscard]] auto begin() const { return mRanges.begin(); }
    [[nodiscard]] auto end() const { return mRanges.end(); }
    [[nodiscard]] bool IsEmpty() const { return mRanges.empty(); }
    /// Whether exactly this range is held.
    [[nodiscard]] bool Contains(const Range& range) const;
    [[nodiscard]] bool Intersects(const Range& range) const;

    void Insert(const Range& range);
    void Clear() { mRanges.clear(); }

    /// With this set an edit only moves the ranges after it, and leaves those that it touches as they are.
    void SetKeepsPositions(bool keeps) { mKeepsPositions = keeps; }
    /// Follows an insertion; a range that holds or touches the offset grows.
    void InsertText(int offset, int length);
    /// Follows the deletion of the text between the offsets.
    void RemoveText(int from, int to);

    void Read(PWIStream& stream) override;
    void Write(PWOStream& stream) const override;

protected:
    /// Restores the order and drops empty ranges.
    virtual void Normalize();
    /// Whether two neighbours, in this order, need nothing of `Normalize`.
    [[nodiscard]] virtual bool AreInOrder(const Range& a, const Range& b) const;
    /// Notes the longest range afresh, once the ranges have changed other than through the edits above.
    void NoteLengths();

    std::vector<Range> mRanges;

private:
    [[nodiscard]] std::vector<Range>::iterator FirstStartingAt(int offset);
    [[nodiscard]] std::vector<Range>::const_iterator FirstStartingAt(int offset) const;
    /// The earliest start of a range that can reach the offset.
    [[nodiscard]] int ReachBack(int offset) const;
    /// Normalizes where the ranges from `first` up to `after` have changed in a way that may call for it.
    void KeepOrder(std::ptrdiff_t first, std::ptrdiff_t after);

    bool mKeepsPositions = false;
    /// At least the length of the longest range, so that an edit need look only at the ranges that start within
    /// that distance before it.
    int mLongest = 0;
};
