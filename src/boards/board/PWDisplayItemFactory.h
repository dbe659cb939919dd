#pragma once

#include "boards/items/PWItemType.h"
#include "script/lists/ListTypes.h"

#include <memory>

class PWDisplayBoard;
class PWItem;

/// Makes the board items of one kind of board. Each board installs its own.
class PWDisplayItemFactory {
public:
    virtual ~PWDisplayItemFactory() = default;

    /// Null for a type that the board does not show.
    [[nodiscard]] virtual std::shared_ptr<PWItem> CreateItem(PWItemType type) = 0;
    /// Which group of the drawing order a list item of the type joins.
    [[nodiscard]] virtual PWItemType GetDisplayType(PWListItemType /*type*/) const { return kItemTypeGeneric; }
    /// Hands a new item the look that the board's command delegate asks for.
    virtual void AttachItem(PWItem& item, PWDisplayBoard& board);
};
