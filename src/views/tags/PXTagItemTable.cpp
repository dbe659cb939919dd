#include "views/tags/PXTagItemTable.h"

#include "core/errors/PWErrors.h"
#include "core/styles/PWFontDesc.h"
#include "platform/qt/PXConversions.h"

#include <QApplication>
#include <QHeaderView>
#include <QIcon>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStyle>

namespace {

/// Below this lightness a list's ground counts as dark.
constexpr int kDarkGround = 128;
/// The least lightness of a category's ink on a dark ground.
constexpr int kLeastInkOnDark = 170;

/// The look of a row from its category's format: colours and bold, italic and underline over the list's own font.
/// On a dark ground, as in the night themes, a dark ink is lightened, its hue kept, so that the row can be read.
QVariant FormatRole(const PWFontDesc& format, int role, const QFont& base, const QColor& listGround) {
    if (role == Qt::FontRole && format.GetValidStyles() != 0) {
        QFont font = base;
        const auto bits = format.GetStyle();
        font.setBold((bits & PWStyleBits::Bold) != 0);
        font.setItalic((bits & PWStyleBits::Italic) != 0);
        font.setUnderline((bits & PWStyleBits::Underline) != 0);
        return font;
    }
    // Black ink and a white ground are the list's own, so that the night theme keeps its colours for them.
    const PWColor ink = format.GetTextColor();
    if (role == Qt::ForegroundRole && format.IsTextColorValid() && ink != PWColor::kUnset && ink != PWColor::kBlack) {
        QColor shown = ToQColor(ink);
        if (listGround.lightness() < kDarkGround && shown.lightness() < kLeastInkOnDark)
            shown = QColor::fromHsl(shown.hslHue(), shown.hslSaturation(), kLeastInkOnDark);
        return QBrush(shown);
    }
    const PWColor ground = format.GetBackColor();
    if (role == Qt::BackgroundRole && format.IsBackColorValid() && ground != PWColor::kUnset &&
        ground != PWColor::kWhite)
        return QBrush(ToQColor(ground));
    return {};
}

} // namespace

class PXTagItemTable::Model : public QAbstractTableModel {
public:
    explicit Model(PXTagItemTable& list) : QAbstractTableModel(&list), mList(list) {}

    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : mCount; }
    int columnCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : static_cast<int>(mList.GetColumnNames().size());
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal)
            return {};
        if (role == Qt::DecorationRole)
            return mList.GetHeaderIcon(section);
        // The ring's column has a blank title on screen, which a screen reader would read as nothing.
        if (role == Qt::AccessibleTextRole && mList.GetColumnNames().at(static_cast<std::size_t>(section)) ==
                                                  PXTagDefTable::kLinkColumn)
            return QStringLiteral("Links");
        if (role == Qt::DisplayRole)
            return mList.GetShownTitle(section);
        if (role != Qt::ToolTipRole && role != Qt::AccessibleTextRole)
            return {};
        if (const QString heard = mList.GetHeardTitle(section); role == Qt::AccessibleTextRole && !heard.isEmpty())
            return heard;
        return ToQString(mList.GetColumnNames().at(static_cast<std::size_t>(section)));
    }
    QVariant data(const QModelIndex& index, int role) const override {
        QVariant value;
        pw::RunGuarded([&] { value = Data(index, role); });
        return value;
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        const Qt::ItemFlags flags = QAbstractTableModel::flags(index);
        return mList.mSelectionDisabled ? flags & ~Qt::ItemIsSelectable : flags;
    }

    void SetCount(int count) {
        beginResetModel();
        mCount = std::max(count, 0);
        endResetModel();
    }
    [[nodiscard]] int GetCount() const { return mCount; }

private:
    QVariant Data(const QModelIndex& index, int role) const {
        const std::string& column = mList.GetColumnNames().at(static_cast<std::size_t>(index.column()));
        const PXTagListDelegate& delegate = mList.GetDelegate();
        if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) {
            const PXTagCell cell = delegate.GetCell(mList, index.row(), column);
            if (cell.icon == 0 && role == Qt::AccessibleTextRole)
                return column == PXTagDefTable::kLinkColumn ? QString("Linked") : QString("Remove");
            return ToQString(cell.text);
        }
        if (role == Qt::DecorationRole) {
            const PXTagCell cell = delegate.GetCell(mList, index.row(), column);
            if (cell.icon != 0)
                return {};
            return QIcon::fromTheme(column == PXTagDefTable::kLinkColumn ? "link" : "edit-delete-remove");
        }
        if (role == Qt::FontRole || role == Qt::ForegroundRole || role == Qt::BackgroundRole) {
            const PWFontDesc* format = delegate.GetRowFormat(mList, index.row(), column);
            return format ? FormatRole(*format, role, mList.font(), mList.palette().color(QPalette::Base)) : QVariant();
        }
        return {};
    }

    PXTagItemTable& mList;
    int mCount = 0;
};

PXTagItemTable::PXTagItemTable(PXTagListDelegate& delegate, std::string title, std::vector<std::string> columns,
                               QWidget* parent)
    : QTableView(parent), mDelegate(delegate), mTitle(std::move(title)),
      mColumns(columns.empty() ? std::vector<std::string>{mTitle} : std::move(columns)), mModel(new Model(*this)) {
    setModel(mModel);
    setAccessibleName(ToQString(mTitle));
    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
    setShowGrid(false);
    setWordWrap(false);
    setEditTriggers(NoEditTriggers);
    // Rows are chosen whole, so Tab leaves for the next control rather than stepping through cells.
    setTabKeyNavigation(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setHighlightSections(false);
    // A long title in a narrow dock reads from its start, whole in its tool tip.
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setTextElideMode(Qt::ElideRight);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& current) {
        pw::RunGuarded([&] { mDelegate.OnSelectionChanged(*this, current.isValid() ? current.row() : -1); });
    });
    connect(this, &QTableView::clicked, this, [this](const QModelIndex& index) {
        pw::RunGuarded([&] { mDelegate.OnCellClick(*this, index.row(), index.column()); });
    });
    connect(this, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        pw::RunGuarded([&] { mDelegate.OnCellDoubleClick(*this, index.row()); });
    });
    horizontalHeader()->setSectionsClickable(true);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { pw::RunGuarded([&] { mDelegate.OnHeaderClicked(*this, column); }); });
}

void PXTagItemTable::SetHeaderIcon(int column, const QIcon& icon) {
    if (icon.isNull())
        mHeaderIcons.erase(column);
    else
        mHeaderIcons[column] = icon;
    mModel->headerDataChanged(Qt::Horizontal, column, column);
}

QIcon PXTagItemTable::GetHeaderIcon(int column) const {
    const auto found = mHeaderIcons.find(column);
    return found != mHeaderIcons.end() ? found->second : QIcon();
}

QString PXTagItemTable::GetShownTitle(int column) const {
    const QString title = ToQString(mColumns.at(static_cast<std::size_t>(column)));
    // The style cuts the title to the whole section and then draws it inside the section's margins, which clips
    // the ellipsis away: it is cut here to the room that the margins and the icon leave.
    const QHeaderView& header = *horizontalHeader();
    const int margin = header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
    int room = header.sectionSize(column) - 2 * margin;
    if (!GetHeaderIcon(column).isNull())
        room -= header.style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, &header) + margin;
    return header.fontMetrics().elidedText(title, Qt::ElideRight, std::max(room, 0));
}

void PXTagItemTable::SetHeardTitle(int column, const QString& title) {
    if (title.isEmpty())
        mHeardTitles.erase(column);
    else
        mHeardTitles[column] = title;
    mModel->headerDataChanged(Qt::Horizontal, column, column);
}

QString PXTagItemTable::GetHeardTitle(int column) const {
    const auto found = mHeardTitles.find(column);
    return found != mHeardTitles.end() ? found->second : QString();
}

void PXTagItemTable::SetTitle(const std::string& title) {
    const auto found = std::ranges::find(mColumns, mTitle);
    mTitle = title;
    if (found != mColumns.end())
        *found = title;
    setAccessibleName(ToQString(title));
    mModel->headerDataChanged(Qt::Horizontal, 0, static_cast<int>(mColumns.size()) - 1);
    FitColumns();
}

void PXTagItemTable::SetItemCountLocked(int count) {
    const QSignalBlocker quiet(selectionModel());
    const int selected = GetSelectedRow();
    mModel->SetCount(count);
    if (selected >= 0 && selected < count)
        selectRow(selected);
    FitColumns();
}

void PXTagItemTable::SelectItem(int row) {
    if (row < 0 || row >= GetRowCount()) {
        clearSelection();
        selectionModel()->setCurrentIndex({}, QItemSelectionModel::Clear);
        mDelegate.OnSelectionChanged(*this, -1);
        return;
    }
    const QSignalBlocker quiet(selectionModel());
    selectRow(row);
    scrollTo(mModel->index(row, 0));
    mDelegate.OnSelectionChanged(*this, row);
}

int PXTagItemTable::GetSelectedRow() const {
    const QModelIndexList rows = selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.front().row();
}

int PXTagItemTable::GetRowCount() const {
    return mModel->GetCount();
}

void PXTagItemTable::SetSelectionDisabled(bool disabled) {
    mSelectionDisabled = disabled;
    setSelectionMode(disabled ? NoSelection : SingleSelection);
}

void PXTagItemTable::FitColumns() {
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int width = std::max(viewport()->width(), this->width() - scrollBar - 2 * frameWidth());
    const int columns = static_cast<int>(mColumns.size());
    // The title's column takes what the others leave.
    int rest = width;
    for (int column = 0; column < columns; ++column) {
        if (mColumns[static_cast<std::size_t>(column)] != mTitle)
            rest -= columnWidth(column);
    }
    for (int column = 0; column < columns; ++column) {
        if (mColumns[static_cast<std::size_t>(column)] == mTitle)
            setColumnWidth(column, std::max(rest, 0));
    }
}

void PXTagItemTable::keyPressEvent(QKeyEvent* event) {
    // Some cells are worked by a click alone: the keyboard reaches them with the arrows, and presses them with Space.
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier && currentIndex().isValid()) {
        const QModelIndex cell = currentIndex();
        pw::RunGuarded([&] { mDelegate.OnCellClick(*this, cell.row(), cell.column()); });
        return;
    }
    QTableView::keyPressEvent(event);
}

void PXTagItemTable::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    FitColumns();
}

bool PXTagItemTable::viewportEvent(QEvent* event) {
    // The lists show no tool tips.
    if (event->type() == QEvent::ToolTip)
        return true;
    return QTableView::viewportEvent(event);
}

PXTagDefTable::PXTagDefTable(PXTagListDelegate& delegate, std::string title, QWidget* parent)
    : PXTagItemTable(delegate, title, {kLinkColumn, title}, parent) {
    setIconSize(QSize(16, 16));
    // The ring's column is as narrow as the ring, whatever the style's least section.
    horizontalHeader()->setMinimumSectionSize(16);
    setColumnWidth(0, 20);
}

void PXTagDefTable::FitColumns() {
    setColumnWidth(0, 20);
    PXTagItemTable::FitColumns();
}
