#pragma once

#include "core/PWTableTypes.h"
#include "core/messaging/PWMessage.h"
#include "navigator/NavigatorNotifications.h"

/// "Table Cell Updated": a cell of a Navigator table was edited and written into the script.
class PWTableCellUpdateMessage : public PWTypedMessage<notifications::kTableCellUpdated> {
public:
    explicit PWTableCellUpdateMessage(PWTableTypes::Cell cell) : mCell(std::move(cell)) {}

    [[nodiscard]] const PWTableTypes::Cell& GetCell() const { return mCell; }
    [[nodiscard]] std::string GetMessageData() const override { return mCell.text.GetText(); }

private:
    PWTableTypes::Cell mCell;
};
