#include "navigator/delegates/PWCharactersDynamicTableDelegate.h"

#include "core/messaging/PWNotificationCenter.h"
#include "core/strings/PWStringUtils.h"
#include "navigator/NavigatorNotifications.h"
#include "navigator/delegates/PWTraitNameFilters.h"
#include "navigator/tables/PWDynamicTable.h"
#include "platform/analytics/PWAnalytics.h"
#include "platform/dialogs/PWDialogFactory.h"
#include "script/PWScript.h"
#include "script/cast/PWTraitManager.h"

namespace {

using Entry = PWTableMenuEntry;
using Kind = PWContextMenuEntryKind;
using Delegate = PWCharactersDynamicTableDelegate;

constexpr char kAnalyticsCategory[] = "CharacterTraits";
/// Names in questions are cut in the middle to this many characters.
constexpr std::size_t kShortNameLength = 30;
constexpr char kNewTraitName[] = "New Trait";

const PWTableMenuEntries& OtherColumnEntries() {
    static const PWTableMenuEntries entries = [] {
        PWTableMenuEntries made{{Delegate::kAddTrait, Kind::Command, Delegate::kAddTraitCommand},
                                {"-", Kind::Separator, 0},
                                {Delegate::kShowHideTraits, Kind::Submenu, Delegate::kTraitsSubmenu},
                                {"-", Kind::Separator, 0}};
        for (const std::string& title : Delegate::GetStandardColumnNames())
            made.push_back({title, Kind::ColumnToggle, 0});
        return made;
    }();
    return entries;
}

const PWTableMenuEntries& TraitColumnEntries() {
    static const PWTableMenuEntries entries = [] {
        PWTableMenuEntries made{{Delegate::kHideTrait, Kind::Command, Delegate::kHideTraitCommand},
                                {Delegate::kRenameTrait, Kind::Command, Delegate::kRenameTraitCommand},
                                {Delegate::kDeleteTrait, Kind::Command, Delegate::kDeleteTraitCommand},
                                {"-", Kind::Separator, 0}};
        made.insert(made.end(), OtherColumnEntries().begin(), OtherColumnEntries().end());
        return made;
    }();
    return entries;
}

std::string ShortName(const std::string& name) {
    return PWStringUtils::GetTruncatedString(name, kShortNameLength, true);
}

void Track(const std::string& event) {
    PWAnalytics::TrackEvent(event, kAnalyticsCategory, {});
}

std::string ColumnTitleAt(const PWDynamicTable& table, int column) {
    const PWDynamicTable::Columns columns = table.GetColumns();
    return column >= 0 && column < static_cast<int>(columns.size()) ? columns[static_cast<std::size_t>(column)].title
                                                                   : std::string();
}

} // namespace

std::string PWCharactersDynamicTableDelegate::MarkAsTraitColumn(const std::string& traitName) {
    std::string title = traitName;
    PWStringUtils::TrimRight(title, " ");
    return title + ' ';
}

bool PWCharactersDynamicTableDelegate::IsTraitColumn(std::string_view title) {
    return !title.empty() && title.back() == ' ';
}

PWContextMenuItems PWCharactersDynamicTableDelegate::BuildHeaderContextMenu(int column, PWDynamicTable& table) {
    const bool onTrait = IsTraitColumn(ColumnTitleAt(table, column));
    return PWTableContextMenu(&table).BuildItems(onTrait ? TraitColumnEntries() : OtherColumnEntries());
}

PWContextMenuItems PWCharactersDynamicTableDelegate::GetContextMenuItems(int submenuID, PWDynamicTable& table) {
    return PWTableContextMenu(&table).BuildItems(GetSubmenuEntries(submenuID, table));
}

PWTableMenuEntries PWCharactersDynamicTableDelegate::GetSubmenuEntries(int submenuID, PWDynamicTable& table) {
    const PWTraitManager* traits = GetActiveTraitManager();
    if (!traits || submenuID != kTraitsSubmenu)
        return {};
    PWTableMenuEntries entries;
    for (const std::string& title : mTraitColumns)
        entries.push_back({title, Kind::ColumnToggle, 0});
    if (!entries.empty() && !traits->IsEmpty())
        entries.push_back({"-", Kind::Separator, 0});
    for (const PWTraitManager::Trait& trait : traits->GetTraits()) {
        if (std::string title = MarkAsTraitColumn(trait.name); !table.IsColumnShown(title))
            entries.push_back({std::move(title), Kind::ColumnToggle, 0});
    }
    return entries;
}

PWTableTypes::Column PWCharactersDynamicTableDelegate::MakeColumnForMenu(const PWContextMenuItem& item,
                                                                         PWDynamicTable& table, int column,
                                                                         bool* editNow) {
    if (editNow)
        *editNow = false;
    std::string title(PWDynamicTable::kNoColumnTitle);
    PWTraitManager* traits = GetActiveTraitManager();
    if (!item.subItems.empty() || !traits)
        return MakeColumn(title);
    bool modified = false;
    const std::string& chosen = item.title.GetText();
    if (chosen == kAddTrait) {
        const NewTraitFilter filter(*traits);
        const InputResponse answer = PWDialogFactory::Input("Trait Name:", "Add New Trait", {}, "Add", filter);
        const std::string name = PWStringUtils::Trimmed(answer.text);
        if (answer.button == DialogResponse::OK && !name.empty() && traits->AddTrait(name)) {
            title = MarkAsTraitColumn(name);
            ClearRowCache();
            modified = true;
            Track("AddTrait");
        }
    } else {
        const std::string clicked = ColumnTitleAt(table, column);
        if (chosen == kHideTrait && !clicked.empty()) {
            table.HideColumn(clicked);
            modified = true;
            Track("ShowHideTrait");
        } else if (chosen == kRenameTrait && RenameTraitColumn(clicked, table)) {
            pw::Notifications().PostGenericNotification(notifications::kCharacterTraitRenamed);
            modified = true;
            Track("RenameTrait");
        } else if (chosen == kDeleteTrait && DeleteTraitForColumn(clicked, table)) {
            pw::Notifications().PostGenericNotification(notifications::kCharacterTraitDeleted);
            modified = true;
            Track("DeleteTrait");
        }
    }
    if (modified && table.GetScript())
        table.GetScript()->MarkDocumentModified();
    return MakeColumn(title);
}

bool PWCharactersDynamicTableDelegate::RenameTraitColumn(const std::string& title, PWDynamicTable& table) {
    PWTraitManager* traits = GetActiveTraitManager();
    if (title.empty() || !traits)
        return false;
    const std::string oldName = NormalizeColumnTitle(title);
    const std::string prompt = "Rename Trait \n \"" + ShortName(oldName) + "\" \n to: ";
    const RenameTraitFilter filter(*traits, oldName);
    const InputResponse answer = PWDialogFactory::Input(prompt, "Rename Trait", oldName, "Rename", filter);
    const std::string newName = PWStringUtils::Trimmed(answer.text);
    if (answer.button != DialogResponse::OK || newName.empty() || !traits->RenameTrait(oldName, newName))
        return false;
    ShowRenamedTrait(table, title, newName);
    return true;
}

bool PWCharactersDynamicTableDelegate::DeleteTraitForColumn(const std::string& title, PWDynamicTable& table) {
    PWTraitManager* traits = GetActiveTraitManager();
    if (title.empty() || !traits)
        return false;
    const std::string name = NormalizeColumnTitle(title);
    const std::string question = "Are you sure you want to delete the trait \n   \"" + ShortName(name) + "\"?";
    if (PWDialogFactory::Message(question, {}, DialogChoices::OKCancel, kWarningDialogType, nullptr, "Delete",
                                 "Cancel") != DialogResponse::OK)
        return false;
    if (!traits->RemoveTrait(name))
        return false;
    table.HideColumn(title);
    return true;
}

void PWCharactersDynamicTableDelegate::ShowRenamedTrait(PWDynamicTable& table, const std::string& oldTitle,
                                                        const std::string& newName) {
    table.ColumnRenamed(oldTitle, MarkAsTraitColumn(newName));
    // The kept rows hold the trait's values under the old title.
    ClearRowCache();
    table.ReloadRows();
}

bool PWCharactersDynamicTableDelegate::UpdateColumn(PWDynamicTable& table, const std::string& oldTitle,
                                                    const std::string& newTitle) {
    PWTraitManager* traits = GetActiveTraitManager();
    if (!table.GetScript() || !traits || newTitle.empty())
        return false;
    const std::string newName = NormalizeColumnTitle(newTitle);
    if (!traits->RenameTrait(NormalizeColumnTitle(oldTitle), newName))
        return false;
    ShowRenamedTrait(table, oldTitle, newName);
    return true;
}

void PWCharactersDynamicTableDelegate::RenameColumn(PWDynamicTable& table, const std::string& oldTitle,
                                                    const std::string& newTitle) {
    UpdateColumn(table, oldTitle, newTitle);
}

void PWCharactersDynamicTableDelegate::DeleteColumn(PWDynamicTable& table, const std::string& title) {
    if (table.GetScript())
        DeleteTraitForColumn(title, table);
}

std::string PWCharactersDynamicTableDelegate::MakeNewColumnTitle(PWDynamicTable& table) {
    PWTraitManager* traits = GetActiveTraitManager();
    if (!table.GetScript() || !traits)
        return {};
    std::string name = kNewTraitName;
    for (int counter = 1; !traits->AddTrait(name); ++counter)
        name = std::string(kNewTraitName) + ' ' + PWStringUtils::GetStringFromInt(counter);
    return name;
}
