// The files that a writer's machine holds, each opened, edited, saved and opened again: odd names and paths, links,
// scripts of one name in two folders or in two cases, a file that became a folder, a pipe, a socket or a device, a
// record of unsaved work that cannot be written, a disk that goes away and one that fills.

#include "app/PXPenwickApp.h"
#include "core/PWScopedHandler.h"
#include "document/PWSPDocument.h"
#include "document/safety/PWDocumentBackup.h"
#include "platform/files/PWDirectoryFactory.h"
#include "tests/app/support/SavingAppTest.h"
#include "views/commands/PXCommandRouter.h"
#include "views/documents/PXDocumentFrame.h"
#include "views/documents/PXDocumentTabs.h"
#include "views/documents/PXEngineDocument.h"

#include <QCoreApplication>
#include <QProcess>
#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <functional>
#include <gmock/gmock.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;

namespace fs = std::filesystem;

namespace {

struct OddFiles : SavingAppTest {
    /// The backups that hold those words.
    [[nodiscard]] int CountBackupsWith(const std::string& words) const {
        int count = 0;
        for (const std::string& name : backups.List())
            count += backups.Read(name).find(words) != std::string::npos;
        return count;
    }
};

std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

TEST_F(OddFiles, AScriptOfAnOddNameOrPathOpensAndSavesInItsOwnFile) {
    std::string deep;
    // Folders of at most 200 letters up to 3,900 in all, the last one shorter, so that the path stays within the
    // system's limit however long the temporary folder's own path is.
    while (folder.Path(deep).size() < 3'900)
        deep += std::string(std::min<std::size_t>(200, 3'900 - folder.Path(deep).size()), 'd') + "/";
    fs::create_directories(folder.Path(deep));
    // A file name is only bytes: one need not even be UTF-8.
    const std::vector<std::string> names = {"With  spaces .pwx",
                                            "\"Quoted\" it's.pwx",
                                            "-draft.pwx",
                                            "\u6771\u4EAC \U0001F3AC.pwx",
                                            "Caf\u00E9 \u00DCn\u00EF \u53F0\u672C draft 2.pwx",
                                            "Hall \xFF\xC3 draft.pwx",
                                            "New\nline.pwx",
                                            deep + "Deep.pwx",
                                            std::string(240, 'L') + ".pwx"};
    for (const std::string& name : names) {
        SCOPED_TRACE(name.size());
        const std::string path = folder.Path(name);
        if (Tabs().GetFrames().empty()) {
            ASSERT_TRUE(Run(CommandId::New));
        }
        SaveAs(path);
        Type("words");
        ASSERT_TRUE(Run(CommandId::Save));
        ASSERT_TRUE(Run(CommandId::Close));
        App().OpenRequests({path});
        EXPECT_EQ(Document().GetFileSpec().GetFullPath(), path);
        Type(" more");
        ASSERT_TRUE(Run(CommandId::Save));
        EXPECT_THAT(dialogs->messages, IsEmpty());
        EXPECT_THAT(folder.Read(name), HasSubstr("ords more"));
        ASSERT_TRUE(Run(CommandId::Close));
    }
    // Each of the three saves of each kept a backup, under a name that the backup folder takes.
    EXPECT_THAT(backups.List(), SizeIs(3 * names.size()));
}

TEST_F(OddFiles, AScriptSavedThroughALinkStaysBehindTheLinkAndOpensInOneTabByEveryPath) {
    fs::create_directories(folder.Path("real"));
    const std::string real = folder.Path("real/Hall.pwx");
    SaveAs(real);
    Type("words");
    ASSERT_TRUE(Run(CommandId::Save));
    ASSERT_TRUE(Run(CommandId::Close));
    fs::create_symlink("real/Hall.pwx", folder.Path("Link.pwx"));
    fs::create_directory_symlink(folder.Path("real"), folder.Path("linked"));

    App().OpenRequests({folder.Path("Link.pwx")});
    Type(" more");
    ASSERT_TRUE(Run(CommandId::Save));
    EXPECT_TRUE(fs::is_symlink(folder.Path("Link.pwx")));
    EXPECT_THAT(folder.Read("real/Hall.pwx"), HasSubstr("ords more"));

    fs::create_hard_link(real, folder.Path("Hard.pwx"));
    App().OpenRequests(
        {real, folder.Path("linked/Hall.pwx"), folder.Path("linked/../real/./Hall.pwx"), folder.Path("Hard.pwx")});
    EXPECT_THAT(Tabs().GetFrames(), SizeIs(1));
    EXPECT_THAT(dialogs->messages, IsEmpty());
}

TEST_F(OddFiles, ScriptsWhoseNamesDifferOnlyInCaseAreTwoScripts) {
    for (const auto& [name, words] : {std::pair{"Hall.pwx", "lighthouse"}, std::pair{"hall.pwx", "harbour"}}) {
        if (!Document().GetFileSpec().IsEmpty()) {
            ASSERT_TRUE(Run(CommandId::New));
        }
        SaveAs(folder.Path(name));
        Type(words);
        ASSERT_TRUE(Run(CommandId::Save));
    }
    App().OpenRequests({folder.Path("Hall.pwx"), folder.Path("hall.pwx")});
    EXPECT_THAT(Tabs().GetFrames(), SizeIs(2));
    EXPECT_THAT(folder.Read("Hall.pwx"), AllOf(HasSubstr("ighthouse"), Not(HasSubstr("arbour"))));
    EXPECT_THAT(folder.Read("hall.pwx"), AllOf(HasSubstr("arbour"), Not(HasSubstr("ighthouse"))));
    EXPECT_THAT(dialogs->messages, IsEmpty());
}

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

TEST_F(OddFiles, TabsAndTheWindowTellScriptsOfOneNameApartByTheirFolders) {
    const std::string base = fs::path(folder.Path()).parent_path();
    for (const char* name : {"a/Draft.pwx", "b/Draft.pwx", "c/Notes.pwx"}) {
        fs::create_directories(fs::path(folder.Path(name)).parent_path());
        if (Tabs().GetFrames().size() > 1 || !Document().GetFileSpec().IsEmpty()) {
            ASSERT_TRUE(Run(CommandId::New));
        }
        SaveAs(folder.Path(name));
    }
    const auto tabTexts = [this] {
        std::vector<std::string> texts;
        for (int index = 0; index < Tabs().count(); ++index)
            texts.push_back(Tabs().tabText(index).toStdString());
        return texts;
    };
    EXPECT_THAT(tabTexts(), ElementsAre("Draft \u2014 " + base + "/a", "Draft \u2014 " + base + "/b", "Notes"));
    Tabs().ActivateFrame(*Tabs().GetFrames().at(1));
    EXPECT_EQ(App().GetMainFrame().windowTitle().toStdString(), "Draft \u2014 " + base + "/b[*] - Penwick");

    ASSERT_TRUE(Run(CommandId::Close));
    EXPECT_THAT(tabTexts(), ElementsAre("Draft", "Notes"));
}

TEST_F(OddFiles, AScriptWhoseFileBecameAFolderIsSavedBesideItAndTheFolderIsKept) {
    std::string name = "Hall.pwx";
    SaveAs(folder.Path(name));
    folder.Write("Hall (your version).pwx", "taken");

    // Whichever way the writer saves, the work goes to a free name beside the folder, which stays as it was; the
    // script is that file from then on. Cancel saves nothing.
    for (const auto& [answer, savedAs] :
         {std::pair{PW3BttnResult::Third, ""}, std::pair{PW3BttnResult::First, "Hall (your version 2).pwx"},
          std::pair{PW3BttnResult::Second, "Hall (your version 2) (your version).pwx"}}) {
        SCOPED_TRACE(savedAs);
        if (!fs::is_directory(folder.Path(name))) {
            fs::remove(folder.Path(name));
            folder.Write(name + "/notes.txt", "theirs");
        }
        Type(" words");
        dialogs->threeButtonAnswers = {answer};
        dialogs->messages.clear();
        Run(CommandId::Save);
        ASSERT_FALSE(dialogs->threeButtonMessages.empty());
        EXPECT_THAT(dialogs->threeButtonMessages.back().detail, HasSubstr("now a folder"));
        EXPECT_EQ(folder.Read(name + "/notes.txt"), "theirs");
        if (answer == PW3BttnResult::Third) {
            EXPECT_TRUE(Document().IsModified());
            EXPECT_THAT(folder.List(), ElementsAre("Hall (your version).pwx", "Hall.pwx"));
            continue;
        }
        EXPECT_THAT(folder.Read(savedAs), HasSubstr("ords"));
        EXPECT_FALSE(Document().IsModified());
        EXPECT_EQ(Document().GetFileSpec().GetFullPath(), folder.Path(savedAs));
        ASSERT_THAT(dialogs->messages, SizeIs(1));
        EXPECT_THAT(dialogs->messages[0].text, HasSubstr(std::string("\u201C") + savedAs + "\u201D"));
        EXPECT_EQ(folder.Read("Hall (your version).pwx"), "taken");
        name = savedAs;
    }
    const int questions = static_cast<int>(dialogs->threeButtonMessages.size());
    Type(" more");
    ASSERT_TRUE(Run(CommandId::Save));
    EXPECT_THAT(dialogs->threeButtonMessages, SizeIs(questions));
    EXPECT_THAT(folder.Read(name), HasSubstr("ords more"));
}

TEST_F(OddFiles, AScriptWhoseFileBecameAPipeASocketOrADeviceIsSavedBesideItWhichIsNeverOpened) {
    // Opening a pipe to copy it aside would wait for a reader that never comes, and a device is no copy at all.
    const auto makePipe = [](const std::string& path) { return ::mkfifo(path.c_str(), 0600) == 0; };
    const auto makeSocket = [](const std::string& path) {
        const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address = {};
        address.sun_family = AF_UNIX;
        if (socket < 0 || path.size() >= sizeof address.sun_path)
            return false;
        path.copy(address.sun_path, path.size());
        const bool bound = ::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
        ::close(socket);
        return bound;
    };
    const auto linkToDevice = [](const std::string& path) {
        std::error_code error;
        fs::create_symlink("/dev/null", path, error);
        return !error;
    };
    struct Case {
        const char* name;
        std::function<bool(const std::string&)> make;
        const char* noun;
        fs::file_type type;
    };
    for (const Case& now : {Case{"Pipe.pwx", makePipe, "pipe", fs::file_type::fifo},
                            Case{"Sock.pwx", makeSocket, "socket", fs::file_type::socket},
                            Case{"Dev.pwx", linkToDevice, "device", fs::file_type::character}}) {
        SCOPED_TRACE(now.noun);
        SaveAs(folder.Path(now.name));
        fs::remove(folder.Path(now.name));
        ASSERT_TRUE(now.make(folder.Path(now.name)));
        Type(" words");
        dialogs->threeButtonAnswers = {PW3BttnResult::First};
        dialogs->messages.clear();
        ASSERT_TRUE(Run(CommandId::Save));
        ASSERT_FALSE(dialogs->threeButtonMessages.empty());
        EXPECT_THAT(dialogs->threeButtonMessages.back().detail, HasSubstr(std::string("now a ") + now.noun + "."));
        EXPECT_EQ(fs::status(folder.Path(now.name)).type(), now.type) << "left as it was";
        const std::string savedAs = fs::path(now.name).stem().string() + " (your version).pwx";
        EXPECT_THAT(folder.Read(savedAs), HasSubstr("ords"));
        EXPECT_EQ(Document().GetFileSpec().GetFullPath(), folder.Path(savedAs));
        ASSERT_THAT(dialogs->messages, SizeIs(1));
        EXPECT_THAT(dialogs->messages[0].detail,
                    HasSubstr(fmt::format("\u201C{}\u201D is now a {},", now.name, now.noun)));
    }
}

TEST_F(OddFiles, AControlCharacterInANameShowsAsASignInTheTabAndTheWindowTitle) {
    const std::string name = "New\nline\x7F\t\u0085end.pwx";
    SaveAs(folder.Path(name));
    const std::string shown = "New\u240Aline\u2421\u2409\uFFFDend";
    EXPECT_EQ(Tabs().tabText(0).toStdString(), shown);
    EXPECT_EQ(App().GetMainFrame().windowTitle().toStdString(), shown + "[*] - Penwick");
    // The file keeps its own name.
    EXPECT_EQ(Document().GetFileSpec().GetFullPath(), folder.Path(name));
    EXPECT_TRUE(fs::exists(folder.Path(name)));
}

TEST_F(OddFiles, AScriptOnADiskThatGoesAwayKeepsItsWorkInTheDefaultBackupFolder) {
    // The script and the chosen backup folder both lie on the disk, which is taken away while the script is open.
    fs::create_directories(folder.Path("disk/Backups"));
    PWDocumentBackup::SetDirectory(folder.Path("disk/Backups"));
    SaveAs(folder.Path("disk/Hall.pwx"));
    fs::remove_all(folder.Path("disk"));
    const std::string fallback =
        PWDirectoryFactory::GetInstance()->GetPenwickUserDataDirectory().GetDirectorySpec().GetFullPath() + "Backup";
    // It holds what the tests before this one left there.
    fs::remove_all(fallback);
    const PWScopedHandler removed([&] { fs::remove_all(fallback); });

    Type("words");
    Shown().AutoSave();
    EXPECT_THAT(dialogs->messages, IsEmpty());
    EXPECT_FALSE(Shown().HasUnprotectedWork());
    EXPECT_FALSE(fs::exists(folder.Path("disk")));
    std::vector<std::string> kept;
    for (const fs::directory_entry& entry : fs::directory_iterator(fallback))
        kept.push_back(ReadFile(entry.path()));
    EXPECT_THAT(kept, ElementsAre(HasSubstr("ords")));
    EXPECT_TRUE(Document().IsModified());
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

/// Where the disk of a test of its own is mounted, inside a namespace of its own.
constexpr char kSmallDiskVariable[] = "PENWICK_TEST_SMALL_DISK";

TEST_F(OddFiles, ASaveOnAFullDiskLeavesTheFileAsItWasAndAutosaveKeepsTheWorkInTheBackupFolder) {
    const char* disk = std::getenv(kSmallDiskVariable);
    if (!disk) {
        // The test runs again in a user and mount namespace of its own, on a disk of a megabyte that it may fill.
        if (QProcess::execute("unshare", {"--map-root-user", "--mount", "true"}) != 0)
            GTEST_SKIP() << "this machine gives an ordinary user no mount namespace";
        const std::string mountPoint = folder.Path("disk");
        fs::create_directories(mountPoint);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(kSmallDiskVariable, QString::fromStdString(mountPoint));
        // The run of this one test is whole, not a shard of it.
        environment.remove("GTEST_TOTAL_SHARDS");
        environment.remove("GTEST_SHARD_INDEX");
        QProcess tests;
        tests.setProcessEnvironment(environment);
        tests.setProcessChannelMode(QProcess::MergedChannels);
        const QString test =
            QString("--gtest_filter=OddFiles.") + testing::UnitTest::GetInstance()->current_test_info()->name();
        tests.start("unshare",
                    {"--map-root-user", "--mount", "sh", "-c", "mount -t tmpfs -o size=1m tmpfs \"$0\" && exec \"$@\"",
                     QString::fromStdString(mountPoint), QCoreApplication::applicationFilePath(), test});
        ASSERT_TRUE(tests.waitForFinished(120'000));
        const std::string output = tests.readAll().toStdString();
        EXPECT_EQ(tests.exitCode(), 0) << output;
        EXPECT_THAT(output, AllOf(HasSubstr("[  PASSED  ] 1 test"), Not(HasSubstr("SKIPPED")))) << output;
        return;
    }

    const std::string path = std::string(disk) + "/Hall.pwx";
    SaveAs(path);
    Type("words");
    ASSERT_TRUE(Run(CommandId::Save));
    const std::string saved = ReadFile(path);
    {
        std::ofstream filler(std::string(disk) + "/filler", std::ios::binary);
        const std::string block(64 * 1024, 'x');
        while (filler.write(block.data(), static_cast<std::streamsize>(block.size())))
            ;
    }
    Type(" more words");
    Run(CommandId::Save);

    ASSERT_THAT(dialogs->messages, SizeIs(1));
    EXPECT_THAT(dialogs->messages[0].text, HasSubstr("Hall.pwx"));
    EXPECT_THAT(dialogs->messages[0].detail, HasSubstr("space"));
    EXPECT_EQ(ReadFile(path), saved);
    EXPECT_TRUE(Document().IsModified());
    // Nothing half-written is left on the disk.
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(disk))
        names.push_back(entry.path().filename());
    std::ranges::sort(names);
    EXPECT_THAT(names, ElementsAre("Hall.pwx", "filler"));

    Shown().AutoSave();
    EXPECT_EQ(ReadFile(path), saved);
    EXPECT_EQ(CountBackupsWith("ords more words"), 1);
    EXPECT_FALSE(Shown().HasUnprotectedWork());
}

} // namespace
