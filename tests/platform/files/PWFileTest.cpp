#include "core/errors/PWException.h"
#include "core/files/PWProgramPaths.h"
#include "core/streams/PWIStream.h"
#include "core/streams/PWMemObject.h"
#include "core/streams/PWOStream.h"
#include "platform/files/PWDirectoryFactory.h"
#include "platform/files/PWFileStream.h"
#include "platform/files/PWFileUtils.h"
#include "tests/core/support/TemporaryFolder.h"

#include <csignal>
#include <filesystem>
#include <gmock/gmock.h>
#include <random>
#include <sys/resource.h>

using testing::ElementsAre;

namespace {

struct PWFileTest : testing::Test {
    [[nodiscard]] PWFileSpec Spec(std::string_view name) const { return PWFileSpec(folder.Path(name)); }
    [[nodiscard]] std::vector<std::string> Walk(bool recursive) const {
        std::vector<std::string> paths;
        for (auto entry = directory.Begin(recursive); entry != directory.End(); ++entry)
            paths.push_back(entry->GetFullPath().substr(folder.Path().size()));
        return paths;
    }

    TemporaryFolder folder;
    PWDirectory directory{PWDirectorySpec(folder.Path())};
};

} // namespace

TEST_F(PWFileTest, SpecsNamePlaces) {
    const PWFileSpec spec("/A/b.txt");
    EXPECT_EQ(spec.GetFileName(), "b.txt");
    EXPECT_EQ(spec.GetDirectorySpec().GetFullPath(), "/A/");
    EXPECT_EQ(PWFileSpec("/b.txt").GetDirectorySpec().GetFullPath(), "/");
    EXPECT_EQ(PWFileSpec("b.txt").GetDirectorySpec(), pw::fs::GetCurrentDirectory().GetDirectorySpec());
    EXPECT_EQ(spec, PWFileSpec(PWDirectorySpec("/A"), "b.txt"));
    EXPECT_NE(spec, PWFileSpec("/a/b.txt"));
    EXPECT_NE(PWFileSpec(), PWFileSpec());
    EXPECT_FALSE(PWDirectorySpec("").IsValid());
    EXPECT_FALSE(Spec("").Exists());
}

TEST_F(PWFileTest, PathsAreNormalisedAndNamesMadeSafe) {
    for (const auto& [path, normal] : {std::pair{"/A/../B/", "/B/"},
                                       {"/A/./B/.", "/A/B/"},
                                       {"/A//B/", "/A//B/"},
                                       {"/../A", "/A"},
                                       {"../../A/", "../../A/"},
                                       {"A/../B", "B"},
                                       {"/A/B//..", "/A/"},
                                       {".//A", "A"}})
        EXPECT_EQ(pw::fs::NormalizePath(path), normal);
    for (const auto& [text, name] : {std::pair{"a:b?/.txt. .", "a_b__.txt"},
                                     {"con", "con_safe"},
                                     {"Lpt9", "Lpt9_safe"},
                                     {"COM1.txt", "COM1.txt"},
                                     {"..", ""},
                                     {"tab\there\nnow", "tab_here_now"}})
        EXPECT_EQ(pw::fs::MakeSafeFileName(text), name);
    EXPECT_EQ(pw::fs::MakeSafeFileName(std::string("cut\0off", 7)), "cut_off");
    EXPECT_EQ(pw::fs::MakeSafeFileName(std::string(254, 'a') + "é"), std::string(254, 'a'));
}

TEST_F(PWFileTest, TypesFollowExtensionsAndTypeCodes) {
    using namespace pw::filetype;
    EXPECT_EQ(directory.GetFile("notes.TXT").GetFileType(), PWFileType::Text);
    EXPECT_EQ(directory.GetFile("txt").GetFileType(), PWFileType::Unknown);
    EXPECT_EQ(GetExtensionForType(GetTypeForExtension("jpeg")), "jpg");
    EXPECT_EQ(GetTypeForTypeCode(GetTypeCodeForType(PWFileType::Index)), PWFileType::Index);
    EXPECT_EQ(GetTypeForTypeCode(GetTypeCodeForType(PWFileType::AVDocument)), PWFileType::Unknown);
    EXPECT_EQ(GetTypeCodeForType(PWFileType::Document), PWDataID(29));
    EXPECT_EQ(GetExtensionForTypeCode(PWDataID("PWpG")), "pwr");
}

TEST_F(PWFileTest, ListingsAreSortedAndDepthFirst) {
    EXPECT_TRUE(Walk(true).empty());
    for (const char* name : {"z", "s/g", "!first"})
        folder.Write(name, "");
    directory.CreateDirectoryPath("e/empty");
    std::filesystem::create_directory_symlink("..", folder.Path("s/loop"));
    const std::filesystem::path current = std::filesystem::current_path();
    EXPECT_THAT(Walk(false), ElementsAre("!first", "e/", "s/", "z"));
    EXPECT_EQ(std::filesystem::current_path(), current);
    EXPECT_THAT(Walk(true), ElementsAre("!first", "e/", "e/empty/", "s/", "s/g", "s/loop/", "z"));
    EXPECT_THROW((void)PWDirectory(PWDirectorySpec(folder.Path("missing"))).Begin(), PWFileException);
}

TEST_F(PWFileTest, FoldersCreateOnlyWhatIsMissing) {
    folder.Write("kept", "content");
    EXPECT_EQ(directory.CreateFile("kept").GetSize(), 7);
    EXPECT_EQ(directory.CreateSubdirectory("sub").GetName(), "sub");
    EXPECT_TRUE(directory.GetDirectory("sub").MakeHiddenAndSystem() &&
                directory.GetDirectory("sub").MakeHiddenAndSystem());
    EXPECT_EQ(folder.Read(".hidden"), "sub\n");
    EXPECT_THROW((void)directory.GetDirectory("missing"), PWPathNotFoundException);
    EXPECT_EQ(PWDirectory(PWDirectorySpec(folder.Path("missing"))).CreateSubdirectory("sub").GetFullPath(), "");

    EXPECT_EQ(pw::fs::DeleteDirectoryContents(""), EINVAL);
    EXPECT_EQ(pw::fs::DeleteDirectoryContents(folder.Path()), 0);
    EXPECT_TRUE(folder.List().empty());
}

TEST_F(PWFileTest, FilesAreCopiedAndMissingOnesSaySo) {
    folder.Write("a", "first");
    folder.Write("b", "second");
    EXPECT_FALSE(PWFile(Spec("a")).CopyTo(Spec("b"), false));
    EXPECT_TRUE(PWFile(Spec("a")).CopyTo(Spec("b"), true));
    EXPECT_TRUE(PWFile(Spec("b")).CopyTo(Spec("b"), true));
    PWFile missing(Spec("missing"));
    EXPECT_FALSE(missing.CopyTo(Spec("b"), true));
    EXPECT_EQ(folder.Read("b"), "first");
    EXPECT_EQ(missing.GetSize(), -1);
    EXPECT_EQ(missing.GetModificationDate(""), "01-01-1970");
    EXPECT_EQ(missing.Open(PWFileMode::Write), ENOENT);
    EXPECT_THROW(PWFileStream(missing, PWFileMode::Read), PWFileException);
}

TEST_F(PWFileTest, ATemporaryFileExistsAsLongAsItsOwner) {
    auto owner = pw::fs::CreateTemporaryFileSpec(".pdf");
    const PWFileSpec spec = *owner;
    EXPECT_TRUE(spec.Exists() && spec.GetFileName().ends_with(".pdf"));
    EXPECT_NE(*pw::fs::CreateTemporaryFileSpec(".pdf"), spec);
    owner.reset();
    EXPECT_FALSE(spec.Exists());
}

TEST_F(PWFileTest, TheFactoryFindsTheProgramsDataAndMakesTheUsers) {
    const PWDirectoryFactory& factory = *PWDirectoryFactory::GetInstance();
    EXPECT_TRUE(factory.GetResourcesDirectorySpec().IsValid());
    const PWDirectorySpec userData = factory.GetPenwickUserDataDirectory().GetDirectorySpec();
    EXPECT_TRUE(userData.IsValid());
    EXPECT_EQ(userData.GetFullPath(), pw::paths::GetUserDataHome() + "Penwick/Penwick 13/");
    EXPECT_EQ(factory.GetFirstProductDirectory().GetFullPath() + factory.GetSecondProductDirectory().GetFullPath(), "");
}

TEST_F(PWFileTest, AFileStreamBehavesLikeMemoryAcrossItsWindows) {
    std::mt19937 random(1);
    const auto below = [&](int limit) { return static_cast<int>(random() % limit); };
    const auto someSize = [&] { return below(4) == 0 ? PWFileStream::kBufferSize - 2 + below(4) : 1 + below(3000); };
    PWMemObject model;
    {
        PWFileStream file(Spec("f"), PWFileMode::Write);
        for (int step = 0; step < 300; ++step) {
            if (step % 50 == 0) {
                model.SetSize(model.GetSize() / 2);
                file.SetSize(model.GetSize());
            } else if (below(3) == 0) {
                model.SetPosition(model.GetSize() - below(15000));
            }
            file.SetPosition(model.GetPosition());
            const std::string bytes(someSize(), static_cast<char>(step));
            model.Write(bytes.data(), std::ssize(bytes));
            file.Write(bytes.data(), std::ssize(bytes));
        }
    }
    ASSERT_TRUE(PWFileStream::ReadAll(Spec("f")) == model.GetBytes());

    PWFileStream file(Spec("f"), PWFileMode::Read);
    for (int step = 0; step < 300; ++step) {
        if (below(3) == 0)
            file.SetPosition(below(file.GetSize()));
        const std::string_view expected = model.GetBytes().substr(file.GetPosition(), someSize());
        std::string read(expected.size(), '\0');
        file.Read(read.data(), std::ssize(read));
        ASSERT_TRUE(read == expected);
    }
}

TEST_F(PWFileTest, AReplacedFileChangesOnlyAtTheCommit) {
    folder.Write("f", "old");
    for (const bool commits : {false, true}) {
        PWFileStream file(Spec("f"), PWFileMode::Replace);
        PWOStream(file) << std::string(20000, 'x');
        EXPECT_EQ(folder.Read("f"), "old");
        if (commits)
            file.Commit();
    }
    PWFileStream file(Spec("f"), PWFileMode::Read);
    std::string text;
    PWIStream(file) >> text;
    EXPECT_EQ(text.size(), 20000U);
    EXPECT_THAT(folder.List(), ElementsAre("f"));
}

TEST_F(PWFileTest, AFailedWriteIsNeverCommitted) {
    folder.Write("f", "old");
    PWFileStream file(Spec("f"), PWFileMode::Replace);
    rlimit usual{};
    getrlimit(RLIMIT_FSIZE, &usual);
    const rlimit tight{100, usual.rlim_max};
    const auto usualSignal = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &tight);
    EXPECT_THROW(PWOStream(file) << std::string(20000, 'x'), PWFileException);
    setrlimit(RLIMIT_FSIZE, &usual);
    std::signal(SIGXFSZ, usualSignal);

    EXPECT_THROW(file.Commit(), PWFileException);
    EXPECT_EQ(folder.Read("f"), "old");
}

TEST_F(PWFileTest, AFileThatShrinksWhileItIsReadIsReported) {
    folder.Write("f", "content");
    PWFileStream file(Spec("f"), PWFileMode::Read);
    folder.Write("f", "c");
    int number = 0;
    EXPECT_THROW(PWIStream(file) >> number, PWFileException);
}
