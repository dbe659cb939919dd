#include "navigator/delegates/PWCharactersDynamicTableDelegate.h"

#include "core/color/PWColorUtils.h"
#include "core/commands/CommandId.h"
#include "core/messaging/PWNotificationCenter.h"
#include "navigator/NavigatorNotifications.h"
#include "navigator/tables/PWDynamicTable.h"
#include "navigator/tables/PWDynamicTableExporter.h"
#include "platform/dialogs/PWDialogFactory.h"
#include "platform/graphics/PWPaintSurface.h"
#include "script/PWScript.h"
#include "script/PWTableSettings.h"
#include "script/cast/PWActor.h"
#include "script/cast/PWCharacter.h"
#include "script/cast/PWCharacterHighlightList.h"
#include "script/cast/PWTraitManager.h"
#include "script/elements/ElementType.h"
#include "script/scenes/PWSceneCharacterUtils.h"
#include "script/text/PWSPText.h"
#include "script/text/PWSPTextCommandDelegate.h"
#include "script/text/PWSPTextData.h"
#include "tests/core/support/NotificationLog.h"
#include "tests/navigator/support/NavigatorTest.h"
#include "tests/navigator/support/TestTableHost.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

using Delegate = PWCharactersDynamicTableDelegate;
using Info = PWTableTypes::ColumnInfo;
using Strings = std::vector<std::string>;

class CountingSurface : public PWPaintSurfaceImp {
public:
    void Invalidate(const PWRect&) override { ++invalidations; }

    int invalidations = 0;
};

Strings Titles(const PWDynamicTable& table) {
    Strings titles;
    for (const auto& column : table.GetColumns())
        titles.push_back(column.title);
    return titles;
}

Strings Column(const PWDynamicTable& table, const std::string& title) {
    Strings texts;
    for (int row = 0; row < table.GetRowCount(); ++row)
        texts.push_back(table.GetCell(row, title).text.GetText());
    return texts;
}

Strings ItemTitles(const PWContextMenuItems& items) {
    Strings titles;
    for (const auto& item : items)
        titles.push_back(item->title.GetText());
    return titles;
}

std::shared_ptr<PWContextMenuItem> Find(const PWContextMenuItems& items, const std::string& title) {
    for (const auto& item : items)
        if (item->title.GetText() == title)
            return item;
    return nullptr;
}

class CharactersTableTest : public NavigatorTest {
protected:
    CharactersTableTest() {
        // ANNA: 12 dialogues in one scene; BOB: 7 in two; CLEO: 7 in one, and in two others without a word.
        Paragraphs paragraphs{{kSceneHeadingElementName, "INT. KITCHEN - DAY"}};
        for (int i = 0; i < 12; ++i)
            paragraphs.insert(paragraphs.end(), {{kCharacterElementName, "ANNA"}, {kDialogueElementName, "Yes."}});
        for (int i = 0; i < 6; ++i)
            paragraphs.insert(paragraphs.end(), {{kCharacterElementName, "BOB"}, {kDialogueElementName, "No."}});
        paragraphs.insert(paragraphs.end(), {{kSceneHeadingElementName, "EXT. GARDEN - NIGHT"},
                                             {kCharacterElementName, "BOB"},
                                             {kDialogueElementName, "Rain."}});
        for (int i = 0; i < 7; ++i)
            paragraphs.insert(paragraphs.end(), {{kCharacterElementName, "CLEO"}, {kDialogueElementName, "Hm."}});
        paragraphs.insert(paragraphs.end(), {{kSceneHeadingElementName, "INT. HALL - DAY"},
                                             {kActionElementName, "Quiet."},
                                             {kSceneHeadingElementName, "INT. CELLAR - NIGHT"},
                                             {kActionElementName, "Dark."}});
        OpenParagraphs(paragraphs);
        PWSceneCharacterUtils cast(Script());
        cast.AddNonSpeakingCharacter("DORA", Script().GetScenes()[2]);
        cast.AddNonSpeakingCharacter("DORA", Script().GetScenes()[3]);
        PWTraitManager& traits = Traits();
        traits.AddTrait("Gender");
        traits.AddTrait("Role");
        traits.SetTraitValue(PWTraitAttribute("Female"), "Gender", "ANNA");
        traits.SetTraitValue(PWTraitAttribute("Lead"), "Role", "BOB");
    }

    [[nodiscard]] PWTraitManager& Traits() { return Script().GetTraitManager(); }
    [[nodiscard]] std::unique_ptr<PWDynamicTable> MakeTable(const std::string& sort = "Character",
                                                            bool ascending = true) {
        auto made = std::make_unique<PWDynamicTable>("Char", std::make_unique<Delegate>());
        made->SetHost(&host);
        made->InitializeColumns();
        made->SetSortAscending(sort, ascending);
        made->ReloadRows();
        return made;
    }
    static Delegate& Of(PWDynamicTable& table) { return static_cast<Delegate&>(*table.GetDelegate()); }
    void Filter(PWDynamicTable& table, const Strings& filters) {
        if (!table.SetFilters(filters))
            table.ReloadRows();
    }
    void AddColumn(PWDynamicTable& table, const std::string& title) {
        table.AddColumn(Of(table).MakeColumn(title));
        table.ColumnsChanged();
        table.ReloadRows();
    }
    /// Stores a layout in the table settings of the table's id, as the Navigator keeps them.
    void StoreLayout(const PWUUID& id, std::vector<Info> infos) {
        PWTableSettings settings;
        settings.id = id;
        settings.tableIdentifier = Delegate::kTableName;
        settings.columns = std::move(infos);
        Script().SetTableSettings(id, settings);
    }
    int RowOf(const PWDynamicTable& table, const std::string& name) { return table.FindRowByKey(name); }

    TestTableHost host;
};

TEST_F(CharactersTableTest, ShowsEachCharacterWithItsCountsAndTheDefaultColumns) {
    const auto table = MakeTable();
    EXPECT_EQ(Titles(*table), (Strings{"Character", "Highlight Color", "Highlight Dialogues", "Voice"}));
    for (const char* title : {"Dialogues", "Scenes", "Speaking Scenes", "Non-Speaking Scenes"})
        AddColumn(*table, title);
    EXPECT_EQ(Column(*table, "Character"), (Strings{"ANNA", "BOB", "CLEO", "DORA"}));
    EXPECT_EQ(Column(*table, "Dialogues"), (Strings{"12", "7", "7", "0"}));
    EXPECT_EQ(Column(*table, "Scenes"), (Strings{"1", "2", "1", "2"}));
    EXPECT_EQ(Column(*table, "Speaking Scenes"), (Strings{"1", "2", "1", "0"}));
    EXPECT_EQ(Column(*table, "Non-Speaking Scenes"), (Strings{"0", "0", "0", "2"}));
    EXPECT_EQ(table->GetCell(0, "Gender ").text.GetText(), "Female");
    EXPECT_EQ(table->GetCell(0, "Highlight Dialogues").value, 0.0F);
}

TEST_F(CharactersTableTest, SortsCountsAsNumbersAndTiesByName) {
    const auto table = MakeTable("Dialogues");
    EXPECT_EQ(Column(*table, "Character"), (Strings{"DORA", "BOB", "CLEO", "ANNA"}));
    table->SetSortAscending("Dialogues", false);
    EXPECT_EQ(Column(*table, "Character"), (Strings{"ANNA", "CLEO", "BOB", "DORA"}));
}

TEST_F(CharactersTableTest, RestoresAStoredLayoutWithTheNameColumnAndTraits) {
    struct Case {
        std::vector<Info> stored;
        Strings titles;
        std::vector<int> widths;
    };
    const std::vector<Case> cases{
        {{{"Voice", 0, ""}, {"Scenes", 1, ""}}, {"Voice", "Scenes", "Character"}, {98, 1, 136}},
        {{{"Gender", 120, "TraitColumnType"}, {"Character", 0, ""}}, {"Gender ", "Character"}, {120, 136}},
        {{{"Gender", 120, ""}, {"Character", 50, ""}}, {"Character"}, {50}},
        {{}, {"Character", "Highlight Color", "Highlight Dialogues", "Voice"}, {136, 132, 132, 98}},
        // A damaged file that names a column twice shows it once, as the first naming has it.
        {{{"Voice", 40, ""}, {"Gender", 120, "TraitColumnType"}, {"Voice", 0, ""}, {"Gender", 60, "TraitColumnType"}},
         {"Voice", "Gender ", "Character"},
         {40, 120, 136}},
    };
    for (const Case& test : cases) {
        const PWUUID id = PWUUIDTools::CreateUUID();
        StoreLayout(id, test.stored);
        PWDynamicTable table("Char", std::make_unique<Delegate>(), id);
        table.InitializeColumns();
        EXPECT_EQ(Titles(table), test.titles);
        std::vector<int> widths;
        for (const auto& column : table.GetColumns())
            widths.push_back(column.width);
        EXPECT_EQ(widths, test.widths);
        // The delegate's answer is the layout shown, not one that the table has to mend.
        Strings restored;
        for (const auto& column : Of(table).GetSavedColumns(table, &Script()))
            restored.push_back(column.title);
        EXPECT_EQ(restored, test.stored.empty() ? Strings{} : test.titles);
    }
}

TEST_F(CharactersTableTest, SavesTraitColumnsByTheirNamesAndKind) {
    const PWUUID id = PWUUIDTools::CreateUUID();
    StoreLayout(id, {{"Character", 0, ""}});
    PWDynamicTable table("Char", std::make_unique<Delegate>(), id);
    table.InitializeColumns();
    AddColumn(table, Delegate::MarkAsTraitColumn("Role"));
    const std::vector<Info> expected{{"Character", 136, ""}, {"Role", 0, "TraitColumnType"}};
    EXPECT_EQ(Script().FindTableSettings(id)->columns, expected);
    EXPECT_EQ(Script().GetTableColumns(Delegate::kTableName), expected);
    EXPECT_EQ(Of(table).GetTraitColumnTitles(), Strings{"Role "});
}

TEST_F(CharactersTableTest, TraitColumnsAreTitledApartFromTheStandardOnes) {
    Delegate characters;
    EXPECT_EQ(Delegate::MarkAsTraitColumn("Voice  "), "Voice ");
    EXPECT_TRUE(Delegate::IsTraitColumn("Voice "));
    EXPECT_FALSE(Delegate::IsTraitColumn("Voice"));
    EXPECT_EQ(characters.NormalizeColumnTitle("Gender "), "Gender");
    EXPECT_EQ(characters.GetColumnDataType("Voice"), PWTableTypes::Column::DataType::Voice);
    EXPECT_EQ(characters.GetColumnDataType("Voice "), PWTableTypes::Column::DataType::Choice);
    for (const char* command : {"Show/Hide Traits", "Add Trait...", "Delete this Trait"})
        EXPECT_EQ(characters.MakeColumn(command).title, PWDynamicTable::kNoColumnTitle);
}

TEST_F(CharactersTableTest, FiltersSearchOnlyTheShownTextColumns) {
    const auto table = MakeTable();
    Filter(*table, {"bob"});
    EXPECT_EQ(Column(*table, "Character"), Strings{"BOB"});
    // The highlight colour's text is never searched.
    Filter(*table, {"0000"});
    EXPECT_EQ(table->GetRowCount(), 0);
    // A trait's values count only while its column shows.
    Filter(*table, {"lead"});
    EXPECT_EQ(table->GetRowCount(), 0);
    Filter(*table, {});
    AddColumn(*table, "Role ");
    Filter(*table, {"lead"});
    EXPECT_EQ(Column(*table, "Character"), Strings{"BOB"});
}

TEST_F(CharactersTableTest, TheHeaderMenuOfATraitColumnOffersItsCommandsAndNumbersTheToggles) {
    const auto table = MakeTable();
    AddColumn(*table, "Role ");
    const PWContextMenuItems onTrait = table->GetContextMenuItems(table->GetColumnIndex("Role "));
    EXPECT_EQ(ItemTitles(onTrait),
              (Strings{"Hide this Trait", "Rename this Trait...", "Delete this Trait", "-", "Add Trait...", "-",
                       "Show/Hide Traits", "-", "Character", "Dialogues", "Highlight Color", "Highlight Dialogues",
                       "Non-Speaking Scenes", "Scenes", "Speaking Scenes", "Voice"}));
    EXPECT_EQ(onTrait[0]->kind, "command");
    EXPECT_EQ(onTrait[0]->commandId, static_cast<CommandId>(20));
    EXPECT_EQ(onTrait[3]->kind, "seperator");
    EXPECT_FALSE(onTrait[3]->enabled);
    // The submenu's toggles are numbered first: the kept trait column, a separator, then the hidden trait.
    const auto& traits = onTrait[6]->subItems;
    EXPECT_EQ(ItemTitles(traits), (Strings{"Role ", "-", "Gender "}));
    EXPECT_TRUE(onTrait[6]->enabled);
    EXPECT_EQ(traits[0]->commandId, static_cast<CommandId>(INT_MAX));
    EXPECT_TRUE(traits[0]->checked);
    EXPECT_EQ(traits[2]->commandId, static_cast<CommandId>(INT_MAX - 1));
    EXPECT_EQ(Find(onTrait, "Character")->commandId, static_cast<CommandId>(INT_MAX - 2));
    EXPECT_TRUE(Find(onTrait, "Character")->checked);
    EXPECT_FALSE(Find(onTrait, "Scenes")->checked);

    const PWContextMenuItems beside = table->GetContextMenuItems(-1);
    EXPECT_EQ(ItemTitles(beside).front(), "Add Trait...");
    EXPECT_EQ(beside.size(), 12U);
}

TEST_F(CharactersTableTest, ToggleEntriesShowAndHideColumns) {
    const auto table = MakeTable();
    table->ApplyColumnMenuItem(*Find(table->GetContextMenuItems(0), "Scenes"), 0);
    EXPECT_TRUE(table->IsColumnShown("Scenes"));
    table->ApplyColumnMenuItem(*Find(table->GetContextMenuItems(0), "Scenes"), 0);
    EXPECT_FALSE(table->IsColumnShown("Scenes"));
    const auto traits = Find(table->GetContextMenuItems(0), "Show/Hide Traits")->subItems;
    table->ApplyColumnMenuItem(*Find(traits, "Gender "), 0);
    EXPECT_TRUE(table->IsColumnShown("Gender "));
    EXPECT_EQ(table->GetCell(0, "Gender ").text.GetText(), "Female");
}

TEST_F(CharactersTableTest, AddTraitAsksUntilTheNameIsFreeAndAddsItsColumn) {
    const auto table = MakeTable();
    dialogs.inputs = {"   ", "gender", "Gender", " Age "};
    table->ApplyColumnMenuItem(*Find(table->GetContextMenuItems(-1), "Add Trait..."), -1);
    EXPECT_EQ(dialogs.GetMessageTexts(),
              (Strings{"Trait names cannot be blank", "Trait already exists as 'Gender'", "Trait already exists"}));
    EXPECT_EQ(dialogs.inputRequests.at(0).title, "Add New Trait");
    EXPECT_TRUE(Traits().HasTrait("Age"));
    EXPECT_TRUE(table->IsColumnShown("Age "));
    EXPECT_TRUE(document->IsModified());
}

TEST_F(CharactersTableTest, ACancelledAddOrRenameChangesNothingAndPostsNothing) {
    const auto table = MakeTable();
    AddColumn(*table, "Role ");
    document->SetModified(false);
    NotificationLog posted({notifications::kCharacterTraitRenamed});
    const int role = table->GetColumnIndex("Role ");
    table->ApplyColumnMenuItem(*Find(table->GetContextMenuItems(-1), "Add Trait..."), -1);
    table->ApplyColumnMenuItem(*Find(table->GetContextMenuItems(role), "Rename this Trait..."), role);
    EXPECT_EQ(Titles(*table), (Strings{"Character", "Highlight Color", "Highlight Dialogues", "Voice", "Role "}));
    EXPECT_EQ(Traits().GetTraitNames(), (Strings{"Gender", "Role"}));
    EXPECT_TRUE(posted.names.empty());
}

TEST_F(CharactersTableTest, RenamingATraitKeepsItsValuesAndMayChangeOnlyItsCase) {
    const auto table = MakeTable();
    AddColumn(*table, "Role ");
    NotificationLog posted({notifications::kCharacterTraitRenamed});
    dialogs.inputs = {"Gender", "role"};
    const int role = table->GetColumnIndex("Role ");
    table->ApplyColumnMenuItem(*Find(table->GetContextMenuItems(role), "Rename this Trait..."), role);
    EXPECT_EQ(dialogs.GetMessageTexts(), Strings{"Trait already exists"});
    EXPECT_EQ(dialogs.inputRequests.at(0).prompt, "Rename Trait \n \"Role\" \n to: ");
    EXPECT_TRUE(table->IsColumnShown("role "));
    EXPECT_EQ(table->GetCell(RowOf(*table, "BOB"), "role ").text.GetText(), "Lead");
    EXPECT_EQ(posted.names.size(), 1U);
}

TEST_F(CharactersTableTest, DeletingATraitAsksWithItsShortenedNameAndHidesItsColumn) {
    const std::string longName = "Abcdefghijklmnopqrstuvwxyz0123456789ABCD";
    Traits().AddTrait(longName);
    const auto table = MakeTable();
    AddColumn(*table, longName + " ");
    const int column = table->GetColumnIndex(longName + " ");
    dialogs.answers = {DialogResponse::Cancel, DialogResponse::OK};
    table->ApplyColumnMenuItem(*Find(table->GetContextMenuItems(column), "Delete this Trait"), column);
    ASSERT_EQ(dialogs.messages.size(), 1U);
    EXPECT_EQ(dialogs.messages[0].text,
              "Are you sure you want to delete the trait \n   \"Abcdefghijklm...0123456789ABCD\"?");
    EXPECT_EQ(dialogs.messages[0].defaultLabel, "Delete");
    EXPECT_TRUE(Traits().HasTrait(longName));
    table->ApplyColumnMenuItem(*Find(table->GetContextMenuItems(column), "Delete this Trait"), column);
    EXPECT_FALSE(Traits().HasTrait(longName));
    EXPECT_FALSE(table->IsColumnShown(longName + " "));
}

TEST_F(CharactersTableTest, HidingATraitKeepsItAndMarksTheDocument) {
    const auto table = MakeTable();
    AddColumn(*table, "Role ");
    AddColumn(*table, "Gender ");
    document->SetModified(false);
    const int role = table->GetColumnIndex("Role ");
    table->ApplyColumnMenuItem(*Find(table->GetContextMenuItems(role), "Hide this Trait"), role);
    EXPECT_FALSE(table->IsColumnShown("Role "));
    EXPECT_TRUE(table->IsColumnShown("Gender "));
    EXPECT_TRUE(Traits().HasTrait("Role"));
    EXPECT_TRUE(document->IsModified());
}

TEST_F(CharactersTableTest, NewColumnsAreNewTraitsNumberedPastTakenNames) {
    const auto table = MakeTable();
    EXPECT_EQ(table->GetDelegate()->MakeNewColumnTitle(*table), "New Trait");
    EXPECT_EQ(table->GetDelegate()->MakeNewColumnTitle(*table), "New Trait 1");
    EXPECT_TRUE(Traits().HasTrait("New Trait 1"));
    EXPECT_TRUE(Of(*table).UpdateColumn(*table, "Role ", "Part"));
    EXPECT_FALSE(Of(*table).UpdateColumn(*table, "Part ", "Gender"));
    EXPECT_TRUE(Traits().HasTrait("Part"));
}

TEST_F(CharactersTableTest, VoiceEditsSetTheShownCharactersActorAndMarkTheDocument) {
    Script().GetActorList() = {PWActor("Alex"), PWActor("Sam")};
    auto& characters = Script().GetCharacterList();
    characters = {PWCharacter("Bob"), PWCharacter("BOB")};
    const auto table = MakeTable();
    const Strings choices = [&] {
        Strings texts;
        for (const auto& choice : table->GetCellChoices("Voice"))
            texts.push_back(choice.GetText());
        return texts;
    }();
    EXPECT_EQ(choices, (Strings{"None", "Alex", "Sam", "Configure..."}));
    document->SetModified(false);
    table->SetCellText(RowOf(*table, "BOB"), "Voice", PWAttributedString(std::string("Sam")));
    EXPECT_EQ(characters[0].GetActor(), "Sam");
    EXPECT_EQ(characters[1].GetActor(), "");
    EXPECT_EQ(table->GetCell(RowOf(*table, "BOB"), "Voice").text.GetText(), "Sam");
    EXPECT_TRUE(document->IsModified());
    // "Configure..." opens the voice sheet through the window's command route and is nobody's actor.
    table->SetCellText(RowOf(*table, "BOB"), "Voice", PWAttributedString(std::string("Configure...")));
    EXPECT_EQ(characters[0].GetActor(), "Sam");
    EXPECT_EQ(host.commands, std::vector<CommandId>{CommandId::AssignVoices});
    Of(*table).ColumnMenuCommand(*table, "Highlight Color");
    EXPECT_EQ(host.commands.size(), 1U);
    table->SetCellText(RowOf(*table, "BOB"), "Voice", PWAttributedString(std::string("None")));
    EXPECT_EQ(characters[0].GetActor(), "");
    // A character not in the list yet is added to it.
    table->SetCellText(RowOf(*table, "ANNA"), "Voice", PWAttributedString(std::string("Alex")));
    EXPECT_EQ(characters.back().GetName(), "ANNA");
    EXPECT_EQ(characters.back().GetActor(), "Alex");
}

TEST_F(CharactersTableTest, HighlightAndTraitEditsChangeTheScript) {
    const auto table = MakeTable();
    const auto surface = std::make_shared<CountingSurface>();
    Text().SetDisplay(PWPaintSurface(surface));
    const int bob = RowOf(*table, "BOB");
    table->SetCellText(bob, "Highlight Color", PWAttributedString(std::string("#FFFF00000000")));
    // The script is painted again, in its new highlight.
    EXPECT_GT(surface->invalidations, 0);
    table->SetCellNumber(RowOf(*table, "BOB"), "Highlight Dialogues", 1.0F);
    const PWCharacterHighlight* highlight = Text().GetData().highlights.Find("BOB");
    ASSERT_NE(highlight, nullptr);
    EXPECT_EQ(PWColorUtils::GetHEXStringFromColor(highlight->color), "#FFFF00000000");
    EXPECT_TRUE(highlight->highlighted);
    table->SetCellText(RowOf(*table, "BOB"), "Highlight Color", PWAttributedString(std::string()));
    EXPECT_EQ(Text().GetData().highlights.Find("BOB")->color, PWColor::kUnset);
    table->SetCellNumber(RowOf(*table, "BOB"), "Highlight Dialogues", 0.0F);
    EXPECT_FALSE(Text().GetData().highlights.Find("BOB")->highlighted);

    document->SetModified(false);
    AddColumn(*table, "Role ");
    table->SetCellText(RowOf(*table, "ANNA"), "Role ", PWAttributedString(std::string("  Lead  ")));
    EXPECT_EQ(Traits().GetTraitValue("ANNA", "Role"), "Lead");
    EXPECT_EQ(table->GetCell(RowOf(*table, "ANNA"), "Role ").text.GetText(), "Lead");
    EXPECT_TRUE(document->IsModified());
    Strings roles;
    for (const auto& choice : table->GetCellChoices("Role "))
        roles.push_back(choice.GetText());
    EXPECT_EQ(roles, Strings{"Lead"});
}

TEST_F(CharactersTableTest, ATraitEditRemakesOnlyItsRowAndLeavesTheTableAsOneBuiltAfresh) {
    // Every shown cell, row by row, in the order shown.
    const auto cells = [](PWDynamicTable& table) {
        std::vector<Strings> shown;
        for (int row = 0; row < table.GetRowCount(); ++row) {
            Strings texts;
            for (const auto& column : table.GetColumns())
                texts.push_back(table.GetCell(row, column.title).text.GetText());
            shown.push_back(texts);
        }
        return shown;
    };
    const auto table = MakeTable("Role ");
    AddColumn(*table, "Role ");
    table->SetSortAscending("Role ", true);
    table->ReloadRows();
    struct Edit {
        const char* filter;
        const char* name;
        const char* role;
        std::size_t made;
    };
    // A new value that moves the row under the sort, one that a filter on the trait then hides, a value cleared.
    // The hidden row is not made at all.
    for (const Edit& edit : {Edit{"", "ANNA", "Zed", 1}, Edit{"", "CLEO", "Lead", 1}, Edit{"lead", "BOB", "Extra", 0},
                             Edit{"", "ANNA", "", 1}}) {
        SCOPED_TRACE(std::string(edit.name) + " " + edit.role);
        Filter(*table, edit.filter[0] ? Strings{edit.filter} : Strings{});
        const std::size_t madeBefore = Of(*table).GetRowsMade();
        table->SetCellText(RowOf(*table, edit.name), "Role ", PWAttributedString(std::string(edit.role)));
        EXPECT_EQ(Of(*table).GetRowsMade() - madeBefore, edit.made);
        EXPECT_EQ(Traits().GetTraitValue(edit.name, "Role"), edit.role);

        const auto fresh = MakeTable("Role ");
        AddColumn(*fresh, "Role ");
        fresh->SetSortAscending("Role ", true);
        Filter(*fresh, edit.filter[0] ? Strings{edit.filter} : Strings{});
        fresh->ReloadRows();
        EXPECT_EQ(cells(*table), cells(*fresh));
    }
}

TEST_F(CharactersTableTest, RenamingACharacterAsksAndFollowsTheRenamedRow) {
    const auto table = MakeTable();
    table->SetCellText(RowOf(*table, "BOB"), "Character", PWAttributedString(std::string("Bob")));
    EXPECT_TRUE(dialogs.messages.empty());

    dialogs.answers = {DialogResponse::Cancel};
    table->SetCellText(RowOf(*table, "BOB"), "Character", PWAttributedString(std::string("ANNA")));
    EXPECT_EQ(dialogs.GetMessageTexts(), Strings{"A character with that name already exists in your script. "
                                                 "Continuing with the rename may result in loss of data."});
    EXPECT_GE(RowOf(*table, "BOB"), 0);

    dialogs.messages.clear();
    dialogs.answers = {DialogResponse::OK};
    table->SetCellText(RowOf(*table, "BOB"), "Character", PWAttributedString(std::string("ROBERT")));
    ASSERT_EQ(dialogs.messages.size(), 1U);
    EXPECT_EQ(dialogs.messages[0].text, "Rename Character");
    EXPECT_EQ(dialogs.messages[0].detail, "Rename all instances of BOB with ROBERT?");
    EXPECT_EQ(dialogs.messages[0].suppressionKey, "dontaskagain.rename.character");
    EXPECT_EQ(RowOf(*table, "BOB"), -1);
    EXPECT_EQ(table->GetDelegate()->TakePendingSelection(), RowOf(*table, "ROBERT"));
    EXPECT_EQ(Traits().GetTraitValue("ROBERT", "Role"), "Lead");
}

TEST_F(CharactersTableTest, ASuppressedConfirmationRenamesWithoutAsking) {
    PWDialogFactory::SaveMessageSuppressionState("dontaskagain.rename.character", true);
    const auto table = MakeTable();
    table->SetCellText(RowOf(*table, "CLEO"), "Character", PWAttributedString(std::string("CLEA")));
    EXPECT_TRUE(dialogs.GetMessageTexts().empty());
    EXPECT_GE(RowOf(*table, "CLEA"), 0);
    table->SetCellText(RowOf(*table, "CLEA"), "Character", PWAttributedString(std::string()));
    EXPECT_GE(RowOf(*table, "CLEA"), 0);
    PWDialogFactory::SaveMessageSuppressionState("dontaskagain.rename.character", false);
}

TEST_F(CharactersTableTest, RemovesACharacterThatNeverSpeaksFromEveryScene) {
    AddColumn(*MakeTable(), "Scenes");
    const auto table = MakeTable();
    for (const auto& [name, enabled] : std::vector<std::pair<std::string, bool>>{{"DORA", true}, {"BOB", false}}) {
        const PWContextMenuItems items = table->GetDelegate()->GetRowContextMenuItems(0, RowOf(*table, name), *table);
        ASSERT_EQ(ItemTitles(items), Strings{"Remove Non-Speaking Character"});
        EXPECT_EQ(items[0]->enabled, enabled) << name;
    }
    const auto item = table->GetDelegate()->GetRowContextMenuItems(0, RowOf(*table, "DORA"), *table)[0];
    EXPECT_TRUE(table->GetDelegate()->HandleRowContextMenuCommand(*item, *table, 0, RowOf(*table, "DORA")));
    EXPECT_EQ(Column(*table, "Character"), (Strings{"ANNA", "BOB", "CLEO"}));
}

TEST_F(CharactersTableTest, ExportsTheRowsAsShownWithCheckBoxesAsNumbersAndLineBreaksAsCRLF) {
    Traits().SetTraitValue(PWTraitAttribute("Said \"hi\", left\ragain\r\nend \xE2\x80\xA2 \xC3\xA9"), "Role", "ANNA");
    const auto table = MakeTable("Character", false);
    table->RemoveAllColumns();
    for (const char* title : {"Character", "Highlight Color", "Highlight Dialogues", "Role "})
        table->AddColumn(Of(*table).MakeColumn(title));
    table->SetSortAscending("Character", false);
    table->ReloadRows();
    table->SetCellNumber(RowOf(*table, "BOB"), "Highlight Dialogues", 1.0F);
    table->SetCellText(RowOf(*table, "CLEO"), "Highlight Color", PWAttributedString(std::string("#FFFF00000000")));
    const std::string csv = PWCharacterDynamicExporter().MakeCSV(*table, table->GetRows());
    EXPECT_EQ(csv, "\xEF\xBB\xBF\"Character\",\"Highlight Color\",\"Highlight Dialogues\",\"Role \"\r\n"
                   "\"DORA\",\"\",\"0\",\"\"\r\n"
                   "\"CLEO\",\"#FFFF00000000\",\"0\",\"\"\r\n"
                   "\"BOB\",\"\",\"1\",\"Lead\"\r\n"
                   "\"ANNA\",\"\",\"0\",\"Said \"\"hi\"\", left\r\nagain\r\nend \xE2\x80\xA2 \xC3\xA9\"\r\n");
}

TEST_F(CharactersTableTest, AClickNamesTheCharacter) {
    struct Names final : PWObserver {
        Names() { pw::Notifications().AddObserver(this, notifications::kNavigatorSelectedCharacter); }
        ~Names() override { pw::Notifications().RemoveObserver(this); }
        void Notify(const PWNotification& notification) override { data.push_back(notification.GetMessageData()); }
        Strings data;
    } posted;
    const auto table = MakeTable();
    table->Click(RowOf(*table, "CLEO"), 0);
    EXPECT_EQ(posted.data, Strings{"CLEO"});
}

TEST_F(CharactersTableTest, AScriptSharedInASessionIsShownButNotEdited) {
    struct Shared final : PWSPTextCommandDelegate {
        [[nodiscard]] bool IsInSession() const override { return true; }
    } shared;
    PWSPText& text = *Script().GetText();
    PWSPTextCommandDelegate* own = text.GetCommandDelegate();
    text.SetCommandDelegate(&shared);
    const auto table = MakeTable();
    EXPECT_FALSE(table->IsEnabled());
    EXPECT_EQ(table->GetRowCount(), 4);
    text.SetCommandDelegate(own);
    Of(*table).ClearRowCache();
    table->ReloadRows();
    EXPECT_TRUE(table->IsEnabled());
}

} // namespace

namespace {

TEST_F(CharactersTableTest, ACueRetypedInTheScriptShowsInTheRowsOnceTheScriptHasSettledAndAgainWhenUndone) {
    const auto table = MakeTable();
    // What the script tells once typing pauses: where the caret is.
    const auto settle = [&] {
        const PWGenericMessage message(notifications::kTextUpdatedRange,
                                       std::to_string(Text().GetSelectionOffsets().end));
        table->HandleNotification(PWNotification(&message));
    };
    // The garden's one BOB becomes BRUNO, a name no row showed, and the writer goes on to the speech.
    const int cue = OffsetOf("BOB\rRain.");
    Select({cue, cue + 3});
    TypeInPane("BRUNO");
    Select({OffsetOf("Rain."), OffsetOf("Rain.")});
    settle();
    EXPECT_GE(RowOf(*table, "BRUNO"), 0);
    EXPECT_EQ(table->GetCell(RowOf(*table, "BOB"), "Dialogues").text.GetText(), "6");

    // Typing in a speech leaves the rows as they are.
    const std::size_t made = Of(*table).GetRowsMade();
    Select({OffsetOf("Rain.") + 5, OffsetOf("Rain.") + 5});
    TypeInPane(" Hail.");
    settle();
    EXPECT_EQ(Of(*table).GetRowsMade(), made);

    UndoIfAny();
    UndoIfAny();
    Select({OffsetOf("Rain."), OffsetOf("Rain.")});
    settle();
    EXPECT_EQ(RowOf(*table, "BRUNO"), -1);
    EXPECT_EQ(table->GetCell(RowOf(*table, "BOB"), "Dialogues").text.GetText(), "7");
}

} // namespace
