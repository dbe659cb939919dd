#pragma once

#include "core/geometry/PWGenericPoint.h"
#include "core/geometry/PWGenericRect.h"
#include "core/values/PWUUID.h"

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

/// Where a board's items lie, in a grid of square cells, so that a point or a rectangle finds the items near it
/// without looking at the others. Its answers are a superset: every item whose frame meets the rectangle is among
/// them, and whoever asks checks each against the item itself.
///
/// An item whose frame is empty, inside out or spans too many cells is kept aside and offered to every question,
/// as is one that the board marks as reaching beyond its frame.
class PWBoardItemIndex {
public:
    static constexpr int kCellSize = 256;
    static constexpr std::int64_t kMaxCellsPerItem = 64;

    /// Puts the item at `frame`, in place of wherever it was.
    void Insert(const PWUUID& id, const PWGenericRect<int>& frame, bool offeredAlways);
    void Remove(const PWUUID& id);
    void Clear();
    [[nodiscard]] bool Contains(const PWUUID& id) const { return mEntries.contains(id); }
    [[nodiscard]] std::size_t GetCount() const { return mEntries.size(); }
    /// Each item that may meet `rect` once, in no particular order.
    [[nodiscard]] std::vector<PWUUID> Candidates(const PWGenericRect<int>& rect) const;
    /// How many items have the top left corner of their frame exactly at `corner`: unlike the cells, exact.
    [[nodiscard]] int CountCornersAt(const PWGenericPoint<int>& corner) const;
    /// The top left corner of the item's frame, when the item is here.
    [[nodiscard]] std::optional<PWGenericPoint<int>> CornerOf(const PWUUID& id) const;
    /// Grows each time an item leaves a corner or the index is emptied: while it stands still, a corner that had
    /// an item still has one.
    [[nodiscard]] std::uint64_t GetCornersLeft() const { return mCornersLeft; }

private:
    /// The cells a frame covers, edges included, so that touching frames are offered too.
    struct CellSpan {
        std::int64_t left = 0;
        std::int64_t top = 0;
        std::int64_t right = -1;
        std::int64_t bottom = -1;
        [[nodiscard]] std::int64_t Count() const { return (right - left + 1) * (bottom - top + 1); }
    };
    struct Entry {
        CellSpan span;
        PWGenericPoint<int> corner;
        bool aside = false;
    };
    /// An item in one of its cells, with the first cell of its span, so that a question that meets it in several
    /// cells takes it from one alone.
    struct CellEntry {
        PWUUID id;
        std::int64_t left = 0;
        std::int64_t top = 0;
    };

    [[nodiscard]] static CellSpan SpanOf(const PWGenericRect<int>& frame);
    [[nodiscard]] static std::uint64_t CellKey(std::int64_t column, std::int64_t row);

    std::unordered_map<PWUUID, Entry> mEntries;
    std::unordered_map<std::uint64_t, std::vector<CellEntry>> mCells;
    std::unordered_set<PWUUID> mAside;
    /// The items' top left corners, each with the number of items that have it.
    std::unordered_map<std::uint64_t, int> mCorners;
    std::uint64_t mCornersLeft = 0;
};
