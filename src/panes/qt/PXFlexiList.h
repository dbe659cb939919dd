#pragma once

#include "core/color/PWColor.h"
#include "core/scheduling/PWPeriodicAction.h"
#include "platform/graphics/GraphicsTypes.h"
#include "views/documents/PXDisplay.h"
#include "views/documents/PXPaneAutoscroller.h"

#include <QAbstractScrollArea>
#include <QMimeData>

#include <memory>
#include <vector>

class PWGraphics;

/// A scrolling list of equal cells in rows of a given number of columns, with a selection of cells and moves by
/// dragging, marked between cells while a drag is over it. It draws no cell itself: a derived pane draws each cell
/// and decides what a drop means. One column of rows is an outline, several a grid of cards.
///
/// Cell i lies at ((i mod columns) × W ÷ columns, (i ÷ columns) × row height) of the content, W the viewport's width,
/// so that the columns tile the width exactly. The selection lists cells anchor first, the current one last.
class PXFlexiList : public QAbstractScrollArea, public PXDisplay {
public:
    /// The insertion cells when no drag is over the list.
    static constexpr int kNoCellAfter = 10000;
    static constexpr int kNoCellBefore = -1;
    /// How far the pointer moves, in x or y, before a press becomes a drag.
    static constexpr int kDragThreshold = 2;
    /// A drag that rests this near the top or the bottom scrolls the list, ten times a second.
    static constexpr int kAutoScrollMargin = 25;
    static constexpr double kAutoScrollRate = 10;

    explicit PXFlexiList(QWidget* parent = nullptr);
    ~PXFlexiList() override;

    // ---- Cells

    void SetCellCount(int count);
    [[nodiscard]] int GetCellCount() const { return mCellCount; }
    void SetRowHeight(int height);
    [[nodiscard]] int GetRowHeight() const { return mRowHeight; }
    virtual void SetColumnCount(int count);
    [[nodiscard]] virtual int GetColumnCount() const { return mColumns; }
    void SetBackgroundColor(const PWColor& color);
    [[nodiscard]] const PWColor& GetBackgroundColor() const { return mBackground; }
    /// A press never becomes a drag while it is set.
    void SetDragSuppressed(bool suppressed) { mDragSuppressed = suppressed; }

    /// In the content's coordinates, before scrolling.
    [[nodiscard]] PWRect GetCellRect(int index) const;
    /// The cell under a point of the viewport, or -1.
    [[nodiscard]] int HitTest(const QPoint& point) const;
    [[nodiscard]] int GetRowCount() const;

    // ---- Selection; each change ends with `SelectionChanged`

    /// Exactly that cell; -1 clears.
    void Select(int index);
    void AddToSelection(int index);
    void Deselect(int index);
    /// Exactly `from` to `to`, `from` the anchor; nothing when `to` < `from`.
    void SelectRange(int from, int to);
    void ToggleCell(int index);
    /// Every cell from the anchor to `index`, listed from the anchor towards it.
    void ExtendSelectionTo(int index);
    void ClearSelection();
    [[nodiscard]] const std::vector<int>& GetSelection() const { return mSelection; }
    [[nodiscard]] bool IsCellSelected(int index) const;
    /// The most recently added cell, -1 when none.
    [[nodiscard]] int GetCurrentCell() const { return mSelection.empty() ? -1 : mSelection.back(); }
    [[nodiscard]] int GetAnchorCell() const { return mSelection.empty() ? -1 : mSelection.front(); }

    void InvalidateCell(int index);
    void InvalidateCells(const std::vector<int>& cells);

    // ---- Scrolling

    [[nodiscard]] int GetScrollPosition() const;
    /// Kept within the range of the bar.
    void SetScrollPosition(int position);
    [[nodiscard]] int GetScrollLimit() const;
    /// Up or down by a tenth of the height; the list does not scroll sideways.
    void ScrollLine(ScrollDirection direction) override;

    // ---- Drag marks

    [[nodiscard]] int GetInsertBeforeCell() const { return mInsertBefore; }
    [[nodiscard]] int GetInsertAfterCell() const { return mInsertAfter; }

protected:
    /// Draws the cell into `graphics`, whose origin is the cell's top left corner, within `size`.
    virtual void DrawCell(int index, PWGraphics& graphics, const PWPoint& size) = 0;
    /// A bar 2 pixels high across the cell: at its top, or just below its bottom.
    virtual void DrawInsertionBar(PWGraphics& graphics, bool atBottom, const PWRect& rect);
    virtual void SelectionChanged() {}
    virtual void PaintCells(QPainter& painter, const QRect& dirty);
    /// What shows around and between the cells: the background colour unless a pane says otherwise.
    [[nodiscard]] virtual PWColor GetGroundColor() const { return mBackground; }

    // ---- Dragging: the derived pane arms the drag on a press, and says what is dragged and what a drop does

    /// The press may become a drag.
    void ArmDrag(const QPoint& point);
    [[nodiscard]] bool IsDragging() const { return mDragging; }
    /// What the drag carries; null starts none.
    [[nodiscard]] virtual std::unique_ptr<QMimeData> CreateDragData() { return nullptr; }
    /// Whether the data may be dropped here.
    [[nodiscard]] virtual bool CanAccept(const QMimeData& data) const;
    /// The drop at the marks; they are cleared before.
    virtual bool Drop(const QMimeData& data, Qt::DropAction action);
    /// Sets the marks for a drag at a point of the viewport. `fromHere` when the dragged cell is the current one.
    void DragOver(const QPoint& point, bool fromHere);
    void ClearDragMarks();
    /// Scrolls while the point of a drag rests in the top or bottom margin; stops elsewhere.
    void UpdateAutoScroll(const QPoint& point);
    [[nodiscard]] bool IsAutoScrolling() const { return mAutoScroll != nullptr; }
    /// Ends an armed press: the button went up or the drag is done.
    void EndDrag();

    [[nodiscard]] const QWidget& GetClientWidget() const override { return *viewport(); }

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void UpdateLayout();
    void ChangeSelection(std::vector<int> selection);
    void StartDrag();
    [[nodiscard]] QRect ToViewport(const PWRect& content) const;
    void PaintMarker(QPainter& painter, const QRect& gap, bool pointsLeft) const;

    int mCellCount = 0;
    int mColumns = 1;
    int mRowHeight = 10;
    int mInsertAfter = kNoCellAfter;
    int mInsertBefore = kNoCellBefore;
    std::vector<int> mSelection;
    PWColor mBackground = PWColor::kWhite;
    QPoint mPressPoint;
    bool mDragArmed = false;
    bool mDragging = false;
    bool mDragSuppressed = false;
    bool mShowingMarks = false;
    bool mHasFocus = false;
    ScrollDirection mAutoScrollDirection = ScrollDirection::Up;
    std::unique_ptr<PWPeriodicFunction> mAutoScrollStep;
    std::unique_ptr<PWPeriodicActionInvoker> mAutoScroll;
    /// Scrolls this list, or the panel beside it, while a drag from here is held beyond their edges.
    PXPaneAutoscroller mDragAutoscroller{*this};
    PWPeriodicActionFactory::Invoker mDragFollower;
};
