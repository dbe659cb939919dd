#pragma once

#include "platform/qt/ui/PXKeptInterfaces.h"

#include <QAccessibleWidget>
#include <QPointer>

class QTabBar;

/// A row of tabs as a screen reader meets it: a list of page tabs under the row's own name ("Measure", "Panels"),
/// where Qt's own names the row after its current tab. Each tab is a page tab under its own name that says whether it
/// is the chosen one; after the tabs come the row's buttons that show (its scroll arrows, a tab's close button).
/// The row of a sheet of pages that has no name of its own reads by the sheet's; any other row without a name still
/// reads as its current tab.
class PXTabBarAccessible final : public QAccessibleWidget {
public:
    /// For every row of tabs from now on. Once is enough; later calls do nothing.
    static void Install();

    explicit PXTabBarAccessible(QTabBar& tabs);

    [[nodiscard]] QString text(QAccessible::Text kind) const override;
    [[nodiscard]] int childCount() const override;
    [[nodiscard]] QAccessibleInterface* child(int index) const override;
    [[nodiscard]] int indexOfChild(const QAccessibleInterface* child) const override;
    [[nodiscard]] QAccessibleInterface* childAt(int x, int y) const override;
    [[nodiscard]] QAccessibleInterface* focusChild() const override;

private:
    [[nodiscard]] QTabBar* Tabs() const;
    /// The row's own buttons that show, in the order of their making.
    [[nodiscard]] QWidgetList Buttons() const;

    mutable PXKeptInterfaces<int> mTabs;
};

/// One tab of a row, by its place in the row: a page tab that a screen reader can choose.
class PXTabAccessible final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    PXTabAccessible(QTabBar& tabs, int index);

    [[nodiscard]] bool isValid() const override;
    [[nodiscard]] QObject* object() const override { return nullptr; }
    [[nodiscard]] QWindow* window() const override;
    [[nodiscard]] QAccessibleInterface* parent() const override;
    [[nodiscard]] QAccessibleInterface* child(int /*index*/) const override { return nullptr; }
    [[nodiscard]] int childCount() const override { return 0; }
    [[nodiscard]] int indexOfChild(const QAccessibleInterface* /*child*/) const override { return -1; }
    [[nodiscard]] QAccessibleInterface* childAt(int /*x*/, int /*y*/) const override { return nullptr; }
    [[nodiscard]] QString text(QAccessible::Text kind) const override;
    void setText(QAccessible::Text /*kind*/, const QString& /*text*/) override {}
    [[nodiscard]] QRect rect() const override;
    [[nodiscard]] QAccessible::Role role() const override { return QAccessible::PageTab; }
    [[nodiscard]] QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    [[nodiscard]] QStringList actionNames() const override;
    void doAction(const QString& name) override;
    [[nodiscard]] QStringList keyBindingsForAction(const QString& /*name*/) const override { return {}; }

private:
    QPointer<QTabBar> mTabs;
    int mIndex;
};
