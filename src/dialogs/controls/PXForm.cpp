#include "dialogs/controls/PXForm.h"

#include "platform/dialogs/PWDialogFactory.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QStyle>

PXForm::PXForm(QWidget* owner) : QFormLayout(owner) {
    setFieldGrowthPolicy(AllNonFixedFieldsGrow);
}

void PXForm::AddRow(const QString& label, std::initializer_list<QWidget*> controls) {
    auto* row = new QHBoxLayout;
    for (QWidget* control : controls)
        row->addWidget(control);
    if (label.isEmpty()) {
        row->addStretch();
        return addRow(row);
    }
    auto* caption = new QLabel(label);
    addRow(caption, row);
    caption->setBuddy(*controls.begin());
    NameControl(**controls.begin(), label);
}

PXForm& PXForm::AddGroup(const QString& title) {
    return *new PXForm(Add(new QGroupBox(title)));
}

std::vector<PXForm*> PXForm::AddColumns(int count) {
    auto* row = new QHBoxLayout;
    addRow(row);
    std::vector<PXForm*> columns;
    for (int index = 0; index < count; ++index) {
        auto* column = new QWidget;
        row->addWidget(column, 1);
        columns.push_back(new PXForm(column));
        columns.back()->setContentsMargins({});
    }
    return columns;
}

QLabel* PXForm::AddText(const QString& text) {
    QLabel* label = Add(new QLabel(text));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

QCheckBox* PXForm::AddCheck(const QString& label, bool& value) {
    return Add(MakeCheck(label, value));
}

QCheckBox* PXForm::AddDependentCheck(QAbstractButton* master, const QString& label, bool& value) {
    QCheckBox* box = MakeCheck(label, value);
    auto* row = new QHBoxLayout;
    row->addSpacing(box->style()->pixelMetric(QStyle::PM_IndicatorWidth) +
                    box->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing));
    row->addWidget(box);
    addRow(row);
    EnableWhileChecked(master, {box});
    return box;
}

QLineEdit* PXForm::AddEdit(const QString& label, std::string& value, int maxLength) {
    return Add(label, MakeEdit(value, maxLength));
}

QSpinBox* PXForm::AddNumber(const QString& label, int& value, int minimum, int maximum) {
    return Add(label, MakeNumber(value, minimum, maximum));
}

QComboBox* PXForm::AddChoice(const QString& label, const QStringList& choices, int& index) {
    return Add(label, MakeChoice(choices, index));
}

std::vector<QRadioButton*> PXForm::AddRadios(const QStringList& labels, int& index) {
    auto* group = new QButtonGroup(this);
    std::vector<QRadioButton*> buttons;
    for (int id = 0; id < labels.size(); ++id) {
        buttons.push_back(Add(new QRadioButton(labels[id])));
        group->addButton(buttons.back(), id);
        buttons.back()->setChecked(id == index);
    }
    TabToCheckedButton(*group);
    connect(group, &QButtonGroup::idToggled, [&index](int id, bool checked) {
        if (checked)
            index = id;
    });
    return buttons;
}

void TabToCheckedButton(QButtonGroup& group) {
    // Tab enters a group at its checked button and arrows move within it, so only that button is a tab stop.
    const auto takeTabAtChecked = [&group] {
        if (!group.checkedButton())
            return;
        for (QAbstractButton* button : group.buttons()) {
            const Qt::FocusPolicy policy = button->focusPolicy();
            button->setFocusPolicy(button == group.checkedButton() ? Qt::FocusPolicy(policy | Qt::TabFocus)
                                                                   : Qt::FocusPolicy(policy & ~Qt::TabFocus));
        }
    };
    takeTabAtChecked();
    QObject::connect(&group, &QButtonGroup::buttonToggled, &group, [takeTabAtChecked](QAbstractButton*, bool checked) {
        if (checked)
            takeTabAtChecked();
    });
}

QCheckBox* MakeCheck(const QString& label, bool& value) {
    auto* box = new QCheckBox(label);
    box->setChecked(value);
    QObject::connect(box, &QCheckBox::toggled, [&value](bool checked) { value = checked; });
    return box;
}

QLineEdit* MakeEdit(std::string& value, int maxLength) {
    auto* edit = new QLineEdit(QString::fromStdString(value));
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    QObject::connect(edit, &QLineEdit::textChanged, [&value](const QString& text) { value = text.toStdString(); });
    return edit;
}

QSpinBox* MakeNumber(int& value, int minimum, int maximum) {
    auto* number = new QSpinBox;
    number->setRange(minimum, maximum);
    number->setValue(value);
    QObject::connect(number, &QSpinBox::valueChanged, [&value](int entered) { value = entered; });
    return number;
}

QComboBox* MakeChoice(const QStringList& choices, int& index) {
    auto* combo = new QComboBox;
    combo->addItems(choices);
    combo->setCurrentIndex(index);
    QObject::connect(combo, &QComboBox::currentIndexChanged, [&index](int chosen) { index = chosen; });
    return combo;
}

QPushButton* MakeButton(const QString& label, std::function<void()> action) {
    auto* button = new QPushButton(label);
    button->setAutoDefault(false);
    QObject::connect(button, &QPushButton::clicked, [action = std::move(action)] {
        try {
            action();
        } catch (const std::exception& failure) {
            PWDialogFactory::Message(failure.what(), {}, DialogChoices::OK, kErrorDialogType);
        }
    });
    return button;
}

void NameControl(QWidget& control, const QString& label) {
    const QString name = QString(label).remove('&').remove(':').trimmed();
    control.setAccessibleName(name);
    // A screen reader meets the field of a list that can be typed in as a control of its own, with the list's name.
    if (const auto* list = qobject_cast<QComboBox*>(&control); list && list->lineEdit())
        list->lineEdit()->setAccessibleName(name);
}

void EnableWhileChecked(QAbstractButton* master, std::initializer_list<QWidget*> dependents) {
    for (QWidget* dependent : dependents) {
        dependent->setEnabled(master->isChecked());
        QObject::connect(master, &QAbstractButton::toggled, dependent, &QWidget::setEnabled);
    }
}
