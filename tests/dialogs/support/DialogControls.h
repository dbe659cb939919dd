#pragma once

#include <QAbstractButton>
#include <QWidget>
#include <stdexcept>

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
