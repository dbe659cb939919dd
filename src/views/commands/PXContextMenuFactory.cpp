#include "views/commands/PXContextMenuFactory.h"

#include "core/color/PWColorUtils.h"
#include "views/commands/CommandTable.h"
#include "views/controls/PXAppearance.h"

#include <QApplication>
#include <QMenu>

namespace {

QIcon GetIcon(const PWContextMenuItem& item) {
    if (item.kind == "color" && !item.identifier.empty())
        return PXAppearance::MakeSwatch(PWColorUtils::GetColorFromHEXString(item.identifier));
    const CommandInfo* info = FindCommandInfo(item.commandId);
    return info ? QIcon::fromTheme(info->icon) : QIcon();
}

class PXContextMenuImp final : public PWContextMenuImp {
public:
    PWContextMenuItem Show(const PWContextMenuItems& items, const PWGenericPoint<int>& screenPoint) override {
        PWContextMenuItem chosen;
        QMenu menu(QApplication::activeWindow());
        AddMenuItems(menu, items, [&chosen](const PWContextMenuItem& item) { chosen = item; });
        menu.exec({screenPoint.x, screenPoint.y});
        return chosen;
    }
};

} // namespace

std::unique_ptr<PWContextMenuImp> PXContextMenuFactory::CreateContextMenuImp() {
    return std::make_unique<PXContextMenuImp>();
}

void AddMenuItems(QMenu& menu, const PWContextMenuItems& items,
                  const std::function<void(const PWContextMenuItem&)>& onChosen) {
    for (const auto& item : items) {
        const QString title = QString::fromStdString(item->title.GetText());
        if (!item->subItems.empty()) {
            QMenu* submenu = menu.addMenu(title);
            submenu->setEnabled(item->enabled);
            AddMenuItems(*submenu, item->subItems, onChosen);
        } else if (title.isEmpty() || title == "-") {
            menu.addSeparator();
        } else {
            QAction* action = menu.addAction(GetIcon(*item), title, [item, onChosen] { onChosen(*item); });
            action->setEnabled(item->enabled);
            action->setCheckable(item->checked);
            action->setChecked(item->checked);
        }
    }
}
