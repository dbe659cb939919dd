#include "dialogs/typing/PXEditMacrosDlg.h"

#include "dialogs/controls/PXForm.h"
#include "dialogs/controls/PXOneKeyEditText.h"
#include "platform/dialogs/PWCommonDialogFactory.h"
#include "platform/dialogs/PWDialogFactory.h"
#include "platform/files/PWFileSpec.h"
#include "platform/qt/PXConversions.h"
#include "script/elements/PWElementList.h"
#include "tables/keys/TypewiseStrings.h"

#include <QListWidget>

namespace {

constexpr qsizetype kMaxTextLength = 63;
constexpr qsizetype kMaxAliasLength = 255;

constexpr std::pair<PWMacroFlag, const char*> kFlagLabels[] = {{PWMacroSmartReplace, "Sma&rt replace"},
                                                               {PWMacroConfirm, "&Confirm macro"},
                                                               {PWMacroWordOnly, "Word onl&y"},
                                                               {PWMacroMatchCase, "&Match case"}};

/// A longer text, which a file may hold, is not cut.
void ShowText(QLineEdit& edit, const std::string& text, qsizetype maxLength) {
    const QString shown = ToQString(text);
    edit.setMaxLength(static_cast<int>(std::max(maxLength, shown.size())));
    edit.setText(shown);
}

} // namespace

PXEditMacrosDlg::PXEditMacrosDlg(std::vector<PWMacroObject> macros, const PWElementList& elements)
    : PXDialog("Macros"), PWEditMacrosDialog(std::move(macros), elements) {
    const std::vector<PXForm*> columns = GetForm().AddColumns(2);
    BuildMacrosGroup(columns[0]->AddGroup("Macros"));
    BuildActionGroup(columns[1]->AddGroup("Action"));
    BuildAliasGroup(columns[1]->AddGroup("Alias"));
    mDetails = columns[1]->parentWidget();
    AddButton("App&ly Macros from...", [this] { OnApplyMacrosFrom(); });
    FillMacroList(0);
}

bool PXEditMacrosDlg::OnOK() {
    StoreMacro();
    return true;
}

// ---- The controls

void PXEditMacrosDlg::BuildMacrosGroup(PXForm& form) {
    mList = form.Add(new QListWidget);
    mList->setAccessibleName("Macros");
    mName = form.Add("&Name:", new QLineEdit);
    mShortcut = form.Add("&Shortcut:", new PXOneKeyEditText(PXOneKeyEditText::Mode::Combination));
    mShortcut->setPlaceholderText("None");
    mDelete = MakeButton("&Delete", [this] { OnDelete(); });
    form.AddRow({}, {MakeButton("Ne&w", [this] { OnNew(); }), mDelete});

    connect(mList, &QListWidget::currentRowChanged, this, [this](int row) {
        StoreMacro();
        ShowMacro(row);
    });
    connect(mName, &QLineEdit::textEdited, this, [this](const QString& name) { mList->item(mCurrent)->setText(name); });
}

void PXEditMacrosDlg::BuildActionGroup(PXForm& form) {
    mElement = form.Add("Macr&o element:", MakeElementChoice());
    mText = form.Add("Macro &text:", new QLineEdit);
    mTransition = form.Add("Trans&ition to:", MakeElementChoice());
}

void PXEditMacrosDlg::BuildAliasGroup(PXForm& form) {
    mAlias = form.Add("&Alias:", new QLineEdit);
    const std::vector<PXForm*> columns = form.AddColumns(2);
    for (std::size_t count = 0; const auto& [flag, label] : kFlagLabels)
        mFlags[flag] = columns[count++ % columns.size()]->Add(new QCheckBox(label));
    mActivateIn = form.Add("Acti&vate in:", new QListWidget);
    mActivateIn->setSelectionMode(QListWidget::MultiSelection);
    for (const PWElement& element : GetElements())
        mActivateIn->addItem(ToQString(element.GetDisplayName()));
}

QComboBox* PXEditMacrosDlg::MakeElementChoice() const {
    auto* combo = new QComboBox;
    combo->addItem(ToQString(strings::kMacroNoElement.GetString()));
    FillComboBox(*combo, GetElements(), &PWElement::GetDisplayName);
    return combo;
}

// ---- Between the macros and the controls

void PXEditMacrosDlg::FillMacroList(int current) {
    const QSignalBlocker quiet(mList);
    mList->clear();
    for (const PWMacroObject& macro : GetMacros())
        mList->addItem(ToQString(macro.GetName()));
    mList->setCurrentRow(std::min(current, mList->count() - 1));
    ShowMacro(mList->currentRow());
}

void PXEditMacrosDlg::ShowMacro(int index) {
    mCurrent = index;
    for (QWidget* control : std::initializer_list<QWidget*>{mName, mShortcut, mDetails})
        control->setEnabled(index >= 0);
    mDelete->setEnabled(CanDelete(index));

    const PWMacroObject macro = index >= 0 ? GetMacros().at(index) : PWMacroObject();
    ShowText(*mName, macro.GetName(), kMaxTextLength);
    ShowText(*mText, macro.GetText(), kMaxTextLength);
    ShowText(*mAlias, macro.GetAlias(), kMaxAliasLength);
    mShortcut->SetKey(macro.GetShortcutText());
    mElement->setCurrentIndex(GetElementChoice(macro.GetElement()));
    mTransition->setCurrentIndex(GetElementChoice(macro.GetTransition()));
    for (const auto& [flag, box] : mFlags)
        box->setChecked(macro.HasFlag(flag));
    ShowActivateIn(macro);
}

void PXEditMacrosDlg::ShowActivateIn(const PWMacroObject& macro) {
    for (int row = 0; const bool active : DecodeActivateIn(macro))
        mActivateIn->item(row++)->setSelected(active);
}

std::string PXEditMacrosDlg::ReadActivateIn() const {
    std::vector<bool> active;
    for (int row = 0; row < mActivateIn->count(); ++row)
        active.push_back(mActivateIn->item(row)->isSelected());
    return EncodeActivateIn(active);
}

void PXEditMacrosDlg::StoreMacro() {
    if (mCurrent < 0)
        return;
    PWMacroObject& macro = GetMacros().at(mCurrent);
    macro.SetName(mName->text().toStdString());
    macro.SetText(mText->text().toStdString());
    macro.SetAlias(mAlias->text().toStdString());
    macro.SetShortcutCode({});
    macro.SetShortcut(mShortcut->GetKey());
    macro.SetElement(GetElementName(mElement->currentIndex()));
    macro.SetTransition(GetElementName(mTransition->currentIndex()));

    std::uint32_t flags = 0;
    for (const auto& [flag, box] : mFlags) {
        if (box->isChecked())
            flags |= flag;
    }
    macro.SetFlags(flags);
    macro.SetActivateIn(ReadActivateIn());
}

// ---- The buttons

void PXEditMacrosDlg::OnNew() {
    StoreMacro();
    FillMacroList(AddMacro());
    mName->setFocus();
    mName->selectAll();
}

void PXEditMacrosDlg::OnDelete() {
    DeleteMacro(mCurrent);
    FillMacroList(mCurrent);
}

void PXEditMacrosDlg::OnApplyMacrosFrom() {
    const auto chooser = PWCommonDialogFactory::GetInstance()->CreateChooseDialog("Apply Macros From", "Apply");
    if (!chooser->DoModal())
        return;
    if (ReadMacrosFrom(chooser->GetFileSpec()))
        FillMacroList(0);
    else
        PWDialogFactory::Message("This file has no macros.", chooser->GetFileSpec().GetFileName());
}
