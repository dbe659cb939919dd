#pragma once

#include "boards/board/PWDisplayBoardDelegate.h"
#include "core/messaging/PWNotificationCenter.h"
#include "core/messaging/PWObserver.h"

#include <optional>

class PXBoardView;

/// What one board view does when its board tells it something, and what it answers when the board asks.
/// Several views may show one board; each has its own delegate, which the board holds weakly.
/// After each load of its board it listens to the board's script: a new order of the cast, as a renamed character
/// gives it, draws every card again, and so does the opening of the view's document once it is complete.
class PXDisplayBoardDelegate : public PWDisplayBoardDelegate, public PWObserver {
public:
    explicit PXDisplayBoardDelegate(PXBoardView& view) : mView(view) {}
    ~PXDisplayBoardDelegate() override;

    void Notify(const PWNotification& notification) override;

    [[nodiscard]] bool IsActiveView() const override;
    /// A board asks its view to export itself by handing it a file path.
    void ReceiveFromBoard(PWDisplayBoard& board, const std::any& value) override;

    /// The view reads the drawing order again.
    void DidSendItemToBack(PWDisplayBoard& board, const PWUUID& id) override;
    void DidBringItemToFront(PWDisplayBoard& board, const PWUUID& id) override;
    void DidSelectListItem(PWDisplayBoard& board, const PWUUID& id) override;
    void DidUnselectListItem(PWDisplayBoard& board, const PWUUID& id) override;
    /// Lays the connectors of these items out again from their ends.
    void ItemsDidChange(const std::list<PWUUID>& ids) override;
    /// Repaints where the item was and where it is: the board moves items as the pointer drags them.
    void DidChangeItemRect(PWDisplayBoard& board, const PWUUID& id) override;
    /// Grows the board as the base does, then makes the item's picture again.
    void DidUpdateItem(PWDisplayBoard& board, const PWUUID& id, bool flag) override;
    void DidChangeItemLayout(PWDisplayBoard& board, const PWUUID& id) override;
    void RecacheItems(PWDisplayBoard& board, std::span<PWItem* const> items) override;
    void DidAddListItem(PWDisplayBoard& board, const PWUUID& id) override;
    void DidRemoveListItem(PWDisplayBoard& board, const PWUUID& id, const PWGenericRect<int>& formerBounds) override;
    void WillChangeItemText(PWDisplayBoard& board, const PWUUID& id, const std::string& text) override;
    void DidChangeItemText(PWDisplayBoard& board, const PWUUID& id, const std::string& text) override;
    void ScrollBy(PWDisplayBoard& board, const PWGenericPoint<int>& offset, const PWDisplayBoardDelegate* target,
                  bool flag) override;
    void DidChangeBounds(PWDisplayBoard& board, const PWGenericRect<int>& bounds) override;
    void DidChangeLayout(PWDisplayBoard& board, const PWGenericRect<int>& rect) override;
    /// Nothing is delivered while the board loads, until DidLoadScript().
    void WillLoadScript(PWDisplayBoard& board, PWScript& script) override;
    void DidLoadScript(PWDisplayBoard& board, PWScript& script) override;
    /// Undoing a board step puts the split view back as it was when the step was done.
    [[nodiscard]] std::function<void(PWUndoObject&, PWUndoObject&)> GetUndoHandler(PWDisplayBoard& board) override;
    void DidChangeZoomLevel(PWDisplayBoard& board, double zoom) override;
    void WillChangeZoomLevel(PWDisplayBoard& board, double zoom) override;
    void Invalidate(PWDisplayBoard& board) override;
    void DidChangeFocusedItem(PWDisplayBoard& board, const PWUUID& current, const PWUUID& previous) override;
    void DidUpdateColorOnItem(PWDisplayBoard& board, const PWUUID& id) override;
    void SetEnabled(PWDisplayBoard& board, bool enabled) override;
    void DidChangeItemContent(PWDisplayBoard& board, const PWUUID& id, int change) override;
    void DidChangeTheme(PWDisplayBoard& board) override;
    [[nodiscard]] std::optional<PWGenericPoint<int>> GetScrollPosition(PWDisplayBoard& board) override;
    void ScrollToPosition(PWDisplayBoard& board, const PWGenericPoint<int>& position) override;
    /// Scrolls back to the point saved before a rebuild or a zoom.
    void DidResizeView() override;
    [[nodiscard]] std::optional<PWGenericRect<int>> GetVisibleRect(PWDisplayBoard& board) override;
    [[nodiscard]] PWGenericPoint<int> BoardToScreenPoint(PWDisplayBoard& board,
                                                         const PWGenericPoint<int>& point) override;
    void RevealItem(PWDisplayBoard& board, const PWUUID& id) override;
    /// Brings the item into sight in its live box, with the range selected in the field being edited. The keyboard
    /// stays where it is: find and replace shows its match while its own window keeps the keys.
    void SetItemEditSelection(PWDisplayBoard& board, const PWUUID& id, int start, int end) override;
    /// Tells the writer once, and zooms out a step, when the board's pictures could not be made.
    void HandleException(PWDisplayBoard& board, std::exception_ptr exception) override;

    /// Where the view goes back to, in device pixels.
    void SetSavedScrollPoint(const PWGenericPoint<int>& point) { mSavedScrollPoint = point; }

private:
    /// Draws every card again, as the view does when it is shown.
    void RebuildWithoutViewUpdates();

    PXBoardView& mView;
    /// Held from the start of a load of the board to its end.
    std::optional<PWNotificationCenter::ScopedIgnore> mLoadQuiet;
    PWGenericPoint<int> mSavedScrollPoint;
    PWGenericPoint<int> mZoomAnchor;
    bool mSuppressViewUpdates = false;
    bool mResourceLimitReported = false;
};
