#pragma once

#include "core/geometry/PWGenericRect.h"
#include "core/values/PWUUID.h"

#include <cstdint>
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
};
