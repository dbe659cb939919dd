#pragma once

#include "core/scheduling/PWPeriodicAction.h"
#include "text/TextTypes.h"
#include "views/documents/PXPaneAutoscroller.h"

#include <QPoint>

#include <memory>
#include <optional>

class PWGraphics;
class PXDragAndDropDelegate;
class PXEngineWindow;
class QDropEvent;
class QEvent;
class QMimeData;

/// Drags a window's selection, and takes what is dropped on it: text from any of the program's text windows, and
/// picture files. Text moves within one text, unless Control is held, and is copied to any other.
class PXTextPaneDragAndDrop final : private PWPeriodicAction {
public:
    explicit PXTextPaneDragAndDrop(PXEngineWindow& window);
    ~PXTextPaneDragAndDrop() override;

    /// Returns when the selection has been dropped, or the drag is cancelled. The window may be gone by then.
    void BeginDrag();
    /// What a drag of the selection carries.
    [[nodiscard]] std::unique_ptr<QMimeData> MakeDragData() const;

    /// Takes the viewport's events. False for any that is not about a drag; those of documents' files are ignored.
    bool HandleEvent(QEvent& event);
    void PaintDropCaret(PWGraphics& graphics) const;

private:
    [[nodiscard]] std::optional<int> FindDropOffset(const QMimeData& data, const QPoint& point) const;
    void DragOver(QDropEvent& event);
    void Drop(QDropEvent& event);
    void DropText(const QMimeData& data, int offset, bool copy);
    void ShowDropCaret(std::optional<int> offset);
    void Reset();
    /// Scrolls while the pointer is near the top or the bottom.
    void PerformAction() override;

    PXEngineWindow& mWindow;
    std::unique_ptr<PXDragAndDropDelegate> mFileDelegate;
    PWPeriodicActionFactory::Invoker mAutoscroll;
    /// While the selection is dragged out: scrolls this window, or the panel beside it, when the pointer is beyond
    /// them.
    PXPaneAutoscroller mDragAutoscroller;
    PWPeriodicActionFactory::Invoker mDragFollower;
    std::optional<int> mDropCaret;
    QPoint mPointer;
};
