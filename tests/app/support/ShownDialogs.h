#pragma once

#include <QApplication>
#include <QDialog>
#include <QString>
#include <QWidget>

/// The dialog that shows on its own with that object name, if one does.
[[nodiscard]] inline QDialog* FindShownDialog(const char* objectName) {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && widget->objectName() == objectName)
            return qobject_cast<QDialog*>(widget);
    return nullptr;
}

/// The dialog that shows on its own under that title, if one does.
[[nodiscard]] inline QDialog* FindShownDialogTitled(const QString& title) {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && widget->windowTitle() == title)
            return qobject_cast<QDialog*>(widget);
    return nullptr;
}
