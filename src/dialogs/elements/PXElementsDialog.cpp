#include "dialogs/elements/PXElementsDialog.h"

#include "core/PWCoreUtils.h"
#include "dialogs/app/PXTemplateChooserDialog.h"
#include "dialogs/controls/PXForm.h"
#include "dialogs/controls/PXMeasurementCtrl.h"
#include "dialogs/controls/PXOneKeyEditText.h"
#include "document/PWSPDocument.h"
#include "platform/qt/PXConversions.h"
#include "script/PWScript.h"

#include <QListWidget>
#include <QTabWidget>

namespace {

PXForm& AddTab(QTabWidget& tabs, const QString& title) {
    auto* page = new QWidget;
    tabs.addTab(page, title);
    return *new PXForm(page);
}

} // namespace

PXElementsDialog::PXElementsDialog(PWSPDocument& document)
    : PXDialog("Elements"), PWElementsDialog(document.GetScript()->GetElementList()), mDocument(document) {
    const std::vector<PXForm*> columns = GetForm().AddColumns(2);
    BuildList(*columns[0]);
    QTabWidget* tabs = columns[1]->Add(new QTabWidget);
    tabs->setAccessibleName("Element settings");
    BuildBasicPage(AddTab(*tabs, "Basic"));
    BuildFontPage(AddTab(*tabs, "Font"));
    BuildParagraphPage(AddTab(*tabs, "Paragraph"));
    AddButton("Apply a &Template...", [this] { OnApplyTemplate(); });

    PXElementsDialog::RefreshElementList();
    PXElementsDialog::UpdateControls();
    mList->setFocus();
}

bool PXElementsDialog::DoModal() {
    if (!Run())
        return false;
    ApplyTo(mDocument);
    const PWElement* chosen = mDocument.GetScript()->GetElementList().FindElementByName(GetSelectedElement().GetName());
    if (chosen && mOnChosen)
        mOnChosen(*chosen);
    return true;
}

bool PXElementsDialog::OnOK() {
    QWidget* culprit = mName;
    if (CommitName(mName->text().toStdString()))
        culprit = ValidateIndents() ? nullptr : mRightIndent;
    if (culprit)
        RevealControl(*culprit);
    return !culprit;
}

// ---- The controls

void PXElementsDialog::BuildList(PXForm& form) {
    mName = form.Add("Element n&ame:", new QLineEdit);
    mList = form.Add(new QListWidget);
    mList->setAccessibleName("Elements");
    QPushButton* add = MakeButton("&New", [this] {
        NewElement();
        mName->setFocus();
        mName->selectAll();
    });
    mDelete = MakeButton("&Delete", [this] { DeleteElement(); });
    form.AddRow({}, {add, mDelete});

    connect(mName, &QLineEdit::textEdited, this, &PXElementsDialog::OnNameEdited);
    connect(mList, &QListWidget::currentRowChanged, this, [this](int row) { SetSelection(row); });
    connect(mList, &QListWidget::itemDoubleClicked, mName, qOverload<>(&QWidget::setFocus));
}

void PXElementsDialog::BuildBasicPage(PXForm& form) {
    PXForm& behaviour = form.AddGroup("Behavior");
    mStartsNewPage = behaviour.Add(new QCheckBox("&Start new page"));
    mPaginateAs = behaviour.Add("&Paginate as:", new QComboBox);
    for (int type = static_cast<int>(ElementType::General); type <= static_cast<int>(ElementType::OutlineBody); ++type)
        mPaginateAs->addItem(ToQString(PWElement::GetStandardClassName(static_cast<ElementType>(type))));

    PXForm& shortcuts = form.AddGroup("Shortcuts");
    mShift = new QCheckBox("Shift +");
    mKey = new PXOneKeyEditText(PXOneKeyEditText::Mode::Key, [this] { OnShortcutEdited(); });
    shortcuts.AddRow("&Ctrl +", {mShift, mKey});
    mShift->setAccessibleName("Shift");
    mKey->setAccessibleName("Shortcut key");
    mNextElement = shortcuts.Add("Next Element (&Enter/Return):", new QComboBox);

    connect(mStartsNewPage, &QCheckBox::clicked, this, [this](bool starts) { SetStartsNewPage(starts); });
    connect(mPaginateAs, &QComboBox::textActivated, this,
            [this](const QString& name) { SetPaginateAs(name.toStdString()); });
    connect(mShift, &QCheckBox::clicked, this, &PXElementsDialog::OnShortcutEdited);
    connect(mNextElement, &QComboBox::activated, this,
            [this](int row) { SetNextElement(GetElementList().At(row).GetName()); });
}

void PXElementsDialog::BuildFontPage(PXForm& form) {
    mFontDescription = form.AddGroup("Font description").AddText({});
    form.Add(MakeButton("Set &Font...", [this] { ChooseFont(); }));
    form.Add(MakeButton("Appl&y Font/Size to all Elements", [this] { ApplyFontToAllElements(); }));
}

void PXElementsDialog::BuildParagraphPage(PXForm& form) {
    mAlignment = form.Add("&Alignment:", new QComboBox);
    mAlignment->addItems({"Left", "Center", "Right", "Justified"});
    mSpacing = form.Add("S&pacing:", new QComboBox);
    mSpacing->addItems({"1", "1.5", "2"});
    mSpaceBefore = form.Add("&Space before:", new QComboBox);
    mSpaceBefore->setEditable(true);
    mSpaceBefore->setInsertPolicy(QComboBox::NoInsert);
    mSpaceBefore->addItems({"0", "1", "2"});

    PXForm& indents = form.AddGroup("Indents");
    mLeftIndent = indents.Add("L&eft:", MakeIndentField(mShownLeftIndent, &PWElementsDialog::StepLeftIndent));
    mRightIndent = indents.Add("&Right:", MakeIndentField(mShownRightIndent, &PWElementsDialog::StepRightIndent));

    connect(mAlignment, &QComboBox::activated, this, [this](int row) { SetAlignment(row); });
    connect(mSpacing, &QComboBox::activated, this, [this](int row) { SetSpacingIndex(row); });
    connect(mSpaceBefore, &QComboBox::editTextChanged, this, &PXElementsDialog::OnSpaceBeforeEdited);
}

PXMeasurementCtrl* PXElementsDialog::MakeIndentField(PWMeasurement& shown, bool (PWElementsDialog::*step)(double)) {
    auto* field = new PXMeasurementCtrl(shown, PWMeasurement(0), PWMeasurement(kMaxIndent));
    field->SetStepsOnly([this, step](const PWMeasurement& indent) { return !(this->*step)(indent.GetAsInches()); });
    return field;
}

// ---- Showing the elements

void PXElementsDialog::RefreshElementList() {
    const QSignalBlocker quiet(mList);
    mList->clear();
    for (const PWElement& element : GetElementList())
        mList->addItem(ToQString(element.GetName()));
    mNextElement->clear();
    FillComboBox(*mNextElement, GetElementList(), &PWElement::GetDisplayName);
}

void PXElementsDialog::UpdateControls() {
    const QSignalBlocker quiet(mList);
    mList->setCurrentRow(GetSelection());
    mName->setEnabled(!IsLocked());
    mName->setText(ToQString(GetSelectedElement().GetName()));
    mDelete->setEnabled(!IsLocked());
    mFontDescription->setText(ToQString(PWCoreUtils::GetFontDescription(GetSelectedElement().GetFontSpec())));
    UpdateBehaviourControls();
    UpdateParagraphControls();
}

void PXElementsDialog::UpdateBehaviourControls() {
    const PWElement& element = GetSelectedElement();
    mStartsNewPage->setChecked(GetParagraph().GetNewPage());
    mPaginateAs->setEnabled(!IsLocked());
    mPaginateAs->setCurrentText(ToQString(GetPaginateAs()));

    const QString shortcut = ToQString(element.GetWinShortcut());
    mShift->setChecked(shortcut.contains(ToQString(kShiftPrefix), Qt::CaseInsensitive));
    mKey->SetKey(QString(shortcut).remove(ToQString(kShiftPrefix), Qt::CaseInsensitive).toStdString());

    const PWElementList& elements = GetElementList();
    mNextElement->setCurrentIndex(elements.IndexOfElement(elements.FindElementByName(element.GetReturnKey())));
}

void PXElementsDialog::UpdateParagraphControls() {
    const PWParagraphSpec& paragraph = GetParagraph();
    mAlignment->setCurrentIndex(static_cast<int>(paragraph.GetAlignment()));
    mSpacing->setCurrentIndex(GetSpacingIndex());
    const QSignalBlocker quiet(mSpaceBefore);
    mSpaceBefore->setEditText(QString::number(paragraph.GetSpaceBefore()));
    mLeftIndent->SetValue(PWMeasurement(paragraph.GetLeftIndent(), PWMeasurementUnit::Points));
    mRightIndent->SetValue(PWMeasurement(paragraph.GetRightIndent(), PWMeasurementUnit::Points));
}

// ---- The user's edits

void PXElementsDialog::OnNameEdited() {
    CommitName(mName->text().toStdString());
    mList->currentItem()->setText(ToQString(GetSelectedElement().GetName()));
    mNextElement->setItemText(GetSelection(), ToQString(GetSelectedElement().GetDisplayName()));
}

void PXElementsDialog::OnShortcutEdited() {
    const std::string key = mKey->GetKey();
    if (key.empty())
        return SetShortcut(key);
    SetShortcut(mShift->isChecked() ? std::string(kShiftPrefix) + key : key);
    // A shortcut that is in use was refused, and gives way to the element's own.
    UpdateBehaviourControls();
}

void PXElementsDialog::OnSpaceBeforeEdited(const QString& text) {
    bool isNumber = false;
    const int lines = text.toInt(&isNumber);
    if (!text.isEmpty() && !SetSpaceBefore(isNumber ? lines : -1))
        UpdateParagraphControls();
}

void PXElementsDialog::OnApplyTemplate() {
    const std::string path = PXTemplateChooserDialog(this, "Apply").Choose();
    if (!path.empty())
        ApplyTemplate(PWFileSpec(path));
}
