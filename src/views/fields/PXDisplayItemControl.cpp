#include "views/fields/PXDisplayItemControl.h"

#include "boards/board/PWDisplayBoard.h"
#include "boards/items/PWItem.h"
#include "core/attributes/PWValueBase.h"
#include "script/lists/PWListItem.h"

PXDisplayItemControl::PXDisplayItemControl(std::string fieldName, std::weak_ptr<PWValueBase> value,
                                           std::weak_ptr<PWItem> item)
    : mFieldName(std::move(fieldName)), mValue(std::move(value)), mItem(std::move(item)) {}

PXDisplayItemControl::~PXDisplayItemControl() = default;

const PWAttributeControlSpec* PXDisplayItemControl::GetFieldFormat() const {
    const auto item = GetItem();
    return item ? item->FindControlSpec(mFieldName) : nullptr;
}

int PXDisplayItemControl::GetControlId() const {
    const PWAttributeControlSpec* format = GetFieldFormat();
    return format ? format->ControlId() : 0;
}

bool PXDisplayItemControl::GetFormatFlag() const {
    const PWAttributeControlSpec* format = GetFieldFormat();
    return format && format->truncate;
}

bool PXDisplayItemControl::ItemPermitsEditing() const {
    const auto item = GetItem();
    return item && item->IsEditable();
}

void PXDisplayItemControl::SelectItemOnBoard() const {
    const auto item = GetItem();
    if (!item || !item->IsEditable())
        return;
    const auto board = item->GetBoard();
    if (const PWListItem* listItem = item->GetListItem(); board && listItem)
        board->SelectItem(listItem->GetUUID());
}
