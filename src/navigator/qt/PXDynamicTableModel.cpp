#include "navigator/qt/PXDynamicTableModel.h"

#include "core/color/PWColor.h"
#include "core/color/PWColorUtils.h"
#include "core/styles/PWFontSpec.h"
#include "navigator/qt/PXCellText.h"
#include "navigator/tables/PWDynamicTable.h"
#include "navigator/tables/PWDynamicTableDelegate.h"

#include <QColor>
#include <QFont>

#include <optional>

namespace {

using DataType = PWTableTypes::Column::DataType;

Qt::Alignment AlignmentOf(PWAlignment alignment) {
    switch (alignment) {
    case PWAlignment::Center:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    case PWAlignment::Right:
    case PWAlignment::ForceRight:
        return Qt::AlignRight | Qt::AlignVCenter;
    default:
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

/// The colour of a colour cell's hex text; none for the unset colour or a text that is none.
std::optional<QColor> SwatchOf(const std::string& text) {
    const PWColor color = PWColorUtils::GetColorFromHEXString(text);
    if (!color.IsValid() || color == PWColor::kUnset)
        return std::nullopt;
    const auto channel = [](int value) { return value / PWColor::kChannelScale; };
    return QColor(channel(color.GetRed()), channel(color.GetGreen()), channel(color.GetBlue()));
}

} // namespace

PXDynamicTableModel::PXDynamicTableModel(PWDynamicTable& table, QObject* parent)
    : QAbstractTableModel(parent), mTable(table), mRowCount(table.GetRowCount()), mColumns(table.GetColumns()) {}

int PXDynamicTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : mRowCount;
}

int PXDynamicTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnTotal();
}

QVariant PXDynamicTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= mTable.GetRowCount() || index.column() >= ColumnTotal())
        return {};
    const PWTableTypes::Column& column = mColumns[static_cast<std::size_t>(index.column())];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
    case Qt::ToolTipRole: {
        const bool drawn = column.dataType == DataType::CheckBox || column.dataType == DataType::Color;
        if (drawn && role == Qt::DisplayRole)
            return {};
        const std::string text = mTable.GetCell(index.row(), column.title).text.GetText();
        if (column.dataType == DataType::Color) {
            const std::optional<QColor> color = SwatchOf(text);
            return color ? QString::fromStdString(PWColorUtils::GetColorName(PWColorUtils::GetColorFromHEXString(text)))
                         : QString();
        }
        return QString::fromStdString(text);
    }
    case Qt::DecorationRole: {
        if (column.dataType != DataType::Color)
            return {};
        const std::optional<QColor> color = SwatchOf(mTable.GetCell(index.row(), column.title).text.GetText());
        return color ? QVariant(*color) : QVariant();
    }
    case Qt::CheckStateRole:
        if (column.dataType != DataType::CheckBox)
            return {};
        return mTable.GetCell(index.row(), column.title).value > 0 ? Qt::Checked : Qt::Unchecked;
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(AlignmentOf(column.alignment));
    case kDataTypeRole:
        return static_cast<int>(column.dataType);
    case kCellTextRole:
        return QVariant::fromValue(mTable.GetCell(index.row(), column.title).text);
    case kCellValueRole:
        return mTable.GetCell(index.row(), column.title).value;
    case Qt::FontRole:
    case kCapitalsRole: {
        // A heading's cell shows in capitals when the script shows its paragraph so; the text stays as typed.
        const bool capitals = ShowsInCapitals(index);
        if (role == kCapitalsRole)
            return capitals;
        if (!capitals)
            return {};
        QFont font;
        font.setCapitalization(QFont::AllUppercase);
        return font;
    }
    default:
        return {};
    }
}

bool PXDynamicTableModel::ShowsInCapitals(const QModelIndex& index) const {
    const std::shared_ptr<PWDynamicTableDelegate> delegate = mTable.GetDelegate();
    const int style = delegate ? delegate->GetCellUppercase(mTable, index.row(), index.column()) : -1;
    return style >= 0 && (style & PWStyleBits::AllCaps) != 0;
}

QVariant PXDynamicTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnTotal())
        return QAbstractTableModel::headerData(section, orientation, role);
    const PWTableTypes::Column& column = mColumns[static_cast<std::size_t>(section)];
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole || role == Qt::ToolTipRole)
        return QString::fromStdString(column.title);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(AlignmentOf(column.alignment));
    return {};
}

Qt::ItemFlags PXDynamicTableModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    const Qt::ItemFlags shown = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (!mTable.IsEnabled() || index.column() >= ColumnTotal())
        return shown;
    switch (mColumns[static_cast<std::size_t>(index.column())].dataType) {
    case DataType::CheckBox:
        return shown | Qt::ItemIsUserCheckable;
    case DataType::Text:
    case DataType::RichText:
    case DataType::Choice:
    case DataType::Voice:
    case DataType::Color:
    case DataType::CharacterIcon:
        return shown | Qt::ItemIsEditable;
    default:
        return shown;
    }
}

bool PXDynamicTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || index.row() >= mTable.GetRowCount() || index.column() >= ColumnTotal() ||
        !(flags(index) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable)))
        return false;
    const std::string title = mColumns[static_cast<std::size_t>(index.column())].title;
    const PWTableTypes::Cell before = mTable.GetCell(index.row(), title);
    switch (role) {
    case Qt::EditRole: {
        const auto text = value.canConvert<PWAttributedString>() ? value.value<PWAttributedString>()
                                                                 : PWAttributedString(value.toString().toStdString());
        if (text == before.text)
            return false;
        // Typing into a characters table goes through the edit that knows traits.
        if (mTable.GetTableID() == PWDynamicTable::kCharactersID)
            mTable.SetCellTextTracked(index.row(), title, text);
        else
            mTable.SetCellText(index.row(), title, text);
        return true;
    }
    case Qt::CheckStateRole:
        mTable.SetCellNumber(index.row(), title, value.toInt() == Qt::Checked ? 1.0F : 0.0F);
        return true;
    case kCellValueRole:
        if (value.toFloat() == before.value)
            return false;
        mTable.SetCellNumber(index.row(), title, value.toFloat());
        return true;
    default:
        return false;
    }
}

void PXDynamicTableModel::SyncRowCount(int count) {
    if (count > mRowCount) {
        beginInsertRows({}, mRowCount, count - 1);
        mRowCount = count;
        endInsertRows();
    } else if (count < mRowCount) {
        beginRemoveRows({}, count, mRowCount - 1);
        mRowCount = count;
        endRemoveRows();
    }
    if (mRowCount > 0 && ColumnTotal() > 0)
        Q_EMIT dataChanged(index(0, 0), index(mRowCount - 1, ColumnTotal() - 1));
}

void PXDynamicTableModel::SyncRows(int first, int last) {
    first = std::max(first, 0);
    last = std::min(last, mRowCount - 1);
    if (first <= last && ColumnTotal() > 0)
        Q_EMIT dataChanged(index(first, 0), index(last, ColumnTotal() - 1));
}

void PXDynamicTableModel::SyncCells(int first, int last, int firstColumn, int lastColumn) {
    first = std::max(first, 0);
    last = std::min(last, mRowCount - 1);
    firstColumn = std::max(firstColumn, 0);
    lastColumn = std::min(lastColumn, ColumnTotal() - 1);
    if (first <= last && firstColumn <= lastColumn)
        Q_EMIT dataChanged(index(first, firstColumn), index(last, lastColumn));
}

bool PXDynamicTableModel::SyncColumns() {
    std::vector<PWTableTypes::Column> columns = mTable.GetColumns();
    const bool sameTitles =
        std::ranges::equal(columns, mColumns, {}, &PWTableTypes::Column::title, &PWTableTypes::Column::title);
    if (sameTitles) {
        mColumns = std::move(columns);
        return false;
    }
    beginResetModel();
    mColumns = std::move(columns);
    mRowCount = mTable.GetRowCount();
    endResetModel();
    return true;
}
