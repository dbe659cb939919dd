#pragma once

#include "boards/items/PWAttributeControlSpec.h"
#include "boards/items/PWDisplayData.h"
#include "boards/items/PWItemType.h"
#include "core/geometry/PWGenericRange.h"
#include "script/lists/ListTypes.h"
#include "script/lists/PWAttributedItem.h"

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class PWListItem;

/// What a board shows of one list item: a card, a connector, a story-map entry. It lays out, hit-tests and draws
/// itself, and keeps the fields in which its attributes are shown and edited. Its list item owns it.
class PWItem : public PWDisplayData, public PWAttributedItem<PWItem> {
public:
    using ControlSpecs = std::unordered_map<std::string, PWAttributeControlSpec>;
    using KeySet = std::unordered_set<const PWKeyBase*>;

    /// The selection within the field being edited. "No selection" is start INT_MAX, end 0.
    struct EditSelection {
        int start = std::numeric_limits<int>::max();
        int end = 0;
        bool flag = false;

        [[nodiscard]] bool IsNone() const { return start == std::numeric_limits<int>::max() && end == 0; }
        bool operator==(const EditSelection&) const = default;
    };

    PWItem() = default;
    ~PWItem() override = default;

    /// An item answers for its own attributes.
    [[nodiscard]] std::shared_ptr<PWItem> GetPrincipal() const { return nullptr; }

    // ---- What it changes of its display data

    /// Lays out, then fills with the background colour.
    void DrawBackground(PWGraphics& graphics, const PWGenericRect<int>& rect) override;
    using PWDisplayData::DrawBackground;
    /// Lays out, then frames the rectangle inside by half the frame's width.
    void DrawFrame(PWGraphics& graphics, const PWGenericRect<int>& rect) override;
    using PWDisplayData::DrawFrame;
    /// The list item's, when there is one.
    [[nodiscard]] PWUUID GetUUID() const override;
    /// The list item's colour; the theme's when it is unset.
    [[nodiscard]] PWColor GetBackgroundColor() const override;
    PWGenericRect<int> SetBounds(const PWGenericRect<int>& rect) override;
    /// Takes the selection stored with the list item.
    void Layout() override;

    // ---- Its own

    virtual void SetTag(int tag) { mTag = tag; }
    [[nodiscard]] virtual int GetTag() const { return mTag; }
    /// By attribute name.
    virtual const ControlSpecs& GetControlSpecs();
    [[nodiscard]] virtual const PWAttributeControlSpec* FindControlSpecById(int id) const;
    [[nodiscard]] virtual const PWAttributeControlSpec* FindControlSpec(const std::string& name) const;
    /// The field under a point in the item's own coordinates.
    [[nodiscard]] virtual const PWAttributeControlSpec* FindControlSpecAt(const PWGenericPoint<int>& local) const;
    /// -1 when no field is there.
    [[nodiscard]] virtual int GetControlIdAt(const PWGenericPoint<int>& local) const;
    /// -1 ends the editing.
    virtual void SetEditControlId(int id);
    virtual void BeginEditing();
    /// To the next field that can be edited, round to the first; nothing when there is no other.
    virtual void EditNextControl();
    virtual void EditPreviousControl();
    /// Where a point of the item lies relative to where the board's drag began.
    virtual void ToDragPoint(PWGenericPoint<int>& out, const PWGenericPoint<int>& local) const;
    [[nodiscard]] virtual bool IsDefaultBackground() const;
    /// The current theme's colour for the item's theme key.
    [[nodiscard]] virtual PWColor GetDefaultBackgroundColor() const;
    /// Whether the list item keeps a colour that is another theme's default.
    [[nodiscard]] virtual bool UsesDefaultColorAttribute() const;
    [[nodiscard]] virtual std::string GetThemeColorKey() const;
    virtual void Visit(PWGenericRect<int> arg, const std::function<void(PWGenericRect<int>)>& visitor);
    /// The `hit_flags` of the draggable edges near a point in the item's own coordinates; 0 outside it.
    [[nodiscard]] virtual int GetResizeEdgesAt(const PWGenericPoint<int>& local) const;
    /// The `hit_flags` of a point in the item's own coordinates.
    [[nodiscard]] virtual int GetHitFlags(const PWGenericPoint<int>& local);
    /// Whether a view gives the item a window of its own.
    [[nodiscard]] virtual bool WantsItemBox() const;
    /// Left, right, bottom, top, and the value of no edge, in that order.
    [[nodiscard]] virtual const std::vector<int>& GetResizableEdges() const;
    virtual void EnsureLayout();

    // ---- What the views ask

    [[nodiscard]] virtual bool IsShownOnBoard() const { return true; }
    [[nodiscard]] virtual bool CanDrawFromImage() const { return true; }
    /// False while the item's board only shows its cards, wherever the item is shown: on the board, or in the
    /// previews that another board gives of it. False too on any board for a beat that the script's Beat Board
    /// holds while that board only shows its cards.
    [[nodiscard]] virtual bool IsEditable() const;
    /// Where the board has placed the item among others; -1 until it does.
    [[nodiscard]] int GetPlacementNumber() const { return mPlacementNumber; }
    void SetPlacementNumber(int number) { mPlacementNumber = number; }

    // ---- State

    [[nodiscard]] PWItemType& GetType() { return mType; }
    [[nodiscard]] PWItemType GetType() const { return mType; }
    [[nodiscard]] int GetEditControlId() const { return mEditControlId; }
    [[nodiscard]] int GetLastEditControlId() const { return mLastEditControlId; }
    [[nodiscard]] bool IsEditing() const { return mEditControlId != -1; }
    void EndEditing() { SetEditControlId(-1); }
    /// A selection that is not empty is kept as the last one, too.
    void SetEditSelection(const EditSelection& selection);
    [[nodiscard]] const EditSelection& GetEditSelection() const { return mEditSelection; }
    [[nodiscard]] const EditSelection& GetLastEditSelection() const { return mLastEditSelection; }
    void ClearLastEdit();

    [[nodiscard]] PWListItem* GetListItem() const { return mListItem; }
    void SetListItem(PWListItem* listItem) { mListItem = listItem; }
    /// The list item's "IsSelected", which files, copies and peers read; null when it has none. Found once for a
    /// list item that answers for itself, each time for one whose principal answers.
    [[nodiscard]] PWAttributeValue<bool>* FindStoredSelection(const PWListItem& listItem);
    [[nodiscard]] const KeySet& GetVisibleAttributes() const { return mVisibleAttributes; }
    void SetVisibleAttributes(KeySet attributes);
    [[nodiscard]] bool HaveVisibleAttributesChanged() const { return mVisibleAttributesChanged; }
    /// Whether the named field is off screen, for find and replace.
    [[nodiscard]] bool IsAttributeHidden(const std::string& name) const;

protected:
    /// The attribute name under which the spec is kept.
    [[nodiscard]] std::string_view FindControlSpecName(const PWAttributeControlSpec& spec) const;
    [[nodiscard]] ControlSpecs& AccessControlSpecs() { return mControlSpecs; }
    void SetType(PWItemType type) { mType = type; }

private:
    /// Walks the fields by id, forwards or backwards, to the next one that can be edited.
    void StepEditControl(int step);

    PWItemType mType = kItemTypeGeneric;
    int mTag = -1;
    ControlSpecs mControlSpecs;
    int mEditControlId = -1;
    int mLastEditControlId = -1;
    PWListItem* mListItem = nullptr;
    struct StoredSelection {
        const PWListItem* owner = nullptr;
        PWUUID ownerId;
        PWListItemType type = kListItemTypeNone;
        std::shared_ptr<PWAttributeValue<bool>> value;
    };
    StoredSelection mStoredSelection;
    EditSelection mEditSelection;
    EditSelection mLastEditSelection;
    KeySet mVisibleAttributes;
    bool mVisibleAttributesChanged = false;
    int mPlacementNumber = -1;
};
