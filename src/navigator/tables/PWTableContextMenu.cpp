#include "navigator/tables/PWTableContextMenu.h"

#include "core/commands/CommandId.h"
#include "navigator/tables/PWDynamicTable.h"
#include "navigator/tables/PWDynamicTableDelegate.h"

PWContextMenuItems PWTableContextMenu::BuildItems(const PWTableMenuEntries& entries) {
    PWContextMenuItems items;
    if (!mTable)
        return items;
    const std::shared_ptr<PWDynamicTableDelegate> delegate = mTable->GetDelegate();
    for (const PWTableMenuEntry& entry : entries) {
        auto item = std::make_shared<PWContextMenuItem>();
        item->title = PWAttributedString(entry.title);
        switch (entry.kind) {
        case PWContextMenuEntryKind::Command:
            item->commandId = static_cast<CommandId>(entry.id);
            item->kind = kCommandKind;
            break;
        case PWContextMenuEntryKind::Submenu:
            if (delegate)
                item->subItems = BuildItems(delegate->GetSubmenuEntries(entry.id, *mTable));
            item->commandId = static_cast<CommandId>(entry.id);
            item->enabled = !item->subItems.empty();
            break;
        case PWContextMenuEntryKind::Separator:
            item->title = PWAttributedString(kSeparatorTitle);
            item->enabled = false;
            item->kind = kSeparatorKind;
            break;
        case PWContextMenuEntryKind::ColumnToggle:
        default:
            item->commandId = static_cast<CommandId>(mNextToggleID--);
            item->checked = mTable->IsColumnShown(entry.title);
            break;
        }
        items.push_back(std::move(item));
    }
    return items;
}
