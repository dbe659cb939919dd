#include "core/files/PWAtomicFile.h"

#include "core/errors/PWException.h"
#include "tests/core/support/TemporaryFolder.h"

#include <csignal>
#include <filesystem>
#include <gmock/gmock.h>
#include <optional>
#include <sys/wait.h>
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

namespace {

/// Begins a save in a child process, which is killed halfway through writing.
void KillMidway(const std::string& path) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        PWAtomicFile file(path);
        file.Write(std::string(1 << 20, 'x'));
        ::raise(SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
}

/// Takes the road of a file system without unnamed files for the life of the object.
struct NamedTemporaries {
    NamedTemporaries() { PWAtomicFile::AllowUnnamedTemporaries(false); }
    ~NamedTemporaries() { PWAtomicFile::AllowUnnamedTemporaries(true); }
};

} // namespace

TEST(PWAtomicFile, AKilledSaveLeavesNothingBehind) {
    const TemporaryFolder folder;
    const std::string path = folder.Write("script", "old");
    KillMidway(path);
    EXPECT_THAT(folder.List(), ElementsAre("script"));
    EXPECT_EQ(folder.Read("script"), "old");
}

TEST(PWAtomicFile, WithoutUnnamedFilesTheNextSaveRemovesWhatAKilledOneLeft) {
    const TemporaryFolder folder;
    const std::string path = folder.Write("script", "old");
    folder.Write(".penwick-notours.tmp", "kept");
    const NamedTemporaries named;
    KillMidway(path);
    const std::vector<std::string> afterOneKill = folder.List();
    ASSERT_EQ(afterOneKill.size(), 3);
    // The second save removes what the first left, and leaves its own.
    KillMidway(path);
    const std::vector<std::string> afterTwoKills = folder.List();
    ASSERT_EQ(afterTwoKills.size(), 3);
    EXPECT_NE(afterOneKill, afterTwoKills);
    EXPECT_EQ(folder.Read("script"), "old");

    PWAtomicFile::Replace(path, "new");
    EXPECT_THAT(folder.List(), ElementsAre(".penwick-notours.tmp", "script"));
    EXPECT_EQ(folder.Read("script"), "new");
}

TEST(PWAtomicFile, KeepsTheTemporaryOfASaveThatIsStillWriting) {
    const TemporaryFolder folder;
    const std::string path = folder.Write("script", "old");
    const NamedTemporaries named;
    std::optional<PWAtomicFile> writing(std::in_place, path);
    writing->Write("newer");
    const std::vector<std::string> whileWriting = folder.List();
    ASSERT_EQ(whileWriting.size(), 2);

    // Another save of the same folder, as another program would.
    PWAtomicFile::Replace(folder.Path("other"), "other");
    EXPECT_EQ(folder.List().size(), 3);
    writing->Commit();
    EXPECT_THAT(folder.List(), ElementsAre("other", "script"));
    EXPECT_EQ(folder.Read("script"), "newer");
}
