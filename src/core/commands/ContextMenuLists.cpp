#include "core/commands/ContextMenuLists.h"

#include <algorithm>

bool ContextMenuHasTitle(const PWContextMenuItems& items, const std::shared_ptr<PWContextMenuItem>& item) {
    return std::ranges::any_of(items, [&item](const auto& listed) { return listed->title == item->title; });
}

bool AddContextMenuItemIfNew(PWContextMenuItems& items, std::shared_ptr<PWContextMenuItem> item) {
    if (ContextMenuHasTitle(items, item))
        return false;
    items.push_back(std::move(item));
    return true;
}

void AddContextMenuSeparator(PWContextMenuItems& items) {
    items.push_back(
        std::make_shared<PWContextMenuItem>(PWContextMenuItem{.title = PWAttributedString("-"), .kind = "seperator"}));
}

std::shared_ptr<PWContextMenuItem> MakeCommandItem(std::string title, CommandId id, bool enabled, bool checked) {
    return std::make_shared<PWContextMenuItem>(PWContextMenuItem{.title = PWAttributedString(std::move(title)),
                                                                 .commandId = id,
                                                                 .enabled = enabled,
                                                                 .checked = checked,
                                                                 .kind = "command"});
}

std::shared_ptr<PWContextMenuItem> MakePopupItem(std::string title, PWContextMenuItems subItems) {
    return std::make_shared<PWContextMenuItem>(PWContextMenuItem{
        .title = PWAttributedString(std::move(title)), .kind = "popup", .subItems = std::move(subItems)});
}
