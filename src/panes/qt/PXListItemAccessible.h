#pragma once

#include <QAccessible>

/// An item of a list as a screen reader reads it: a leaf with no object of its own, in the window of its list,
/// `Parent`, from which whatever it shows comes.
template <typename Parent>
class PXListItemAccessible : public QAccessibleInterface {
public:
    explicit PXListItemAccessible(Parent* parent) : mParent(parent) {}

    [[nodiscard]] QObject* object() const override { return nullptr; }
    [[nodiscard]] QWindow* window() const override { return mParent->window(); }
    [[nodiscard]] QAccessibleInterface* parent() const override { return mParent; }
    [[nodiscard]] QAccessibleInterface* child(int) const override { return nullptr; }
    [[nodiscard]] int childCount() const override { return 0; }
    [[nodiscard]] int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    [[nodiscard]] QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    [[nodiscard]] QAccessible::Role role() const override { return QAccessible::ListItem; }
    void setText(QAccessible::Text, const QString&) override {}

protected:
    Parent* mParent;
};
