#pragma once

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QObject>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <utility>

/// Reads the popup menu that is open when the event loop next turns, as it does inside a menu that a key or a click
/// runs: notes the texts of its actions, hands it to `use` and closes it. Made before whatever opens the menu; once
/// this is gone, a menu that opens later is left alone.
class NextPopupMenu {
public:
    explicit NextPopupMenu(std::function<void(QMenu&)> use = {}) {
        QTimer::singleShot(0, &mLifetime, [this, use = std::move(use)] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (menu == nullptr)
                return;
            shown = true;
            for (const QAction* action : menu->actions())
                offered.push_back(action->text());
            if (use)
                use(*menu);
            menu->close();
        });
    }

    bool shown = false;
    /// The texts of the menu's actions, with their mnemonics' ampersands.
    QStringList offered;

private:
    QObject mLifetime;
};
