#include "navigator/delegates/PWTagsDynamicTableDelegate.h"

#include "navigator/tables/PWDynamicTable.h"
#include "panes/tags/PWTagsPickerDlgFactory.h"
#include "script/PWScript.h"
#include "script/PWTableSettings.h"
#include "script/elements/ElementType.h"
#include "script/tags/PWTagManager.h"
#include "tests/navigator/support/NavigatorTest.h"
#include "tests/navigator/support/TestTableHost.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace {

using Delegate = PWTagsDynamicTableDelegate;
using Info = PWTableTypes::ColumnInfo;
using Strings = std::vector<std::string>;

/// Hands out the tags and categories that the test queued; empty ones cancel.
class QueuedPicker : public PWTagsPickerDlgFactory {
public:
    std::string PickTag() override { return Take(tags); }
    std::string PickCategory() override { return Take(categories); }
    std::deque<std::string> tags;
    std::deque<std::string> categories;

private:
    static std::string Take(std::deque<std::string>& queue) {
        if (queue.empty())
            return {};
        std::string next = queue.front();
        queue.pop_front();
        return next;
    }
};

Strings Titles(const PWDynamicTable::Columns& columns) {
    Strings titles;
    for (const auto& column : columns)
        titles.push_back(column.title);
    return titles;
}

class TagsTableTest : public NavigatorTest {
protected:
    TagsTableTest() {
        OpenParagraphs({{kSceneHeadingElementName, "INT. KITCHEN - DAY"},
                        {kActionElementName, "A gun and a cup and another gun."},
                        {kSceneHeadingElementName, "EXT. GARDEN - NIGHT"},
                        {kActionElementName, "Nothing here."}});
        Tags().RemoveAll();
        props = Tags().CreateCategory("Props", {});
        weapons = Tags().CreateCategory("Weapons", {});
        gunProp = Tags().CreateDefinition("Gun", props);
        gunWeapon = Tags().CreateDefinition("gun", weapons);
        cup = Tags().CreateDefinition("Cup", props);
    }

    [[nodiscard]] PWTagManager& Tags() { return Script().AccessTagManager(); }
    void Tag(const PWUUID& tag, std::string_view words) {
        const int at = OffsetOf(words);
        Tags().TagRange(tag, {at, at + static_cast<int>(words.size())}, false);
    }
    std::unique_ptr<PWDynamicTable> MakeTable(const PWUUID& id = {}) {
        auto made = std::make_unique<PWDynamicTable>("Sc", std::make_unique<Delegate>(), id);
        made->SetHost(&host);
        made->InitializeColumns();
        made->ReloadRows();
        return made;
    }
    static Delegate& Of(PWDynamicTable& table) { return static_cast<Delegate&>(*table.GetDelegate()); }
    void Show(PWDynamicTable& table, const PWTableTypes::Column& offered) {
        table.AddColumn(*table.GetDelegate()->PrepareColumn(table, offered));
        table.ColumnsChanged();
        table.ReloadRows();
    }
    /// The offered column of that title in the column chooser's group.
    PWTableTypes::Column Offered(PWDynamicTable& table, const std::string& group, const std::string& title) {
        for (const auto& child : table.GetDelegate()->GetColumnGroups(table).children) {
            if (child.title != group)
                continue;
            for (const auto& entry : child.children)
                if (entry.title == title)
                    return entry;
        }
        throw std::invalid_argument("No such column offered: " + title);
    }

    PWUUID props, weapons, gunProp, gunWeapon, cup;
    TestTableHost host;
    QueuedPicker* picker = new QueuedPicker;
    PWScopedInstance<PWTagsPickerDlgFactory> pickers{std::unique_ptr<PWTagsPickerDlgFactory>(picker)};
};

TEST_F(TagsTableTest, OffersTagsByLabelNamingTheCategoryOfSharedLabels) {
    const auto table = MakeTable();
    EXPECT_EQ(Titles(table->GetColumns()), (Strings{"Order", "Page", "Script", "Color", "Summary"}));
    const auto groups = table->GetDelegate()->GetColumnGroups(*table).children;
    Strings tags;
    Strings categories;
    for (const auto& group : groups) {
        if (group.title == "Tags")
            tags = Titles({group.children.begin(), group.children.end()});
        if (group.title == "Tag Categories")
            categories = Titles({group.children.begin(), group.children.end()});
    }
    EXPECT_EQ(tags, (Strings{"Cup ", "Gun : Props ", "gun : Weapons "}));
    EXPECT_EQ(categories, (Strings{"Props  ", "Weapons  "}));
}

TEST_F(TagsTableTest, CountsATagOncePerStretchAndListsCategories) {
    Tag(gunWeapon, "gun");
    Tag(gunWeapon, "another gun");
    Tag(cup, "cup");
    // Two runs that meet make one stretch.
    Tag(gunProp, "A gun");
    const auto table = MakeTable();
    Show(*table, Offered(*table, "Tags", "gun : Weapons "));
    Show(*table, Offered(*table, "Tags", "Gun : Props "));
    Show(*table, Offered(*table, "Tag Categories", "Props  "));
    table->AddColumn(table->GetDelegate()->MakeColumn("Tags"));
    table->AddColumn(table->GetDelegate()->MakeColumn("Tag Categories"));
    table->ReloadRows();
    ASSERT_EQ(table->GetRowCount(), 2);
    EXPECT_EQ(table->GetCell(0, "gun : Weapons ").text.GetText(), "2");
    EXPECT_EQ(table->GetCell(0, "Gun : Props ").text.GetText(), "1");
    EXPECT_EQ(table->GetCell(0, "Props  ").text.GetText(), "Cup \xE2\x80\xA2 Gun");
    EXPECT_EQ(table->GetCell(0, "Tags").text.GetText(), "Cup \xE2\x80\xA2 Gun \xE2\x80\xA2 gun");
    EXPECT_EQ(table->GetCell(0, "Tag Categories").text.GetText(), "Props \xE2\x80\xA2 Weapons");
    for (const char* column : {"gun : Weapons ", "Props  ", "Tags", "Tag Categories"})
        EXPECT_EQ(table->GetCell(1, column).text.GetText(), "") << column;
}

TEST_F(TagsTableTest, ShowTagAsksAndRefusesACancelOrAColumnShown) {
    const auto table = MakeTable();
    picker->tags = {"Cup", "", "Cup"};
    EXPECT_EQ(table->GetDelegate()->MakeColumn("Show Tag...").title, "Cup ");
    EXPECT_EQ(table->GetDelegate()->MakeColumn("Show Tag...").title, PWDynamicTable::kNoColumnTitle);
    EXPECT_EQ(table->GetDelegate()->MakeColumn("Show Tag...").title, PWDynamicTable::kNoColumnTitle);
    picker->categories = {"Props"};
    EXPECT_EQ(table->GetDelegate()->MakeColumn("Show Category...").title, "Props  ");
    const Strings available = Titles(table->GetDelegate()->GetAvailableColumns());
    EXPECT_EQ(Strings(available.begin(), available.begin() + 6),
              (Strings{"Show Tag...", "Show Category...", "-", "Cup ", "Props  ", "-"}));
    EXPECT_EQ(Strings(available.end() - 13, available.end()), Delegate::GetStandardColumnNames());
}

TEST_F(TagsTableTest, StoresTagAndCategoryColumnsByKindAndRestoresThem) {
    const PWUUID id = PWUUIDTools::CreateUUID();
    PWTableSettings settings;
    settings.id = id;
    settings.columns = {{"Cup", 70, "TagColumnType"}, {"Props", 0, "CategoryColumnType"}, {"Script", 0, ""},
                        {"Mystery", 0, ""}};
    Script().SetTableSettings(id, settings);
    const auto table = MakeTable(id);
    EXPECT_EQ(Titles(table->GetColumns()), (Strings{"Cup ", "Props  ", "Script", "Order"}));
    EXPECT_EQ(table->GetColumns()[0].width, 70);
    table->SaveColumnSettings();
    const std::vector<Info> saved = Script().FindTableSettings(id)->columns;
    ASSERT_EQ(saved.size(), 4U);
    EXPECT_EQ(saved[0], (Info{"Cup", 70, "TagColumnType"}));
    EXPECT_EQ(saved[1].userType, "CategoryColumnType");
    EXPECT_EQ(saved[1].title, "Props");
    EXPECT_EQ(Script().GetTagsTableColumns(), saved);
}

TEST_F(TagsTableTest, AColumnThatAStoredLayoutNamesTwiceShowsOnce) {
    const PWUUID id = PWUUIDTools::CreateUUID();
    PWTableSettings settings;
    settings.id = id;
    settings.columns = {{"Cup", 70, "TagColumnType"}, {"Script", 0, ""}, {"Cup", 30, "TagColumnType"},
                        {"Script", 0, ""}, {"Order", 0, ""}, {"Order", 0, ""}};
    Script().SetTableSettings(id, settings);
    const auto table = MakeTable(id);
    const Strings once{"Cup ", "Script", "Order"};
    EXPECT_EQ(Titles(table->GetColumns()), once);
    EXPECT_EQ(table->GetColumns()[0].width, 70);
    EXPECT_EQ(Titles(table->GetDelegate()->GetSavedColumns(*table, &Script())), once);
}

TEST_F(TagsTableTest, FiltersMatchTagsAndCategoriesOnlyWhileTheyShow) {
    Tag(cup, "cup");
    const auto table = MakeTable();
    table->SetFilters({"cup"});
    table->ReloadRows();
    EXPECT_EQ(table->GetRowCount(), 1);
    table->SetFilters({"props"});
    table->ReloadRows();
    EXPECT_EQ(table->GetRowCount(), 0);
    table->AddColumn(table->GetDelegate()->MakeColumn("Tag Categories"));
    table->ReloadRows();
    EXPECT_EQ(table->GetRowCount(), 1);
}

} // namespace
