#include "dialogs/typing/PWEditMacrosDialog.h"

#include "core/strings/PWStringUtils.h"
#include "dialogs/templates/SettingsSource.h"
#include "document/PWSPDocument.h"
#include "script/elements/PWElementList.h"
#include "script/text/PWSPText.h"
#include "script/text/PWSPTextData.h"
#include "tables/keys/TypewiseStrings.h"

PWEditMacrosDialog::PWEditMacrosDialog(std::vector<PWMacroObject> macros, const PWElementList& elements)
    : mElements(elements) {
    SetMacros(std::move(macros));
}

void PWEditMacrosDialog::SetMacros(std::vector<PWMacroObject> macros) {
    mMacros = std::move(macros);
    mFirstDeletable = std::ssize(mMacros) < kStandardCount ? 0 : kStandardCount;
}

int PWEditMacrosDialog::AddMacro() {
    PWMacroObject macro;
    macro.SetName(MakeNewMacroName());
    macro.SetActivateIn(std::string(PWMacroObject::kActivateInAll));
    mMacros.push_back(std::move(macro));
    return static_cast<int>(mMacros.size()) - 1;
}

std::string PWEditMacrosDialog::MakeNewMacroName() const {
    // The base ends in a blank, which a name typed as "New Macro3" leaves out: the number is read after the base's
    // other characters, blanks before it allowed.
    const std::string base = strings::kNewMacroName.GetString();
    const std::string_view stem = std::string_view(base).substr(0, base.empty() ? 0 : base.size() - 1);
    std::int64_t highest = 0;
    for (const PWMacroObject& macro : mMacros) {
        if (macro.GetName().starts_with(stem))
            highest = std::max<std::int64_t>(
                highest, PWStringUtils::GetIntFromString(std::string_view(macro.GetName()).substr(stem.size())));
    }
    return base + std::to_string(highest + 1);
}

bool PWEditMacrosDialog::CanDelete(int index) const {
    return index >= mFirstDeletable && index < std::ssize(mMacros);
}

void PWEditMacrosDialog::DeleteMacro(int index) {
    if (CanDelete(index))
        mMacros.erase(mMacros.begin() + index);
}

bool PWEditMacrosDialog::ReadMacrosFrom(const PWFileSpec& file) {
    const std::shared_ptr<PWSPDocument> source = ReadSettingsSource(file);
    if (!source || source->GetScriptText()->GetData().macros.empty())
        return false;
    SetMacros(source->GetScriptText()->GetData().macros);
    return true;
}

int PWEditMacrosDialog::GetElementChoice(const std::string& name) const {
    return mElements.IndexOfElement(mElements.FindElementByName(name)) + 1;
}

std::string PWEditMacrosDialog::GetElementName(int choice) const {
    return choice > 0 ? mElements.GetElementAt(choice - 1).GetName() : std::string();
}

std::vector<bool> PWEditMacrosDialog::DecodeActivateIn(const PWMacroObject& macro) const {
    std::vector<bool> active;
    for (const PWElement& element : mElements)
        active.push_back(macro.GetActivateIn().empty() || macro.IsActiveIn(element.GetName()));
    return active;
}

std::string PWEditMacrosDialog::EncodeActivateIn(const std::vector<bool>& active) const {
    if (std::find(active.begin(), active.end(), false) == active.end())
        return std::string(PWMacroObject::kActivateInAll);
    std::string list;
    for (std::size_t index = 0; const PWElement& element : mElements) {
        if (active.at(index++))
            list += element.GetName() + PWMacroObject::kActivateInSeparator;
    }
    return list.empty() ? strings::kMacroNoElement.GetString() : list;
}
