#include "dialogs/elements/PXElementsDialog.h"

#include "dialogs/app/PXTemplateChooserDialog.h"
#include "dialogs/controls/PXForm.h"
#include "dialogs/controls/PXPageKeys.h"
#include "dialogs/elements/PXElementsGeneralDlg.h"
#include "dialogs/elements/PXElementsParagraphDlg.h"
#include "dialogs/elements/PXFontTab.h"
#include "document/PWSPDocument.h"
#include "platform/files/PWFileSpec.h"
#include "platform/qt/PXConversions.h"
#include "script/PWScript.h"

#include <QListWidget>
#include <QTabWidget>

PXElementsDialog::PXElementsDialog(PWSPDocument& document)
    : PXDialog("Elements"), PWElementsDialog(document.GetScript()->GetElementList()), mDocument(document) {
    const std::vector<PXForm*> columns = GetForm().AddColumns(2);
    BuildList(*columns[0]);
    mPages = columns[1]->Add(new QTabWidget);
    mPages->setAccessibleName("Element settings");
    KeepPageKeys(*mPages);
    mGeneral = new PXElementsGeneralDlg(*this);
    mFont = new PXFontTab([this] { ChooseFont(); }, [this] { ApplyFontToAllElements(); });
    mParagraph = new PXElementsParagraphDlg(*this);
    for (PXSheetPage* page : std::initializer_list<PXSheetPage*>{mGeneral, mFont, mParagraph})
        mPages->addTab(page, page->windowTitle());
    AddButton("Apply a &Template...", [this] { OnApplyTemplate(); });

    Initialize();
    mList->setFocus();
}

bool PXElementsDialog::DoModal() {
    if (!Run())
        return false;
    // Another list may hold an element of the same name; the one the script now has is the one to report.
    const std::string chosen = GetSelectedElement().GetName();
    ApplyTo(mDocument);
    const PWElement* element = mDocument.GetScript()->GetElementList().FindElementByName(chosen);
    if (element && mOnChosen)
        mOnChosen(*element);
    return true;
}

bool PXElementsDialog::OnOK() {
    if (!CommitName()) {
        RevealControl(*mName);
        return false;
    }
    return mParagraph->ExchangeData(PXPropertyPage::Direction::FromControls);
}

// ---- The list

void PXElementsDialog::BuildList(PXForm& form) {
    mName = form.Add("Element n&ame:", new QLineEdit);
    mList = form.Add(new QListWidget);
    mList->setAccessibleName("Elements");
    QPushButton* add = MakeButton("&New", [this] {
        NewElement();
        mName->selectAll();
    });
    mDelete = MakeButton("&Delete", [this] { DeleteElement(); });
    form.AddRow({}, {add, mDelete});

    connect(mName, &QLineEdit::textEdited, this, &PXElementsDialog::OnNameEdited);
    connect(mList, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row < 0)
            return;
        PWElementsDialog::SetSelection(row);
        UpdateControls();
    });
    connect(mList, &QListWidget::itemDoubleClicked, this, &PXElementsDialog::FocusNameField);
}

void PXElementsDialog::RefreshElementList() {
    const int row = mList->currentRow();
    const QSignalBlocker quiet(mList);
    mList->clear();
    for (const PWElement& element : GetElementList())
        mList->addItem(ToQString(element.GetName()));
    mList->setCurrentRow(std::min(row, mList->count() - 1));
}

void PXElementsDialog::SetSelection(int position) {
    const QSignalBlocker quiet(mList);
    mList->setCurrentRow(position);
    PWElementsDialog::SetSelection(position);
}

void PXElementsDialog::UpdateControls() {
    if (mList)
        PWElementsDialog::UpdateControls();
}

void PXElementsDialog::EnableNameField(bool enable) {
    mName->setEnabled(enable);
}

void PXElementsDialog::FocusNameField() {
    mName->setFocus();
}

void PXElementsDialog::EnableDeleteButton(bool enable) {
    mDelete->setEnabled(enable);
}

void PXElementsDialog::SetNameText(const std::string& name) {
    mName->setText(ToQString(name));
    mName->selectAll();
}

std::string PXElementsDialog::GetNameText() {
    return mName->text().toStdString();
}

void PXElementsDialog::OnNameEdited() {
    CommitName();
    RefreshElementList();
    mGeneral->FillNextElementChoices();
    mGeneral->ShowNextElement(GetSelectedElement().GetReturnKey());
}

void PXElementsDialog::OnApplyTemplate() {
    if (const std::string path = PXTemplateChooserDialog(this, "Apply").Choose(); !path.empty())
        ApplyTemplate(PWFileSpec(path));
    // Whatever came of it, the dialog starts again from the top of the list.
    ShowList(0);
}

// ---- The pages

void PXElementsDialog::FillPaginateAsChoices() {
    mGeneral->FillPaginateAsChoices();
}

void PXElementsDialog::FillNextElementChoices() {
    mGeneral->FillNextElementChoices();
}

void PXElementsDialog::EnablePaginateAs(bool enable) {
    mGeneral->EnablePaginateAs(enable);
}

void PXElementsDialog::ShowPaginateAs(const std::string& className) {
    mGeneral->ShowPaginateAs(className);
}

void PXElementsDialog::ShowShortcut(const std::string& shortcut, bool shift) {
    mGeneral->ShowShortcut(shortcut, shift);
}

void PXElementsDialog::ShowNextElement(const std::string& name) {
    mGeneral->ShowNextElement(name);
}

void PXElementsDialog::ShowStartsNewPage(bool starts) {
    mGeneral->ShowStartsNewPage(starts);
}

void PXElementsDialog::ShowFontDescription(const std::string& description) {
    mFont->ShowFontDescription(description);
}

void PXElementsDialog::ShowLeftIndentText(const std::string& text) {
    mParagraph->ShowLeftIndentText(text);
}

void PXElementsDialog::SetLeftIndentSpin(double inches) {
    mParagraph->SetLeftIndentSpin(inches);
}

void PXElementsDialog::ShowRightIndentText(const std::string& text) {
    mParagraph->ShowRightIndentText(text);
}

void PXElementsDialog::SetRightIndentSpin(double inches) {
    mParagraph->SetRightIndentSpin(inches);
}

void PXElementsDialog::ShowSpaceBefore(int lines) {
    mParagraph->ShowSpaceBefore(lines);
}

void PXElementsDialog::ShowAlignment(int index) {
    mParagraph->ShowAlignment(index);
}

void PXElementsDialog::ShowSpacing(int index) {
    mParagraph->ShowSpacing(index);
}
