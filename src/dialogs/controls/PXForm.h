#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

class QButtonGroup;

/// Rows of labelled controls. A label carries its control's mnemonic ("&Top:") and gives it its accessible name.
/// A control made over a value shows it at first and writes every change to it, so the value must outlive the form.
class PXForm : public QFormLayout {
public:
    explicit PXForm(QWidget* owner = nullptr);

    /// Any control beside a label, or across the form.
    template <class Control>
    Control* Add(const QString& label, Control* control) {
        AddRow(label, {control});
        return control;
    }
    template <class Control>
    Control* Add(Control* control) {
        addRow(control);
        return control;
    }
    /// Controls side by side. The label belongs to the first; without one they start at the form's left edge.
    void AddRow(const QString& label, std::initializer_list<QWidget*> controls);
    /// A titled box with a form of its own.
    PXForm& AddGroup(const QString& title);
    /// Forms of equal width, side by side.
    std::vector<PXForm*> AddColumns(int count);
    /// A text that wraps.
    QLabel* AddText(const QString& text);

    QCheckBox* AddCheck(const QString& label, bool& value);
    /// Indented below another box, and enabled only while that is checked.
    QCheckBox* AddDependentCheck(QAbstractButton* master, const QString& label, bool& value);
    QLineEdit* AddEdit(const QString& label, std::string& value, int maxLength = 0);
    QSpinBox* AddNumber(const QString& label, int& value, int minimum, int maximum);
    /// A drop-down list over the index of its choice.
    QComboBox* AddChoice(const QString& label, const QStringList& choices, int& index);
    /// One radio button to a row, over the index of the checked one.
    std::vector<QRadioButton*> AddRadios(const QStringList& labels, int& index);
};

/// Keeps the group's checked button its only tab stop, now and as the choice moves, so that Tab enters the group at
/// the choice and the arrows move within it. For a group whose buttons a dialog places itself.
void TabToCheckedButton(QButtonGroup& group);

/// The same controls, for the caller to place. One that gets no label from a form needs NameControl.
[[nodiscard]] QCheckBox* MakeCheck(const QString& label, bool& value);
[[nodiscard]] QLineEdit* MakeEdit(std::string& value, int maxLength = 0);
[[nodiscard]] QSpinBox* MakeNumber(int& value, int minimum, int maximum);
[[nodiscard]] QComboBox* MakeChoice(const QStringList& choices, int& index);
/// Return does not press it. A failure of the action is shown to the user.
[[nodiscard]] QPushButton* MakeButton(const QString& label, std::function<void()> action);

/// Gives a control a label's words, without mnemonic and colon, as its accessible name. A list that is typed in
/// gives them to its field too, so it is made editable first.
void NameControl(QWidget& control, const QString& label);
void EnableWhileChecked(QAbstractButton* master, std::initializer_list<QWidget*> dependents);
/// Appends the text of each item, in order. The projection gives an item's UTF-8 text.
template <class Items, class Projection = std::identity>
void FillComboBox(QComboBox& combo, const Items& items, Projection textOf = {}, bool upperCase = false) {
    for (const auto& item : items) {
        const QString text = QString::fromStdString(std::invoke(textOf, item));
        combo.addItem(upperCase ? text.toUpper() : text);
    }
}
