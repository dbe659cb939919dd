#pragma once

#include "platform/dialogs/DialogTypes.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <optional>

class QCheckBox;
class QPushButton;
class QVBoxLayout;

/// An icon, a text with its detail, any further controls, and a row of buttons. Its texts are never read as markup.
/// Unlike a QMessageBox it can always be closed without an answer.
class PXMessageBox : public QDialog {
public:
    /// An empty title means the product's name.
    PXMessageBox(const std::string& title, const std::string& text, const std::string& detail,
                 std::optional<PWDialogType> type);

    /// The first button is the default. The role only says where the desktop puts the button.
    QPushButton* AddButton(const QString& label, QDialogButtonBox::ButtonRole role);
    QCheckBox* AddCheckBox(const QString& label);

    /// The button that was pressed, counted from 0 in the order of adding; nothing when the box was closed.
    std::optional<int> Run();

private:
    QVBoxLayout* mColumn;
    QDialogButtonBox* mButtons;
    std::optional<int> mPressed;
};
