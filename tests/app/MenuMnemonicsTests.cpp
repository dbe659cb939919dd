#include "app/PXPenwickApp.h"
#include "app/window/CommandLayout.h"
#include "app/window/PXMainFrame.h"
#include "tests/app/support/AppTest.h"
#include "views/commands/CommandTable.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <gmock/gmock.h>

#include <algorithm>
#include <map>

namespace {

using MenuMnemonics = AppTest;

/// The key that the text gives its entry: the letter after a lone "&", lower-cased; none for a text without one.
std::optional<QChar> MnemonicOf(const QString& text) {
    for (qsizetype at = 0; at + 1 < text.size(); ++at) {
        if (text.at(at) != '&')
            continue;
        if (text.at(at + 1) == '&') {
            ++at;
            continue;
        }
        return text.at(at + 1).toLower();
    }
    return std::nullopt;
}

/// The zoom menu's nine levels have only seven digits to share among them, so there some keys are shared, as its
/// texts give them.
bool SharesKeys(const MenuEntry& menu) {
    return std::string_view(menu.title) == GetZoomMenu().title;
}

/// What is wrong with one menu's keys: entries without one, and keys that two entries share.
QStringList Faults(const QString& where, const QStringList& texts, bool unique = true) {
    QStringList faults;
    std::map<QChar, QStringList> byKey;
    for (const QString& text : texts) {
        const QString entry = text.section('\t', 0, 0);
        if (const std::optional<QChar> key = MnemonicOf(entry))
            byKey[*key].push_back(entry);
        else
            faults.push_back(where + ": \"" + entry + "\" has no key");
    }
    for (const auto& [key, entries] : byKey)
        if (unique && entries.size() > 1)
            faults.push_back(where + ": " + QString(key) + " is shared by " + entries.join(", "));
    return faults;
}

/// Walks a menu as it is shown, and every menu of ours under it. A command's own list (files, fonts, colours) is
/// the writer's data rather than entries of ours, and is left as it is.
void Walk(QMenu& menu, const MenuEntry& layout, const QString& where, QStringList& faults) {
    Q_EMIT menu.aboutToShow();
    QStringList texts;
    for (QAction* action : menu.actions()) {
        if (action->isSeparator() || !action->isVisible())
            continue;
        texts.push_back(action->text());
        const auto sub = std::ranges::find_if(layout.entries, [&](const MenuEntry& entry) {
            return entry.title && action->menu() && action->text() == QString::fromUtf8(entry.title);
        });
        if (sub != layout.entries.end())
            Walk(*action->menu(), *sub, where + " > " + QString::fromUtf8(sub->title).remove('&'), faults);
    }
    faults += Faults(where, texts, !SharesKeys(layout));
}

/// The same over the layout, entry by entry from the command table, so that an entry that is offered only once
/// its host is set is held to it too.
void WalkLayout(const MenuEntry& menu, const QString& where, QStringList& faults) {
    QStringList texts;
    for (const MenuEntry& entry : menu.entries) {
        if (entry.title) {
            texts.push_back(QString::fromUtf8(entry.title));
            WalkLayout(entry, where + " > " + QString::fromUtf8(entry.title).remove('&'), faults);
        } else if (entry.id != CommandId::None) {
            const CommandInfo* info = FindCommandInfo(entry.id);
            texts.push_back(info ? QString(info->text) : QStringLiteral("(no row)"));
        }
    }
    faults += Faults(where, texts, !SharesKeys(menu));
}

TEST_F(MenuMnemonics, EveryEntryOfEveryMenuOfTheMainWindowHasAKeyOfItsOwn) {
    // The menu bar is the classic menus' (the ribbon's menu button shows the same menus).
    ASSERT_TRUE(Run(CommandId::ClassicMenus));
    QStringList faults;
    QStringList titles;
    const std::vector<MenuEntry> layout = GetMenuLayout();
    for (QAction* action : App().GetMainFrame().GetMenuBar().actions()) {
        titles.push_back(action->text());
        const auto menu = std::ranges::find_if(
            layout, [&](const MenuEntry& entry) { return action->text() == QString::fromUtf8(entry.title); });
        ASSERT_NE(menu, layout.end()) << action->text().toStdString();
        Walk(*action->menu(), *menu, QString::fromUtf8(menu->title).remove('&'), faults);
    }
    faults += Faults(QStringLiteral("Menu bar"), titles);
    for (const MenuEntry& menu : layout)
        WalkLayout(menu, QString::fromUtf8(menu.title).remove('&'), faults);
    EXPECT_THAT(faults, testing::IsEmpty()) << faults.join('\n').toStdString();
}

TEST(MenuMnemonicFaults, AnEntryWithoutAKeyAndAKeySharedAreBothFound) {
    EXPECT_THAT(Faults("M", {"&Save", "Save &As...", "&Sort\tCtrl+S", "Fish && Chips", "Fish && &Chips"}),
                testing::UnorderedElementsAre("M: s is shared by &Save, &Sort", "M: \"Fish && Chips\" has no key"));
}

} // namespace
