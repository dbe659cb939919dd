#include "dialogs/elements/PWElementsDialog.h"

#include "core/PWCoreUtils.h"
#include "core/strings/PWStringUtils.h"
#include "core/styles/PWFontDesc.h"
#include "core/values/PWMeasurement.h"
#include "dialogs/templates/SettingsSource.h"
#include "document/PWSPDocument.h"
#include "platform/dialogs/PWCommonDialogFactory.h"
#include "platform/dialogs/PWDialogFactory.h"
#include "platform/dialogs/PWWaitCursor.h"
#include "platform/fonts/PWFontMappingMgr.h"
#include "script/PWScript.h"
#include "tables/keys/WindowStrings.h"

#include <array>

namespace {

constexpr std::array<int, 3> kSpacings = {PWSpacing::Single, PWSpacing::OneAndAHalf, PWSpacing::Double};
/// In inches. The right indent may come a little closer while it is being stepped.
constexpr double kMinWidth = 1;
constexpr double kRefusedRightWidth = 0.875;

bool Refuse(const std::string& reason, PWDialogType type = kWarningDialogType, const std::string& detail = {}) {
    PWDialogFactory::Message(reason, detail, DialogChoices::OK, type);
    return false;
}

bool ValidateIndent(int points, const PWStringID& field) {
    return (points >= 0 && PWCoreUtils::PointsToInches(points) <= PWElementsDialog::kMaxIndent) ||
           Refuse(field.GetString() + strings::kIndentRangeSuffix.GetString());
}

} // namespace

PWElementsDialog::PWElementsDialog(const PWElementList& elements) : mElements(elements) {
    for (PWElement& element : mElements) {
        PWFontSpec& font = element.GetFontSpec();
        font.SetName(PWFontMappingMgr::GetInstance()->GetMappedFontName(font.GetName()));
    }
}

void PWElementsDialog::Initialize() {
    RefreshElementList();
    SetSelection(std::max(mSelection, 0));
    UpdateControls();
    FillPaginateAsChoices();
    FillNextElementChoices();
    UpdateBehaviourControls();
}

void PWElementsDialog::UpdateControls() {
    EnableNameField(!IsLocked());
    EnableDeleteButton(!IsLocked());
    SetNameText(GetSelectedElement().GetName());
    UpdateBehaviourControls();
    ShowFontDescription(PWCoreUtils::GetFontDescription(GetSelectedElement().GetFontSpec()));
    UpdateParagraphControls();
}

void PWElementsDialog::UpdateBehaviourControls() {
    const PWElement& element = GetSelectedElement();
    EnablePaginateAs(!IsLocked());
    ShowStartsNewPage(element.GetParagraphSpec().GetNewPage());
    ShowPaginateAs(GetPaginateAs());
    ShowShortcut(element.GetWinShortcut(), false);
    ShowNextElement(element.GetReturnKey());
}

void PWElementsDialog::UpdateParagraphControls() {
    const PWParagraphSpec& paragraph = GetParagraph();
    const PWMeasurement left(paragraph.GetLeftIndent(), PWMeasurementUnit::Points);
    ShowLeftIndentText(left.GetAsString(PWMeasurement::GetDefaultUnits()));
    SetLeftIndentSpin(left.GetAsInches());
    const PWMeasurement right(paragraph.GetRightIndent(), PWMeasurementUnit::Points);
    ShowRightIndentText(right.GetAsString(PWMeasurement::GetDefaultUnits()));
    SetRightIndentSpin(right.GetAsInches());
    ShowSpaceBefore(paragraph.GetSpaceBefore());
    ShowAlignment(static_cast<int>(paragraph.GetAlignment()));
    ShowSpacing(GetSpacingIndex());
}

void PWElementsDialog::ShowList(int selection) {
    RefreshElementList();
    SetSelection(std::max(0, std::min(selection, mElements.GetCount() - 1)));
    FillNextElementChoices();
    UpdateControls();
}

// ---- The list

void PWElementsDialog::AddElement(PWElement element) {
    element.GetParagraphSpec().SetStyleSheetID({});
    mElements.push_back(std::move(element));
    ShowList(mElements.GetCount() - 1);
    FocusNameField();
}

void PWElementsDialog::NewElement() {
    const PWElement* action = mElements.GetActionElement();
    PWElement element = action ? *action : GetSelectedElement();
    element.SetName(mElements.MakeUniqueName("New Element"));
    element.SetShortcutAndWinShortcut({});
    element.SetPaginateAs(kActionElementName);
    AddElement(std::move(element));
}

void PWElementsDialog::DeleteElement() {
    if (IsLocked())
        return;
    RedirectSuccessors(GetSelectedElement().GetName(), kActionElementName);
    mElements.erase(std::next(mElements.begin(), mSelection));
    ShowList(mSelection);
}

void PWElementsDialog::ApplyTemplate(const PWFileSpec& file) {
    if (!file.Exists())
        return;
    if (const std::shared_ptr<PWSPDocument> source = ReadSettingsSource(file))
        ReplaceElements(source->GetScript()->GetElementList());
    else
        Refuse("This template has no script elements.");
}

void PWElementsDialog::ReplaceElements(PWElementList elements) {
    for (PWElement& element : elements) {
        // The sheets of another script mean nothing in this one.
        const PWElement* namesake = mElements.FindElementByName(element.GetName());
        element.GetParagraphSpec().SetStyleSheetID(namesake ? namesake->GetStyleSheetID() : PWStyleSheetID());
    }
    mElements = std::move(elements);
    ShowList(0);
}

void PWElementsDialog::RedirectSuccessors(const std::string& from, const std::string& to) {
    for (PWElement& element : mElements) {
        if (element.GetReturnKey() == from)
            element.SetReturnKey(to);
    }
}

// ---- Name and behaviour

bool PWElementsDialog::CommitName() {
    const std::string name = GetNameText();
    PWElement& element = GetSelectedElement();
    if (name == element.GetName())
        return true;
    if (!IsNameUnique(name))
        return false;
    if (!name.empty()) {
        // The elements that followed it on Enter still do.
        RedirectSuccessors(element.GetName(), name);
        element.SetName(name);
    }
    return true;
}

bool PWElementsDialog::IsNameUnique(const std::string& name) const {
    return !mElements.FindElementByName(name) ||
           Refuse("A style with that name already exists.", kErrorDialogType, "Duplicate Style");
}

std::string PWElementsDialog::GetPaginateAs() {
    const std::string name = PWElement::GetStandardClassName(GetSelectedElement().GetElementClass());
    return name.empty() ? kActionElementName : name;
}

void PWElementsDialog::SetPaginateAs(const std::string& className) {
    PWElement& element = GetSelectedElement();
    element.SetPaginateAs(className);
    if (const PWElement* model = mElements.FindElementByClass(element.GetElementClass()))
        GetParagraph().SetCanHide(model->GetParagraphSpec().GetCanHide());
}

void PWElementsDialog::SetShortcut(const std::string& text) {
    if (IsShortcutFree(text))
        GetSelectedElement().SetWinShortcut(text);
}

bool PWElementsDialog::IsShortcutFree(const std::string& text) const {
    return text.empty() || std::ranges::none_of(mElements, [&text](const PWElement& element) {
               return PWStringUtils::EqualsNoCase(element.GetWinShortcut(), text);
           });
}

// ---- Font and paragraph

void PWElementsDialog::ChooseFont() {
    PWFontSpec& font = GetSelectedElement().GetFontSpec();
    if (const std::optional<PWFontDesc> chosen = PWFontPicker::PickFont(font, false))
        font = *chosen;
    ShowFontDescription(PWCoreUtils::GetFontDescription(font));
}

void PWElementsDialog::ApplyFontToAllElements() {
    const PWFontSpec model = GetSelectedElement().GetFontSpec();
    for (PWElement& element : mElements) {
        element.GetFontSpec().SetName(model.GetName());
        element.GetFontSpec().SetSize(model.GetSize());
    }
}

int PWElementsDialog::GetSpacingIndex() {
    const int spacing = GetParagraph().GetSpacing();
    if (spacing == PWSpacing::Single || spacing == PWSpacing::One)
        return 0;
    return spacing == PWSpacing::OneAndAHalf ? 1 : 2;
}

void PWElementsDialog::SetSpacingIndex(int index) {
    GetParagraph().SetSpacing(kSpacings.at(index));
}

bool PWElementsDialog::SetSpaceBefore(int lines) {
    if (lines < 0 || lines > kMaxSpaceBefore) {
        ReportSpaceBeforeRange();
        return false;
    }
    GetParagraph().SetSpaceBefore(lines);
    return true;
}

void PWElementsDialog::ReportSpaceBeforeRange() {
    Refuse("Enter a number between 0 and 30.", kInformationDialogType);
}

bool PWElementsDialog::StepLeftIndent(double inches) {
    const bool refused = PWCoreUtils::PointsToInches(GetParagraph().GetRightIndent()) - inches < kMinWidth;
    if (!refused) {
        ShowLeftIndentText(PWMeasurement(inches).GetAsString(PWMeasurement::GetDefaultUnits()));
        GetSelectedElement().SetLeftIndent(PWCoreUtils::InchesToPoints(inches));
    }
    return refused;
}

bool PWElementsDialog::StepRightIndent(double inches) {
    const bool refused = inches - PWCoreUtils::PointsToInches(GetParagraph().GetLeftIndent()) <= kRefusedRightWidth;
    if (!refused) {
        ShowRightIndentText(PWMeasurement(inches).GetAsString(PWMeasurement::GetDefaultUnits()));
        GetParagraph().SetRightIndent(PWCoreUtils::InchesToPoints(inches));
    }
    return refused;
}

bool PWElementsDialog::ValidateParagraph() {
    const int lines = GetParagraph().GetSpaceBefore();
    if (lines < 0 || lines > kMaxSpaceBefore) {
        ReportSpaceBeforeRange();
        return false;
    }
    const int left = GetParagraph().GetLeftIndent();
    const int right = GetParagraph().GetRightIndent();
    return ValidateIndent(left, strings::kLeftIndentField) && ValidateIndent(right, strings::kRightIndentField) &&
           (PWCoreUtils::PointsToInches(right - left) >= kMinWidth || Refuse(strings::kIndentsTooClose.GetString()));
}

void PWElementsDialog::ApplyTo(PWSPDocument& document) const {
    const PWWaitCursor wait;
    document.ReplaceElementDefinitions(mElements);
    document.UpdateAllViews();
}
