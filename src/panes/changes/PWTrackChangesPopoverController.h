#pragma once

#include "panes/changes/PWTrackedChange.h"
#include "text/writers/PWWriter.h"

#include <optional>

/// What the popover says about a change, and where the change is in the window.
struct PWChangeRecord {
    PWTrackedChange change;
    PWWriter writer;
    std::string text;
    PWRect rect;
};

/// Finds the tracked change that a window's popover is to show, and accepts or rejects it. A subclass is the popover.
/// The current change outlasts the popover, as the place from which the next search starts.
class PWTrackChangesPopoverController {
public:
    virtual ~PWTrackChangesPopoverController() = default;

    virtual void Hide() = 0;
    [[nodiscard]] virtual bool IsShown() const = 0;

    [[nodiscard]] const PWRange& GetChangeRange() const { return mCurrent.range; }
    /// No range unless the change lies inside dual dialogue.
    [[nodiscard]] const PWRange& GetInnerChangeRange() const { return mCurrent.inner; }
    /// Hides a popover whose change has been scrolled well out of the text's view.
    virtual void HideIfScrolledAway() = 0;
    /// Has the next search start there. At the block of the current change, it goes on inside that.
    void SetAnchor(const PWRange& range);

    /// While this is set, the pointer neither replaces nor hides the popover.
    [[nodiscard]] bool IsSuppressed() const { return mSuppressed; }
    void SetSuppressed(bool suppressed) { mSuppressed = suppressed; }

    /// Presents, after a delay, the change under the pointer; without one it hides the popover and answers false.
    bool ShowAt(const PWSPText& text, const PWPoint& point);
    /// Moves a popover that is shown to where its change is now.
    bool ShowAgain(const PWSPText& text);
    /// Selects, reveals and presents the next or the previous change. The search wraps around.
    void GoToChange(PWSPText& text, WalkDirection direction);
    void HideIfSelectionOutside(const PWRange& selection);

    void AcceptChange(PWSPText& text);
    void RejectChange(PWSPText& text);

    /// Whether the pointer has left both the change and the way from there to the popover's corner.
    [[nodiscard]] bool IsOutsideHoverCorridor(const PWPoint& point, const PWRect& change,
                                              const PWPoint& attachment) const;
    /// Whether the pointer has left the hover corridor of a change shown in a popover placed beside it. The popover
    /// is attached at the middle of its edge that faces the change.
    [[nodiscard]] bool ShouldHideOnMouseMove(const PWPoint& point, const PWRect& change, const PWRect& placed) const;

protected:
    /// False when the record is declined.
    virtual bool Present(const PWChangeRecord& record, bool delayed) = 0;

private:
    [[nodiscard]] std::optional<PWTrackedChange> FindNextChange(const PWSPText& text) const;
    [[nodiscard]] std::optional<PWTrackedChange> FindPreviousChange(const PWSPText& text) const;
    bool ShowChangeAt(const PWSPText& text, const PWTrackedChange& change, bool delayed);
    void CollapseInnerChange();

    PWTrackedChange mCurrent;
    bool mSuppressed = false;
};
