#include "core/files/PWAtomicFile.h"

#include "core/errors/PWException.h"
#include "tests/core/support/TemporaryFolder.h"

#include <filesystem>
#include <gmock/gmock.h>
#include <unistd.h>

namespace fs = std::filesystem;
using testing::ElementsAre;

TEST(PWAtomicFile, TheOldFileStaysUntilTheCommit) {
    const TemporaryFolder folder;
    const std::string path = folder.Write("script", "old");
    PWAtomicFile(path).Write("abandoned");
    EXPECT_THAT(folder.List(), ElementsAre("script"));

    PWAtomicFile file(path);
    file.Write("new");
    EXPECT_EQ(folder.Read("script"), "old");
    file.Commit();
    EXPECT_EQ(folder.Read("script"), "new");
    EXPECT_THAT(folder.List(), ElementsAre("script"));
}

TEST(PWAtomicFile, KeepsPermissionsAndFollowsLinks) {
    const TemporaryFolder folder;
    const std::string path = folder.Write("real/script", "old");
    fs::permissions(path, fs::perms(0660));
    fs::create_symlink("real/script", folder.Path("link"));
    fs::create_symlink("real/missing", folder.Path("dangling"));
    PWAtomicFile::Replace(folder.Path("link"), "new");
    PWAtomicFile::Replace(folder.Path("dangling"), "secret", 0600);

    EXPECT_TRUE(fs::is_symlink(folder.Path("link")));
    EXPECT_EQ(folder.Read("real/script"), "new");
    EXPECT_EQ(fs::status(path).permissions(), fs::perms(0660));
    EXPECT_EQ(fs::status(folder.Path("real/missing")).permissions(), fs::perms(0600));
}

TEST(PWAtomicFile, ReportsWhatCannotBeWritten) {
    const TemporaryFolder folder;
    EXPECT_THROW(PWAtomicFile::Replace(folder.Path("missing/script"), "x"), PWFileException);
    EXPECT_THROW(PWAtomicFile::Replace(folder.Path(), "x"), PWFileException);
    EXPECT_THROW(PWAtomicFile::Replace("/dev/full", "x"), PWDiskFullException);
    if (geteuid() != 0) {
        fs::permissions(folder.Write("locked", "old"), fs::perms::owner_read);
        EXPECT_THROW(PWAtomicFile::Replace(folder.Path("locked"), "x"), PWFileException);
    }
}
