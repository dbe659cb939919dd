#include "dialogs/tags/PXTagsPickerDlg.h"

#include "core/strings/PWStringUtils.h"
#include "dialogs/controls/PXForm.h"
#include "panes/tags/PWTagDisplayMgr.h"
#include "panes/windows/PWDisplayMgr.h"
#include "platform/qt/PXConversions.h"
#include "script/tags/PWTagCategory.h"
#include "script/tags/PWTagManager.h"

#include <QComboBox>

namespace {

/// The active script window's manager, with its lists brought up to date, while a script is active.
const PWTagDisplayMgr* GetActiveManager() {
    const PWDisplayMgr* displays = PWDisplayMgr::GetInstance();
    PWTagDisplayMgr* manager = displays && displays->GetActiveScript() ? PWTagDisplayMgr::GetActive() : nullptr;
    if (manager)
        manager->Refresh();
    return manager;
}

} // namespace

PXTagsPickerDlg::PXTagsPickerDlg(const QString& caption, const QString& prompt, const std::vector<std::string>& choices)
    : PXDialog(caption), mChoices(new QComboBox) {
    GetForm().Add(prompt, mChoices);
    for (const std::string& choice : choices)
        mChoices->addItem(ToQString(choice));
    mChoices->setCurrentIndex(choices.empty() ? -1 : 0);
}

int PXTagsPickerDlg::GetChoice() const {
    return mChoices->currentIndex();
}

std::string PXTagsPickerDlgFactory::RunPicker(const QString& caption, const QString& prompt,
                                              const std::vector<std::string>& choices) {
    PXTagsPickerDlg dialog(caption, prompt, choices);
    if (!dialog.Run())
        return {};
    const int chosen = dialog.GetChoice();
    return chosen >= 0 && chosen < static_cast<int>(choices.size()) ? choices[static_cast<std::size_t>(chosen)]
                                                                    : std::string();
}

std::vector<std::string> PXTagsPickerDlgFactory::GetCategoryChoices() {
    std::vector<std::string> names;
    const PWTagDisplayMgr* manager = GetActiveManager();
    const PWTagManager* tags = manager ? manager->GetTagManager() : nullptr;
    if (!tags)
        return names;
    for (const PWUUID& id : manager->GetCategoryIds()) {
        if (const PWTagCategory* category = tags->FindCategory(id))
            names.push_back(category->Name());
    }
    return names;
}

std::vector<std::string> PXTagsPickerDlgFactory::GetTagChoices() {
    std::vector<std::string> choices;
    const PWTagDisplayMgr* manager = GetActiveManager();
    if (!manager)
        return choices;
    const auto& all = manager->GetAllDefinitions();
    std::vector<std::string> shared;
    for (auto entry = all.begin(); entry != all.end(); ++entry) {
        const std::string label = entry->Label();
        const bool later = std::any_of(std::next(entry), all.end(), [&](const PWTagDefSortable& other) {
            return PWStringUtils::EqualsNoCase(other.Label(), label);
        });
        if (later)
            shared.push_back(label);
    }
    for (const PWTagDefSortable& entry : all) {
        if (!entry.Definition())
            continue;
        const std::string label = entry.Label();
        const bool isShared = std::ranges::any_of(
            shared, [&](const std::string& one) { return PWStringUtils::EqualsNoCase(one, label); });
        choices.push_back(isShared ? label + " : " + entry.CategoryName() : label);
    }
    return choices;
}

std::string PXTagsPickerDlgFactory::PickTag() {
    if (!GetActiveManager())
        return {};
    return RunPicker("Show Tag", "Choose a Tag:", GetTagChoices());
}

std::string PXTagsPickerDlgFactory::PickCategory() {
    if (!GetActiveManager())
        return {};
    return RunPicker("Show Category", "Choose a Category:", GetCategoryChoices());
}
