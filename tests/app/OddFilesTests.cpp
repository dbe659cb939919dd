// The files that a writer's machine holds, each opened, edited, saved and opened again.

#include "app/PXPenwickApp.h"
#include "core/PWScopedHandler.h"
#include "document/PWSPDocument.h"
#include "document/safety/PWDocumentBackup.h"
#include "platform/files/PWDirectoryFactory.h"
#include "tests/app/support/AppTest.h"
#include "views/commands/PXCommandRouter.h"
#include "views/documents/PXDocumentFrame.h"
#include "views/documents/PXDocumentTabs.h"
#include "views/documents/PXEngineDocument.h"

#include <filesystem>
#include <gmock/gmock.h>

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::SizeIs;

namespace fs = std::filesystem;

namespace {

struct OddFiles : AppTest {
    OddFiles() { PWDocumentBackup::SetDirectory(backups.Path()); }

    void SaveAs(const std::string& path) {
        savePaths.push_back(path);
        ASSERT_TRUE(Run(CommandId::SaveAs));
    }
    PXDocument& Shown() { return Tabs().GetActiveFrame()->GetPlatformDocument(); }

    /// The backups that hold those words.
    [[nodiscard]] int CountBackupsWith(const std::string& words) const {
        int count = 0;
        for (const std::string& name : backups.List())
            count += backups.Read(name).find(words) != std::string::npos;
        return count;
    }

    const TemporaryFolder backups;
};

TEST_F(OddFiles, TheRecentFilesTellScriptsOfOneNameApartByTheirFolders) {
    for (const char* name : {"a/Draft.pwx", "b/Draft.pwx", "Tab\tand\nline.pwx", "c/Notes.pwx"}) {
        fs::create_directories(fs::path(folder.Path(name)).parent_path());
        if (Tabs().GetFrames().empty()) {
            ASSERT_TRUE(Run(CommandId::New));
        }
        SaveAs(folder.Path(name));
        ASSERT_TRUE(Run(CommandId::Close));
    }
    std::vector<std::string> labels;
    for (const auto& item : PXCommandRouter::Get().GetList(CommandId::RecentFiles))
        labels.push_back(item->title.GetText());
    // The folder's path, or its end where the test's temporary folder lies deep.
    const auto inFolder = [](const char* folder) {
        return AllOf(testing::StartsWith("Draft.pwx \u2014 "), testing::EndsWith(std::string("/") + folder));
    };
    EXPECT_THAT(labels, ElementsAre("Notes.pwx", "Tab and line.pwx", inFolder("b"), inFolder("a")));
}

TEST_F(OddFiles, AutosaveWhoseCopyCannotBeNotedDownKeepsOneCopyAndSaysSoOnce) {
    // Something that is no file stands where the record of unsaved work goes, and cannot be moved aside.
    const std::string data =
        PWDirectoryFactory::GetInstance()->GetPenwickUserDataDirectory().GetDirectorySpec().GetFullPath();
    fs::create_directories(data + "Unsaved Work/kept");
    const PWScopedHandler removed([&] { fs::remove_all(data + "Unsaved Work"); });

    Type("first");
    Shown().AutoSave();
    ASSERT_THAT(dialogs->messages, SizeIs(1));
    EXPECT_THAT(dialogs->messages[0].text, AllOf(HasSubstr("Untitled"), HasSubstr("kept a copy")));
    EXPECT_FALSE(Shown().HasUnprotectedWork());

    Type(" second");
    Shown().AutoSave();
    EXPECT_THAT(dialogs->messages, SizeIs(1));
    // The new copy took the place of the first, as where the record is written.
    EXPECT_THAT(backups.List(), SizeIs(1));
    EXPECT_EQ(CountBackupsWith("irst second"), 1);
}

} // namespace
