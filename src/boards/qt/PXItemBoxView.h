#pragma once

#include "core/geometry/PWGenericRect.h"
#include "core/values/PWUUID.h"

#include <Qt>

#include <memory>
#include <string>

class PWDisplayBoard;
class PWScript;
class QPoint;
class QWidget;

/// What an item box asks of the board view that it lies on. The view's own coordinates are those of the widget
/// that `GetViewWidget` answers, the box's parent. A view deletes its boxes before its own destruction begins, since
/// a box that loses the focus then still asks it for the board.
class PXItemBoxView {
public:
    virtual ~PXItemBoxView() = default;

    /// Board units to the view's pixels.
    [[nodiscard]] virtual double GetZoomFactor() const = 0;
    [[nodiscard]] virtual std::shared_ptr<PWDisplayBoard> GetBoard() const = 0;
    [[nodiscard]] virtual QWidget* GetViewWidget() = 0;
    /// Mouse input that reached the box, in the view's coordinates.
    virtual void ItemBoxMouseDown(const QPoint& point, Qt::KeyboardModifiers modifiers) = 0;
    virtual void ItemBoxMouseUp(const QPoint& point, Qt::KeyboardModifiers modifiers) = 0;
    virtual void ItemBoxDoubleClick(const QPoint& point, Qt::KeyboardModifiers modifiers) = 0;
    /// Repaints at once what lies in the rectangle of the board.
    virtual void RedrawBoardRect(const PWGenericRect<int>& rect) = 0;
    /// The field of the list item was edited: an undoable change of the view's split view.
    virtual void RecordViewChange(const PWUUID& listItemId, const std::string& key, PWScript* script) = 0;
};
