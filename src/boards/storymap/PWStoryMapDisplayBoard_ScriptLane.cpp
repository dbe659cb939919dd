#include "boards/items/PWItem.h"
#include "boards/board/BoardScriptLists.h"
#include "boards/items/PWStoryMapSceneItem.h"
#include "boards/storymap/PWStoryMapDisplayBoard.h"
#include "core/attributes/PWAttributeKey.h"
#include "core/attributes/PWAttributeValue.h"
#include "core/messaging/PWNotificationCenter.h"
#include "script/PWScript.h"
#include "script/PWScriptUtils.h"
#include "script/ScriptNotifications.h"
#include "script/elements/PWElementList.h"
#include "script/lists/PWList.h"
#include "script/lists/PWListItem.h"
#include "script/lists/PWListMgr.h"
#include "script/text/PWSPText.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <tuple>
#include <utility>
#include <vector>

using namespace attributes;

namespace {

double PagePositionOf(const PWSPText& text, int offset) {
    return PWScriptUtils::GetPagePosition(text, offset);
}

double PagesOf(const PWListItem& item, const PWAttributeKey<double>& key) {
    const auto* value = item.FindValue(key);
    return value ? std::max(value->Get(), 0.0) : 0.0;
}

} // namespace

namespace {

/// An item of the script lane takes its text from the scene or the paragraph that its tag names, so the tag follows
/// the index of its span; an item whose tag changes is laid out again. Whether it did.
/// An outline item is told where its paragraph starts, which the lane has just found, so that it need not search.
bool FollowSceneIndex(PWItem* item, PWItemType type, int index, int start, const PWSPText& text) {
    if (auto* outline = type == kItemTypeOutlineBeat ? dynamic_cast<PWStoryMapOutlineItem*>(item) : nullptr)
        outline->SetParagraphPlace(index, start, text.GetLength());
    if (!item || (type != kItemTypeSceneBeat && type != kItemTypeOutlineBeat) || item->GetTag() == index)
        return false;
    item->SetTag(index);
    item->InvalidateLayout();
    return true;
}

std::size_t StoreSlotOf(PWItemType type) {
    return type == kItemTypeOutlineBeat ? 1 : 0;
}

} // namespace

const PWStoryMapDisplayBoard::ScriptLaneStore* PWStoryMapDisplayBoard::FindHoldingScriptLaneStore(
    PWItemType type) const {
    const ScriptLaneStore& store = mScriptLaneStores[StoreSlotOf(type)];
    const PWScript* script = GetScript();
    if (!store.taken || !script || store.script != script || store.listId != GetListID() ||
        store.orderRevision != GetOrderRevision())
        return nullptr;
    const auto list = board_lists::GetListByID(*script, GetListID());
    if (!list || store.list.lock() != list || store.listRevision != list->GetRevision())
        return nullptr;
    return &store;
}

void PWStoryMapDisplayBoard::TakeScriptLaneStore(PWItemType type) {
    ScriptLaneStore& store = mScriptLaneStores[StoreSlotOf(type)];
    store.taken = false;
    store.entries.clear();
    PWScript* script = GetScript();
    const auto list = script ? board_lists::GetListByID(*script, GetListID()) : nullptr;
    if (!list)
        return;
    for (const ItemKey& key : KeysOfType(type)) {
        auto listItem = list->Find(key.listItemId);
        if (!listItem) {
            // The layout makes a new item for such an entry each time; it is not to be skipped.
            store.entries.clear();
            return;
        }
        ScriptLaneEntry& entry = store.entries.emplace_back();
        entry.principal = listItem->FindValue(kListItemPrincipal);
        entry.ownAttributes = !entry.principal || !entry.principal->Get();
        if (entry.ownAttributes) {
            entry.sceneIndex = listItem->FindValue(kSceneIndex);
            entry.page = listItem->FindValue(kPage);
        }
        entry.item = listItem->GetItem(GetListID());
        entry.listItem = std::move(listItem);
    }
    store.script = script;
    store.listId = GetListID();
    store.list = list;
    store.listRevision = list->GetRevision();
    store.orderRevision = GetOrderRevision();
    store.taken = true;
}

void PWStoryMapDisplayBoard::DropScriptLaneItem(const PWUUID& id) {
    DeselectItem(id);
    EraseFromOrder(id);
    PWScript* script = GetScript();
    if (!script)
        return;
    // The map made the item for itself; once it shows nothing here, nothing else has a use for it. One that another
    // board has taken in stays filed under its type for that board. An entry whose list item has already left the
    // map's list (another writer's edit) goes the same way, so that the script does not go on filing it.
    PWListMgr& lists = script->GetListMgr();
    const bool elsewhere = std::ranges::any_of(lists.GetSubscriberLists(), [&](const auto& entry) {
        return entry.first != GetListID() && entry.second && entry.second->Contains(id);
    });
    if (elsewhere)
        lists.RemoveListItem(GetListID(), id);
    else if (const auto filed = lists.FindListItemAnyType(id);
             filed && (filed->GetListItemType() == kListItemTypeScene ||
                       filed->GetListItemType() == kListItemTypeOutline))
        lists.RemoveListItemEverywhere(id);
}

void PWStoryMapDisplayBoard::DropUnshownScriptLaneItems(PWItemType type) {
    PWScript* script = GetScript();
    const PWListItemType listType = type == kItemTypeOutlineBeat ? kListItemTypeOutline : kListItemTypeScene;
    const auto list = script ? board_lists::GetListByID(*script, GetListID()) : nullptr;
    if (!list)
        return;
    // An item of the lane's kind that is in the list and not in the drawing order (one taken off the map alone, say)
    // is one that no layout reuses: left there, the list would only grow.
    std::vector<PWUUID> unshown;
    for (const PWUUID& id : list->GetOrder()) {
        if (ContainsItem(id))
            continue;
        if (const auto listItem = list->Find(id); listItem && listItem->GetListItemType() == listType)
            unshown.push_back(id);
    }
    for (const PWUUID& id : unshown)
        DropScriptLaneItem(id);
}

std::list<std::shared_ptr<PWItem>> PWStoryMapDisplayBoard::PlaceScriptLaneItems(PWItemType type,
                                                                                const std::vector<ScriptLaneSpan>& spans) {
    std::list<std::shared_ptr<PWItem>> laidOut;
    const PWSPText& text = *GetScript()->GetText();
    // Making the items tells nobody: the views hear of them once they are laid out.
    const PWNotificationCenter::ScopedIgnore quiet;
    bool placesKept = false;
    const std::vector<double>& pages = MeasurePlaces(type, text, spans, placesKept);
    const std::size_t slot = StoreSlotOf(type);
    LaidOutScriptLane& last = mLaidOutScriptLane[slot];
    const ScriptLaneStore* store = FindHoldingScriptLaneStore(type);
    const bool sameItems = store && store->entries.size() == spans.size();
    // The same items for the same spans at the same places, laid out along the same timeline, with nothing written
    // to them since by anyone else: they stand as laid out, and none of them is read.
    mScriptLaneHeld[slot] = mScriptLaneLayoutHeld && placesKept && sameItems && last.valid && last.spans == spans;
    if (mScriptLaneHeld[slot])
        return laidOut;
    last.valid = false;
    last.spans = spans;
    // As many items as there are spans, all still where the last layout left them: they are walked in their store.
    if (sameItems) {
        for (std::size_t index = 0; index < spans.size(); ++index) {
            const ScriptLaneEntry& entry = store->entries[index];
            PWAttributeValue<int>* sceneIndex = entry.sceneIndex;
            PWAttributeValue<double>* page = entry.page;
            if (!entry.ownAttributes || (entry.principal && entry.principal->Get())) {
                sceneIndex = entry.listItem->FindValue(kSceneIndex);
                page = entry.listItem->FindValue(kPage);
            }
            // What a layout finds again is left unwritten, so that the attributes of unchanged items are only read.
            // A new place alone changes only where the item stands, which its bounds tell.
            bool sameLook = true;
            if (sceneIndex && sceneIndex->Get() != spans[index].index) {
                sceneIndex->AssignValue(spans[index].index);
                ++mOwnChanges.values;
                sameLook = false;
            }
            if (FollowSceneIndex(entry.item.get(), type, spans[index].index, spans[index].range.start, text))
                sameLook = false;
            double start = 0;
            if (page) {
                if (page->Get() != pages[2 * index]) {
                    page->AssignValue(pages[2 * index]);
                    ++mOwnChanges.values;
                }
                start = std::max(page->Get(), 0.0);
            }
            if (entry.item) {
                mScriptLanePages.push_back({entry.item.get(), start, pages[2 * index + 1], sameLook});
                laidOut.push_back(entry.item);
            }
        }
        return laidOut;
    }
    // Making and dropping items tells the views, and a view may lay the lane out again meanwhile: the places are
    // the ones measured for these spans.
    const std::vector<double> measured = pages;
    std::vector<PWUUID> existing;
    for (const ItemKey& key : KeysOfType(type))
        existing.push_back(key.listItemId);
    auto reuse = existing.begin();
    for (std::size_t index = 0; index < spans.size(); ++index) {
        std::shared_ptr<PWListItem> listItem;
        // An entry whose list item has gone (another writer's edit can take it off the map's list) shows nothing:
        // it leaves the order, and the next entry is reused in its place.
        while (!listItem && reuse != existing.end()) {
            listItem = GetListItem(*reuse);
            if (!listItem)
                DropScriptLaneItem(*reuse);
            ++reuse;
        }
        // A reused item that keeps its index shows what it did, wherever it now stands.
        bool sameLook = true;
        if (!listItem) {
            const CreatedItem created = CreateListItemOfType(type, -1);
            listItem = created.listItem;
            if (!listItem || !created.item)
                continue;
            SendItemToBack(listItem->GetUUID());
            sameLook = false;
        }
        if (auto* sceneIndex = listItem->FindValue(kSceneIndex); sceneIndex && sceneIndex->Get() != spans[index].index) {
            sceneIndex->AssignValue(spans[index].index);
            sameLook = false;
        }
        double start = 0;
        if (auto* page = listItem->FindValue(kPage)) {
            if (page->Get() != measured[2 * index])
                page->AssignValue(measured[2 * index]);
            start = std::max(page->Get(), 0.0);
        }
        if (auto item = listItem->GetItem(GetListID())) {
            if (FollowSceneIndex(item.get(), type, spans[index].index, spans[index].range.start, text))
                sameLook = false;
            mScriptLanePages.push_back({item.get(), start, measured[2 * index + 1], sameLook});
            laidOut.push_back(std::move(item));
        }
    }
    for (; reuse != existing.end(); ++reuse)
        DropScriptLaneItem(*reuse);
    DropUnshownScriptLaneItems(type);
    TakeScriptLaneStore(type);
    return laidOut;
}

const std::vector<double>& PWStoryMapDisplayBoard::MeasurePlaces(PWItemType type, const PWSPText& text,
                                                                 const std::vector<ScriptLaneSpan>& spans,
                                                                 bool& kept) {
    MeasuredPlaces& places = mMeasuredPlaces[StoreSlotOf(type)];
    // Taken before measuring: should the measuring itself make lines stale, the next layout measures again.
    const PWScriptUtils::PagePositionSource source = PWScriptUtils::GetPagePositionSource(text);
    const auto sameOffsets = [&] {
        if (places.offsets.size() != 2 * spans.size())
            return false;
        for (std::size_t index = 0; index < spans.size(); ++index)
            if (places.offsets[2 * index] != spans[index].range.start ||
                places.offsets[2 * index + 1] != spans[index].range.end)
                return false;
        return true;
    };
    kept = places.source == source && sameOffsets();
    if (kept)
        return places.pages;
    // Until they are measured, the offsets are those of no places kept.
    places.source.reset();
    places.offsets.clear();
    for (const ScriptLaneSpan& span : spans) {
        places.offsets.push_back(span.range.start);
        places.offsets.push_back(span.range.end);
    }
    // Every place is measured in one walk of the script's lines rather than in a search of its own.
    places.pages = PWScriptUtils::GetPagePositions(text, places.offsets);
    places.source = source;
    return places.pages;
}

std::list<std::shared_ptr<PWItem>> PWStoryMapDisplayBoard::CollectScriptLaneScenes() {
    PWScript* script = GetScript();
    if (!script || !script->GetText())
        return {};
    // The room of the last layout's spans is taken, and given back after; a nested layout finds none to take.
    std::vector<ScriptLaneSpan> spans = std::move(mSceneSpans);
    spans.clear();
    if (mScriptLaneMode != ScriptLaneMode::NoScenes) {
        // The scenes' ranges are read from the script's index in one go, into the room of the last rebuild's.
        std::vector<PWRange>& ranges = mSceneRanges;
        script->GetSceneRanges(ranges);
        const int scenes = static_cast<int>(ranges.size());
        // The opening runs from the start of the text to the first scene, or over all of a text without one.
        const int opening = scenes > 0 ? ranges.front().start : script->GetText()->GetLength();
        const bool withOpening =
            mScriptLaneMode == ScriptLaneMode::ScenesAndOpening && (scenes == 0 || opening > 0);
        spans.reserve(ranges.size() + (withOpening ? 1 : 0));
        if (withOpening)
            spans.push_back({-1, PWRange{0, opening}});
        for (int index = 0; index < scenes; ++index)
            spans.push_back({index, ranges[static_cast<std::size_t>(index)]});
    }
    std::list<std::shared_ptr<PWItem>> items = PlaceScriptLaneItems(kItemTypeSceneBeat, spans);
    mSceneSpans = std::move(spans);
    return items;
}

std::list<std::shared_ptr<PWItem>> PWStoryMapDisplayBoard::CollectScriptLaneOutlines() {
    PWScript* script = GetScript();
    if (!script || !script->GetText())
        return {};
    const PWSPText& text = *script->GetText();
    HearEditsOf(*script);
    std::vector<std::tuple<int, int, int>> elements;
    for (const PWElement& element : script->GetElementList())
        elements.emplace_back(std::abs(element.GetStyleSheetID().GetParagraphStyleID()),
                              static_cast<int>(element.GetElementClass()),
                              element.GetOutlineLevel());
    // Found again only when the script may have changed since.
    if (!mOutlineSpans || mOutlineSpans->text != &text || mOutlineSpans->length != text.GetLength() ||
        mOutlineSpans->elements != elements) {
        OutlineSpans found{&text, text.GetLength(), std::move(elements), {}};
        // Each item carries its paragraph's number among all the paragraphs, which the walk counts for it.
        text.VisitParagraphsOfElements(PWStoryMapOutlineItem::IsShownInScriptLane,
                                       [&](const PWRange& range, int index) {
                                           found.spans.push_back({index, range});
                                       });
        mOutlineSpans = std::move(found);
    }
    const std::vector<ScriptLaneSpan> spans = mOutlineSpans->spans;
    // Only edits heard of keep them: without a script to tell of them, they are found each time.
    if (mEditsHeardFrom != script)
        mOutlineSpans.reset();
    return PlaceScriptLaneItems(kItemTypeOutlineBeat, spans);
}

void PWStoryMapDisplayBoard::TextChanged(int /*offset*/, int /*delta*/) {
    mOutlineSpans.reset();
}

void PWStoryMapDisplayBoard::FormatsChanged(const PWRange& /*range*/) {
    mOutlineSpans.reset();
}

void PWStoryMapDisplayBoard::AllChanged() {
    mOutlineSpans.reset();
}

void PWStoryMapDisplayBoard::HearEditsOf(PWScript& script) {
    if (mEditsHeardFrom == &script)
        return;
    mOutlineSpans.reset();
    PWNotificationCenter& center = pw::Notifications();
    if (mEditsHeardFrom) {
        mEditsHeardFrom->RemoveEditListener(this);
        center.RemoveObserverEntries(this, notifications::kScriptDestroyed, mEditsHeardFrom);
    }
    mEditsHeardFrom = &script;
    script.AddEditListener(this);
    // A script that goes takes its listeners with it.
    center.AddObserver(this, notifications::kScriptDestroyed, &script);
}

const PWStoryMapDisplayBoard::ScriptLanePages* PWStoryMapDisplayBoard::FindScriptLanePages(const PWItem& item,
                                                                                           std::size_t& next) const {
    // The items come back in the order they were collected, so the next entry is almost always the one.
    if (next < mScriptLanePages.size() && mScriptLanePages[next].item == &item)
        return &mScriptLanePages[next++];
    const auto found = std::ranges::find(mScriptLanePages, &item, &ScriptLanePages::item);
    if (found == mScriptLanePages.end())
        return nullptr;
    next = static_cast<std::size_t>(found - mScriptLanePages.begin()) + 1;
    return &*found;
}

namespace {

/// Whether the item's bounds are already those that setting these on the Story Map gives.
bool HasStoryMapBounds(const PWItem& item, const PWGenericRect<int>& bounds) {
    PWGenericRect<int> requested = bounds;
    requested.height = bounds.width;
    return item.GetBounds() == bounds && item.GetRequestedBounds() == requested;
}

} // namespace

PWStoryMapDisplayBoard::ScriptLaneLayout PWStoryMapDisplayBoard::GetScriptLaneLayout() const {
    ScriptLaneLayout layout{GetEighthWidth(), mLeftMargin, mRightMargin, {}, mInsertedPagePositions, mTextPageSlots,
                            GetForeignChanges()};
    if (const auto lane = std::ranges::find_if(mLanes, [](const LaneInfo& lane) { return lane.isScriptLane; });
        lane != mLanes.end())
        layout.band = lane->rect;
    return layout;
}

int PWStoryMapDisplayBoard::LayOutScriptLaneItems(const std::list<std::shared_ptr<PWItem>>& items) {
    PWScript* script = GetScript();
    const auto scriptLane = std::ranges::find_if(mLanes, [](const LaneInfo& lane) { return lane.isScriptLane; });
    if (!script || !script->GetText() || scriptLane == mLanes.end())
        return 0;
    const double pageWidth = kEighthsPerPage * static_cast<double>(GetEighthWidth());
    const float eighthWidth = GetEighthWidth();
    const PWGenericRect<int> band = scriptLane->rect;
    int contentRight = 0;
    const std::uint64_t geometry = PWDisplayData::GetGeometryChangeCount();
    std::size_t next = 0;
    for (const auto& item : items) {
        const PWListItem* listItem = item->GetListItem();
        if (!listItem)
            continue;
        const ScriptLanePages* collected = FindScriptLanePages(*item, next);
        const double startPage = collected ? collected->start : PagesOf(*listItem, kPage);
        const int x1 = mLeftMargin + static_cast<int>(std::lround(ToTimelinePages(startPage) * pageWidth));
        const double endPage = collected ? collected->end : startPage;
        const int x2 = mLeftMargin + static_cast<int>(std::lround(ToTimelinePages(endPage) * pageWidth));
        const auto bounds = PWGenericRect<int>::FromSize(x1, band.y, std::max(x2 - x1, 1), band.height);
        // An item that would be laid out as it is keeps its layout, and its memory is only read.
        bool changed = !collected || !collected->sameLook;
        if (changed || !HasStoryMapBounds(*item, bounds)) {
            item->SetBounds(bounds);
            changed = true;
        }
        contentRight = std::max(contentRight, x2 - mRightMargin - mLeftMargin);
        // The pages that locking inserted are shaded where they fall in the item.
        if (auto* scene = dynamic_cast<PWStoryMapSceneItem*>(item.get())) {
            if (scene->GetMarkerPositions() != mInsertedPagePositions) {
                scene->SetMarkerPositions(mInsertedPagePositions);
                changed = true;
            }
            if (scene->GetMarkerWidth() != eighthWidth) {
                scene->SetMarkerWidth(eighthWidth);
                changed = true;
            }
        }
        // Only the items whose look may have changed are drawn again.
        if (changed)
            mRecacheItems.push_back(item.get());
    }
    mOwnChanges.geometry += PWDisplayData::GetGeometryChangeCount() - geometry;
    return contentRight;
}

void PWStoryMapDisplayBoard::UpdateScriptLocationMarker() {
    PWScript* script = GetScript();
    if (!IsScriptReady() || !script->GetText())
        return;
    // An entry whose list item has gone (the map given another script, say) would keep the marker from being made.
    std::vector<PWUUID> gone;
    for (const ItemKey& key : KeysOfType(kItemTypeScriptLocation))
        if (!GetListItem(key.listItemId))
            gone.push_back(key.listItemId);
    for (const PWUUID& id : gone) {
        DeselectItem(id);
        EraseFromOrder(id);
    }
    if (std::ranges::empty(KeysOfType(kItemTypeScriptLocation))) {
        const PWNotificationCenter::ScopedIgnore quiet;
        if (const CreatedItem created = CreateListItemOfType(kItemTypeScriptLocation, -1); created.listItem)
            SendItemToBack(created.listItem->GetUUID());
    }
    const PWSPText& text = *script->GetText();
    const PWRange selection = text.GetSelectionOffsets();
    const double width = static_cast<double>(GetEighthWidth());
    const auto toX = [&](int offset) {
        const double pages = ToTimelinePages(PagePositionOf(text, offset));
        return mLeftMargin + static_cast<int>(std::lround(pages * kEighthsPerPage * width));
    };
    const int x1 = toX(selection.start);
    const int x2 = selection.end > selection.start ? toX(selection.end) : x1;
    const PWGenericRect<int> bounds = GetBounds();
    // Where the marker was and where it is, apart: the map between them is as it was.
    std::vector<PWGenericRect<int>> changed;
    for (const ItemKey& key : KeysOfType(kItemTypeScriptLocation)) {
        const auto item = GetItem(key.listItemId);
        if (!item)
            continue;
        const PWGenericRect<int> old = item->GetBounds();
        const PWGenericRect<int> now =
            PWGenericRect<int>::FromSize(x1, 0, x2 - x1 + 1, std::max(bounds.height - GetScrollBarHeight(), 0));
        if (old == now)
            continue;
        // The marker follows the selection and is no item of a lane: moving it leaves the lanes as they were.
        const std::uint64_t geometry = PWDisplayData::GetGeometryChangeCount();
        item->SetBounds(now);
        mOwnChanges.geometry += PWDisplayData::GetGeometryChangeCount() - geometry;
        if (!old.IsEmpty() && old.Intersects(now))
            changed.push_back(old.Union(now));
        else
            changed.insert(changed.end(), {old, now});
    }
    for (const PWGenericRect<int>& rect : changed)
        if (!rect.IsEmpty())
            ForEachDelegate([&](PWDisplayBoardDelegate& view) { view.DidChangeLayout(*this, rect); });
}
