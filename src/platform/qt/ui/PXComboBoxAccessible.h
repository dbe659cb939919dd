#pragma once

#include <QAccessibleWidget>

class QComboBox;

/// A drop-down list as a screen reader meets it: a combo box under its own name, or its label's, that holds its
/// choice as its value, and as its description where it has none of its own but its name. Qt's own names the list after
/// its choice, so that "75%" is all that is heard of a zoom. Its children are Qt's: the list that drops down and, where
/// the list is typed in, its field. A list with no name and no label still reads as its choice.
class PXComboBoxAccessible final : public QAccessibleWidget {
public:
    /// For every drop-down list from now on. Once is enough; later calls do nothing.
    static void Install();

    explicit PXComboBoxAccessible(QComboBox& list);

    [[nodiscard]] QString text(QAccessible::Text kind) const override;
    [[nodiscard]] int childCount() const override;
    [[nodiscard]] QAccessibleInterface* child(int index) const override;
    [[nodiscard]] int indexOfChild(const QAccessibleInterface* child) const override;
    [[nodiscard]] QAccessibleInterface* childAt(int x, int y) const override;
    [[nodiscard]] QAccessibleInterface* focusChild() const override;

    [[nodiscard]] QStringList actionNames() const override;
    [[nodiscard]] QString localizedActionDescription(const QString& name) const override;
    void doAction(const QString& name) override;
    [[nodiscard]] QStringList keyBindingsForAction(const QString& /*name*/) const override { return {}; }

private:
    [[nodiscard]] QComboBox* List() const;
};
