#pragma once

#include <memory>

class PWDisplayBoard;
class PXDisplayItemControl;
class QPoint;
class QWidget;

/// What a field control of a board item asks of the box that holds it. A control without a host edits its value
/// but commits nothing that needs the board.
class PXItemControlHost {
public:
    virtual ~PXItemControlHost() = default;

    /// The control took the keyboard focus; the item now edits its field.
    virtual void ControlGainedFocus(PXDisplayItemControl& control) = 0;
    /// The control gave the focus up, after committing; the item edits no field now.
    virtual void ControlLostFocus(PXDisplayItemControl& control) = 0;
    /// Tab and Enter move on to the item's next field that can be edited.
    virtual bool FocusNextField() = 0;
    /// The value changed elsewhere: the box shows it again.
    virtual void Refresh() = 0;
    /// The user changed the field's text; the view records it as its own change.
    virtual void NoteEditedField(PXDisplayItemControl& control) = 0;
    /// A right click that the control leaves to the box, at a point of the box.
    virtual void ControlRightClicked(const QPoint& boxPoint) = 0;
    [[nodiscard]] virtual std::shared_ptr<PWDisplayBoard> GetDisplayBoard() const = 0;
    /// The box's window, whose coordinates the host's points are in.
    [[nodiscard]] virtual QWidget* GetHostWidget() = 0;
};
