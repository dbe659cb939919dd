#include "panes/qt/PXFlexiList.h"

#include "platform/graphics/PWGraphics.h"
#include "platform/qt/PXConversions.h"
#include "platform/qt/graphics/PXGraphicsImp.h"

#include <QDrag>
#include <QDragMoveEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace {

/// The insertion bar between rows.
constexpr PWColor kInsertionBarColor{0xEBEB, 0x6262, 0x7B7B};
constexpr int kInsertionBarHeight = 2;
/// The arrows that mark the gap between two cards.
constexpr int kMarkerSize = 11;
constexpr int kMarkerGap = kMarkerSize + 4;

} // namespace

PXFlexiList::PXFlexiList(QWidget* parent) : QAbstractScrollArea(parent) {
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(true);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    UpdateLayout();
}

PXFlexiList::~PXFlexiList() = default;

// ---- Cells and layout

void PXFlexiList::SetCellCount(int count) {
    if (count == mCellCount)
        return;
    mCellCount = std::max(0, count);
    UpdateLayout();
    viewport()->update();
}

void PXFlexiList::SetRowHeight(int height) {
    mRowHeight = std::max(0, height);
    UpdateLayout();
    viewport()->update();
}

void PXFlexiList::SetColumnCount(int count) {
    mColumns = std::max(1, count);
    UpdateLayout();
    viewport()->update();
}

void PXFlexiList::SetBackgroundColor(const PWColor& color) {
    mBackground = color;
    viewport()->update();
}

int PXFlexiList::GetRowCount() const {
    return mCellCount == 0 ? 0 : (mCellCount - 1) / mColumns + 1;
}

void PXFlexiList::UpdateLayout() {
    const int height = viewport()->height();
    const int range = ((mCellCount - 1) / mColumns + 1) * mRowHeight - height + kInsertionBarHeight;
    QScrollBar* bar = verticalScrollBar();
    bar->setRange(0, std::max(0, range));
    bar->setSingleStep(std::max(1, mRowHeight));
    bar->setPageStep(std::max({1, mRowHeight, height - mRowHeight}));
}

PWRect PXFlexiList::GetCellRect(int index) const {
    const int width = viewport()->width();
    const int column = index % mColumns;
    const int x = column * width / mColumns;
    return PWRect::FromSize(x, index / mColumns * mRowHeight, (column + 1) * width / mColumns - x, mRowHeight);
}

int PXFlexiList::HitTest(const QPoint& point) const {
    const int columnWidth = viewport()->width() / mColumns;
    if (mRowHeight <= 0 || columnWidth <= 0 || point.x() < 0 || point.y() < 0)
        return -1;
    const int column = std::min(point.x() / columnWidth, mColumns - 1);
    const int row = (GetScrollPosition() + point.y()) / mRowHeight;
    const int index = column + row * mColumns;
    return index < mCellCount ? index : -1;
}

QRect PXFlexiList::ToViewport(const PWRect& content) const {
    return {content.x, content.y - GetScrollPosition(), content.width, content.height};
}

// ---- Selection

void PXFlexiList::ChangeSelection(std::vector<int> selection) {
    InvalidateCells(mSelection);
    mSelection = std::move(selection);
    InvalidateCells(mSelection);
    SelectionChanged();
}

void PXFlexiList::Select(int index) {
    ChangeSelection(index < 0 ? std::vector<int>() : std::vector<int>{index});
}

void PXFlexiList::AddToSelection(int index) {
    std::vector<int> selection = mSelection;
    std::erase(selection, index);
    selection.push_back(index);
    ChangeSelection(std::move(selection));
}

void PXFlexiList::Deselect(int index) {
    std::vector<int> selection = mSelection;
    std::erase(selection, index);
    ChangeSelection(std::move(selection));
}

void PXFlexiList::SelectRange(int from, int to) {
    std::vector<int> selection;
    for (int index = from; index <= to; ++index)
        selection.push_back(index);
    ChangeSelection(std::move(selection));
}

void PXFlexiList::ToggleCell(int index) {
    if (IsCellSelected(index))
        Deselect(index);
    else
        AddToSelection(index);
}

void PXFlexiList::ExtendSelectionTo(int index) {
    if (mSelection.empty())
        return Select(index);
    const int anchor = mSelection.front();
    const int step = index < anchor ? -1 : 1;
    std::vector<int> selection;
    for (int cell = anchor; cell != index + step; cell += step)
        selection.push_back(cell);
    ChangeSelection(std::move(selection));
}

void PXFlexiList::ClearSelection() {
    ChangeSelection({});
}

bool PXFlexiList::IsCellSelected(int index) const {
    return std::ranges::find(mSelection, index) != mSelection.end();
}

void PXFlexiList::InvalidateCell(int index) {
    if (index < 0 || index >= mCellCount)
        return;
    viewport()->update(ToViewport(GetCellRect(index)).adjusted(0, 0, 0, kInsertionBarHeight));
}

void PXFlexiList::InvalidateCells(const std::vector<int>& cells) {
    for (const int cell : cells)
        InvalidateCell(cell);
}

// ---- Scrolling

int PXFlexiList::GetScrollPosition() const {
    return verticalScrollBar()->value();
}

void PXFlexiList::SetScrollPosition(int position) {
    verticalScrollBar()->setValue(std::clamp(position, 0, GetScrollLimit()));
}

int PXFlexiList::GetScrollLimit() const {
    return verticalScrollBar()->maximum();
}

void PXFlexiList::ScrollLine(ScrollDirection direction) {
    const int step = viewport()->height() / 10;
    QScrollBar* bar = verticalScrollBar();
    if (direction == ScrollDirection::Up)
        bar->setValue(std::max(bar->minimum(), bar->value() - step));
    else if (direction == ScrollDirection::Down)
        bar->setValue(std::min(bar->maximum(), bar->value() + step));
    viewport()->update();
}

void PXFlexiList::scrollContentsBy(int /*dx*/, int /*dy*/) {
    viewport()->update();
}

void PXFlexiList::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateLayout();
}

// ---- Painting

void PXFlexiList::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    PaintCells(painter, event->rect());
}

void PXFlexiList::PaintCells(QPainter& painter, const QRect& dirty) {
    const int scroll = GetScrollPosition();
    const int height = viewport()->height();
    const QColor background = ToQColor(GetGroundColor());
    const int rows = GetRowCount();
    // Below the last row, and the rest of the last row.
    painter.fillRect(QRect(0, rows * mRowHeight - scroll, viewport()->width(), height + mRowHeight), background);
    if (mCellCount > 0) {
        const QRect last = ToViewport(GetCellRect(mCellCount - 1));
        painter.fillRect(QRect(last.right() + 1, last.top(), viewport()->width(), last.height()), background);
    }
    const bool grid = mColumns > 1;
    // The slots after the last cell keep the ground painted above.
    for (int slot = 0; slot < mCellCount; ++slot) {
        PWRect cell = GetCellRect(slot);
        if (cell.y > scroll + 2 * height)
            break;
        if (grid && mShowingMarks) {
            if (slot == mInsertAfter) {
                cell.x += kMarkerGap;
                cell.width -= kMarkerGap;
            } else if (slot == mInsertBefore) {
                cell.width -= kMarkerGap;
            }
        }
        const bool last = mInsertAfter == mCellCount && slot == mCellCount - 1;
        QRect target = ToViewport(cell);
        if (last)
            target.setHeight(target.height() + kInsertionBarHeight);
        if (!target.intersects(dirty))
            continue;
        painter.save();
        painter.setClipRect(target);
        painter.fillRect(target, Qt::white);
        painter.translate(target.topLeft());
        const bool before = slot == mInsertBefore;
        {
            PWGraphics graphics(std::make_shared<PXGraphicsImp>(painter));
            DrawCell(slot, graphics, PWPoint(cell.width, cell.height));
            if (mShowingMarks && !grid && (before || slot == mInsertAfter))
                DrawInsertionBar(graphics, before, PWRect::FromSize(0, 0, cell.width, cell.height));
        }
        painter.restore();
        if (mShowingMarks && grid && (before || slot == mInsertAfter)) {
            // The gap beside the narrowed card, with an arrow towards the insertion point.
            const QRect gap = before ? QRect(target.right() + 1, target.top(), kMarkerGap + 1, target.height() + 1)
                                     : QRect(target.left() - kMarkerGap, target.top(), kMarkerGap, target.height() + 1);
            painter.fillRect(gap, background);
            PaintMarker(painter, gap, !before);
        }
    }
}

void PXFlexiList::PaintMarker(QPainter& painter, const QRect& gap, bool pointsLeft) const {
    const int top = gap.top() + (gap.height() - kMarkerSize) / 2;
    const int left = gap.left() + (gap.width() - kMarkerSize) / 2;
    const QPolygon arrow = pointsLeft ? QPolygon({QPoint(left, top + kMarkerSize / 2), QPoint(left + kMarkerSize, top),
                                                  QPoint(left + kMarkerSize, top + kMarkerSize)})
                                      : QPolygon({QPoint(left + kMarkerSize, top + kMarkerSize / 2), QPoint(left, top),
                                                  QPoint(left, top + kMarkerSize)});
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ToQColor(kInsertionBarColor));
    painter.drawPolygon(arrow);
    painter.restore();
}

void PXFlexiList::DrawInsertionBar(PWGraphics& graphics, bool atBottom, const PWRect& rect) {
    // Below the cell's bottom edge the bar shows only after the last cell, whose picture is taller by the bar; between
    // two cells the one after the gap draws it at its top.
    const int y = atBottom ? rect.y + rect.height : rect.y;
    graphics.FillRect(PWRect::FromSize(rect.x, y, rect.width, kInsertionBarHeight), kInsertionBarColor);
}

// ---- Focus

void PXFlexiList::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    mHasFocus = true;
    InvalidateCells(mSelection);
}

void PXFlexiList::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    mHasFocus = false;
    InvalidateCells(mSelection);
}

// ---- Dragging out

void PXFlexiList::ArmDrag(const QPoint& point) {
    mPressPoint = point;
    mDragArmed = true;
    mDragging = false;
}

void PXFlexiList::EndDrag() {
    mDragArmed = false;
    mDragging = false;
}

void PXFlexiList::mouseMoveEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    if ((event->buttons() & Qt::LeftButton) && mDragArmed && !mDragSuppressed && !mDragging &&
        (std::abs(point.x() - mPressPoint.x()) > kDragThreshold ||
         std::abs(point.y() - mPressPoint.y()) > kDragThreshold)) {
        mDragging = true;
        StartDrag();
        return;
    }
    QAbstractScrollArea::mouseMoveEvent(event);
}

void PXFlexiList::StartDrag() {
    std::unique_ptr<QMimeData> data = CreateDragData();
    if (!data) {
        EndDrag();
        return;
    }
    auto* drag = new QDrag(this);
    drag->setMimeData(data.release());
    mDragFollower = mDragAutoscroller.FollowPointer();
    drag->exec(Qt::MoveAction | Qt::CopyAction, Qt::MoveAction);
    mDragFollower.reset();
    ClearDragMarks();
    EndDrag();
}

void PXFlexiList::mouseReleaseEvent(QMouseEvent* event) {
    EndDrag();
    QAbstractScrollArea::mouseReleaseEvent(event);
}

// ---- Dragging in

bool PXFlexiList::CanAccept(const QMimeData& /*data*/) const {
    return true;
}

bool PXFlexiList::Drop(const QMimeData& /*data*/, Qt::DropAction /*action*/) {
    return false;
}

void PXFlexiList::DragOver(const QPoint& point, bool fromHere) {
    mShowingMarks = true;
    const int hit = HitTest(point);
    const int cell = hit >= 0 ? hit : mCellCount - 1;
    const PWRect rect = GetCellRect(cell);
    const bool grid = mColumns > 1;
    const bool upper =
        grid ? point.x() < rect.x + rect.width / 2 : point.y() + GetScrollPosition() < rect.y + rect.height / 2;
    int before = upper ? cell - 1 : cell;
    int after = upper ? cell : cell + 1;
    if (fromHere && grid) {
        // Beside the dragged card itself, its other side is meant; over the card, nowhere.
        const int dragged = GetCurrentCell();
        if (dragged == before || dragged == after) {
            before = upper ? cell : cell - 1;
            after = upper ? cell + 1 : cell;
        }
        if (dragged == before || dragged == after) {
            before = kNoCellBefore;
            after = kNoCellAfter;
        }
    }
    if (before == mInsertBefore && after == mInsertAfter)
        return;
    InvalidateCells({mInsertBefore, mInsertAfter, before, after});
    if (mInsertAfter == mCellCount || after == mCellCount)
        InvalidateCell(mCellCount - 1);
    mInsertBefore = before;
    mInsertAfter = after;
    viewport()->update();
}

void PXFlexiList::UpdateAutoScroll(const QPoint& point) {
    const int height = viewport()->height();
    const bool above = point.y() < kAutoScrollMargin;
    const bool below = point.y() >= height - kAutoScrollMargin;
    if (!above && !below) {
        mAutoScroll.reset();
        return;
    }
    mAutoScrollDirection = above ? ScrollDirection::Up : ScrollDirection::Down;
    if (mAutoScroll)
        return;
    auto* factory = PWPeriodicActionFactory::GetInstance();
    if (!factory)
        return;
    mAutoScrollStep = std::make_unique<PWPeriodicFunction>([this] {
        ScrollLine(mAutoScrollDirection);
        return true;
    });
    mAutoScroll = factory->CreateTimerInvoker(mAutoScrollStep.get(), kAutoScrollRate);
}

void PXFlexiList::ClearDragMarks() {
    mAutoScroll.reset();
    mShowingMarks = false;
    InvalidateCells({mInsertBefore, mInsertAfter, mCellCount - 1});
    mInsertBefore = kNoCellBefore;
    mInsertAfter = kNoCellAfter;
}

void PXFlexiList::dragEnterEvent(QDragEnterEvent* event) {
    if (!event->mimeData() || !CanAccept(*event->mimeData()))
        return event->ignore();
    event->setDropAction((event->modifiers() & Qt::ControlModifier) ? Qt::CopyAction : Qt::MoveAction);
    event->accept();
}

void PXFlexiList::dragMoveEvent(QDragMoveEvent* event) {
    if (!event->mimeData() || !CanAccept(*event->mimeData()))
        return event->ignore();
    DragOver(event->position().toPoint(), event->source() == this);
    UpdateAutoScroll(event->position().toPoint());
    event->setDropAction((event->modifiers() & Qt::ControlModifier) ? Qt::CopyAction : Qt::MoveAction);
    event->accept();
}

void PXFlexiList::dragLeaveEvent(QDragLeaveEvent* /*event*/) {
    ClearDragMarks();
}

void PXFlexiList::dropEvent(QDropEvent* event) {
    if (!event->mimeData() || !CanAccept(*event->mimeData()))
        return event->ignore();
    const Qt::DropAction action = (event->modifiers() & Qt::ControlModifier) ? Qt::CopyAction : Qt::MoveAction;
    // The pane reads the insertion point before the marks go.
    const bool dropped = Drop(*event->mimeData(), action);
    ClearDragMarks();
    mDragArmed = false;
    if (!dropped)
        return event->ignore();
    event->setDropAction(action);
    event->accept();
}
