#pragma once

#include "core/messaging/PWObserver.h"
#include "navigator/delegates/PWSceneDynamicTableDelegate.h"

#include <string>
#include <vector>

class PWScene;

/// The tags panels' table: the scenes table with breakdown columns. "Tags" lists the tags used in a scene, each in
/// its category's style; "Tag Categories" their categories; a tag's own column counts its occurrences in the scene,
/// and a category's lists the labels of its tags used there.
///
/// A tag column is titled with the tag's label and one trailing blank, a category column with the category's name
/// and two. When several tags share a label, " : " and the category's name follow it. Columns of tags or categories
/// that the script no longer has are taken off the Navigator's table as the tags change.
class PWTagsDynamicTableDelegate : public PWSceneDynamicTableDelegate, public PWObserver {
public:
    static constexpr char kTags[] = "Tags";
    static constexpr char kTagCategories[] = "Tag Categories";
    static constexpr char kShowTag[] = "Show Tag...";
    static constexpr char kShowCategory[] = "Show Category...";
    static constexpr char kTagColumnType[] = "TagColumnType";
    static constexpr char kCategoryColumnType[] = "CategoryColumnType";
    /// Between a label that several tags share and the name of the tag's category.
    static constexpr char kCategorySeparator[] = " : ";

    PWTagsDynamicTableDelegate();
    ~PWTagsDynamicTableDelegate() override;

    // ---- Columns
    [[nodiscard]] static const std::vector<std::string>& GetStandardColumnNames();
    [[nodiscard]] static std::vector<PWTableTypes::ColumnInfo> GetDefaultColumnInfos();
    [[nodiscard]] static std::string MakeTagColumnTitle(const std::string& label);
    [[nodiscard]] static std::string MakeCategoryColumnTitle(const std::string& name);
    [[nodiscard]] std::string GetDefaultSortColumn() const override { return "Order"; }
    [[nodiscard]] std::string GetPrimaryColumn() const override { return "Order"; }
    [[nodiscard]] int GetDefaultColumnWidth(const std::string& title) const override;
    [[nodiscard]] PWAlignment GetColumnAlignment(const std::string& title) const override;
    [[nodiscard]] Column::DataType GetColumnDataType(const std::string& title) const override;
    /// For "Show Tag..." and "Show Category..." asks which.
    [[nodiscard]] Column MakeColumn(const std::string& title, bool* editNow = nullptr) override;
    [[nodiscard]] std::string NormalizeColumnTitle(const std::string& title) const override;
    [[nodiscard]] Columns GetSavedColumns(PWDynamicTable& table, PWScript* script) override;
    [[nodiscard]] Column MakeColumnFromInfo(const PWTableTypes::ColumnInfo& info) override;
    void SaveColumns(PWDynamicTable& table, PWScript* script, const Columns& columns) override;
    bool AppendColumnInfo(ColumnInfos& infos, const Column& column) override;
    [[nodiscard]] Columns GetAllColumns() override { return GetDefaultColumns(nullptr); }
    [[nodiscard]] PWTableTypes::ColumnGroup GetColumnGroups(PWDynamicTable& table) override;
    [[nodiscard]] std::optional<Column> PrepareColumn(PWDynamicTable& table, const Column& column) override;
    [[nodiscard]] Columns GetAvailableColumns() override;
    [[nodiscard]] Columns GetDefaultColumns(PWScript* script) override;
    [[nodiscard]] const std::vector<std::string>& GetTagColumns() const { return mTagColumns; }

    // ---- Rows
    [[nodiscard]] Row BuildRowData(const PWSceneRows::Entry& entry, PWScript& script, PWDynamicTable& table,
                                   bool forExport, SearchTexts& searched) override;
    [[nodiscard]] bool SceneRowPassesFilters(const PWTableFilter& filter, PWScript& script, const PWScene& scene,
                                             const SearchTexts& searched, const SearchPlan& plan) const override;
    /// Every tag used in the scene, by label, each in its category's style.
    [[nodiscard]] static PWAttributedString BuildTagsText(const PWScene& scene, const PWScript& script,
                                                          std::string_view separator);
    /// The categories of those tags in their sort order, each in its own style.
    [[nodiscard]] static PWAttributedString BuildTagCategoriesText(const PWScene& scene, const PWScript& script,
                                                                   std::string_view separator);

    /// Takes the columns of tags and categories that are gone off the Navigator's table.
    void RemoveStaleColumns();
    void Notify(const PWNotification& notification) override;

private:
    [[nodiscard]] std::string AskForTag(bool category);
    [[nodiscard]] static std::string CountTag(const PWScene& scene, const PWScript& script, const std::string& title);
    [[nodiscard]] static std::string ListCategory(const PWScene& scene, const PWScript& script,
                                                  const std::string& title);

    std::vector<std::string> mTagColumns;
    std::vector<std::string> mCategoryColumns;
};
