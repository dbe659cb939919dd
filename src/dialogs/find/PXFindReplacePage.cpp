#include "dialogs/find/PXFindReplacePage.h"

#include "dialogs/controls/PXForm.h"
#include "dialogs/find/FindControls.h"
#include "tables/keys/NumberedStrings.h"

#include <QListWidget>

namespace {

QComboBox* MakeHistoryField(std::string& value) {
    QComboBox* field = MakeTypedChoice();
    QObject::connect(field, &QComboBox::editTextChanged, [&value](const QString& text) { value = text.toStdString(); });
    return field;
}

void ShowHistory(QComboBox& field, const std::vector<std::string>& history, const std::string& value) {
    RefillChoices(field, history);
    const QString text = QString::fromStdString(value);
    if (field.currentText() != text)
        field.setEditText(text);
}

} // namespace

PXFindReplacePage::PXFindReplacePage() {
    auto* columns = new QHBoxLayout(this);
    auto* form = new PXForm;
    columns->addLayout(form, 1);
    AddFields(*form);
    AddOptions(*form);
    mSearchIn = form->Add(MakeSearchIn());
    mStatus = form->Add(new QLabel);
    columns->addLayout(MakeButtons());

    ShowMore(false);
    SyncSearchInFlags();
    RefreshElementList();
}

void PXFindReplacePage::AddFields(PXForm& form) {
    mFindField = form.Add("Fi&nd what:", MakeHistoryField(mFields.query.text));
    mReplaceField = form.Add("Re&place with:", MakeHistoryField(mFields.replacement));
}

void PXFindReplacePage::AddOptions(PXForm& form) {
    const std::vector<PXForm*> columns = form.AddColumns(2);
    columns[0]->AddCheck("Match &whole word only", mFields.query.wholeWord);
    columns[0]->AddCheck("Match &case", mFields.query.matchCase);

    auto* up = new QRadioButton("&Up");
    auto* down = new QRadioButton("&Down");
    columns[1]->AddGroup("Direction").AddRow({}, {up, down});
    down->setChecked(true);
    connect(up, &QRadioButton::toggled,
            [this](bool isUp) { mFields.direction = isUp ? WalkDirection::Backward : WalkDirection::Forward; });
}

QWidget* PXFindReplacePage::MakeSearchIn() {
    auto* section = new QWidget;
    auto* form = new PXForm(section);
    form->setContentsMargins({});
    form->setRowWrapPolicy(QFormLayout::WrapAllRows);
    mElements = form->Add("&Search in:", new QListWidget);
    form->AddRow({}, {MakeButton("&Include All", [this] { CheckAllElements(true); }),
                      MakeButton("E&xclude All", [this] { CheckAllElements(false); })});
    connect(mElements, &QListWidget::itemChanged, [this](const QListWidgetItem* item) {
        SetElementSearched(mElements->row(item), item->checkState() == Qt::Checked);
    });
    return section;
}

QLayout* PXFindReplacePage::MakeButtons() {
    mFindButton = MakeButton("&Find Next", [this] { FindNext(); });
    mReplaceButton = MakeButton("&Replace", [this] { Replace(); });
    mReplaceAllButton = MakeButton("Replace &All", [this] { ReplaceAll(); });
    mMoreButton = MakeButton({}, [this] { ShowMore(mSearchIn->isHidden()); });
    return MakeButtonColumn({mFindButton, mReplaceButton, mReplaceAllButton, mMoreButton});
}

void PXFindReplacePage::OnSetActive() {
    SetStatusText({});
    EnableForActivePane();
    mFindButton->setDefault(true);
    mFindField->lineEdit()->selectAll();
    mFindField->setFocus();
}

void PXFindReplacePage::ShowMore(bool more) {
    const QStringList labels = QString::fromStdString(strings::kMoreLessButton.GetString()).split('\n');
    mMoreButton->setText(labels.value(more ? 1 : 0));
    mSearchIn->setVisible(more);
}

void PXFindReplacePage::CheckAllElements(bool checked) {
    for (int row = 0; row < mElements->count(); ++row)
        mElements->item(row)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void PXFindReplacePage::ShowFields() {
    ShowHistory(*mFindField, GetFindHistory(), mFields.query.text);
    ShowHistory(*mReplaceField, GetReplaceHistory(), mFields.replacement);
}

void PXFindReplacePage::RefreshElementList() {
    mElements->clear();
    for (const SearchedElement& element : GetSearchedElements()) {
        auto* item = new QListWidgetItem(QString::fromStdString(element.displayName));
        item->setCheckState(element.searched ? Qt::Checked : Qt::Unchecked);
        mElements->addItem(item);
    }
    mSearchIn->setEnabled(mElements->count() > 0);
}

void PXFindReplacePage::EnableForActivePane() {
    mFindButton->setEnabled(CanFind());
    mReplaceButton->setEnabled(CanReplace());
    mReplaceAllButton->setEnabled(CanReplace());
}

void PXFindReplacePage::SetStatusText(const std::string& text) {
    mStatus->setText(QString::fromStdString(text));
}
