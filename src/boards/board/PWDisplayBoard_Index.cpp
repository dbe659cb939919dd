#include "boards/board/PWDisplayBoard.h"
#include "boards/items/PWItem.h"
#include "script/lists/PWList.h"
#include "script/lists/PWListItem.h"

#include <algorithm>

namespace {

/// The buckets of the set of frames to read again that a refresh keeps for the next one.
constexpr std::size_t kStaleFrameBucketsKept = 64;

} // namespace

bool PWDisplayBoard::UsesItemIndex() {
    return !weak_from_this().expired();
}

void PWDisplayBoard::InvalidateItemIndex() {
    mItemIndexStale = true;
}

void PWDisplayBoard::NoteItemFrameChanged(const PWUUID& id) {
    if (!mItemIndexStale && mOrderIndex.contains(id))
        mStaleFrames.insert(id);
}

void PWDisplayBoard::NoteOrderInserted(const PWUUID& id) {
    mOrderRanksStale = true;
    ++mOrderRevision;
    if (!mItemIndexStale)
        mStaleFrames.insert(id);
}

void PWDisplayBoard::NoteOrderErased(const PWUUID& id) {
    mOrderRanksStale = true;
    ++mOrderRevision;
    mStaleFrames.erase(id);
    mUnresolvedFrames.erase(id);
    mItemIndex.Remove(id);
}

void PWDisplayBoard::RefreshItemIndex() {
    if (mItemIndexStale) {
        mItemIndex.Clear();
        mStaleFrames.clear();
        mUnresolvedFrames.clear();
        for (const ItemKey& key : mItemOrder)
            mStaleFrames.insert(key.listItemId);
        mItemIndexStale = false;
    }
    // Clearing a hash set, even an empty one, wipes its whole bucket array, which keeps the size of the largest
    // refresh: a question that finds nothing to read again must not pay for the size of the board.
    if (mStaleFrames.empty() && mUnresolvedFrames.empty())
        return;
    // A board item made without bounds of its own tells nobody, so those still missing are looked for each time.
    if (!mUnresolvedFrames.empty()) {
        mStaleFrames.insert(mUnresolvedFrames.begin(), mUnresolvedFrames.end());
        mUnresolvedFrames.clear();
    }
    for (const PWUUID& id : mStaleFrames) {
        if (const auto item = GetItem(id)) {
            mItemIndex.Insert(id, item->GetBounds(), !item->HitsWithinBounds());
        } else {
            mItemIndex.Remove(id);
            mUnresolvedFrames.insert(id);
        }
    }
    // After a refresh of many frames, drop the buckets rather than wipe them again at every drag step.
    if (mStaleFrames.bucket_count() > kStaleFrameBucketsKept)
        mStaleFrames = {};
    else
        mStaleFrames.clear();
}

std::vector<PWUUID> PWDisplayBoard::SortIntoOrder(std::vector<PWUUID> ids) {
    if (mOrderRanksStale) {
        mOrderRanks.clear();
        int rank = 0;
        for (const ItemKey& key : mItemOrder)
            mOrderRanks.emplace(key.listItemId, rank++);
        mOrderRanksStale = false;
    }
    std::vector<std::pair<int, PWUUID>> ranked;
    ranked.reserve(ids.size());
    for (PWUUID& id : ids)
        if (const auto found = mOrderRanks.find(id); found != mOrderRanks.end())
            ranked.emplace_back(found->second, std::move(id));
    std::ranges::sort(ranked, {}, &std::pair<int, PWUUID>::first);
    ids.clear();
    for (auto& [rank, id] : ranked)
        ids.push_back(std::move(id));
    return ids;
}

std::vector<PWUUID> PWDisplayBoard::ItemsNear(const PWGenericRect<int>& rect, bool inOrder) {
    if (!UsesItemIndex()) {
        std::vector<PWUUID> all;
        all.reserve(mItemOrder.size());
        for (const ItemKey& key : mItemOrder)
            all.push_back(key.listItemId);
        return all;
    }
    RefreshItemIndex();
    std::vector<PWUUID> near = mItemIndex.Candidates(rect);
    near.insert(near.end(), mUnresolvedFrames.begin(), mUnresolvedFrames.end());
    return inOrder ? SortIntoOrder(std::move(near)) : near;
}

bool PWDisplayBoard::HasItemCornerAt(const PWGenericPoint<int>& corner, const PWUUID& except) {
    if (!UsesItemIndex()) {
        return std::ranges::any_of(mItemOrder, [&](const ItemKey& key) {
            const auto item = key.listItemId == except ? nullptr : GetItem(key.listItemId);
            return item && item->GetBounds().GetTopLeft() == corner;
        });
    }
    RefreshItemIndex();
    int count = mItemIndex.CountCornersAt(corner);
    if (count > 0 && mItemIndex.CornerOf(except) == corner)
        --count;
    return count > 0;
}

std::optional<std::uint64_t> PWDisplayBoard::GetCornersLeftFor(const PWUUID& id, const PWGenericPoint<int>& from) {
    if (!UsesItemIndex())
        return std::nullopt;
    RefreshItemIndex();
    if (mUnresolvedFrames.contains(id))
        return std::nullopt;
    // The item's own corner is free to its own search; one that it holds alone, before `from`, would be passed over.
    if (const auto corner = mItemIndex.CornerOf(id);
        corner && *corner != from && mItemIndex.CountCornersAt(*corner) < 2)
        return std::nullopt;
    return mItemIndex.GetCornersLeft();
}

std::list<std::shared_ptr<PWListItem>> PWDisplayBoard::FindItemsAt(const PWGenericPoint<int>& point, bool first) {
    std::list<std::shared_ptr<PWListItem>> found;
    const auto list = mScript ? mList : nullptr;
    if (!list)
        return found;
    for (const PWUUID& id : ItemsNear(PWGenericRect<int>::FromSize(point.x, point.y, 1, 1))) {
        auto listItem = list->Find(id);
        const auto item = listItem ? listItem->GetItem(mListId) : nullptr;
        if (!item || !item->IsVisible() || !item->HitTest(point))
            continue;
        found.push_back(std::move(listItem));
        if (first)
            break;
    }
    return found;
}
