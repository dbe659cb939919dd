// Whatever names something that is not a file, a pipe above all, is refused at once from every door that opens files:
// a pipe with no writer held the program in open(2) for good, with no window and deaf to a request to end.

#include "app/PXFileCombiner.h"
#include "app/PXPenwickApp.h"
#include "document/PWSPDocument.h"
#include "document/safety/PWRecoveryRecord.h"
#include "platform/dialogs/PWDialogFactory.h"
#include "platform/files/PWFile.h"
#include "tests/app/support/AppTest.h"
#include "views/documents/PXDocumentTabs.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <filesystem>
#include <gmock/gmock.h>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

constexpr char kPipeSaid[] = "This is a named pipe, not a file.";

std::string MakePipe(const TemporaryFolder& folder, const std::string& name) {
    const std::string path = folder.Path(name);
    EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0) << path;
    return path;
}

/// Should the program wait on a pipe after all, a writer comes along after a while to let it go, so that the test
/// fails rather than hangs.
class PipeRelease {
public:
    explicit PipeRelease(const TemporaryFolder& folder)
        : mFolder(folder.Path()), mWatch([this] {
              std::unique_lock lock(mMutex);
              while (!mDone.wait_for(lock, 5s, [this] { return mOver; })) {
                  mReleased = true;
                  for (const auto& entry : std::filesystem::directory_iterator(mFolder))
                      if (entry.is_fifo())
                          ::close(::open(entry.path().c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC));
              }
          }) {}
    ~PipeRelease() {
        {
            const std::lock_guard lock(mMutex);
            mOver = true;
        }
        mDone.notify_one();
        mWatch.join();
    }
    PipeRelease(const PipeRelease&) = delete;
    PipeRelease& operator=(const PipeRelease&) = delete;

    [[nodiscard]] bool Released() const { return mReleased; }

private:
    std::string mFolder;
    std::mutex mMutex;
    std::condition_variable mDone;
    bool mOver = false;
    std::atomic<bool> mReleased = false;
    std::thread mWatch;
};

/// Rejects, and counts, any window that asks something while it lives: a file that cannot be read is refused before
/// anything is asked about it.
class NoQuestions {
public:
    NoQuestions() {
        mTimer.callOnTimeout([this] {
            if (auto* question = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                ++asked;
                question->reject();
            }
        });
        mTimer.start(100);
    }

    int asked = 0;

private:
    QTimer mTimer;
};

class NotAFile : public AppTest {
protected:
    using AppTest::AppTest;

    void Compare(const std::string& path) {
        Run(CommandId::ScriptCompare, [&](QDialog& dialog) {
            auto& files = dynamic_cast<QFileDialog&>(dialog);
            files.selectFile(QString::fromStdString(path));
            static_cast<QDialog&>(files).accept();
        });
    }

    /// One message for each request, naming the file, and no new tab.
    void ExpectRefusals(const std::vector<std::string>& names, const std::string& said) {
        ASSERT_THAT(dialogs->messages, SizeIs(names.size()));
        for (std::size_t index = 0; index < names.size(); ++index) {
            EXPECT_THAT(dialogs->messages[index].text, HasSubstr(names[index]));
            EXPECT_EQ(dialogs->messages[index].detail, said) << names[index];
        }
        EXPECT_EQ(Tabs().count(), 1);
    }
};

TEST_F(NotAFile, APipeOfEveryKindThatOpensIsRefusedAtOnceSayingWhatItIs) {
    // Scripts, templates, older documents and every kind that is imported; a drop, the recent files and a second
    // start all hand their paths to the same requests.
    const std::vector<std::string> names = {"x.pwx", "x.pwxt", "x.pwr", "x.pwt", "x.txt", "x.rtf", "x.fcf", "x.pdf"};
    std::vector<std::string> paths;
    for (const std::string& name : names)
        paths.push_back(MakePipe(folder, name));
    const PipeRelease release(folder);
    const NoQuestions questions;
    App().OpenRequests(paths);
    EXPECT_FALSE(release.Released());
    EXPECT_EQ(questions.asked, 0);
    ExpectRefusals(names, kPipeSaid);
}

TEST_F(NotAFile, AFolderOrADeviceIsRefusedSayingWhatItIs) {
    std::filesystem::create_directory(folder.Path("Drafts.pwx"));
    App().OpenRequests({folder.Path("Drafts.pwx"), "/dev/zero"});
    ASSERT_THAT(dialogs->messages, SizeIs(2));
    EXPECT_EQ(dialogs->messages[0].detail, "This is a folder, not a file.");
    EXPECT_EQ(dialogs->messages[1].detail, "This is a device, not a file.");
    EXPECT_EQ(Tabs().count(), 1);
}

TEST_F(NotAFile, ScriptCompareRefusesAPipeSayingSo) {
    const std::string pipe = MakePipe(folder, "Later.pwx");
    const PipeRelease release(folder);
    Compare(pipe);
    EXPECT_FALSE(release.Released());
    ExpectRefusals({"Later.pwx"}, kPipeSaid);
}

TEST_F(NotAFile, CombiningRefusesAPipeNamingIt) {
    Load({{"Action", "Rain."}});
    const std::string first = folder.Path("First.pwx");
    Document().SaveToFile(PWFile(PWFileSpec(first)));
    PXFileCombiner combiner(std::make_shared<const PWFileSpec>(first));
    combiner.AddSource(PWFileSpec(MakePipe(folder, "Second.pwx")));
    const PipeRelease release(folder);
    const int tabs = Tabs().count();
    combiner.Combine();
    EXPECT_FALSE(release.Released());
    ASSERT_THAT(dialogs->messages, SizeIs(1));
    EXPECT_THAT(dialogs->messages[0].detail, AllOf(HasSubstr("Second.pwx"), HasSubstr(kPipeSaid)));
    EXPECT_EQ(Tabs().count(), tabs);
}

/// The backup folder's stand-in, watched from before the program starts.
struct LostWork {
    const TemporaryFolder backups;
    const PipeRelease release{backups};
};

/// Unsaved work that a crash left, where a pipe has since taken the backup's place.
class PipeForRescuedWork : protected LostWork, public NotAFile {
protected:
    PipeForRescuedWork()
        : NotAFile(StartArguments([this](const TemporaryFolder&, ScriptedDialogFactory& dialogs) {
              PWRecoveryRecord::Add(MakePipe(backups, "Lost.pwx"));
              dialogs.answers = {DialogResponse::OK};
              return std::vector<std::string>{};
          })) {}
};

TEST_F(PipeForRescuedWork, TheOfferOfRescuedWorkRefusesItSayingSo) {
    EXPECT_FALSE(release.Released());
    ASSERT_THAT(dialogs->messages, SizeIs(2));
    EXPECT_THAT(dialogs->messages[0].detail, HasSubstr("Lost.pwx"));
    EXPECT_THAT(dialogs->messages[1].text, HasSubstr("Lost.pwx"));
    EXPECT_EQ(dialogs->messages[1].detail, kPipeSaid);
    EXPECT_EQ(Tabs().count(), 1);
}

} // namespace
