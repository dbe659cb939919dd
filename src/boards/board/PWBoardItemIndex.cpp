#include "boards/board/PWBoardItemIndex.h"

#include <algorithm>

namespace {

[[nodiscard]] std::int64_t CellOf(std::int64_t coordinate) {
    // Floor division, so that negative coordinates fall in the cell to their left.
    const std::int64_t size = PWBoardItemIndex::kCellSize;
    return coordinate >= 0 ? coordinate / size : -((-coordinate + size - 1) / size);
}

} // namespace

PWBoardItemIndex::CellSpan PWBoardItemIndex::SpanOf(const PWGenericRect<int>& frame) {
    const std::int64_t right = static_cast<std::int64_t>(frame.x) + frame.width;
    const std::int64_t bottom = static_cast<std::int64_t>(frame.y) + frame.height;
    return {CellOf(frame.x), CellOf(frame.y), CellOf(right), CellOf(bottom)};
}

std::uint64_t PWBoardItemIndex::CellKey(std::int64_t column, std::int64_t row) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(column)) << 32U) | static_cast<std::uint32_t>(row);
}

void PWBoardItemIndex::Insert(const PWUUID& id, const PWGenericRect<int>& frame, bool offeredAlways) {
    // An item put back at its own corner leaves none.
    const std::uint64_t cornersLeft = mCornersLeft;
    const bool stays = CornerOf(id) == PWGenericPoint<int>{frame.x, frame.y};
    Remove(id);
    if (stays)
        mCornersLeft = cornersLeft;
    Entry entry;
    entry.span = SpanOf(frame);
    entry.corner = {frame.x, frame.y};
    ++mCorners[CellKey(frame.x, frame.y)];
    entry.aside = offeredAlways || frame.width <= 0 || frame.height <= 0 || entry.span.Count() > kMaxCellsPerItem;
    if (entry.aside) {
        mAside.insert(id);
    } else {
        for (std::int64_t row = entry.span.top; row <= entry.span.bottom; ++row)
            for (std::int64_t column = entry.span.left; column <= entry.span.right; ++column)
                mCells[CellKey(column, row)].push_back({id, entry.span.left, entry.span.top});
    }
    mEntries.emplace(id, entry);
}

void PWBoardItemIndex::Remove(const PWUUID& id) {
    const auto found = mEntries.find(id);
    if (found == mEntries.end())
        return;
    const Entry& entry = found->second;
    if (const auto corner = mCorners.find(CellKey(entry.corner.x, entry.corner.y)); corner != mCorners.end()) {
        if (--corner->second == 0)
            mCorners.erase(corner);
    }
    ++mCornersLeft;
    if (entry.aside) {
        mAside.erase(id);
    } else {
        for (std::int64_t row = entry.span.top; row <= entry.span.bottom; ++row) {
            for (std::int64_t column = entry.span.left; column <= entry.span.right; ++column) {
                const auto cell = mCells.find(CellKey(column, row));
                if (cell == mCells.end())
                    continue;
                std::erase_if(cell->second, [&](const CellEntry& placed) { return placed.id == id; });
                if (cell->second.empty())
                    mCells.erase(cell);
            }
        }
    }
    mEntries.erase(found);
}

void PWBoardItemIndex::Clear() {
    mEntries.clear();
    mCells.clear();
    mAside.clear();
    mCorners.clear();
    ++mCornersLeft;
}

int PWBoardItemIndex::CountCornersAt(const PWGenericPoint<int>& corner) const {
    const auto found = mCorners.find(CellKey(corner.x, corner.y));
    return found == mCorners.end() ? 0 : found->second;
}

std::optional<PWGenericPoint<int>> PWBoardItemIndex::CornerOf(const PWUUID& id) const {
    const auto found = mEntries.find(id);
    return found == mEntries.end() ? std::nullopt : std::optional(found->second.corner);
}

std::vector<PWUUID> PWBoardItemIndex::Candidates(const PWGenericRect<int>& rect) const {
    std::vector<PWUUID> found(mAside.begin(), mAside.end());
    PWGenericRect<int> query = rect;
    query.NormalizeRect();
    const CellSpan span = SpanOf(query);
    // An item is taken in the first cell where its span and the question's meet.
    const auto take = [&](const std::vector<CellEntry>& cell, std::int64_t column, std::int64_t row) {
        for (const CellEntry& placed : cell) {
            if (column == std::max(placed.left, span.left) && row == std::max(placed.top, span.top))
                found.push_back(placed.id);
        }
    };
    if (span.Count() > static_cast<std::int64_t>(mCells.size())) {
        // A rectangle wider than the board's populated cells: visit those cells instead of the empty ones.
        for (const auto& [key, cell] : mCells) {
            const std::int64_t column = static_cast<std::int32_t>(key >> 32U);
            const std::int64_t row = static_cast<std::int32_t>(key & 0xFFFFFFFFU);
            if (column >= span.left && column <= span.right && row >= span.top && row <= span.bottom)
                take(cell, column, row);
        }
    } else {
        for (std::int64_t row = span.top; row <= span.bottom; ++row) {
            for (std::int64_t column = span.left; column <= span.right; ++column) {
                if (const auto cell = mCells.find(CellKey(column, row)); cell != mCells.end())
                    take(cell->second, column, row);
            }
        }
    }
    return found;
}
