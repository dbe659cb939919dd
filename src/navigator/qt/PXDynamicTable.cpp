#include "navigator/qt/PXDynamicTable.h"

#include "core/geometry/PWGenericPoint.h"
#include "navigator/qt/PXDynamicTableCellDelegate.h"
#include "navigator/qt/PXDynamicTableModel.h"
#include "navigator/shell/PWNavigator.h"
#include "navigator/tables/PWDynamicTable.h"
#include "navigator/tables/PWDynamicTableDelegate.h"
#include "views/commands/PXCommandRouter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QDragEnterEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelection>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>

namespace {

/// What the screen calls each kind of table.
QString AccessibleNameOf(std::string_view tableID) {
    if (tableID == PWDynamicTable::kScenesID)
        return QStringLiteral("Scenes");
    if (tableID == PWDynamicTable::kScriptNotesID)
        return QStringLiteral("Script Notes");
    if (tableID == PWDynamicTable::kCharactersID)
        return QStringLiteral("Characters");
    if (tableID == PWDynamicTable::kTagsID)
        return QStringLiteral("Tags");
    return QStringLiteral("Table");
}

/// Sets a flag for as long as it lives.
class ApplyingScope {
public:
    explicit ApplyingScope(bool& flag) : mFlag(flag), mWas(flag) { mFlag = true; }
    ~ApplyingScope() { mFlag = mWas; }
    ApplyingScope(const ApplyingScope&) = delete;
    ApplyingScope& operator=(const ApplyingScope&) = delete;

private:
    bool& mFlag;
    bool mWas;
};

} // namespace

PXDynamicTable::PXDynamicTable(PWDynamicTable& table, QWidget* parent)
    : QTableView(parent), mTable(table), mModel(new PXDynamicTableModel(table, this)) {
    setModel(mModel);
    setAccessibleName(AccessibleNameOf(table.GetTableID()));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setItemDelegate(new PXDynamicTableCellDelegate(table, this));
    // A double click, or Ctrl+Enter, goes to the row's scene; a click on the selected row, a key or F2 edits the cell.
    setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    setTabKeyNavigation(true);
    // Said by a screen reader, since Tab here goes from cell to cell rather than on to the next control.
    setAccessibleDescription(QStringLiteral("Tab moves between cells; Ctrl+Tab and Ctrl+Shift+Tab leave the table"));
    // Scrolled by the pixel: a scroll by whole columns sets the header apart from the scroll bar when the view is
    // resized at the right edge, so that the columns stood short of the edge with the first one cut.
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    verticalHeader()->hide();
    // One row is selected at a time, so the corner's select-all has nothing to do; it is named all the same.
    setCornerButtonEnabled(false);
    if (auto* corner = findChild<QAbstractButton*>())
        corner->setAccessibleName("Select all rows");
    ConnectHeader();
    ConnectSelection();
    viewport()->setAcceptDrops(true);
    mTable.SetHost(this);
    mBaseFont = font();
    ApplyZoom();
    ApplyColumnLayout();
    ApplySelection();
}

void PXDynamicTable::ApplyZoom() {
    QFont zoomed = mBaseFont;
    zoomed.setPointSizeF(mBaseFont.pointSizeF() * PWDynamicTable::GetZoomScale(mTable.GetZoomLevel()));
    setFont(zoomed);
    horizontalHeader()->setFont(zoomed);
    verticalHeader()->setDefaultSectionSize(QFontMetrics(zoomed).height() + 6);
    ApplyTextWrap();
}

void PXDynamicTable::ApplyTextWrap() {
    // Wrapped cells are as tall as their text; otherwise every row has one line.
    const bool wraps = mTable.GetTextWrap();
    setWordWrap(wraps);
    verticalHeader()->setSectionResizeMode(wraps ? QHeaderView::ResizeToContents : QHeaderView::Fixed);
}

PXDynamicTable::~PXDynamicTable() {
    if (mTable.GetHost() == this)
        mTable.SetHost(nullptr);
}

void PXDynamicTable::ConnectHeader() {
    QHeaderView* header = horizontalHeader();
    header->setSectionsClickable(true);
    header->setSectionsMovable(true);
    header->setSortIndicatorShown(true);
    header->setHighlightSections(false);
    header->setStretchLastSection(false);
    header->setDefaultSectionSize(kStandardColumnWidth);
    header->setContextMenuPolicy(Qt::CustomContextMenu);
    header->setAccessibleName(QStringLiteral("Columns"));
    header->viewport()->installEventFilter(this);
    connect(header, &QHeaderView::sectionClicked, this, [this](int column) { SortByColumn(column); });
    connect(header, &QHeaderView::sectionMoved, this,
            [this](int, int fromVisual, int toVisual) { UserMovedColumn(fromVisual, toVisual); });
    connect(header, &QHeaderView::sectionResized, this,
            [this](int column, int, int width) { UserResizedColumn(column, width); });
    connect(header, &QWidget::customContextMenuRequested, this, [this, header](const QPoint& at) {
        const QPoint screen = header->mapToGlobal(at);
        mTable.ShowColumnMenu(PWGenericPoint<int>(screen.x(), screen.y()), header->logicalIndexAt(at));
    });
}

void PXDynamicTable::ConnectSelection() {
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (!mApplying)
            UserSelectedRows();
    });
}

// ---- What the table asks

bool PXDynamicTable::IsVisible() const {
    return isVisible();
}

bool PXDynamicTable::HasFocus() const {
    return hasFocus() || isAncestorOf(QApplication::focusWidget());
}

bool PXDynamicTable::IsEditingCell() const {
    return state() == QAbstractItemView::EditingState;
}

int PXDynamicTable::GetViewWidth() const {
    return viewport()->width();
}

int PXDynamicTable::GetViewHeight() const {
    return viewport()->height();
}

std::pair<int, int> PXDynamicTable::GetVisibleRowRange() const {
    const int count = mModel->rowCount();
    const int first = isVisible() && count > 0 ? rowAt(0) : -1;
    if (first < 0)
        return {0, -1};
    const int last = rowAt(viewport()->height() - 1);
    return {first, last < 0 ? count - 1 : last};
}

// ---- What the table tells

void PXDynamicTable::RowCountChanged(int count) {
    {
        // A chosen row that goes makes the view choose a neighbour of its own, which is no choice of the writer's:
        // the table's own choice is put back below.
        const ApplyingScope applying(mApplying);
        mModel->SyncRowCount(count);
    }
    ApplySelection();
    ShowHiddenByFilterNote();
}

QString PXDynamicTable::GetHiddenByFilterNote() const {
    if (mModel->rowCount() > 0)
        return {};
    // The filters are the Search and the panel's Filter made literal; the writer reads them as typed.
    QStringList searched;
    for (const std::string& pattern : mTable.GetFilters())
        if (!pattern.empty())
            searched << QString::fromStdString(pw::navigator::v2::PWNavigator::UnescapeRegexText(pattern));
    if (searched.isEmpty())
        return {};
    return QString("No row holds \u201C%1\u201D. Clear the Search to see them all.").arg(searched.join(' '));
}

void PXDynamicTable::ShowHiddenByFilterNote() {
    // The Search stays as it was typed, also for the next script, which could otherwise look empty.
    setAccessibleDescription(GetHiddenByFilterNote());
    viewport()->update();
}

void PXDynamicTable::RowsChanged(int first, int last) {
    mModel->SyncRows(first, last);
}

void PXDynamicTable::CellsChanged(int first, int last, int firstColumn, int lastColumn) {
    mModel->SyncCells(first, last, firstColumn, lastColumn);
}

void PXDynamicTable::ColumnsChanged() {
    if (mModel->SyncColumns())
        ApplySelection();
    ApplyColumnLayout();
}

void PXDynamicTable::SelectionChanged() {
    ApplySelection();
}

void PXDynamicTable::ScrollToRow(int row) {
    // A row is brought into view up or down only: the columns stay where the writer scrolled them, so that the
    // table does not slide sideways when a double click or the script's caret chooses a row.
    if (row < 0 || row >= mModel->rowCount() || mModel->columnCount() == 0)
        return;
    QScrollBar& sideways = *horizontalScrollBar();
    const int left = sideways.value();
    scrollTo(mModel->index(row, std::max(currentIndex().column(), 0)));
    sideways.setValue(left);
}

void PXDynamicTable::ScrollToRightEdge() {
    horizontalScrollBar()->setValue(horizontalScrollBar()->maximum());
}

bool PXDynamicTable::RunCommand(CommandId id) {
    PXCommandRouter* router = PXCommandRouter::GetInstance();
    return router && router->Execute(id);
}

void PXDynamicTable::ApplyColumnLayout() {
    const ApplyingScope applying(mApplying);
    QHeaderView* header = horizontalHeader();
    const PWDynamicTable::Columns columns = mTable.GetColumns();
    for (int column = 0; column < static_cast<int>(columns.size()); ++column) {
        const int width = columns[static_cast<std::size_t>(column)].width;
        header->resizeSection(column, width > 0 ? width : kStandardColumnWidth);
    }
    const int sortColumn = mTable.GetColumnIndex(mTable.GetSortColumn());
    header->setSortIndicator(sortColumn, mTable.IsSortAscending() ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void PXDynamicTable::ApplySelection() {
    const ApplyingScope applying(mApplying);
    const std::vector<int> rows = mTable.GetSelectedRows();
    const int lastColumn = mModel->columnCount() - 1;
    if (rows.empty() || lastColumn < 0) {
        selectionModel()->clearSelection();
        return;
    }
    QItemSelection selection;
    for (const int row : rows)
        if (row < mModel->rowCount())
            selection.select(mModel->index(row, 0), mModel->index(row, lastColumn));
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    const int column = std::clamp(currentIndex().column(), 0, lastColumn);
    if (rows.front() < mModel->rowCount())
        selectionModel()->setCurrentIndex(mModel->index(rows.front(), column), QItemSelectionModel::NoUpdate);
}

// ---- What the user does

void PXDynamicTable::SortByColumn(int column) {
    const std::string title = mTable.GetColumnAt(column).title;
    if (title.empty())
        return;
    const bool ascending = title == mTable.GetSortColumn() ? !mTable.IsSortAscending() : true;
    if (const auto delegate = mTable.GetDelegate())
        delegate->InvalidateRowCache();
    mTable.SetSortAscending(title, ascending);
    mTable.ColumnsChanged();
    mTable.ReloadRows();
    // The header turns its arrow by itself on a click; the table's direction is the one shown.
    ApplyColumnLayout();
}

void PXDynamicTable::UserSelectedRows() {
    std::vector<int> rows;
    for (const QModelIndex& index : selectionModel()->selectedRows())
        rows.push_back(index.row());
    std::ranges::sort(rows);
    mTable.SelectRows(rows);
    if (rows.size() == 1)
        mTable.Click(rows.front(), std::max(currentIndex().column(), 0));
}

void PXDynamicTable::UserMovedColumn(int fromVisual, int toVisual) {
    if (mApplying)
        return;
    // The table holds the order: the header goes back, and the table's new order reaches it as new columns.
    {
        const ApplyingScope applying(mApplying);
        const QSignalBlocker blocker(horizontalHeader());
        horizontalHeader()->moveSection(toVisual, fromVisual);
    }
    mTable.MoveColumn(fromVisual, toVisual);
    mTable.ColumnsChanged();
}

void PXDynamicTable::UserResizedColumn(int column, int width) {
    if (mApplying)
        return;
    const std::string title = mTable.GetColumnAt(column).title;
    if (title.empty())
        return;
    mTable.SetColumnWidth(title, width);
    // A drag resizes many times; the layout is kept once the button is up.
    if (QGuiApplication::mouseButtons() == Qt::NoButton)
        mTable.ColumnResized();
    else
        mResizePending = true;
}

bool PXDynamicTable::eventFilter(QObject* watched, QEvent* event) {
    if (watched == horizontalHeader()->viewport() && event->type() == QEvent::MouseButtonRelease && mResizePending) {
        mResizePending = false;
        mTable.ColumnResized();
    }
    return QTableView::eventFilter(watched, event);
}

bool PXDynamicTable::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_F2 && key->modifiers() == Qt::NoModifier && !IsEditingCell() &&
            currentIndex().isValid() && (model()->flags(currentIndex()) & Qt::ItemIsEditable)) {
            event->accept();
            return true;
        }
        const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
        if (tab && key->modifiers().testFlag(Qt::ControlModifier)) {
            event->accept();
            return true;
        }
    }
    return QTableView::event(event);
}

bool PXDynamicTable::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    const ApplyingScope typing(mOpeningByTyping);
    mOpeningByTyping = trigger == AnyKeyPressed;
    return QTableView::edit(index, trigger, event);
}

int PXDynamicTable::ChosenRow(bool orFirstShown) const {
    if (const int chosen = mTable.GetSelectedRow(); chosen >= 0)
        return chosen;
    // A cell names its row only while it has the keys: one left behind may stand on another scene's row once the
    // Search hid its own.
    if (hasFocus() && currentIndex().isValid())
        return currentIndex().row();
    return orFirstShown && model()->rowCount() > 0 ? 0 : -1;
}

void PXDynamicTable::OpenChosenRow(bool orFirstShown) {
    if (const int row = ChosenRow(orFirstShown); row >= 0)
        mTable.DoubleClick(row, std::max(currentIndex().column(), 0));
}

void PXDynamicTable::TakeKeys() {
    const int chosen = mTable.GetSelectedRow();
    const int row = chosen >= 0 ? chosen : 0;
    if (row < model()->rowCount())
        setCurrentIndex(model()->index(row, std::max(currentIndex().column(), 0)));
    setFocus(Qt::OtherFocusReason);
}

void PXDynamicTable::keyPressEvent(QKeyEvent* event) {
    const bool shift = event->modifiers().testFlag(Qt::ShiftModifier);
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Ctrl+Enter does what a double click does, so the keys alone can take the script to a row's scene; in the
        // table itself only a row chosen or a cell with the keys names one.
        if (event->modifiers().testFlag(Qt::ControlModifier)) {
            OpenChosenRow(false);
            return;
        }
        Navigate(shift ? PWDirection::Up : PWDirection::Down);
        return;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // Tab goes from cell to cell, so Ctrl+Tab leaves the table for the pane under it, as in a text field.
        if (event->modifiers().testFlag(Qt::ControlModifier)) {
            QAbstractScrollArea::focusNextPrevChild(!shift && event->key() != Qt::Key_Backtab);
            return;
        }
        Navigate(shift || event->key() == Qt::Key_Backtab ? PWDirection::Left : PWDirection::Right);
        return;
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
        if (!IsEditingCell()) {
            DeleteSelectedRow(event->key() == Qt::Key_Delete ? PWDirection::None : PWDirection::Up);
            return;
        }
        break;
    default:
        break;
    }
    QTableView::keyPressEvent(event);
}

void PXDynamicTable::Navigate(PWDirection direction) {
    const int lastRow = mModel->rowCount() - 1;
    const int lastColumn = mModel->columnCount() - 1;
    const int row = mTable.GetSelectedRow();
    if (row < 0 || lastRow < 0 || lastColumn < 0)
        return;
    int column = std::clamp(currentIndex().column(), 0, lastColumn);
    int target = row;
    // Past either end the move wraps: Enter to the other end of the column, Tab to the other corner.
    switch (direction) {
    case PWDirection::Up:
        target = row == 0 ? lastRow : row - 1;
        break;
    case PWDirection::Down:
        target = row == lastRow ? 0 : row + 1;
        break;
    case PWDirection::Left:
        if (column > 0) {
            --column;
        } else {
            column = lastColumn;
            target = row == 0 ? lastRow : row - 1;
        }
        break;
    case PWDirection::Right:
        if (column < lastColumn) {
            ++column;
        } else {
            column = 0;
            target = row == lastRow ? 0 : row + 1;
        }
        break;
    case PWDirection::None:
        return;
    }
    {
        const ApplyingScope applying(mApplying);
        selectionModel()->setCurrentIndex(mModel->index(target, column), QItemSelectionModel::NoUpdate);
    }
    mTable.SelectRow(target);
    mTable.SetNavigationDirection(PWDirection::None);
    mTable.Click(target, column);
    // The keys move across the columns too, so the cell they reach is shown whole.
    scrollTo(mModel->index(target, column));
}

void PXDynamicTable::DeleteSelectedRow(PWDirection direction) {
    const int row = mTable.GetSelectedRow();
    if (row < 0)
        return;
    if (const int next = mTable.DeleteRow(row, direction); next >= 0) {
        mTable.SelectRow(next);
        ScrollToRow(next);
    }
}

void PXDynamicTable::mouseDoubleClickEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    QTableView::mouseDoubleClickEvent(event);
    if (index.isValid())
        mTable.DoubleClick(index.row(), index.column());
}

void PXDynamicTable::contextMenuEvent(QContextMenuEvent* event) {
    // From the keyboard the menu is the current row's, which need not lie where the event says, and opens on it.
    const bool byKeyboard = event->reason() == QContextMenuEvent::Keyboard;
    const QModelIndex index = byKeyboard ? currentIndex() : indexAt(event->pos());
    if (!index.isValid())
        return;
    const QPoint at = byKeyboard ? viewport()->mapToGlobal(visualRect(index).center()) : event->globalPos();
    mTable.RightClick(index.row(), index.column(), PWGenericPoint<int>(at.x(), at.y()));
}

// ---- Moving rows

bool PXDynamicTable::CanMoveRows() const {
    return mRowsMovable && mTable.GetSortColumn() == "Order" && mTable.IsSortAscending();
}

int PXDynamicTable::DropRows(int source, int target, bool wholeSpan) {
    const auto delegate = mTable.GetDelegate();
    if (!delegate || !CanMoveRows() || source < 0 || target < 0 || source == target)
        return -1;
    const auto [first, last, extra] = delegate->GetRowSpan(mTable, source);
    if (wholeSpan && first >= 0 && target >= first && target <= last)
        return -1;
    const int destination = target > source ? target + 1 : target;
    // The scenes' delegate takes the paragraphs under a row along unless asked for the row's element alone.
    const int moved = mTable.MoveRows(source, destination, !wholeSpan);
    if (moved >= 0) {
        mTable.SelectRow(moved);
        ScrollToRow(moved);
    }
    return moved;
}

void PXDynamicTable::mousePressEvent(QMouseEvent* event) {
    mPressPoint = event->position().toPoint();
    mPressRow = event->button() == Qt::LeftButton ? indexAt(mPressPoint).row() : -1;
    QTableView::mousePressEvent(event);
}

void PXDynamicTable::mouseMoveEvent(QMouseEvent* event) {
    const bool dragging =
        event->buttons().testFlag(Qt::LeftButton) && mPressRow >= 0 && CanMoveRows() &&
        (event->position().toPoint() - mPressPoint).manhattanLength() >= QApplication::startDragDistance();
    if (!dragging || state() == QAbstractItemView::EditingState) {
        QTableView::mouseMoveEvent(event);
        return;
    }
    auto* data = new QMimeData;
    data->setData(kRowsMimeType, QByteArray::number(mPressRow));
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    mPressRow = -1;
    drag->exec(Qt::MoveAction);
}

void PXDynamicTable::dragEnterEvent(QDragEnterEvent* event) {
    if (event->source() == this && event->mimeData()->hasFormat(kRowsMimeType) && CanMoveRows())
        event->acceptProposedAction();
    else
        event->ignore();
}

void PXDynamicTable::dragMoveEvent(QDragMoveEvent* event) {
    if (event->source() != this || !event->mimeData()->hasFormat(kRowsMimeType) || !CanMoveRows()) {
        event->ignore();
        return;
    }
    const int row = rowAt(event->position().toPoint().y());
    mDropRow = row < 0 ? mModel->rowCount() - 1 : row;
    event->acceptProposedAction();
    viewport()->update();
}

void PXDynamicTable::dragLeaveEvent(QDragLeaveEvent* event) {
    mDropRow = -1;
    viewport()->update();
    QTableView::dragLeaveEvent(event);
}

void PXDynamicTable::dropEvent(QDropEvent* event) {
    const int target = mDropRow;
    mDropRow = -1;
    viewport()->update();
    if (event->source() != this || !event->mimeData()->hasFormat(kRowsMimeType)) {
        event->ignore();
        return;
    }
    bool read = false;
    const int source = event->mimeData()->data(kRowsMimeType).toInt(&read);
    // Alt moves the row alone; otherwise the row takes its span along.
    const bool wholeSpan = !event->modifiers().testFlag(Qt::AltModifier);
    if (read)
        DropRows(source, target, wholeSpan);
    event->acceptProposedAction();
}

void PXDynamicTable::paintEvent(QPaintEvent* event) {
    QTableView::paintEvent(event);
    if (const QString note = GetHiddenByFilterNote(); !note.isEmpty()) {
        QPainter painter(viewport());
        painter.setPen(palette().color(QPalette::PlaceholderText));
        const int margin = fontMetrics().averageCharWidth() * 2;
        painter.drawText(viewport()->rect().adjusted(margin, margin, -margin, -margin),
                         Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, note);
    }
    const int columns = mModel->columnCount();
    if (columns == 0)
        return;
    QPainter painter(viewport());
    const QColor highlight = palette().color(QPalette::Highlight);
    const auto rowRect = [&](int first, int last) {
        const QRect top = visualRect(mModel->index(first, 0));
        const QRect bottom = visualRect(mModel->index(last, columns - 1));
        return QRect(QPoint(0, top.top()), QPoint(viewport()->width() - 1, bottom.bottom()));
    };
    // The rows that the selected one takes along when dragged, while they show in script order.
    const int selected = mTable.GetSelectedRow();
    const auto delegate = mTable.GetDelegate();
    if (CanMoveRows() && mTable.GetFilters().empty() && selected >= 0 && delegate) {
        const auto [first, last, extra] = delegate->GetRowSpan(mTable, selected);
        if (first >= 0 && last >= first && last < mModel->rowCount()) {
            painter.setPen(QPen(highlight, 2));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(rowRect(first, last).adjusted(1, 1, -1, -1));
        }
    }
    if (mDropRow >= 0 && mDropRow < mModel->rowCount()) {
        const QRect target = rowRect(mDropRow, mDropRow);
        const int y = selected >= 0 && mDropRow >= selected ? target.bottom() : target.top();
        painter.setPen(QPen(highlight, 2));
        painter.drawLine(0, y, viewport()->width(), y);
    }
}
