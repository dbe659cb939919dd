#include "document/safety/PWAutoSaveMgr.h"
#include "document/safety/PWDocumentBackup.h"
#include "document/safety/PWRecoveryRecord.h"
#include "tests/core/support/DrivenScheduler.h"
#include "tests/core/support/TemporaryFolder.h"
#include "tests/platform/support/ScopedPreferences.h"

#include "core/errors/PWErrors.h"
#include "core/errors/PWException.h"
#include "core/PWScopedHandler.h"
#include "core/scheduling/PWClock.h"
#include "platform/files/PWDirectoryFactory.h"

#include <gmock/gmock.h>

#include <array>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fmt/format.h>
#include <fcntl.h>
#include <regex>
#include <set>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;

namespace {

constexpr PWTicks kSecond = 1000;

struct AutoSaving : testing::Test, PWAutoSaveMgr::Documents {
    bool HasUnsavedWork() const override { return unsaved; }
    bool CanAutoSaveNow() const override { return !busy; }
    void AutoSave() override {
        ++saves;
        unsaved = false;
    }

    void TypeFor(int seconds) {
        unsaved = true;
        for (int i = 0; i < seconds; ++i) {
            scheduler.NoteInput();
            scheduler.Advance(kSecond);
        }
    }

    ScopedPreferences preferences;
    DrivenScheduler scheduler;
    PWAutoSaveMgr manager{*this};
    bool unsaved = false;
    bool busy = false;
    int saves = 0;
};

TEST_F(AutoSaving, WaitsForTheIntervalAndThenForAPause) {
    TypeFor(1);
    scheduler.Advance(5 * kSecond);
    TypeFor(600);
    EXPECT_EQ(saves, 0);
    scheduler.Advance(PWAutoSaveMgr::kPause);
    EXPECT_EQ(saves, 1);
}

TEST_F(AutoSaving, SavesForAWriterWhoWalkedAwayAndThenSleeps) {
    TypeFor(1);
    busy = true;
    scheduler.Advance(600 * kSecond);
    EXPECT_EQ(saves, 0);
    busy = false;
    scheduler.Advance(600 * kSecond);
    EXPECT_EQ(saves, 1);
    EXPECT_TRUE(scheduler.IsAsleep());
}

TEST_F(AutoSaving, StaysOffInTheNextSession) {
    manager.SetEnabled(false);
    const PWAutoSaveMgr next(*this);
    TypeFor(1);
    scheduler.Advance(600 * kSecond);
    EXPECT_EQ(saves, 0);
}

TEST(Backups, ArePrunedOldestFirstAndNothingElseIsTouched) {
    const ScopedPreferences preferences;
    const TemporaryFolder work;
    const TemporaryFolder backups;
    PWDocumentBackup::SetDirectory(backups.Path());
    PWDocumentBackup::SetMaximumFiles(2);
    for (const char* name : {"Zed 20010101000000.pwx", "Abe 20020101000000.pwx", "Mine 2001.pwx", "notes.txt"})
        backups.Write(name, "old");

    PWDocumentBackup::BackUpSavedFile(work.Write("Draft.pwx", "FADE IN"));

    ASSERT_THAT(backups.List(),
                ElementsAre("Abe 20020101000000.pwx", StartsWith("Draft 2"), "Mine 2001.pwx", "notes.txt"));
    EXPECT_EQ(backups.Read(backups.List()[1]), "FADE IN");
}

/// A copy of work that was never saved, left by autosave or a crash, is no backup to make room for the next one.
TEST(Backups, OfUnsavedWorkAreNeitherPrunedNorCountedUntilTheWriterHasDecided) {
    const ScopedPreferences preferences;
    const TemporaryFolder work;
    const TemporaryFolder backups;
    PWDocumentBackup::SetDirectory(backups.Path());
    PWDocumentBackup::SetMaximumFiles(1);
    const std::string unsaved = backups.Write("Untitled 20000101000000.pwx", "ONLY COPY");
    PWRecoveryRecord::Add(unsaved);
    const PWScopedHandler forget([] {}, [] { PWRecoveryRecord::Clear(); });
    backups.Write("Draft 20010101000000.pwx", "old");

    PWDocumentBackup::BackUpSavedFile(work.Write("Draft.pwx", "FADE IN"));
    ASSERT_THAT(backups.List(), ElementsAre(StartsWith("Draft 2"), "Untitled 20000101000000.pwx"));
    EXPECT_EQ(backups.Read(backups.List()[0]), "FADE IN");

    PWRecoveryRecord::Remove(unsaved);
    PWDocumentBackup::BackUpSavedFile(work.Write("Draft.pwx", "FADE OUT"));
    ASSERT_THAT(backups.List(), ElementsAre(StartsWith("Draft 2")));
    EXPECT_EQ(backups.Read(backups.List()[0]), "FADE OUT");
}

/// Saves made faster than one a second, and the save a second after them: the limit holds throughout, and the copy
/// just made is always one of those kept.
TEST(Backups, KeepTheNewestUpToTheLimitWhenSavedManyTimesASecond) {
    const ScopedPreferences preferences;
    const TemporaryFolder work;
    const TemporaryFolder backups;
    PWDocumentBackup::SetDirectory(backups.Path());
    constexpr int kKept = 3;
    PWDocumentBackup::SetMaximumFiles(kKept);
    PWClock::SetDriven(true);
    const PWScopedHandler runOn([] {}, [] { PWClock::SetDriven(false); });

    const auto save = [&](int take) {
        PWDocumentBackup::BackUpSavedFile(work.Write("Draft.pwx", fmt::format("take {}", take)));
    };
    const auto kept = [&] {
        std::vector<std::string> takes;
        for (const std::string& name : backups.List())
            takes.push_back(backups.Read(name));
        return takes;
    };
    for (int take = 1; take <= kKept + 5; ++take)
        save(take);
    EXPECT_THAT(kept(), ElementsAre("take 6", "take 7", "take 8"));

    PWClock::Advance(kSecond);
    save(9);
    EXPECT_THAT(kept(), ElementsAre("take 7", "take 8", "take 9"));
}

/// Two copies of the program saving the same title into one folder at once, here two threads: each copy takes a name
/// that the other has not, so none is written over.
TEST(Backups, FromTwoSaversAtOnceAreAllKept) {
    const ScopedPreferences preferences;
    const TemporaryFolder backups;
    PWDocumentBackup::SetDirectory(backups.Path());
    constexpr int kTakes = 25;
    const std::array<TemporaryFolder, 2> works;
    std::atomic<int> ready = 0;
    const auto saver = [&](int who) {
        ++ready;
        while (ready < 2)
            std::this_thread::yield();
        for (int take = 1; take <= kTakes; ++take)
            PWDocumentBackup::BackUpSavedFile(works[who].Write("Draft.pwx", fmt::format("{} {}", who, take)));
    };
    std::thread first(saver, 0);
    std::thread second(saver, 1);
    first.join();
    second.join();

    std::multiset<std::string> kept;
    for (const std::string& name : backups.List())
        kept.insert(backups.Read(name));
    std::multiset<std::string> saved;
    for (int who = 0; who < 2; ++who)
        for (int take = 1; take <= kTakes; ++take)
            saved.insert(fmt::format("{} {}", who, take));
    EXPECT_EQ(kept, saved);
}

/// Two scripts of one name in two folders share the name's stem in the backup folder: pruning goes by age alone, so
/// neither's backups are taken for the other's, and each copy holds what its own script saved.
TEST(Backups, OfTwoScriptsOfOneNameArePrunedByAgeAloneAndNeverTakenForEachOther) {
    const ScopedPreferences preferences;
    const TemporaryFolder backups;
    PWDocumentBackup::SetDirectory(backups.Path());
    PWDocumentBackup::SetMaximumFiles(3);
    PWClock::SetDriven(true);
    const PWScopedHandler runOn([] {}, [] { PWClock::SetDriven(false); });
    const std::array<TemporaryFolder, 2> works;
    for (const char* take : {"A 1", "B 1", "A 2", "A 3", "B 2"}) {
        PWDocumentBackup::BackUpSavedFile(works[take[0] - 'A'].Write("Draft.pwx", take));
        PWClock::Advance(kSecond);
    }
    std::vector<std::string> kept;
    for (const std::string& name : backups.List()) {
        EXPECT_THAT(name, StartsWith("Draft 2"));
        kept.push_back(backups.Read(name));
    }
    EXPECT_THAT(kept, ElementsAre("A 2", "A 3", "B 2"));
}

TEST(Backups, NeverShareANameOrLeaveTheirFolder) {
    const ScopedPreferences preferences;
    const TemporaryFolder backups;
    PWDocumentBackup::SetDirectory(backups.Path());

    const std::string first = PWDocumentBackup::MakeBackupPath("../A/B");
    ASSERT_THAT(first, StartsWith(backups.Path("..-A-B ")));
    backups.Write(first.substr(backups.Path().size()), "");
    EXPECT_NE(PWDocumentBackup::MakeBackupPath("../A/B"), first);
}

TEST(Backups, OfWorkRecoveredFromABackupCarryOneStampAndKeepTheRestOfTheTitle) {
    const ScopedPreferences preferences;
    const TemporaryFolder backups;
    PWDocumentBackup::SetDirectory(backups.Path());
    const std::regex oneStamp(backups.Path() + "Untitled [0-9]{14}\\.pwx");

    EXPECT_TRUE(std::regex_match(PWDocumentBackup::MakeBackupPath("Untitled 20260131235900"), oneStamp));
    EXPECT_TRUE(std::regex_match(PWDocumentBackup::MakeBackupPath("Untitled"), oneStamp));
    // Only a stamp of the backups' own length is one.
    EXPECT_THAT(PWDocumentBackup::MakeBackupPath("Draft 2026"), StartsWith(backups.Path("Draft 2026 ")));
}

TEST(Backups, AKeptVersionBesideItsFileTakesAFreeNameAndWritesOverNothing) {
    const ScopedPreferences preferences;
    const TemporaryFolder work;
    const std::string original = work.Write("Hall.pwx", "THEIRS");
    work.Write("Hall (other version).pwx", "EARLIER");

    const std::string kept = PWDocumentBackup::KeepBeside(original, "other version");
    EXPECT_EQ(kept, work.Path("Hall (other version 2).pwx"));
    EXPECT_EQ(work.Read("Hall (other version 2).pwx"), "THEIRS");
    EXPECT_EQ(work.Read("Hall (other version).pwx"), "EARLIER");
}

TEST(Backups, AKeptVersionOfAFileWithANameNearTheLongestCutsTheNameShortToFitTheTag) {
    const ScopedPreferences preferences;
    const TemporaryFolder work;
    // 2 bytes to each "é", which the cut must not split.
    std::string stem;
    while (stem.size() < 248)
        stem += "\u00E9";
    const std::string original = work.Write(stem + ".pwx", "THEIRS");

    for (const char* expected : {" (other version).pwx", " (other version 2).pwx"}) {
        const std::filesystem::path kept = PWDocumentBackup::KeepBeside(original, "other version");
        const std::string name = kept.filename();
        EXPECT_LE(name.size(), 255U);
        EXPECT_THAT(name, testing::EndsWith(expected));
        const std::string shortened = name.substr(0, name.size() - std::string_view(expected).size());
        EXPECT_THAT(stem, StartsWith(shortened));
        EXPECT_EQ(shortened.size() % 2, 0U);
        EXPECT_EQ(work.Read(name), "THEIRS");
    }
}

TEST(RecoveryRecord, ListsTheBackupsThatStillMatter) {
    const TemporaryFolder backups;
    const std::string kept = backups.Write("line\nbreak.pwx", "");
    const std::string saved = backups.Write("saved.pwx", "");
    for (const std::string& path : {kept, saved, backups.Path("gone.pwx"), kept})
        PWRecoveryRecord::Add(path);
    PWRecoveryRecord::Remove(saved);

    EXPECT_THAT(PWRecoveryRecord::GetBackups(), ElementsAre(kept));
    PWRecoveryRecord::Clear();
    EXPECT_THAT(PWRecoveryRecord::GetBackups(), ElementsAre());
}

/// Should a pipe be waited on after all, a writer comes along after five seconds to let it go, so that the test fails
/// rather than hangs.
class PipeRelease {
public:
    explicit PipeRelease(std::string pipe)
        : mWatch([this, pipe = std::move(pipe)](const std::stop_token& stop) {
              for (int tenth = 0; tenth < 50; ++tenth) {
                  if (stop.stop_requested())
                      return;
                  std::this_thread::sleep_for(std::chrono::milliseconds(100));
              }
              released = true;
              ::close(::open(pipe.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC));
          }) {}

    std::atomic<bool> released = false;

private:
    std::jthread mWatch;
};

TEST(Backups, OfWhatIsNoFileAreRefusedAtOnceWithAFileErrorAndMakeNoCopy) {
    const ScopedPreferences preferences;
    const TemporaryFolder work;
    const TemporaryFolder backups;
    PWDocumentBackup::SetDirectory(backups.Path());
    const std::string pipe = work.Path("Draft.pwx");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string folder = work.Path("Folder.pwx");
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    const PipeRelease release(pipe);

    const std::pair<std::string, std::string> cases[] = {{"/dev/null", "This is a device, not a file."},
                                                         {pipe, "This is a named pipe, not a file."},
                                                         {folder, "This is a folder, not a file."}};
    for (const auto& [path, said] : cases) {
        try {
            PWDocumentBackup::BackUpSavedFile(path);
            ADD_FAILURE() << path << " was backed up";
        } catch (const PWFileException& refusal) {
            EXPECT_EQ(pw::DescribeException(refusal), said) << path;
        }
    }
    EXPECT_FALSE(release.released) << "the backup waited on the pipe";
    EXPECT_THAT(backups.List(), IsEmpty());
}

TEST(RecoveryRecord, APipeInItsPlaceIsNoRecordAndIsNotWaitedOn) {
    const std::string record =
        PWDirectoryFactory::GetInstance()->GetPenwickUserDataDirectory().GetDirectorySpec().GetFullPath() +
        "Unsaved Work";
    PWRecoveryRecord::Clear();
    ASSERT_EQ(::mkfifo(record.c_str(), 0600), 0);
    const PipeRelease release(record);

    EXPECT_THAT(PWRecoveryRecord::GetBackups(), IsEmpty());
    EXPECT_FALSE(release.released) << "reading the record waited on the pipe";

    // The next backup that holds unsaved work is listed in a record of its own.
    const TemporaryFolder backups;
    const std::string lost = backups.Write("Lost.pwx", "");
    PWRecoveryRecord::Add(lost);
    EXPECT_THAT(PWRecoveryRecord::GetBackups(), ElementsAre(lost));
    PWRecoveryRecord::Clear();
}

} // namespace
