#pragma once

#include "core/geometry/PWGenericRect.h"
#include "script/elements/PWElement.h"

class PWStoryMapPanel;

/// What the window that shows the Story Map's lane column does for it. Every answer has a default, so that a column
/// without a window still works: it measures, changes lanes and never asks the user anything.
class PWOutlineEditorPanelDelegate {
public:
    virtual ~PWOutlineEditorPanelDelegate() = default;

    /// A lane has just been given an element of its own: the window may let the writer name it.
    virtual void RenameNewLane(PWStoryMapPanel& /*panel*/, int /*laneIndex*/) {}
    /// The labels have been measured again.
    virtual void PanelDidLayout(PWStoryMapPanel& /*panel*/) {}
    /// Added to the column's width.
    [[nodiscard]] virtual int GetOptionsButtonWidth(PWStoryMapPanel& /*panel*/) { return 0; }
    [[nodiscard]] virtual PWGenericRect<int> AdjustLabelRect(PWStoryMapPanel& /*panel*/, int x, int y, int width,
                                                             int height) {
        return PWGenericRect<int>::FromSize(x, y, width, height);
    }
    /// Lets the writer define a new element starting from `prototype`; an empty element when they cancel.
    [[nodiscard]] virtual PWElement CreateNewElement(PWStoryMapPanel& /*panel*/, const PWElement& /*prototype*/) {
        return {};
    }
    /// Lets the writer edit the element of that paragraph style; an empty element when they cancel.
    [[nodiscard]] virtual PWElement EditElement(PWStoryMapPanel& /*panel*/, int /*styleId*/) { return {}; }
    /// Starts editing a lane's label in place.
    virtual void RenameLane(PWStoryMapPanel& /*panel*/, int /*laneIndex*/) {}
};
