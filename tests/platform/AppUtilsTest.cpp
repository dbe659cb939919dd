#include "platform/PWAppUtils.h"

#include "core/errors/PWException.h"
#include "platform/files/PWFileSpec.h"
#include "tests/core/support/TemporaryFolder.h"
#include "tests/platform/support/FakePlatform.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

using namespace PWAppUtils;

TEST(AppUtils, VersionsSortByNumberAlsoWhenOneContinuesAnother) {
    std::vector<std::string> versions{"1.10", "1.2.3", "1.2", "1.2.1", "1.9"};
    EXPECT_EQ(FindPreviousVersion(versions, "1.2.3"), "1.2.1");
    EXPECT_EQ(versions, (std::vector<std::string>{"1.2", "1.2.1", "1.2.3", "1.9", "1.10"}));
    EXPECT_EQ(FindPreviousVersion(versions, "1.2.0"), "");
}

TEST(AppUtils, FindsFilesByExtension) {
    const TemporaryFolder folder;
    for (const char* name : {"b.TTF", "a.ttf", "c.otf"})
        folder.Write(name, "font");
    EXPECT_EQ(FindFileName(folder.Path(), "ttf", 1), "b.TTF");
    EXPECT_EQ(FindFileName(folder.Path(), "ttf", 2), "");
    EXPECT_EQ(FindFileName(folder.Path("missing/"), "ttf", 0), "");
}

TEST(AppUtils, OnlyABackupCountOutOfBoundsIsReported) {
    const FakePlatform platform;
    EXPECT_TRUE(CheckBackupCount(10, 1, 10));
    EXPECT_FALSE(CheckBackupCount(0, 1, 10));
    EXPECT_EQ(platform.dialogs->messages.size(), 1u);
}

TEST(AppUtils, AFileThatCannotBeWrittenFailsAloud) {
    const TemporaryFolder folder;
    const PWFileSpec file(folder.Path("notes.txt"));
    PWStringUtils::WriteStringToFile("first", file);
    EXPECT_EQ(folder.Read("notes.txt"), "first");
    EXPECT_THROW(PWStringUtils::WriteStringToFile("text", PWFileSpec(folder.Path("missing/notes.txt"))), PWFileException);

    if (::geteuid() == 0)
        GTEST_SKIP() << "No file is read-only to root";
    std::filesystem::permissions(file.GetFullPath(), std::filesystem::perms::owner_read);
    EXPECT_THROW(PWStringUtils::WriteStringToFile("second", file), PWFileException);
    EXPECT_EQ(folder.Read("notes.txt"), "first");
}
