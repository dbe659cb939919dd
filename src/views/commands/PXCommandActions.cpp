#include "views/commands/PXCommandActions.h"

#include "core/color/PWColorMenuMgr.h"
#include "core/errors/PWErrors.h"
#include "platform/qt/PXConversions.h"
#include "platform/qt/ui/PXApp.h"
#include "tables/strings/PWStringResource.h"
#include "views/commands/CommandTable.h"
#include "views/commands/PXCommandRouter.h"
#include "views/commands/PXContextMenuFactory.h"
#include "views/controls/PXThemeIcon.h"

#include <QColorDialog>
#include <QMenu>
#include <QRegularExpression>
#include <QShortcut>

namespace PXCommandActions {
namespace {

/// The position of the letter that a lone "&" marks as the text's key, or -1.
qsizetype KeyAt(const QString& text) {
    for (qsizetype at = 0; at + 1 < text.size(); ++at) {
        if (text.at(at) == '&') {
            if (text.at(at + 1) != '&')
                return at + 1;
            ++at;
        }
    }
    return -1;
}

/// A text that a command gives for its state ("Can't Undo", "Hide Navigator") keeps the key of the command's own
/// menu text where it has that letter, so that the entry's key stays the one that its menu leaves it.
QString WithKeyOf(const QString& text, const QString& own) {
    const qsizetype key = KeyAt(own);
    if (key < 0 || KeyAt(text) >= 0 || text.contains('&'))
        return text;
    const qsizetype at = text.indexOf(own.at(key), 0, Qt::CaseInsensitive);
    return at < 0 ? text : QString(text).insert(at, '&');
}

QList<QKeySequence> GetShortcuts(const CommandInfo& info) {
    return *info.shortcuts ? QKeySequence::listFromString(info.shortcuts) : QList<QKeySequence>();
}

/// What the status bar says of a command while the pointer rests on it, and the tip that names it; either may be
/// empty. The numbered table holds them under the command's number, as "what it does\nits name".
struct Prompt {
    QString status;
    QString tip;
};

Prompt GetPrompt(CommandId id) {
    const QString text = QString::fromStdString(PWStringResource::Create(static_cast<int>(id)).GetString());
    const qsizetype split = text.indexOf('\n');
    if (split < 0)
        return {text, {}};
    return {text.left(split), text.mid(split + 1).trimmed()};
}

void PickColor(CommandId id, CommandId entry, QWidget* window) {
    PXCommandRouter& router = PXCommandRouter::Get();
    PWColor color = PWColorMenuMgr::GetColorForCommand(entry);
    if (entry == PWColorMenuMgr::GetCustomColorCommand()) {
        QColorDialog dialog(ToQColor(router.GetColor(id)), window);
        const QColor picked = PXApp::RunModal(dialog) ? dialog.selectedColor() : QColor();
        if (!picked.isValid())
            return;
        color = ToPWColor(picked);
    }
    router.SetColor(id, color);
    router.Execute(id);
}

void FillMenu(QMenu& menu, const CommandInfo& info) {
    PXCommandRouter& router = PXCommandRouter::Get();
    menu.clear();
    if (info.kind == CommandInfo::Kind::Color) {
        AddMenuItems(menu, PWColorMenuMgr::MakeColorMenuItems(router.GetColor(info.id)),
                     [&](const PWContextMenuItem& item) { PickColor(info.id, item.commandId, menu.parentWidget()); });
    } else {
        AddMenuItems(menu, router.GetList(info.id),
                     [&router](const PWContextMenuItem& item) { router.Execute(item.commandId); });
    }
}

class CommandAction final : public QAction {
public:
    CommandAction(const CommandInfo& info, Place place, QWidget* parent)
        : QAction(PXThemeIcon::FromTheme(info.icon), {}, parent), mInfo(info), mPlace(place),
          mPrompt(GetPrompt(info.id)) {
        setStatusTip(mPrompt.status);
        ShowText(info.text);
        connect(this, &QAction::triggered, [this] {
            PXCommandRouter::Get().Execute(mInfo.id);
            Refresh();
        });
        if (info.kind != CommandInfo::Kind::Plain) {
            auto* menu = new QMenu(parent);
            connect(menu, &QMenu::aboutToShow, [menu, &info] { pw::RunGuarded([&] { FillMenu(*menu, info); }); });
            setMenu(menu);
        }
    }

    void Refresh() {
        const PXCommandState state = PXCommandRouter::Get().GetState(mInfo.id);
        setEnabled(state.enabled);
        // The state of a list is the name of its current entry, which only a drop-down has room for.
        if (mInfo.kind == CommandInfo::Kind::Plain) {
            // A greyed command that reports "unchecked" may be no toggle at all (the board greys the script's
            // commands that way), and a check box for Print misleads a screen reader; it takes a check state
            // only once it reports one while it works, or reports itself checked.
            if (!state.checked)
                setCheckable(false);
            else if (state.enabled || *state.checked)
                setCheckable(true);
            setChecked(isCheckable() && state.checked.value_or(false));
            ShowText(state.text ? QString::fromStdString(*state.text) : mInfo.text);
            ShowPictureOf(state.pictureOf.value_or(mInfo.id));
        }
    }

private:
    void ShowPictureOf(CommandId id) {
        if (id == mPictureOf)
            return;
        const CommandInfo* other = FindCommandInfo(id);
        if (!other)
            return;
        mPictureOf = id;
        setIcon(PXThemeIcon::FromTheme(other->icon));
    }

    void ShowText(const QString& menuText) {
        if (menuText == mMenuText)
            return;
        mMenuText = menuText;

        const QString keys = GetShortcuts(mInfo).value(0).toString(QKeySequence::NativeText);
        const QString plain = GetPlainText(menuText);
        // The tip names the command as the prompt does, unless the command names its present state.
        const QString tip = mPrompt.tip.isEmpty() || menuText != mInfo.text ? plain : mPrompt.tip;
        if (mPlace == Place::Menu) {
            const QString shown = WithKeyOf(menuText, mInfo.text);
            setText(keys.isEmpty() ? shown : shown + '\t' + keys);
            setToolTip(tip);
        } else {
            setText(plain);
            setToolTip(keys.isEmpty() ? tip : QString("%1 (%2)").arg(tip, keys));
        }
    }

    const CommandInfo& mInfo;
    Place mPlace;
    Prompt mPrompt;
    QString mMenuText;
    CommandId mPictureOf = mInfo.id;
};

} // namespace

QAction* Create(CommandId id, Place place, QWidget* parent) {
    const CommandInfo* info = FindCommandInfo(id);
    if (!info)
        throw std::invalid_argument("the command table has no row for " + std::to_string(static_cast<int>(id)));
    return new CommandAction(*info, place, parent);
}

void Refresh(QAction& action) {
    if (auto* command = dynamic_cast<CommandAction*>(&action))
        pw::RunGuarded([command] { command->Refresh(); });
}

void RefreshWhenShown(QMenu& menu) {
    QObject::connect(&menu, &QMenu::aboutToShow, [&menu] {
        for (QAction* action : menu.actions())
            Refresh(*action);
    });
}

QList<QKeySequence> GetShortcuts(CommandId id) {
    const CommandInfo* info = FindCommandInfo(id);
    return info ? GetShortcuts(*info) : QList<QKeySequence>();
}

void InstallShortcuts(QWidget& window) {
    for (const CommandInfo& info : GetCommandTable()) {
        if (const QList<QKeySequence> keys = GetShortcuts(info); !keys.isEmpty()) {
            auto* shortcut = new QShortcut(&window);
            shortcut->setKeys(keys);
            QObject::connect(shortcut, &QShortcut::activated, [id = info.id] { PXCommandRouter::Get().Execute(id); });
        }
    }
}

QString GetPlainText(QString menuText) {
    // Compiling the pattern costs more than using it, and the Undo button's text changes with nearly every key.
    static const QRegularExpression marks(R"(&(?!&)|\.+$)");
    return menuText.remove(marks);
}

} // namespace PXCommandActions
