#include "script/PWScript.h"
#include "script/cast/PWFilterSets.h"
#include "script/cast/PWTraitManager.h"
#include "tests/xml/support/Version5NavigatorSettings.h"
#include "tests/xml/support/XMLDocumentTest.h"

namespace {

using NavigatorNodesTest = XMLDocumentTest;

std::vector<PWTableSettings> Records(PWScript& script) {
    std::vector<PWTableSettings> records;
    script.VisitTableSettings([&](PWTableSettings& record) { records.push_back(record); });
    return records;
}

std::vector<std::string> Titles(const PWTableSettings& record) {
    std::vector<std::string> titles;
    for (const auto& column : record.columns)
        titles.push_back(column.title);
    return titles;
}

const PWTableSettings* Find(const std::vector<PWTableSettings>& records, std::string_view type) {
    const auto found = std::ranges::find(records, type, &PWTableSettings::tableIdentifier);
    return found == records.end() ? nullptr : &*found;
}

TEST_F(NavigatorNodesTest, AVersion5FileKeepsItsTablesWhenItIsWrittenAsVersion6) {
    Open(kVersion5NavigatorSettings, 5);
    std::vector<PWTableSettings> records = Records(Script());
    ASSERT_EQ(records.size(), 4U);
    const PWTableSettings* scenes = Find(records, "NavDynScenes");
    ASSERT_NE(scenes, nullptr);
    EXPECT_EQ(scenes->label, "Scenes");
    EXPECT_EQ(scenes->sortColumn, "Page");
    EXPECT_FALSE(scenes->sortAscending);
    EXPECT_EQ(Titles(*scenes), (std::vector<std::string>{"Order", "Page", "Script"}));
    EXPECT_EQ(scenes->columns[1].width, -1);
    const PWTableSettings* tags = Find(records, "NavDynTags");
    ASSERT_NE(tags, nullptr);
    EXPECT_EQ(Titles(*tags), (std::vector<std::string>{"Order", "Summary"}));
    EXPECT_EQ(tags->sortColumn, "Summary");
    EXPECT_EQ(Script().GetTagsTableStringSetting(), "Summary");
    EXPECT_EQ(Titles(*Find(records, "NavDynCharacters")), (std::vector<std::string>{"Character", "Role"}));
    EXPECT_EQ(Find(records, "NavDynScriptNotes")->sortColumn, "Title");

    const PWTraitManager& traits = Script().GetTraitManager();
    EXPECT_EQ(traits.GetTraitNames(), std::vector<std::string>{"Role"});
    EXPECT_EQ(traits.GetTraitValue("ANNA", "role"), "Lead");

    const PWFilterSetManagerBase* sets = Script().GetFilterSetManager(kInclusivityFilterSets);
    ASSERT_NE(sets, nullptr);
    ASSERT_EQ(sets->GetAll().size(), 2U);
    ASSERT_NE(sets->GetCurrent(), nullptr);
    EXPECT_EQ(sets->GetCurrent()->GetFilters().front().value, "Age");
    EXPECT_EQ(sets->GetAll()[1].GetFilters().front().index, 0); // "x" reads as 0

    const PWTraitManager traitsRead = traits;
    const std::vector<PWFilterSet> setsRead = sets->GetAll();
    Reopen();
    const std::string saved = Saved();
    EXPECT_NE(saved.find("<ScriptNavigatorPreferences>"), std::string::npos);
    EXPECT_EQ(saved.find("TagsNavigatorPreferences"), std::string::npos);
    EXPECT_NE(saved.find("<Navigator>"), std::string::npos);
    EXPECT_EQ(Records(Script()), records);
    EXPECT_EQ(Script().GetTraitManager().GetTraits(), traitsRead.GetTraits());
    EXPECT_EQ(Script().GetTraitManager().GetHolders(), traitsRead.GetHolders());
    EXPECT_EQ(Script().GetFilterSetManager(kInclusivityFilterSets)->GetAll(), setsRead);
}

TEST_F(NavigatorNodesTest, RecordsOfOneIdAreOneAndTabsOrderAndSelectThem) {
    Open(R"(
<ScriptNavigatorPreferences>
  <TableColumnSettings id="aaaaaaaa-0000-4000-8000-000000000001" TableIdentifier="NavDynTags" Label="First">
    <Column Width="65">Order</Column>
  </TableColumnSettings>
  <TableColumnSettings id="aaaaaaaa-0000-4000-8000-000000000001" Label="Again"/>
  <TableColumnSettings id="not an id" Label="Mine"/>
  <TableColumnSettings id="bbbbbbbb-0000-4000-8000-000000000002" TableIdentifier="NavDynScenes" Label="Other"
                       Filter="int."/>
</ScriptNavigatorPreferences>
<Navigator><Tabs>
  <Tab id="bbbbbbbb-0000-4000-8000-000000000002" Selected="Yes"/><Tab id="cccccccc-0000-4000-8000-000000000003"/>
  <Tab id="not an id"/><Tab id="bbbbbbbb-0000-4000-8000-000000000002"/>
</Tabs></Navigator>)");
    const std::vector<PWTableSettings> records = Records(Script());
    ASSERT_EQ(records.size(), 2U);
    EXPECT_EQ(records[0].label, "Other");
    EXPECT_TRUE(records[0].selected);
    // A tab's own filter is the writer's and goes with the script.
    EXPECT_EQ(records[0].filter, "int.");
    // A settings record without a table identifier continues the kind before it.
    EXPECT_EQ(records[1].label, "Mine");
    EXPECT_EQ(records[1].tableIdentifier, "NavDynTags");
    EXPECT_FALSE(records[1].selected);
    Reopen();
    EXPECT_EQ(Records(Script()), records);
}

TEST_F(NavigatorNodesTest, ATabOfATableThatThisProgramLacksIsNotWritten) {
    Open(R"(
<ScriptNavigatorPreferences>
  <TableColumnSettings id="aaaaaaaa-0000-4000-8000-000000000001" TableIdentifier="NavDynTimeline" Label="Later"/>
  <TableColumnSettings id="bbbbbbbb-0000-4000-8000-000000000002" TableIdentifier="NavDynScenes" Label="Scenes"/>
</ScriptNavigatorPreferences>
<Navigator><Tabs>
  <Tab id="aaaaaaaa-0000-4000-8000-000000000001" Selected="Yes"/><Tab id="bbbbbbbb-0000-4000-8000-000000000002"/>
</Tabs></Navigator>)");
    const std::string saved = Saved();
    EXPECT_EQ(saved.find("aaaaaaaa-0000-4000-8000-000000000001"), std::string::npos);
    EXPECT_NE(saved.find("<Tab id=\"bbbbbbbb-0000-4000-8000-000000000002\" Selected=\"Yes\"/>"), std::string::npos);
    // Reopen also checks that the next save is this one.
    Reopen();
    ASSERT_EQ(Records(Script()).size(), 1U);
    EXPECT_EQ(Records(Script())[0].label, "Scenes");
}

TEST_F(NavigatorNodesTest, WithoutNavigatorRecordsKeepTheirFileOrder) {
    Open(R"(
<ScriptNavigatorPreferences>
  <TableColumnSettings id="ffffffff-0000-4000-8000-000000000001" TableIdentifier="NavDynScenes" Label="A"/>
  <TableColumnSettings id="11111111-0000-4000-8000-000000000002" TableIdentifier="NavDynScenes" Label="B"/>
</ScriptNavigatorPreferences>)");
    const std::vector<PWTableSettings> records = Records(Script());
    ASSERT_EQ(records.size(), 2U);
    EXPECT_EQ(records[0].label, "A");
    EXPECT_EQ(records[1].label, "B");
}

TEST_F(NavigatorNodesTest, OlderFilesWithoutSettingsGetTheDefaultTables) {
    Open("", 5);
    const std::vector<PWTableSettings> records = Records(Script());
    ASSERT_EQ(records.size(), 4U);
    EXPECT_EQ(Titles(*Find(records, "NavDynScenes")),
              (std::vector<std::string>{"Order", "Page", "Script", "Color", "Summary"}));
    EXPECT_EQ(Find(records, "NavDynTags")->sortColumn, "Order");
    EXPECT_EQ(Find(records, "NavDynCharacters")->sortColumn, "Character");
    EXPECT_EQ(Find(records, "NavDynCharacters")->columns.size(), 12U);
    EXPECT_EQ(Titles(*Find(records, "NavDynScriptNotes")),
              (std::vector<std::string>{"Order", "Page", "Title", "Note", "Color", "Type"}));
    EXPECT_EQ(Script().GetTraitManager().GetTraits().size(), 7U);

    Open("");
    EXPECT_TRUE(Records(Script()).empty());
    EXPECT_EQ(Script().GetTraitManager().GetTraits().size(), 7U);
    EXPECT_EQ(Script().GetTraitManager().FindTrait("Role")->id, PWTraitManager::GetBuiltInTraitID("Role"));
}

TEST_F(NavigatorNodesTest, AFileThatSelectsNoTabOpensOnItsFirst) {
    const auto selected = [this] {
        std::vector<std::string> labels;
        for (const PWTableSettings& record : Records(Script()))
            if (record.selected)
                labels.push_back(record.label);
        return labels;
    };
    const std::string records = R"(<ScriptNavigatorPreferences>
  <TableColumnSettings id="aaaaaaaa-0000-4000-8000-000000000001" TableIdentifier="NavDynTimeline" Label="Later"/>
  <TableColumnSettings id="bbbbbbbb-0000-4000-8000-000000000002" TableIdentifier="NavDynScenes" Label="First"/>
  <TableColumnSettings id="cccccccc-0000-4000-8000-000000000003" TableIdentifier="NavDynScenes" Label="Second"/>
</ScriptNavigatorPreferences>)";
    // The table that this program lacks has no tab to select.
    Open(records);
    EXPECT_EQ(selected(), std::vector<std::string>{"First"});
    Open(records + R"(<Navigator><Tabs><Tab id="cccccccc-0000-4000-8000-000000000003"/>
        <Tab id="bbbbbbbb-0000-4000-8000-000000000002"/></Tabs></Navigator>)");
    EXPECT_EQ(selected(), std::vector<std::string>{"Second"});
    // Nor can it be the one shown.
    Open(records + R"(<Navigator><Tabs><Tab id="aaaaaaaa-0000-4000-8000-000000000001" Selected="Yes"/>
        <Tab id="bbbbbbbb-0000-4000-8000-000000000002"/><Tab id="cccccccc-0000-4000-8000-000000000003"/></Tabs></Navigator>)");
    EXPECT_EQ(selected(), std::vector<std::string>{"First"});
    Open(records + R"(<Navigator><Tabs><Tab id="bbbbbbbb-0000-4000-8000-000000000002"/>
        <Tab id="cccccccc-0000-4000-8000-000000000003" Selected="Yes"/></Tabs></Navigator>)");
    EXPECT_EQ(selected(), std::vector<std::string>{"Second"});
    Reopen();
    EXPECT_EQ(selected(), std::vector<std::string>{"Second"});
    Open("", 5);
    EXPECT_EQ(selected().size(), 1U);
}

TEST_F(NavigatorNodesTest, AFilterWithoutAMatchKeepsItsNameAndIndex) {
    auto manager = std::make_unique<PWNavCharacterFilterSetManager>();
    manager->Store(PWFilterSet{PWFilter("Trait", 1, "Role", nullptr)});
    Script().AddFilterSetManager(kInclusivityFilterSets, std::move(manager));
    Reopen();
    const PWFilterSet* current = Script().GetFilterSetManager(kInclusivityFilterSets)->GetCurrent();
    ASSERT_NE(current, nullptr);
    ASSERT_EQ(current->size(), 1U);
    EXPECT_EQ(current->GetFilters()[0].name, "Trait");
    EXPECT_EQ(current->GetFilters()[0].index, 1);
}

} // namespace
