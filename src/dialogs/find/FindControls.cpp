#include "dialogs/find/FindControls.h"

#include "dialogs/controls/PXForm.h"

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
    field.clear();
    FillComboBox(field, choices);
    if (field.isEditable()) {
        field.setCurrentIndex(field.findText(typed));
        field.setEditText(typed);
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
