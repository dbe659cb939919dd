#include "dialogs/find/FindControls.h"

#include "dialogs/controls/PXForm.h"

#include <QLineEdit>

#include <algorithm>

QComboBox* MakeTypedChoice() {
    constexpr int kWidthInCharacters = 16;
    auto* field = new QComboBox;
    field->setEditable(true);
    field->setCompleter(nullptr);
    field->setInsertPolicy(QComboBox::NoInsert);
    // Or Return would swap what is typed for an entry that differs in case.
    field->setDuplicatesEnabled(true);
    field->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    field->setMinimumContentsLength(kWidthInCharacters);
    return field;
}

void RefillChoices(QComboBox& field, const std::vector<std::string>& choices) {
    const QSignalBlocker silence(field);
    const QString typed = field.currentText();
    const int index = field.currentIndex();
    QLineEdit* edit = field.lineEdit();
    // The list may be read again while the writer is about to type over the chosen text, as when the window
    // becomes active: the text stays chosen, or the caret stays where it was.
    const int chosenFrom = edit ? edit->selectionStart() : -1;
    const qsizetype chosenLength = edit ? edit->selectedText().size() : 0;
    const int caret = edit ? edit->cursorPosition() : 0;
    field.clear();
    FillComboBox(field, choices);
    if (field.isEditable()) {
        field.setCurrentIndex(field.findText(typed));
        field.setEditText(typed);
        if (chosenFrom >= 0)
            edit->setSelection(chosenFrom, static_cast<int>(chosenLength));
        else
            edit->setCursorPosition(caret);
    } else if (!choices.empty()) {
        field.setCurrentIndex(std::clamp(index, 0, field.count() - 1));
    }
}

QLayout* MakeButtonColumn(std::initializer_list<QPushButton*> buttons) {
    auto* column = new QVBoxLayout;
    for (QPushButton* button : buttons)
        column->addWidget(button);
    column->addStretch();
    return column;
}
