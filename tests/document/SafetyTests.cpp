#include "document/safety/PWAutoSaveMgr.h"
#include "document/safety/PWDocumentBackup.h"
#include "document/safety/PWRecoveryRecord.h"
#include "tests/core/support/DrivenScheduler.h"
#include "tests/core/support/TemporaryFolder.h"
#include "tests/platform/support/ScopedPreferences.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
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

TEST(Backups, NeverShareANameOrLeaveTheirFolder) {
    const ScopedPreferences preferences;
    const TemporaryFolder backups;
    PWDocumentBackup::SetDirectory(backups.Path());

    const std::string first = PWDocumentBackup::MakeBackupPath("../A/B");
    ASSERT_THAT(first, StartsWith(backups.Path("..-A-B ")));
    backups.Write(first.substr(backups.Path().size()), "");
    EXPECT_NE(PWDocumentBackup::MakeBackupPath("../A/B"), first);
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

} // namespace
