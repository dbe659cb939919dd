#include "navigator/delegates/PWTagsDynamicTableDelegate.h"

#include "core/messaging/PWNotification.h"
#include "core/messaging/PWNotificationCenter.h"
#include "core/strings/PWStringUtils.h"
#include "navigator/shell/PWNavigator.h"
#include "navigator/shell/PWNavigatorWindow.h"
#include "navigator/tables/PWDynamic.h"
#include "navigator/tables/PWDynamicTable.h"
#include "navigator/tables/PWDynamicTableDelegatePrefs.h"
#include "navigator/tables/PWTableFilter.h"
#include "panes/tags/PWTagsPickerDlgFactory.h"
#include "panes/windows/PWDisplayMgr.h"
#include "platform/analytics/PWAnalytics.h"
#include "script/PWScript.h"
#include "script/PWTableSettings.h"
#include "script/scenes/PWScene.h"
#include "script/tags/PWTagCategory.h"
#include "script/tags/PWTagDefinition.h"
#include "script/tags/PWTagManager.h"
#include "script/tags/TagRuns.h"
#include "script/tags/TagTypes.h"
#include "script/text/PWSPText.h"

#include <algorithm>
#include <map>
#include <set>

namespace {

using Column = PWTableTypes::Column;
using DataType = Column::DataType;
using Cell = PWTableTypes::Cell;
using Delegate = PWTagsDynamicTableDelegate;

/// Tags and categories as the column chooser offers them, before the table shows them.
constexpr auto kOfferedTag = static_cast<DataType>(200);
constexpr auto kOfferedCategory = static_cast<DataType>(201);
constexpr char kColumnEnd = '\x1B';
constexpr char kSeparatorTitle[] = "-";
constexpr char kCellSeparator[] = " \xE2\x80\xA2 ";
constexpr char kAnalyticsCategory[] = "Tags";

std::string TrimmedRight(std::string text) {
    PWStringUtils::TrimRight(text, " ");
    return text;
}

bool Holds(const std::vector<std::string>& titles, std::string_view title) {
    return std::ranges::find(titles, title) != titles.end();
}

bool SameText(std::string_view a, std::string_view b) {
    return a.size() == b.size() && PWStringUtils::CompareNoCase(a, b) == 0;
}

/// A tag applied somewhere, with its category; either may be missing.
struct TagReference {
    const PWTagDefinition* definition;
    const PWTagCategory* category;

    [[nodiscard]] std::string_view Label() const { return definition ? definition->Label() : std::string_view(); }
    [[nodiscard]] std::string_view CategoryName() const { return category ? category->Name() : std::string_view(); }
};

struct ByLabelThenCategory {
    bool operator()(const TagReference& a, const TagReference& b) const {
        if (const int order = PWStringUtils::CompareNoCase(a.Label(), b.Label()); order != 0)
            return order < 0;
        return PWStringUtils::CompareNoCase(a.CategoryName(), b.CategoryName()) < 0;
    }
};

std::set<TagReference, ByLabelThenCategory> UsedTags(const PWScene& scene, const PWScript& script) {
    std::set<TagReference, ByLabelThenCategory> tags;
    const PWTagManager& manager = script.AccessTagManager();
    const PWRange range = scene.GetRange();
    for (const auto element : script.CollectTagUsage(PWRangeSpec(range.start, range.end))) {
        for (const PWUUID& id : manager.GetElementInstances(element)) {
            const PWTagDefinition* definition = manager.FindDefinition(id);
            tags.insert({definition, definition ? manager.FindCategory(definition->CategoryId()) : nullptr});
        }
    }
    return tags;
}

/// Calls `visit` with each tag applied to each run of the scene, and the run's range.
template <typename Visit>
void ForEachAppliedTag(const PWScene& scene, const PWScript& script, Visit visit) {
    const PWSPText* text = script.GetText();
    if (!text)
        return;
    const PWTagManager& manager = script.AccessTagManager();
    for (const PWTagRun& run : GetTagRuns(*text, scene.GetRange())) {
        if (!PWTagManager::IsValidElementId(run.element))
            continue;
        for (const PWUUID& id : manager.GetElementInstances(run.element)) {
            if (const PWTagDefinition* definition = manager.FindDefinition(id))
                visit(*definition, run.range);
        }
    }
}

} // namespace

PWTagsDynamicTableDelegate::PWTagsDynamicTableDelegate() {
    pw::Notifications().AddObserver(this, notifications::kTagItemWasDeleted);
    pw::Notifications().AddObserver(this, notifications::kTagItemWasEdited);
    SetPrefs(std::make_unique<PWDynamicTableDelegatePrefsTags>());
}

PWTagsDynamicTableDelegate::~PWTagsDynamicTableDelegate() {
    pw::Notifications().RemoveObserver(this);
}

// ---- Columns

const std::vector<std::string>& PWTagsDynamicTableDelegate::GetStandardColumnNames() {
    static const std::vector<std::string> names{"Order",   "Color",   "Intro",       "Length", "Location",
                                                "Page",    "Scene #", "Time",        "Title",  "Script",
                                                "Summary", kTags,     kTagCategories};
    return names;
}

std::vector<PWTableTypes::ColumnInfo> PWTagsDynamicTableDelegate::GetDefaultColumnInfos() {
    static const std::vector<PWTableTypes::ColumnInfo> infos = [] {
        const PWTagsDynamicTableDelegate widths;
        std::vector<PWTableTypes::ColumnInfo> made;
        for (const char* title : {"Order", "Page", "Script", "Color", "Summary"})
            made.push_back({title, widths.GetDefaultColumnWidth(title), {}});
        return made;
    }();
    return infos;
}

std::string PWTagsDynamicTableDelegate::MakeTagColumnTitle(const std::string& label) {
    return TrimmedRight(label) + ' ';
}

std::string PWTagsDynamicTableDelegate::MakeCategoryColumnTitle(const std::string& name) {
    return TrimmedRight(name) + "  ";
}

int PWTagsDynamicTableDelegate::GetDefaultColumnWidth(const std::string& title) const {
    static const std::map<std::string, int, std::less<>> widths{
        {"Page", 48},   {"Scene #", 64},   {"Intro", 50}, {"Location", 260}, {"Time", 90},
        {"Length", 60}, {"Synopsis", 360}, {kTags, 360},  {"Order", 66},     {"Cast Members", 360}};
    const auto found = widths.find(title);
    return found != widths.end() ? found->second : PWSceneDynamicTableDelegate::GetDefaultColumnWidth(title);
}

PWAlignment PWTagsDynamicTableDelegate::GetColumnAlignment(const std::string& title) const {
    if (title == kTags)
        return PWAlignment::Left;
    if (Holds(mTagColumns, MakeTagColumnTitle(title)))
        return PWAlignment::Right;
    return PWSceneDynamicTableDelegate::GetColumnAlignment(title);
}

PWTableTypes::Column::DataType PWTagsDynamicTableDelegate::GetColumnDataType(const std::string& title) const {
    if (Holds(mTagColumns, title) || Holds(mCategoryColumns, title) || title == kTags || title == kTagCategories)
        return DataType::ReadOnly;
    return PWSceneDynamicTableDelegate::GetColumnDataType(title);
}

std::string PWTagsDynamicTableDelegate::AskForTag(bool category) {
    PWTagsPickerDlgFactory* picker = PWTagsPickerDlgFactory::GetInstance();
    const std::string chosen = picker ? (category ? picker->PickCategory() : picker->PickTag()) : std::string();
    std::vector<std::string>& columns = category ? mCategoryColumns : mTagColumns;
    const std::string title = category ? MakeCategoryColumnTitle(chosen) : MakeTagColumnTitle(chosen);
    if (chosen.empty() || Holds(columns, title))
        return std::string(PWDynamicTable::kNoColumnTitle);
    columns.push_back(title);
    PWAnalytics::TrackEvent(category ? "AddCategoryColumn" : "AddTagColumn", kAnalyticsCategory, {});
    return title;
}

PWTableTypes::Column PWTagsDynamicTableDelegate::MakeColumn(const std::string& title, bool* editNow) {
    std::string made = title;
    if (title == kShowTag)
        made = AskForTag(false);
    else if (title == kShowCategory)
        made = AskForTag(true);
    return PWDynamicTableDelegate::MakeColumn(made, editNow);
}

std::string PWTagsDynamicTableDelegate::NormalizeColumnTitle(const std::string& title) const {
    return TrimmedRight(title);
}

PWTableTypes::Column PWTagsDynamicTableDelegate::MakeColumnFromInfo(const PWTableTypes::ColumnInfo& info) {
    if (info.userType == kTagColumnType) {
        mTagColumns.push_back(MakeTagColumnTitle(info.title));
        return MakeColumn(mTagColumns.back());
    }
    if (info.userType == kCategoryColumnType) {
        mCategoryColumns.push_back(MakeCategoryColumnTitle(info.title));
        return MakeColumn(mCategoryColumns.back());
    }
    return PWSceneDynamicTableDelegate::MakeColumnFromInfo(info);
}

PWDynamicTableDelegate::Columns PWTagsDynamicTableDelegate::GetSavedColumns(PWDynamicTable& table, PWScript* script) {
    mTagColumns.clear();
    mCategoryColumns.clear();
    if (!script)
        return {};
    const bool fromTableSettings =
        PWExperimentalSettings::GetDefaultString(PWExperimentalSettings::kNavigatorVersionKey,
                                                 PWExperimentalSettings::kNavigatorVersion) ==
        PWExperimentalSettings::kNavigatorVersion;
    ColumnInfos infos;
    if (!fromTableSettings) {
        infos = script->GetTagsTableColumns();
    } else if (const PWTableSettings* settings = script->FindTableSettings(table.GetUUID())) {
        infos = settings->columns;
    }
    return MakeStoredColumns(infos, [&](const PWTableTypes::ColumnInfo& info) {
        Column column = MakeColumnFromInfo(info);
        if (column.dataType == DataType::None && Holds(GetStandardColumnNames(), info.title))
            column = MakeColumn(info.title);
        return column;
    });
}

bool PWTagsDynamicTableDelegate::AppendColumnInfo(ColumnInfos& infos, const Column& column) {
    if (Holds(mTagColumns, column.title)) {
        infos.push_back({TrimmedRight(column.title), column.width, kTagColumnType});
        return true;
    }
    if (Holds(mCategoryColumns, column.title)) {
        infos.push_back({TrimmedRight(column.title), column.width, kCategoryColumnType});
        return true;
    }
    return PWSceneDynamicTableDelegate::AppendColumnInfo(infos, column);
}

void PWTagsDynamicTableDelegate::SaveColumns(PWDynamicTable& table, PWScript* script, const Columns& columns) {
    if (!script)
        return;
    ColumnInfos infos = MakeColumnInfos(columns);
    script->SetTagsTableColumns(infos);
    StoreInTableSettings(table, *script, std::move(infos));
}

PWTableTypes::ColumnGroup PWTagsDynamicTableDelegate::GetColumnGroups(PWDynamicTable& table) {
    PWTableTypes::ColumnGroup root = PWSceneDynamicTableDelegate::GetColumnGroups(table);
    const PWScript* script = table.GetScript();
    if (!script)
        return root;
    const PWTagManager& manager = script->AccessTagManager();
    std::map<std::string, int> labelCounts;
    for (const auto& [id, definition] : manager.GetDefinitions())
        ++labelCounts[PWStringUtils::Uppercased(definition.Label())];
    std::set<std::string> names;
    for (const auto& [id, definition] : manager.GetDefinitions()) {
        std::string name = definition.Label();
        const PWTagCategory* category = manager.FindCategory(definition.CategoryId());
        if (labelCounts[PWStringUtils::Uppercased(definition.Label())] > 1 && category)
            name += kCategorySeparator + category->Name();
        names.insert(std::move(name));
    }
    PWTableTypes::ColumnGroup tags;
    tags.title = kTags;
    for (const std::string& name : names)
        tags.children.emplace_back(Column{MakeTagColumnTitle(name), PWAlignment::Left, kOfferedTag, 0});
    root.children.push_back(std::move(tags));

    std::set<std::string> categoryNames;
    for (const auto& [id, category] : manager.GetCategories())
        categoryNames.insert(category.Name());
    PWTableTypes::ColumnGroup categories;
    categories.title = kTagCategories;
    for (const std::string& name : categoryNames)
        categories.children.emplace_back(Column{MakeCategoryColumnTitle(name), PWAlignment::Left, kOfferedCategory, 0});
    root.children.push_back(std::move(categories));
    return root;
}

std::optional<PWTableTypes::Column> PWTagsDynamicTableDelegate::PrepareColumn(PWDynamicTable& table,
                                                                              const Column& column) {
    if (column.dataType == kOfferedTag) {
        mTagColumns.push_back(MakeTagColumnTitle(column.title));
        return MakeColumn(mTagColumns.back());
    }
    if (column.dataType == kOfferedCategory) {
        mCategoryColumns.push_back(MakeCategoryColumnTitle(column.title));
        return MakeColumn(mCategoryColumns.back());
    }
    return PWSceneDynamicTableDelegate::PrepareColumn(table, column);
}

PWDynamicTableDelegate::Columns PWTagsDynamicTableDelegate::GetAvailableColumns() {
    Columns columns{PWDynamicTableDelegate::MakeColumn(kShowTag), PWDynamicTableDelegate::MakeColumn(kShowCategory),
                    MakeColumn(kSeparatorTitle)};
    if (!mTagColumns.empty() || !mCategoryColumns.empty()) {
        std::vector<std::string> titles = mTagColumns;
        titles.insert(titles.end(), mCategoryColumns.begin(), mCategoryColumns.end());
        std::ranges::stable_sort(
            titles, [](const std::string& a, const std::string& b) { return PWStringUtils::CompareNoCase(a, b) < 0; });
        for (const std::string& title : titles) {
            if (title != kTags && title != kTagCategories)
                columns.push_back(MakeColumn(title));
        }
        columns.push_back(MakeColumn(kSeparatorTitle));
    }
    for (const std::string& title : GetStandardColumnNames())
        columns.push_back(MakeColumn(title));
    return columns;
}

PWDynamicTableDelegate::Columns PWTagsDynamicTableDelegate::GetDefaultColumns(PWScript*) {
    Columns columns;
    for (const PWTableTypes::ColumnInfo& info : GetDefaultColumnInfos())
        columns.push_back(MakeColumn(info.title));
    return columns;
}

// ---- Rows

PWTableTypes::Row PWTagsDynamicTableDelegate::BuildRowData(const PWSceneRows::Entry& entry, PWScript& script,
                                                           PWDynamicTable& table, bool forExport,
                                                           SearchTexts& searched) {
    Row row = PWSceneDynamicTableDelegate::BuildRowData(entry, script, table, forExport, searched);
    if (row.GetCells().empty() || entry.record.kind != PWNavigatorParagraph::Kind::Scene)
        return row;
    const PWScene scene = script.GetScene(entry.record.index);
    if (!scene.IsValid())
        return row;
    row.SetCell(Cell(kTags, BuildTagsText(scene, script, kCellSeparator), Cell::kNoValue));
    row.SetCell(Cell(kTagCategories, BuildTagCategoriesText(scene, script, kCellSeparator), Cell::kNoValue));
    for (const std::string& title : mTagColumns)
        row.SetCell(Cell(title, CountTag(scene, script, title), Cell::kNoValue));
    for (const std::string& title : mCategoryColumns)
        row.SetCell(Cell(title, ListCategory(scene, script, title), Cell::kNoValue));
    return row;
}

std::string PWTagsDynamicTableDelegate::CountTag(const PWScene& scene, const PWScript& script,
                                                 const std::string& title) {
    const PWTagManager& manager = script.AccessTagManager();
    std::string name = TrimmedRight(title);
    const PWTagCategory* only = nullptr;
    if (const std::size_t split = name.find(kCategorySeparator); split != std::string::npos) {
        const std::string label = name.substr(0, split);
        only = manager.FindCategoryByName(name.substr(split + std::string_view(kCategorySeparator).size()), false);
        if (only && manager.FindDefinitionByLabel(label, only->Id(), false))
            name = label;
    }
    int count = 0;
    std::optional<PWGenericRange<int>> last;
    ForEachAppliedTag(scene, script, [&](const PWTagDefinition& tag, const PWGenericRange<int>& range) {
        if (!SameText(tag.Label(), name) || (only && tag.CategoryId() != only->Id()))
            return;
        // A tag that runs on across two runs is one occurrence.
        if (!last || last->end != range.start)
            ++count;
        last = range;
    });
    return count > 0 ? PWStringUtils::GetStringFromInt(count) : std::string();
}

std::string PWTagsDynamicTableDelegate::ListCategory(const PWScene& scene, const PWScript& script,
                                                     const std::string& title) {
    const PWTagCategory* category = script.AccessTagManager().FindCategoryByName(TrimmedRight(title), false);
    if (!category)
        return {};
    std::vector<std::string> labels;
    ForEachAppliedTag(scene, script, [&](const PWTagDefinition& tag, const PWGenericRange<int>&) {
        if (tag.CategoryId() == category->Id() && !Holds(labels, tag.Label()))
            labels.push_back(tag.Label());
    });
    std::ranges::sort(
        labels, [](const std::string& a, const std::string& b) { return PWStringUtils::CompareNoCase(a, b) < 0; });
    std::string joined;
    for (const std::string& label : labels)
        joined += (joined.empty() ? "" : kCellSeparator) + label;
    return joined;
}

PWAttributedString PWTagsDynamicTableDelegate::BuildTagsText(const PWScene& scene, const PWScript& script,
                                                             std::string_view separator) {
    PWAttributedString text;
    bool first = true;
    for (const TagReference& tag : UsedTags(scene, script)) {
        if (!std::exchange(first, false))
            text.AppendText(separator, PWFontDesc());
        if (tag.definition && tag.category)
            text.AppendText(tag.definition->Label(), tag.category->AccessFontDesc());
    }
    return text;
}

PWAttributedString PWTagsDynamicTableDelegate::BuildTagCategoriesText(const PWScene& scene, const PWScript& script,
                                                                      std::string_view separator) {
    std::set<PWUUID> ids;
    for (const TagReference& tag : UsedTags(scene, script)) {
        if (tag.definition)
            ids.insert(tag.definition->CategoryId());
    }
    std::vector<PWUUID> ordered(ids.begin(), ids.end());
    const PWTagManager& manager = script.AccessTagManager();
    std::ranges::stable_sort(ordered, [&manager](const PWUUID& a, const PWUUID& b) {
        const PWTagCategory* first = manager.FindCategory(a);
        const PWTagCategory* second = manager.FindCategory(b);
        return first && second && first->GetSortOrder() < second->GetSortOrder();
    });
    PWAttributedString text;
    bool firstName = true;
    for (const PWUUID& id : ordered) {
        if (!std::exchange(firstName, false))
            text.AppendText(separator, PWFontDesc());
        if (const PWTagCategory* category = manager.FindCategory(id))
            text.AppendText(category->Name(), category->AccessFontDesc());
    }
    return text;
}

bool PWTagsDynamicTableDelegate::SceneRowPassesFilters(const PWTableFilter& filter, PWScript& script,
                                                       const PWScene& scene, const SearchTexts& searched,
                                                       const SearchPlan& plan) const {
    if (filter.IsEmpty())
        return true;
    std::string tags = BuildTagsText(scene, script, " ").GetText() + kColumnEnd;
    if (std::ranges::find(plan.titles, kTagCategories) != plan.titles.end())
        tags += BuildTagCategoriesText(scene, script, " ").GetText() + kColumnEnd;
    return filter.Matches(tags) ||
           PWSceneDynamicTableDelegate::SceneRowPassesFilters(filter, script, scene, searched, plan);
}

// ---- Following the tags

void PWTagsDynamicTableDelegate::Notify(const PWNotification& notification) {
    const std::string_view name = notification.GetMessageName();
    if (name == notifications::kTagItemWasDeleted || name == notifications::kTagItemWasEdited)
        RemoveStaleColumns();
}

void PWTagsDynamicTableDelegate::RemoveStaleColumns() {
    const PWDisplayMgr* displays = PWDisplayMgr::GetInstance();
    PWScript* script = displays ? displays->GetActiveScript() : nullptr;
    PWNavigatorWindow* window = PWNavigator::GetInstance()->GetNavigatorWindow();
    PWDynamic* dynamic = window ? window->GetDynamic() : nullptr;
    PWDynamicTable* table = dynamic ? dynamic->GetTable() : nullptr;
    // Only the table that this delegate serves loses columns.
    if (!script || !table || table->GetDelegate().get() != this)
        return;
    const PWTagManager& manager = script->AccessTagManager();
    const auto stale = std::ranges::find_if(mCategoryColumns, [&manager](const std::string& title) {
        return !manager.FindCategoryByName(TrimmedRight(title), true);
    });
    if (stale != mCategoryColumns.end()) {
        table->RemoveColumn(*stale);
        mCategoryColumns.erase(stale);
    }
    std::erase_if(mTagColumns, [&](const std::string& title) {
        std::string label = TrimmedRight(title);
        if (const std::size_t split = label.find(kCategorySeparator); split != std::string::npos)
            label.resize(split);
        const bool known = std::ranges::any_of(
            manager.GetDefinitions(), [&label](const auto& entry) { return SameText(entry.second.Label(), label); });
        if (!known)
            table->RemoveColumn(title);
        return !known;
    });
}
