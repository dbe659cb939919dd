#pragma once

#include "core/color/PWColor.h"
#include "core/geometry/PWGenericPoint.h"
#include "core/geometry/PWGenericRect.h"
#include "core/geometry/PWRegion.h"
#include "core/values/PWUUID.h"
#include "boards/items/PWDisplayDataDelegate.h"

#include <atomic>
#include <cstdint>
#include <memory>

class PWDisplayBoard;
class PWGraphics;
class PWMouseEvent;
class PWScript;

/// Where something on a board lies and how it stands: its bounds, whether it is shown, selected or focused, and
/// the board that it belongs to, which it holds weakly. Its layout is made lazily: any change that affects it
/// invalidates it, and whoever reads it lays it out first.
class PWDisplayData {
public:
    /// The size of a new card.
    static constexpr PWGenericRect<int> kDefaultBounds = PWGenericRect<int>::FromSize(0, 0, 240, 100);

    enum Flag : std::uint32_t {
        kVisible = 1U << 0,
        kSelected = 1U << 1,
        kWasSelected = 1U << 2,
        kFocused = 1U << 4,
    };

    PWDisplayData() = default;
    PWDisplayData(const PWDisplayData&) = delete;
    PWDisplayData& operator=(const PWDisplayData&) = delete;
    virtual ~PWDisplayData() = default;

    /// For an item that shows no list item: its own identifier, and its board.
    virtual void Attach(const PWUUID& id, PWDisplayBoard& board);

    // ---- Drawing, in the rectangle that the view gives, the item's own at the view's scale

    /// Fills the rectangle white.
    virtual void DrawBackground(PWGraphics& graphics, const PWGenericRect<int>& rect);
    /// Over the whole device.
    virtual void DrawBackground(PWGraphics& graphics);
    virtual void DrawFrame(PWGraphics& graphics, const PWGenericRect<int>& rect);
    virtual void DrawFrame(PWGraphics& graphics);

    [[nodiscard]] virtual PWUUID GetUUID() const;

    // ---- Shape

    /// Cached in the item.
    virtual const PWRegion& GetShapeRegion();
    [[nodiscard]] virtual PWRegion GetLocalRegion() const;
    /// In board coordinates.
    [[nodiscard]] virtual PWRegion GetBoundsRegion() const;

    // ---- Look

    [[nodiscard]] virtual int GetMaxFrameWidth() const;
    [[nodiscard]] virtual int GetFrameWidth() const;
    [[nodiscard]] virtual PWColor GetFrameColor() const;
    [[nodiscard]] virtual PWColor GetBackgroundColor() const;

    // ---- How it takes the pointer

    [[nodiscard]] virtual bool IsSelectable() const;
    [[nodiscard]] virtual bool WantsMouseEvents() const;
    [[nodiscard]] virtual bool IsLassoSelectable() const;
    virtual void OnMouseDown(const PWMouseEvent& event);
    virtual void OnMouseUp(const PWMouseEvent& event);
    virtual void OnMouseHook(const PWMouseEvent& event);
    /// Tells the board which of the item's edges the pointer is over.
    virtual void SetPointerEdges(int edges);
    /// Set by a board that dropped the item because its list item no longer belongs there.
    [[nodiscard]] virtual bool IsMarked() const;
    /// Without a board, or on a board without a script.
    [[nodiscard]] virtual bool IsDetached() const;
    /// Not while it is one of several selected items.
    [[nodiscard]] virtual bool IsResizable() const;
    [[nodiscard]] virtual bool CanDrag() const;

    // ---- Geometry, in board coordinates

    /// The rectangle last asked for, before a board's rules changed it.
    [[nodiscard]] virtual PWGenericRect<int> GetRequestedBounds() const;
    [[nodiscard]] virtual PWGenericRect<int> GetBounds() const;
    /// On the Beat Board a card keeps a size from 180 to 1,000 across and from a grid step to 1,000 down, and the
    /// edge that did not move stays put. Returns the bounds that then hold.
    virtual PWGenericRect<int> SetBounds(const PWGenericRect<int>& rect);
    /// How many times the bounds or the asked-for bounds of any item anywhere have changed. What was read of items'
    /// geometry still holds while this count stays where it was when it was read.
    [[nodiscard]] static std::uint64_t GetGeometryChangeCount() {
        return sGeometryChanges.load(std::memory_order_relaxed);
    }
    /// Moves the item by the sum of both offsets.
    virtual void OffsetBy(int ax, int ay, int bx, int by);
    [[nodiscard]] virtual PWGenericRect<int> GetLocalBounds() const;
    virtual bool HitTest(const PWGenericPoint<int>& point);
    /// Whether the item takes the pointer only inside its bounds, as the board's index of frames assumes.
    [[nodiscard]] virtual bool HitsWithinBounds() const { return true; }
    /// The height of a field of `lines` lines of body text.
    [[nodiscard]] virtual int GetHeightForLines(int lines) const;
    [[nodiscard]] virtual PWGenericRect<int> GetMoveMargins() const;
    /// Moves with the others of a group.
    [[nodiscard]] virtual bool IsGroupMember() const;
    virtual void Layout();

    // ---- State

    void InvalidateLayout() { mLayoutValid = false; }
    [[nodiscard]] bool IsLayoutValid() const { return mLayoutValid; }
    [[nodiscard]] bool IsSelected() const { return (mFlags & kSelected) != 0; }
    /// Keeps the old value as the previous one. Nothing changes for an item that cannot be selected.
    void SetSelected(bool selected);
    [[nodiscard]] bool WasSelected() const { return (mFlags & kWasSelected) != 0; }
    void SetWasSelected(bool was);
    [[nodiscard]] bool HasFocus() const { return (mFlags & kFocused) != 0; }
    void SetFocus(bool focus);
    [[nodiscard]] bool IsVisible() const { return (mFlags & kVisible) != 0; }
    void SetVisible(bool visible);
    [[nodiscard]] std::uint32_t GetFlags() const { return mFlags; }
    void SetFlags(std::uint32_t flags) { mFlags = flags; }
    [[nodiscard]] bool IsPressed() const { return mPressed; }
    void SetPressed(bool pressed) { mPressed = pressed; }
    void SetMarked(bool marked) { mMarked = marked; }

    /// The board's hover edges; -1 without a board.
    [[nodiscard]] int GetPointerEdges() const;
    void SetBoard(PWDisplayBoard& board);
    /// Null when the board is gone.
    [[nodiscard]] std::shared_ptr<PWDisplayBoard> GetBoard() const { return mBoard.lock(); }
    [[nodiscard]] PWScript* GetScript() const;
    void SetDelegate(const std::shared_ptr<PWDisplayDataDelegate>& delegate) { mDelegate = delegate; }
    [[nodiscard]] std::shared_ptr<PWDisplayDataDelegate> GetDelegate() const { return mDelegate.lock(); }

protected:
    [[nodiscard]] const PWUUID& GetOwnUUID() const { return mUUID; }
    void SetBoundsValue(const PWGenericRect<int>& bounds);
    void SetRequestedBoundsValue(const PWGenericRect<int>& bounds) {
        if (bounds != mRequestedBounds)
            NoteGeometryChange();
        mRequestedBounds = bounds;
    }
    /// Counts a change of what an item shows where, for whoever keeps what it read of it.
    static void NoteGeometryChange() { sGeometryChanges.fetch_add(1, std::memory_order_relaxed); }
    PWRegion& AccessShapeRegion() { return mRegion; }

private:
    static inline std::atomic<std::uint64_t> sGeometryChanges = 0;
    PWRegion mRegion;
    PWGenericRect<int> mBounds = kDefaultBounds;
    PWGenericRect<int> mRequestedBounds;
    std::weak_ptr<PWDisplayBoard> mBoard;
    bool mPressed = false;
    bool mMarked = false;
    bool mLayoutValid = false;
    std::uint32_t mFlags = kVisible;
    PWUUID mUUID;
    std::weak_ptr<PWDisplayDataDelegate> mDelegate;
};
