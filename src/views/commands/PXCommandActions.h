#pragma once

#include "core/commands/CommandId.h"

#include <QKeySequence>
#include <QList>
#include <QString>

class QAction;
class QMenu;
class QObject;
class QWidget;

/// Qt's actions, menus and shortcuts for the rows of the command table, all running through PXCommandRouter.
namespace PXCommandActions {

enum class Place { Menu, Button };

/// An action that runs the command. A list or a colour command has a menu, which fills itself when it opens.
[[nodiscard]] QAction* Create(CommandId id, Place place, QWidget* parent);
/// Shows the command's present state. Actions of other origins are left alone.
void Refresh(QAction& action);
/// Makes a menu refresh its commands whenever it opens.
void RefreshWhenShown(QMenu& menu);

/// The command's shortcuts as the table gives them; none for a command that the table does not list.
[[nodiscard]] QList<QKeySequence> GetShortcuts(CommandId id);

/// Makes the table's shortcuts work in a window. They do not wait for an action to be refreshed.
void InstallShortcuts(QWidget& window);

/// A menu text as a button shows it: no mnemonic and no closing dots.
[[nodiscard]] QString GetPlainText(QString menuText);

} // namespace PXCommandActions
