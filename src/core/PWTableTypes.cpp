#include "core/PWTableTypes.h"

#include "core/PWImmortal.h"

const PWTableTypes::Cell& PWTableTypes::Row::GetCellByID(const std::string& columnID) const {
    const auto cell = mCells.find(columnID);
    return cell == mCells.end() ? pw::Immortal<Cell>() : cell->second;
}
