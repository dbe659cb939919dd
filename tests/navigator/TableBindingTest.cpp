#include "core/messaging/PWNotificationCenter.h"
#include "navigator/NavigatorNotifications.h"
#include "navigator/tables/PWDynamic.h"
#include "navigator/tables/PWDynamicTable.h"
#include "platform/prefs/PWPreference.h"
#include "script/PWScript.h"
#include "script/ScriptNotifications.h"
#include "tests/core/support/NotificationLog.h"
#include "tests/navigator/support/NavigatorTest.h"
#include "tests/navigator/support/SceneListDelegate.h"
#include "tests/navigator/support/TestTableHost.h"

namespace {

using namespace notifications;

/// Counts what the binding hands its delegate.
class CountingDelegate : public SceneListDelegate {
public:
    const Names& GetObservedNotifications() const override {
        static const Names names{"Tag Mode Changed", kScenePropertiesChanged};
        return names;
    }
    int HandleNotification(std::string_view name, PWDynamicTable& table, const std::string& payload,
                           PWScript* script) override {
        handled.push_back(std::string(name) + " " + payload);
        return PWDynamicTableDelegate::HandleNotification(name, table, payload, script);
    }
    std::vector<std::string> handled;
};

class TableBindingTest : public NavigatorTest {
protected:
    TableBindingTest() {
        OpenParagraphs({{kSceneHeadingElementName, "INT. HOUSE - DAY"}, {kSceneHeadingElementName, "EXT. YARD - DAY"}});
        auto owned = std::make_unique<CountingDelegate>();
        delegate = owned.get();
        auto made = std::make_unique<PWDynamicTable>("Sc", std::move(owned));
        table = made.get();
        table->SetHost(&host);
        table->InitializeColumns();
        binding = std::make_unique<PWDynamic>(std::move(made));
        binding->Update();
    }

    TestTableHost host;
    CountingDelegate* delegate = nullptr;
    PWDynamicTable* table = nullptr;
    std::unique_ptr<PWDynamic> binding;
};

TEST_F(TableBindingTest, AFilterTextReplacesTheFiltersAndAnEmptyOneIsKeptAsOne) {
    pw::Notifications().PostGenericNotification(kNavigatorUpdateFilter, "yard", nullptr);
    EXPECT_EQ(table->GetFilters(), std::vector<std::string>{"yard"});
    EXPECT_EQ(table->GetRowCount(), 1);
    pw::Notifications().PostGenericNotification(kNavigatorUpdateFilter, "", nullptr);
    EXPECT_EQ(table->GetFilters(), std::vector<std::string>{""});
    EXPECT_EQ(table->GetRowCount(), 2);
}

TEST_F(TableBindingTest, HearsOnlyItsOwnTablesSorts) {
    PWDynamicTable other("Sc", std::make_unique<SceneListDelegate>());
    host.selectionChanges = 0;
    const int before = static_cast<int>(host.counts.size());
    other.SortRows();
    EXPECT_EQ(static_cast<int>(host.counts.size()), before);
    table->SortRows();
    EXPECT_GT(static_cast<int>(host.counts.size()), before);
}

TEST_F(TableBindingTest, WhileADocumentOpensChangesClearTheCacheButReloadNothing) {
    const int invalidations = delegate->invalidations;
    Script().DeleteScene(0);
    pw::Notifications().PostGenericNotification(kDocumentIsBeingOpened);
    pw::Notifications().PostGenericNotification(kCastListChanged);
    EXPECT_EQ(delegate->invalidations, invalidations + 1);
    EXPECT_EQ(table->GetRowCount(), 2);
    // The delegate's own names reach the binding too.
    pw::Notifications().PostGenericNotification(kDocumentHasFinishedOpening);
    pw::Notifications().PostGenericNotification("Tag Mode Changed");
    EXPECT_EQ(table->GetRowCount(), 1);
}

TEST_F(TableBindingTest, DataChangesWaitForIdleTimeAndGoToTheDelegateOnce) {
    for (int i = 0; i < 3; ++i)
        pw::Notifications().PostGenericNotification(kScenePropertiesChanged, "0", &Script());
    EXPECT_TRUE(delegate->handled.empty());
    EXPECT_TRUE(binding->HasPendingChanges());
    scheduler.Advance(1);
    EXPECT_EQ(delegate->handled, std::vector<std::string>{"scene properties changed 0"});
    EXPECT_FALSE(binding->HasPendingChanges());

    // An element change waits with the others, for the delegate to find what it touched.
    pw::Notifications().PostGenericNotification(kElementChanged, &Script());
    pw::Notifications().PostGenericNotification(kElementChanged, &Script());
    EXPECT_EQ(delegate->handled.size(), 1U);
    scheduler.Advance(1);
    EXPECT_EQ(delegate->handled.back(), "Element Changed ");
    EXPECT_EQ(delegate->handled.size(), 2U);

    // A whole reload takes the place of what waits.
    pw::Notifications().PostGenericNotification(kTextUpdatedRange, "12", nullptr);
    pw::Notifications().PostGenericNotification(kCastListChanged);
    scheduler.Advance(1);
    EXPECT_EQ(delegate->handled.size(), 2U);
}

TEST_F(TableBindingTest, APendingKeyboardMoveGoesBeforeFollowingTheScript) {
    PWTableTypes::Cell cell;
    cell.columnID = "Order";
    cell.extraText = "1";
    table->UpdateCell(cell);
    table->SetNavigationDirection(PWDirection::Down);
    binding->SyncSelection();
    EXPECT_EQ(delegate->clicks, std::vector<std::string>{"2/Order"});
    EXPECT_EQ(table->GetNavigationDirection(), PWDirection::None);

    // With no script pane in front, selection changes nothing.
    CloseWindow();
    table->SetNavigationDirection(PWDirection::Down);
    binding->SyncSelection();
    EXPECT_EQ(delegate->clicks.size(), 1U);
}

/// The sort state of a table, in the table's own record and in the older store by name.
class StoredSortTest : public NavigatorTest {
protected:
    StoredSortTest() { OpenParagraphs({{kSceneHeadingElementName, "INT. HOUSE - DAY"}}); }

    PWDynamicTable table{"Char", std::make_unique<SceneListDelegate>()};
    PWDynamicTableDelegateXMLPrefs prefs{"NavDynCharacters"};
};

TEST_F(StoredSortTest, WritesBothStoresAndReadsTheRecordFirst) {
    PWTableSettings record;
    record.tableIdentifier = "NavDynCharacters";
    Script().SetTableSettings(table.GetUUID(), record);
    NotificationLog modified({kDocModified});
    prefs.SetSort(table, &Script(), "Scenes", false);
    EXPECT_EQ(Script().GetTableStringSetting("NavDynCharacters"), "Scenes");
    EXPECT_FALSE(Script().GetTableFlagSetting("NavDynCharacters"));
    EXPECT_EQ(prefs.GetSortColumn(table, &Script()), "Scenes");
    EXPECT_FALSE(prefs.GetSortAscending(table, &Script()));
    EXPECT_EQ(modified.Count(kDocModified), 1);
    prefs.SetSort(table, &Script(), "Scenes", false);
    EXPECT_EQ(modified.Count(kDocModified), 1);

    Script().SetTableStringSetting("NavDynCharacters", "Voice");
    EXPECT_EQ(prefs.GetSortColumn(table, &Script()), "Scenes");
}

TEST_F(StoredSortTest, WithoutARecordTheStoreByNameAnswers) {
    prefs.SetSort(table, &Script(), "Dialogues", false);
    EXPECT_EQ(prefs.GetSortColumn(table, &Script()), "Dialogues");
    EXPECT_FALSE(prefs.GetSortAscending(table, &Script()));
    EXPECT_EQ(prefs.GetSortColumn(table, nullptr), "");
    EXPECT_TRUE(prefs.GetSortAscending(table, nullptr));
    // An empty stored column leaves the delegate's default.
    EXPECT_EQ(SceneListDelegate().GetStoredSortColumn(table, nullptr), "Order");

    PWDynamicTableDelegatePrefsTags tags;
    tags.SetSort(table, &Script(), "Page", true);
    EXPECT_EQ(Script().GetTagsTableStringSetting(), "Page");
}

TEST(ExperimentalSettingsTest, AStoredOverrideIsRemovedAtTheFirstQuestion) {
    const ScopedPreferences preferences;
    PWPreference().Save("experimental.navigator.test", std::string("1"));
    EXPECT_EQ(PWExperimentalSettings::GetDefaultString("navigator.test", "built in"), "built in");
    EXPECT_FALSE(PWPreference().HasKey("experimental.navigator.test"));
}

} // namespace
