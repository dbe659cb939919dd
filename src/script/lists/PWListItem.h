#pragma once

#include "core/attributes/PWAttributeValueChangeNotificationHandlerBase.h"
#include "script/lists/ListTypes.h"
#include "script/lists/PWAttributedItem.h"
#include "script/lists/PWSubordinateTo.h"

#include <atomic>
#include <cstdint>
#include <list>
#include <map>
#include <memory>

class PWScriptBoard;

/// Page goals are placed in eighths of a page.
inline constexpr unsigned kPageFractions = 8;
/// A "PageGoal" this far on stands for none: the item lies past the end of the timeline.
inline constexpr double kNoPageGoal = 9999;

/// One planning object of a script: a beat, a scene, a connector. Its type decides which attributes it has, and
/// whenever one is set it posts a `PWDidUpdateItem` for each board that shows it.
class PWListItem : public PWAttributedItem<PWListItem>, public PWAttributeValueChangeNotificationHandlerBase {
public:
    explicit PWListItem(PWListItemType type = kListItemTypeNone, const PWUUID& uuid = PWUUIDTools::CreateTrackedUUID());

    /// Takes the type and adds its attributes. Those that start with a value of the type's get it again.
    void InitAttributes(PWListItemType type);

    [[nodiscard]] PWListItemType GetListItemType() const { return mType; }
    [[nodiscard]] const PWUUID& GetUUID() const { return mUUID; }
    /// Only before the item is filed in a list.
    void SetUUID(const PWUUID& uuid) { mUUID = uuid; }
    /// In nanoseconds since 1970.
    [[nodiscard]] std::int64_t GetCreationTime() const { return mCreationTime; }
    [[nodiscard]] std::shared_ptr<PWListItem> GetPrincipal() const;

    [[nodiscard]] const PWSubordinateTo& GetSubordinateTo() const { return mSubordinateTo; }
    [[nodiscard]] double GetSubordinatePosition() const { return mSubordinateTo.GetPosition(); }
    void SetSubordinateTo(const PWSubordinateTo& subordinateTo) { mSubordinateTo = subordinateTo; }
    void SetSubordinateTo(PWSubordinateKind kind, double position, int order) {
        mSubordinateTo = {kind, position, order};
    }

    /// The position and the length count eighths of a page; the attributes count pages. Returns the position, rounded,
    /// or -1 for a negative one, which clears the goal.
    double SetPageGoal(double position, const double* goalLength = nullptr);
    void ClearPageGoal();

    // ---- The items that show it, one for each board

    /// Null when the board does not show it.
    [[nodiscard]] std::shared_ptr<PWItem> GetItem(const PWUUID& boardId) const;
    void SetItem(const PWUUID& boardId, std::shared_ptr<PWItem> item) {
        mItems[boardId] = std::move(item);
        NoteBoardItemChange();
    }
    /// The board item of that board, made by `board` when there is none. One that exists is bound to `board` again.
    std::shared_ptr<PWItem> GetOrCreateItem(const PWUUID& boardId, char itemKind, PWScriptBoard* board);
    /// Has `board` make a board item of the kind and files it under `boardId`, in place of any other.
    /// Throws `std::domain_error` when there is no board, or it makes no item of that kind.
    std::shared_ptr<PWItem> CreateItem(const PWUUID& boardId, char itemKind, PWScriptBoard* board);
    void RemoveItem(const PWUUID& boardId) {
        if (mItems.erase(boardId) > 0)
            NoteBoardItemChange();
    }
    [[nodiscard]] std::list<PWUUID> GetBoardIds() const;

    void Notify(const PWNotification& notification) override;

    /// How many times any list item has taken a type or gained, lost or exchanged a board item. Which board item
    /// stands for which list item, and each item's type, still hold while this count stays where it was.
    [[nodiscard]] static std::uint64_t GetBoardItemChangeCount() {
        return sBoardItemChanges.load(std::memory_order_relaxed);
    }

private:
    static void NoteBoardItemChange() { sBoardItemChanges.fetch_add(1, std::memory_order_relaxed); }

    /// Nothing for an attribute that the item lacks.
    template <typename Value>
    void Set(const PWAttributeKey<Value>& key, std::type_identity_t<Value> value);

    PWListItemType mType = kListItemTypeNone;
    PWUUID mUUID;
    PWSubordinateTo mSubordinateTo;
    std::map<PWUUID, std::shared_ptr<PWItem>> mItems;
    std::int64_t mCreationTime;
    /// The attribute that names the principal, kept from `InitAttributes` (the only place that adds it) so that every
    /// look-up of another attribute does not first look for it by hash.
    PWAttributeValue<std::shared_ptr<PWListItem>>* mPrincipal = nullptr;
    static inline std::atomic<std::uint64_t> sBoardItemChanges = 0;
};
