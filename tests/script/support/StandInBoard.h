#pragma once

#include "script/PWScript.h"
#include "script/boards/PWScriptBoardFactory.h"
#include "script/boards/PWScriptBoard.h"
#include "script/lists/PWListItem.h"
#include "script/lists/PWListMgr.h"

#include <algorithm>
#include <map>

/// A board that keeps what the script, the document format and the list-item streams tell it, and shows nothing:
/// the boards themselves stand in a layer above these tests. Its board items are tokens that are never looked into.
class StandInBoard : public PWScriptBoard {
public:
    struct Entry {
        PWGenericRect<int> rect;
        std::vector<std::string> shown;
        PWUUID lane;
    };

    explicit StandInBoard(PWSubscriberType type) : mType(type) {}

    // ---- Where it belongs

    [[nodiscard]] PWScript* GetScript() const override { return mScript; }
    void SetScript(PWScript* script) override { SetScript(script, nullptr); }
    void SetScript(PWScript* script, const PWUUID* listId) override {
        mScript = script;
        if (script)
            mListId = script->CreateListID(mType, listId);
    }
    [[nodiscard]] PWUUID GetListID() const override { return mListId; }
    void SetListID(const PWUUID& id) override { mListId = id; }
    [[nodiscard]] PWSubscriberType GetListType() const override { return mScript ? mType : kSubscriberTypeNone; }
    [[nodiscard]] PWBoardTokenDelegate* GetCommandDelegate() const override { return nullptr; }
    void ScriptDidLoad() override {}
    [[nodiscard]] PWUndoMgr* GetUndoMgr() override { return mScript ? mScript->GetUndoMgr() : nullptr; }
    [[nodiscard]] std::unique_ptr<PWUndoObject> CreateUndoObject(UndoKind kind) override {
        return mScript->CreateUndoObject(kind);
    }

    // ---- Geometry

    [[nodiscard]] PWGenericRect<int> GetBounds() const override { return mBounds; }
    PWGenericRect<int> SetBounds(const PWGenericRect<int>& bounds) override { return mBounds = bounds; }
    [[nodiscard]] double GetZoom() const override { return mZoom; }
    void SetZoom(double zoom) override { mZoom = std::clamp(zoom, 5.0, 300.0); }
    void SetZoomValue(double zoom) override { mZoom = zoom; }
    [[nodiscard]] PWGenericPoint<int> GetCachedActiveScrollPosition() const override { return mScroll; }
    void SetCachedActiveScrollPosition(const PWGenericPoint<int>& position, bool force) override {
        if (force)
            mScroll = position;
    }
    void SetScrollPosition(const PWGenericPoint<int>& position, bool force) override {
        SetCachedActiveScrollPosition(position, force);
    }
    void CacheScrollPosition(bool /*tellDelegate*/) override {}
    [[nodiscard]] PWGenericRect<int> GetViewVisibleRect() override { return visible; }

    // ---- Items

    [[nodiscard]] std::list<PWUUID> GetItemIdList() const override { return mOrder; }
    [[nodiscard]] bool ContainsItem(const PWUUID& id) const override { return mEntries.contains(id); }
    [[nodiscard]] std::shared_ptr<PWListItem> GetListItem(const PWUUID& id) const override {
        return mScript ? mScript->FindListItemInBoard(id, mListId) : nullptr;
    }
    [[nodiscard]] std::shared_ptr<PWItem> GetItem(const PWUUID& id) const override {
        const auto item = GetListItem(id);
        return item ? item->GetItem(mListId) : nullptr;
    }
    std::shared_ptr<PWItem> CreateItemForListItem(const std::shared_ptr<PWListItem>& item,
                                                  const PWGenericRect<int>* rect) override {
        if (!mScript || (takes && !takes(*item)))
            return nullptr;
        mScript->GetListMgr().AddListItem(mListId, item);
        auto token = std::shared_ptr<PWItem>(mTokens, reinterpret_cast<PWItem*>(mTokens.get()));
        item->SetItem(mListId, token);
        if (!mEntries.contains(item->GetUUID()))
            mOrder.push_front(item->GetUUID());
        mEntries[item->GetUUID()].rect = rect ? *rect : PWGenericRect<int>::FromSize(0, 0, 240, 100);
        return token;
    }
    std::shared_ptr<PWItem> AddListItem(const std::shared_ptr<PWListItem>& item,
                                        const PWGenericRect<int>* rect = nullptr) override {
        if (auto existing = item->GetItem(mListId))
            return existing;
        return CreateItemForListItem(item, rect);
    }
    void PlaceNewListItem(const std::shared_ptr<PWListItem>& item) override {
        mEntries[item->GetUUID()].rect = PWGenericRect<int>::FromSize(5, 5, 240, 100);
        ++placed;
    }
    void RemoveItem(const PWUUID& id) override {
        mEntries.erase(id);
        mOrder.remove(id);
        mSelection.erase(std::remove(mSelection.begin(), mSelection.end(), id), mSelection.end());
        if (const auto item = GetListItem(id))
            item->RemoveItem(mListId);
    }
    void UpdateListItem(const std::shared_ptr<PWListItem>& /*item*/, const PWGenericRect<int>* /*oldRect*/,
                        bool /*flag*/) override {}
    void NotifyItemsChanged(const std::list<PWUUID>& /*ids*/) override {}
    void SetItemOrder(const std::list<PWUUID>& ids) override { mOrder = ids; }
    void BringItemToFront(const PWUUID& id) override {
        mOrder.remove(id);
        mOrder.push_front(id);
    }
    [[nodiscard]] std::optional<PWGenericRect<int>> GetItemBounds(const PWUUID& id) const override {
        const auto found = mEntries.find(id);
        return found == mEntries.end() ? std::nullopt : std::optional(found->second.rect);
    }
    void SetItemRect(const PWUUID& id, const PWGenericRect<int>& rect, bool /*flag*/) override {
        if (const auto found = mEntries.find(id); found != mEntries.end())
            found->second.rect = rect;
    }
    [[nodiscard]] std::vector<std::string> GetShownAttributes(const PWUUID& id) const override {
        const auto found = mEntries.find(id);
        return found == mEntries.end() ? std::vector<std::string>() : found->second.shown;
    }
    void SetShownAttributes(const PWUUID& id, const std::vector<std::string>& names) override {
        if (const auto found = mEntries.find(id); found != mEntries.end())
            found->second.shown = names;
    }
    [[nodiscard]] PWUUID GetItemLane(const PWUUID& id) const override {
        const auto found = mEntries.find(id);
        return found == mEntries.end() ? PWUUID() : found->second.lane;
    }
    void SetItemLane(const PWUUID& id, const PWUUID& lane) override {
        if (const auto found = mEntries.find(id); found != mEntries.end())
            found->second.lane = lane;
    }
    void SetListItemColor(const PWUUID& /*id*/, const PWColor& /*color*/, int /*flag*/) override {}

    // ---- Selection

    const std::deque<PWUUID>& GetSelectedItems(bool /*refresh*/) override { return mSelection; }
    void SelectItem(const PWUUID& id) override {
        if (std::ranges::find(mSelection, id) == mSelection.end())
            mSelection.push_back(id);
    }
    void SelectItem(std::shared_ptr<PWListItem> item) override { SelectItem(item->GetUUID()); }
    bool SelectOnly(std::shared_ptr<PWListItem> item) override {
        mSelection = {item->GetUUID()};
        return true;
    }
    void DeselectAll() override { mSelection.clear(); }
    [[nodiscard]] const PWUUID& GetCurrentFocusedItem() const override { return mFocused; }

    // ---- Lanes

    [[nodiscard]] std::vector<PWBoardLane> GetLanes() const override { return mLanes; }
    void SetLanes(std::vector<PWBoardLane> lanes) override { mLanes = std::move(lanes); }

    std::shared_ptr<PWItem> MakeBoardItem(PWListItem& /*listItem*/, char /*itemKind*/) override { return nullptr; }
    void AttachBoardItem(PWItem& /*item*/) override {}
    [[nodiscard]] std::function<void(PWUndoObject&, PWUndoObject&)> GetUndoHandler() override { return {}; }

    PWGenericRect<int> visible;
    /// Which list items the board shows; all when it is empty.
    std::function<bool(const PWListItem&)> takes;
    int placed = 0;

private:
    PWSubscriberType mType;
    PWScript* mScript = nullptr;
    PWUUID mListId;
    PWGenericRect<int> mBounds = PWGenericRect<int>::FromSize(0, 0, 2000, 2000);
    double mZoom = 100;
    PWGenericPoint<int> mScroll;
    std::list<PWUUID> mOrder;
    std::map<PWUUID, Entry> mEntries;
    std::deque<PWUUID> mSelection;
    PWUUID mFocused;
    std::vector<PWBoardLane> mLanes;
    std::shared_ptr<char> mTokens = std::make_shared<char>();
};

/// Gives every new script a stand-in Story Map and Beat Board, for as long as it lives.
class StandInBoardFactory : public PWScriptBoardFactory {
public:
    void MakeBoards(PWScript& script) override {
        script.AddDisplayBoard(PWScript::BoardSlot::StoryMap, std::make_shared<StandInBoard>(kSubscriberTypeStoryMap));
        script.AddDisplayBoard(PWScript::BoardSlot::BeatBoard, std::make_shared<StandInBoard>(kSubscriberTypeBeatBoard));
    }
    [[nodiscard]] std::unique_ptr<PWUndoObject> CreateUndoObject(UndoKind /*kind*/, PWScript& /*script*/) override {
        return nullptr;
    }
};
