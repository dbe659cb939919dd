#include "dialogs/elements/PXElementsGeneralDlg.h"

#include "dialogs/controls/PXForm.h"
#include "dialogs/controls/PXOneKeyEditText.h"
#include "dialogs/elements/PWElementsDialog.h"
#include "platform/qt/PXConversions.h"

#include <QGridLayout>

PXElementsGeneralDlg::PXElementsGeneralDlg(PWElementsDialog& core)
    : PXSheetPage("Basic"), mCore(core), mStartsNewPage(new QCheckBox("&Start new page")), mPaginateAs(new QComboBox),
      mShift(new QCheckBox), mShiftLabel(new QLabel("Shift")), mPlus(new QLabel("+")),
      mKey(new PXOneKeyEditText(PXOneKeyEditText::Mode::Key, [this] { OnKeyEdited(); })), mNextElement(new QComboBox) {
    PXForm& behaviour = GetForm().AddGroup("Behavior");
    behaviour.Add(mStartsNewPage);
    behaviour.Add("&Paginate as:", mPaginateAs);

    // Shift stands over its box, between Ctrl and the key.
    PXForm& shortcuts = GetForm().AddGroup("Shortcuts");
    auto* combination = new QWidget;
    auto* grid = new QGridLayout(combination);
    grid->setContentsMargins({});
    auto* ctrl = new QLabel("&Ctrl +");
    ctrl->setBuddy(mKey);
    grid->addWidget(mShiftLabel, 0, 1, Qt::AlignHCenter);
    grid->addWidget(ctrl, 1, 0);
    grid->addWidget(mShift, 1, 1, Qt::AlignHCenter);
    grid->addWidget(mPlus, 1, 2);
    grid->addWidget(mKey, 1, 3);
    grid->setColumnStretch(3, 1);
    shortcuts.Add(combination);
    NameControl(*mShift, "Shift");
    NameControl(*mKey, "Shortcut key");
    shortcuts.Add("Next Element (&Enter/Return):", mNextElement);
    ShowShift(false);

    connect(mStartsNewPage, &QCheckBox::clicked, this, [this](bool starts) { mCore.SetStartsNewPage(starts); });
    connect(mPaginateAs, &QComboBox::textActivated, this,
            [this](const QString& name) { mCore.SetPaginateAs(name.toStdString()); });
    connect(mShift, &QCheckBox::clicked, this, &PXElementsGeneralDlg::OnShiftClicked);
    connect(mNextElement, &QComboBox::activated, this,
            [this](int row) { mCore.SetNextElement(mCore.GetElementList().GetElementAt(row).GetName()); });
}

void PXElementsGeneralDlg::FillPaginateAsChoices() {
    mPaginateAs->clear();
    for (int type = static_cast<int>(ElementType::General); type <= static_cast<int>(ElementType::OutlineBody); ++type)
        mPaginateAs->addItem(ToQString(PWElement::GetStandardClassName(static_cast<ElementType>(type))));
}

void PXElementsGeneralDlg::FillNextElementChoices() {
    mNextElement->clear();
    FillComboBox(*mNextElement, mCore.GetElementList(), &PWElement::GetDisplayName);
}

void PXElementsGeneralDlg::EnablePaginateAs(bool enable) {
    mPaginateAs->setEnabled(enable);
}

void PXElementsGeneralDlg::ShowPaginateAs(const std::string& className) {
    mPaginateAs->setCurrentIndex(mPaginateAs->findText(ToQString(className), Qt::MatchStartsWith));
}

void PXElementsGeneralDlg::ShowShortcut(const std::string& shortcut, bool shift) {
    const QString text = ToQString(shortcut);
    if (text.size() <= 1) {
        ShowShift(shift);
        mKey->SetKey(shortcut);
        return;
    }
    ShowShift(text.contains(ToQString(PWElementsDialog::kShiftPrefix), Qt::CaseInsensitive));
    mKey->SetKey(text.right(1).toStdString());
}

void PXElementsGeneralDlg::ShowNextElement(const std::string& name) {
    const PWElementList& elements = mCore.GetElementList();
    const auto named = std::ranges::find_if(elements, [&name](const PWElement& element) {
        return QString::compare(ToQString(element.GetName()), ToQString(name), Qt::CaseInsensitive) == 0;
    });
    mNextElement->setCurrentIndex(named == elements.end() ? -1
                                                          : static_cast<int>(std::distance(elements.begin(), named)));
}

void PXElementsGeneralDlg::ShowStartsNewPage(bool starts) {
    mStartsNewPage->setChecked(starts);
}

void PXElementsGeneralDlg::OnKeyEdited() {
    mCore.SetShortcut(MakeShortcut(mShift->isChecked()));
    // A shortcut that is in use was refused, and gives way to the element's own.
    ShowShortcut(mCore.GetSelectedElement().GetWinShortcut(), mShift->isChecked());
}

void PXElementsGeneralDlg::OnShiftClicked(bool checked) {
    const std::string candidate = MakeShortcut(checked);
    if (!mCore.IsShortcutFree(candidate)) {
        mShift->setChecked(!checked);
        return;
    }
    ShowShift(checked);
    mCore.SetShortcut(candidate);
}

void PXElementsGeneralDlg::ShowShift(bool shift) {
    mShift->setChecked(shift);
    mPlus->setVisible(shift);
    // Greyed as a part of the shortcut that is not in use, rather than drawn in a placeholder's grey as a text to read.
    mShiftLabel->setEnabled(shift);
}

std::string PXElementsGeneralDlg::MakeShortcut(bool shift) const {
    const std::string key = mKey->GetKey();
    return shift && !key.empty() ? std::string(PWElementsDialog::kShiftPrefix) + key : key;
}
