#include "platform/qt/ui/PXTabBarAccessible.h"

#include "platform/qt/ui/PXAccessibleFactory.h"

#include <QAbstractButton>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>

namespace {

/// A tab's text as it is heard: "&Scenes" is "Scenes", and "&&" one "&".
QString WithoutMnemonic(const QString& text) {
    QString heard;
    heard.reserve(text.size());
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (text[at] == '&' && at + 1 < text.size())
            ++at;
        heard += text[at];
    }
    return heard;
}

} // namespace

// ---- The row

void PXTabBarAccessible::Install() {
    PXInstallAccessibleFactory<PXMakeAccessibleFor<QTabBar, PXTabBarAccessible>>();
}

PXTabBarAccessible::PXTabBarAccessible(QTabBar& tabs) : QAccessibleWidget(&tabs, QAccessible::PageTabList) {}

QTabBar* PXTabBarAccessible::Tabs() const {
    return qobject_cast<QTabBar*>(object());
}

QString PXTabBarAccessible::text(QAccessible::Text kind) const {
    const QString own = QAccessibleWidget::text(kind);
    const QTabBar* tabs = Tabs();
    if (kind != QAccessible::Name || !own.isEmpty() || !tabs)
        return own;
    // The row of a sheet of pages chooses among the sheet's pages, and reads by the sheet's name.
    if (const auto* sheet = qobject_cast<const QTabWidget*>(tabs->parentWidget()); sheet && sheet->tabBar() == tabs) {
        if (!sheet->accessibleName().isEmpty())
            return sheet->accessibleName();
    }
    if (tabs->currentIndex() < 0)
        return own;
    const QString named = tabs->accessibleTabName(tabs->currentIndex());
    return named.isEmpty() ? WithoutMnemonic(tabs->tabText(tabs->currentIndex())) : named;
}

QWidgetList PXTabBarAccessible::Buttons() const {
    QWidgetList buttons;
    if (const QTabBar* tabs = Tabs()) {
        for (QAbstractButton* button : tabs->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly)) {
            if (button->isVisible())
                buttons.append(button);
        }
    }
    return buttons;
}

int PXTabBarAccessible::childCount() const {
    const QTabBar* tabs = Tabs();
    return tabs ? tabs->count() + static_cast<int>(Buttons().size()) : 0;
}

QAccessibleInterface* PXTabBarAccessible::child(int index) const {
    QTabBar* tabs = Tabs();
    if (!tabs || index < 0)
        return nullptr;
    // Qt tells of a newly chosen tab by its index among these children, so the tabs come first.
    if (index < tabs->count())
        return mTabs.Get(index, [&] { return new PXTabAccessible(*tabs, index); });
    const QWidgetList buttons = Buttons();
    const qsizetype button = index - tabs->count();
    return button < buttons.size() ? QAccessible::queryAccessibleInterface(buttons[button]) : nullptr;
}

int PXTabBarAccessible::indexOfChild(const QAccessibleInterface* child) const {
    const QTabBar* tabs = Tabs();
    if (!tabs || !child)
        return -1;
    if (child->role() == QAccessible::PageTab && child->parent() && child->parent()->object() == tabs) {
        for (int index = 0; index < tabs->count(); ++index) {
            if (this->child(index) == child)
                return index;
        }
        return -1;
    }
    const qsizetype button = Buttons().indexOf(qobject_cast<QWidget*>(child->object()));
    return button < 0 ? -1 : tabs->count() + static_cast<int>(button);
}

QAccessibleInterface* PXTabBarAccessible::childAt(int x, int y) const {
    for (int index = 0; index < childCount(); ++index) {
        QAccessibleInterface* found = child(index);
        if (found && !found->state().invisible && found->rect().contains(x, y))
            return found;
    }
    return nullptr;
}

QAccessibleInterface* PXTabBarAccessible::focusChild() const {
    const QTabBar* tabs = Tabs();
    return tabs && tabs->hasFocus() && tabs->currentIndex() >= 0 ? child(tabs->currentIndex()) : nullptr;
}

// ---- A tab

PXTabAccessible::PXTabAccessible(QTabBar& tabs, int index) : mTabs(&tabs), mIndex(index) {}

bool PXTabAccessible::isValid() const {
    return mTabs && mIndex < mTabs->count();
}

QWindow* PXTabAccessible::window() const {
    return mTabs ? mTabs->window()->windowHandle() : nullptr;
}

QAccessibleInterface* PXTabAccessible::parent() const {
    return mTabs ? QAccessible::queryAccessibleInterface(mTabs.data()) : nullptr;
}

QString PXTabAccessible::text(QAccessible::Text kind) const {
    if (!isValid())
        return {};
    if (kind == QAccessible::Name) {
        const QString named = mTabs->accessibleTabName(mIndex);
        return named.isEmpty() ? WithoutMnemonic(mTabs->tabText(mIndex)) : named;
    }
    if (kind == QAccessible::Description) {
        // A tool tip that only repeats the title would be heard twice.
        const QString tip = mTabs->tabToolTip(mIndex);
        return tip == text(QAccessible::Name) ? QString() : tip;
    }
    return {};
}

QRect PXTabAccessible::rect() const {
    if (!isValid())
        return {};
    const QRect shown = mTabs->tabRect(mIndex).intersected(mTabs->rect());
    return shown.isEmpty() ? QRect() : QRect(mTabs->mapToGlobal(shown.topLeft()), shown.size());
}

QAccessible::State PXTabAccessible::state() const {
    QAccessible::State state;
    if (!isValid()) {
        state.invalid = true;
        return state;
    }
    const bool chosen = mIndex == mTabs->currentIndex();
    state.selectable = true;
    state.selected = chosen;
    state.focusable = mTabs->focusPolicy() != Qt::NoFocus;
    state.focused = chosen && mTabs->hasFocus();
    state.disabled = !mTabs->isEnabled() || !mTabs->isTabEnabled(mIndex);
    // A tab scrolled out of the row, like a hidden one, is not on the screen.
    state.invisible = !mTabs->isVisible() || !mTabs->isTabVisible(mIndex) || rect().isEmpty();
    state.offscreen = state.invisible;
    return state;
}

void* PXTabAccessible::interface_cast(QAccessible::InterfaceType type) {
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
}

QStringList PXTabAccessible::actionNames() const {
    return {pressAction(), setFocusAction()};
}

void PXTabAccessible::doAction(const QString& name) {
    if (!isValid() || !mTabs->isTabEnabled(mIndex))
        return;
    if (name == pressAction() || name == setFocusAction())
        mTabs->setCurrentIndex(mIndex);
    if (name == setFocusAction())
        mTabs->setFocus(Qt::OtherFocusReason);
}
