#pragma once

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QWidget>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

/// The control with that accessible name or, for a button, those words. Throws when the dialog has none.
template <class Control>
Control& Named(QWidget& dialog, const QString& name) {
    for (QWidget* child : dialog.findChildren<QWidget*>()) {
        const auto* button = qobject_cast<QAbstractButton*>(child);
        const bool matches = child->accessibleName() == name || (button && button->text().remove('&') == name);
        if (auto* control = dynamic_cast<Control*>(child); control && matches)
            return *control;
    }
    throw std::invalid_argument("no control is named " + name.toStdString());
}

inline void Click(QWidget& dialog, const QString& button) {
    Named<QAbstractButton>(dialog, button).click();
}

/// The controls of the window that the keyboard can reach and that a screen reader would read without a name of their
/// own: none at all, or only what they hold (a list's choice, a box's number, a slider's place, a field's words, a
/// row's current tab). Each as its class, its name and what it holds.
inline QStringList FindUnnamedControls(const QWidget& window) {
    QStringList unnamed;
    for (QWidget* control : window.findChildren<QWidget*>()) {
        if (!control->isVisibleTo(&window) || control->focusPolicy() == Qt::NoFocus)
            continue;
        // The field inside a spin box is read as the box itself.
        if (qobject_cast<QLineEdit*>(control) && qobject_cast<QAbstractSpinBox*>(control->parentWidget()))
            continue;
        QAccessibleInterface* read = QAccessible::queryAccessibleInterface(control);
        if (!read)
            continue;
        const QString name = read->text(QAccessible::Name).trimmed();
        QString held;
        if (const auto* list = qobject_cast<QComboBox*>(control))
            held = list->currentText();
        else if (const auto* field = qobject_cast<QLineEdit*>(control))
            held = field->text();
        else if (const auto* tabs = qobject_cast<QTabBar*>(control); tabs && tabs->currentIndex() >= 0)
            held = tabs->tabText(tabs->currentIndex()).remove('&');
        else if (const auto* items = qobject_cast<QAbstractItemView*>(control))
            held = items->currentIndex().data().toString();
        else if (qobject_cast<QAbstractSpinBox*>(control) || qobject_cast<QAbstractSlider*>(control))
            held = read->text(QAccessible::Value);
        if (name.isEmpty() || (!held.trimmed().isEmpty() && name == held.trimmed()))
            unnamed << QString("%1 \"%2\" holding \"%3\"").arg(control->metaObject()->className(), name, held);
    }
    return unnamed;
}

/// The keys with which the controls of a window are reached (buttons, group titles, the labels of controls), and
/// each key that two of them share, with both texts: a shared key only moves between its controls.
struct WindowKeys {
    std::map<QString, QString> keys;
    std::vector<std::string> shared;
};

inline WindowKeys FindWindowKeys(const QWidget& window) {
    WindowKeys found;
    const auto note = [&](const QString& text) {
        const QString key = QKeySequence::mnemonic(text).toString().toLower();
        if (key.isEmpty())
            return;
        if (const auto [place, fresh] = found.keys.emplace(key, text); !fresh)
            found.shared.push_back((key + ": " + place->second + ", " + text).toStdString());
    };
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>())
        note(button->text());
    for (const QGroupBox* group : window.findChildren<QGroupBox*>())
        note(group->title());
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        if (label->buddy())
            note(label->text());
    }
    return found;
}
