#include "core/messaging/PWNotificationCenter.h"
#include "online/depot/PWDepotActionCtrler.h"
#include "online/depot/PWDepotFolderMgr.h"
#include "platform/files/PWDirectoryFactory.h"
#include "platform/prefs/PWPreference.h"
#include "tests/core/support/TemporaryFolder.h"
#include "tests/online/support/RecordingLauncher.h"
#include "tests/platform/support/FakePlatform.h"
#include "tests/platform/support/ScopedPreferences.h"

#include <filesystem>
#include <gmock/gmock.h>
#include <sys/stat.h>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

using Result = PWDepotActionResult;

class Depot : public testing::Test {
protected:
    void Request(const std::string& link) {
        pw::Notifications().PostGenericNotification(notifications::kDepotActionRequested, link, nullptr);
    }

    ScopedPreferences preferences;
    FakePlatform platform;
    RecordingLauncher launcher;
    PWDepotActionCtrler controller;
};

} // namespace

TEST_F(Depot, ActionLinksNameTheirActionAndDocument) {
    const struct {
        const char* link;
        int action;
        const char* document;
    } cases[] = {
        {"penwick://depot/open/ABC", 0, "ABC"},  {"penwick://depot/web", 1, nullptr},
        {"penwick://depot//trash//X7", 2, "X7"}, {"penwick://depot/rename/a/b", 3, "a"},
        {"penwick://depot/download/1", 4, "1"},  {"penwick://depot/manage/1", 5, "1"},
        {"penwick://depot", 6, nullptr},         {"penwick://depot/", 6, nullptr},
        {"penwick://depot/Open/ABC", 6, "ABC"},  {"penwick://depotx/open/1", 6, nullptr},
        {"depot/rename/X", 6, nullptr},          {"https://depot.invalid/manage/1", 6, nullptr},
    };
    for (const auto& c : cases) {
        PWDepotActionCtrler::Parameters parameters;
        EXPECT_EQ(controller.ParseActionURL(c.link, parameters), c.action) << c.link;
        if (c.document)
            EXPECT_EQ(parameters[PWDepotActionCtrler::kDocumentIdKey], c.document) << c.link;
        else
            EXPECT_FALSE(parameters.contains(PWDepotActionCtrler::kDocumentIdKey)) << c.link;
    }
}

TEST_F(Depot, ASupportedActionSaysItsHandlerAndAnyOtherNothing) {
    EXPECT_EQ(controller.HandleAction("penwick://depot/download/1"), (Result{true, 0, "HandleDownload"}));
    EXPECT_EQ(controller.HandleAction("penwick://depotx/open/1"), (Result{false, 5, "Unsupported Depot action"}));
    EXPECT_THAT(platform.dialogs->GetMessageTexts(), ElementsAre("HandleDownload"));
}

TEST_F(Depot, LinksAreHonouredOnlyOnceThePageWasOpened) {
    Request("penwick://depot/open/ABC");
    EXPECT_THAT(platform.dialogs->GetMessageTexts(), ElementsAre("Penwick could not follow this link."));
    controller.ShowDepotWindow();
    EXPECT_FALSE(controller.WasPageOpened()) << "no address, no page";
    EXPECT_THAT(launcher.Opened(), IsEmpty());

    for (const char* address : {"http://127.0.0.1:9", "https://127.0.0.1:9/path", "127.0.0.1:9"}) {
        PWPreference().Save(PWDepotActionCtrler::kAddressKey, std::string(address));
        EXPECT_EQ(PWDepotActionCtrler::GetPageURL(), "") << address;
    }
    PWPreference().Save(PWDepotActionCtrler::kAddressKey, std::string("https://127.0.0.1:9"));
    controller.ShowDepotWindow();
    EXPECT_THAT(launcher.Opened(), ElementsAre("https://127.0.0.1:9/embed/depot"));

    platform.dialogs->messages.clear();
    for (const char* link :
         {"penwick://depot/open/ABC", "penwick://depot/Open/ABC", "penwick://depotx/open/1", "penwick://depot"})
        Request(link);
    EXPECT_THAT(platform.dialogs->GetMessageTexts(), ElementsAre("HandleOpen"));
}

TEST(DepotFolder, TheFolderGetsItsEntryWhenMissingOrDifferent) {
    const TemporaryFolder folder;
    PXDepotFolderMgr manager;
    EXPECT_TRUE(manager.ApplyFolderIcon(folder.Path()));
    EXPECT_EQ(folder.Read(".directory"), PXDepotFolderMgr::kEntry);
    folder.Write(".directory", "[Desktop Entry]\nIcon=other\n");
    EXPECT_TRUE(manager.ApplyFolderIcon(folder.Path()));
    EXPECT_EQ(folder.Read(".directory"), PXDepotFolderMgr::kEntry);

    errno = 0;
    EXPECT_FALSE(manager.ApplyFolderIcon(""));
    EXPECT_EQ(errno, ENOENT);
    EXPECT_FALSE(manager.ApplyFolderIcon(folder.Path("missing")));
}

TEST(DepotFolder, OnlyAnExistingWritableFolderIsMarked) {
    const ScopedPreferences preferences;
    const std::string path = PWDirectoryFactory::GetInstance()->GetDepotDirectory().GetFullPath();
    std::filesystem::remove_all(path);
    PWDepotFolderMgr::GetInstance()->UpdateFolderIcon();
    EXPECT_FALSE(std::filesystem::exists(path)) << "asking for the folder makes none";

    std::filesystem::create_directories(path);
    PWDepotFolderMgr::GetInstance()->UpdateFolderIcon();
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(path) / ".directory"));

    std::filesystem::remove(std::filesystem::path(path) / ".directory");
    ::chmod(path.c_str(), 0555);
    PWDepotFolderMgr::GetInstance()->UpdateFolderIcon();
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(path) / ".directory"));
    ::chmod(path.c_str(), 0755);
    std::filesystem::remove_all(path);
}
