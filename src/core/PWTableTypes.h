#pragma once

#include "core/styles/PWAttributedString.h"
#include "core/styles/PWParagraphSpec.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

/// The plain records in which tables exchange their content.
namespace PWTableTypes {

struct Cell {
    static constexpr float kNoValue = -1.0F;
    static constexpr int kNoIndex = -1;

    Cell() = default;
    Cell(std::string column, PWAttributedString content, float number)
        : columnID(std::move(column)), text(std::move(content)), value(number) {}
    Cell(std::string column, std::string plainText, float number)
        : Cell(std::move(column), PWAttributedString(std::move(plainText)), number) {}

    std::string columnID;
    PWAttributedString text;
    float value = kNoValue;     ///< For sorting, and for numeric columns.
    const void* link = nullptr; ///< What the cell leads to; not owned.
    int indent = 0;             ///< Steps in from the left, for paragraphs of outlines.
    int index = kNoIndex;
    std::string extraText;
};

class Row {
public:
    /// Replaces the cell of that column.
    void SetCell(const Cell& cell) { mCells.insert_or_assign(cell.columnID, cell); }
    void SetCell(Cell&& cell) {
        std::string column = cell.columnID;
        mCells.insert_or_assign(std::move(column), std::move(cell));
    }
    [[nodiscard]] const std::unordered_map<std::string, Cell>& GetCells() const { return mCells; }

    /// For a column that the row lacks these answer an empty cell, an empty text and Cell::kNoValue.
    [[nodiscard]] const Cell& GetCellByID(const std::string& columnID) const;
    [[nodiscard]] const PWAttributedString& GetColumnDataByColumnTitle(const std::string& columnID) const {
        return GetCellByID(columnID).text;
    }
    [[nodiscard]] float GetNumericValueByColumnTitle(const std::string& columnID) const {
        return GetCellByID(columnID).value;
    }

    [[nodiscard]] const std::string& GetIdentifier() const { return mIdentifier; }
    void SetIdentifier(std::string identifier) { mIdentifier = std::move(identifier); }

private:
    std::unordered_map<std::string, Cell> mCells;
    std::string mIdentifier;
};

struct Column {
    /// How a column's cells are shown and edited. The values are stored with a table's layout.
    enum class DataType {
        None = -1,
        Text = 0,
        CharacterIcon = 1, ///< The cell's value picks the picture: 9 speaking, 10 not speaking.
        CheckBox = 2,
        Color = 3,  ///< Hexadecimal colour text.
        Choice = 4, ///< One of the delegate's cell choices.
        Group = 5,
        ReadOnly = 6,
        Voice = 7,
        RichText = 8,    ///< Attributed text of several lines.
        Character = 100, ///< A character's presence in each scene, before the delegate makes it a column of its own.
        CharacterArc = 101,
    };

    std::string title;
    PWAlignment alignment = PWAlignment::Left;
    DataType dataType = DataType::None;
    int width = 0; ///< In pixels; 0 leaves it to the view.
};

/// A heading over columns, or over further groups.
struct ColumnGroup : Column {
    ColumnGroup() { dataType = DataType::Group; }
    explicit ColumnGroup(Column column) : Column(std::move(column)) {}

    std::vector<ColumnGroup> children;
};

/// A column as a table's settings keep it.
struct ColumnInfo {
    std::string title;
    int width = 0;
    std::string userType;

    bool operator==(const ColumnInfo&) const = default;
};

} // namespace PWTableTypes

/// One criterion of a table's filter. Copies share the match.
struct PWFilter {
    PWFilter() = default;
    explicit PWFilter(std::string filterValue) : value(std::move(filterValue)) {}
    PWFilter(std::string filterName, int filterIndex, std::string filterValue, std::shared_ptr<PWFilter> filterMatch)
        : name(std::move(filterName)), index(filterIndex), value(std::move(filterValue)),
          match(std::move(filterMatch)) {}

    std::string name;
    int index = 0;
    std::string value;
    std::shared_ptr<PWFilter> match;
};
