#include "dialogs/options/PWAppOptions.h"

#include "document/safety/PWAutoSaveMgr.h"
#include "document/safety/PWDocumentBackup.h"
#include "online/PWHelpCommand.h"
#include "online/updates/PWUpdater.h"
#include "platform/PWApp.h"
#include "platform/analytics/PWAnalytics.h"
#include "platform/dialogs/PWDialogFactory.h"
#include "platform/prefs/PWAppPrefs.h"
#include "platform/prefs/PWPreference.h"
#include "productivity/PWProductivityMgr.h"
#include "tables/SmallTables.h"
#include "tables/keys/WindowStrings.h"

#include <algorithm>
#include <filesystem>
#include <unistd.h>

namespace {

PWAutoSaveMgr* GetAutoSaveMgr() {
    return PWApp::GetApp() ? PWApp::GetApp()->GetAutoSaveMgr() : nullptr;
}

/// The last choice stands for a count that is not offered.
int FindRecentItemsChoice(int count) {
    return static_cast<int>(std::find(kRecentItemCounts.begin(), kRecentItemCounts.end() - 1, count) -
                            kRecentItemCounts.begin());
}

} // namespace

PWAppOptions PWAppOptions::Load() {
    const PWAppPrefs& prefs = PWAppPrefs::GetAppPrefs();
    PWAppOptions options;
    options.capitalizeSentences = prefs.GetCapitalizeSentences();
    options.navigationKeysMimicWord = prefs.GetNavigationKeysMimicWord();
    options.rememberWorkspace = prefs.GetRememberWorkspace();
    options.recentItemsChoice = FindRecentItemsChoice(prefs.GetRecentItemCount());
    options.documentsFolder = PWAppPrefs::GetDocumentsFolder();
    if (const PWAutoSaveMgr* saver = GetAutoSaveMgr()) {
        options.autoSave = saver->IsEnabled();
        options.askBeforeAutoSave = saver->GetAskBeforeSaving();
        options.autoSaveMinutes = saver->GetInterval();
    }
    options.backUp = PWDocumentBackup::IsActive();
    options.backupFolder = PWDocumentBackup::GetDirectory();
    options.maximumBackups = PWDocumentBackup::GetMaximumFiles();
    options.useF1ForHelp = PWHelpCommand::IsF1Enabled();
    options.checkForUpdatesAutomatically = PWPreference().Get(PWUpdater::kCheckAutomaticallyKey, false);
    options.recordWritingStats = PWProductivityMgr::IsTracking();
    options.shareUsageStatistics = PWAnalytics::IsEnabled();
    return options;
}

bool PWAppOptions::PrepareBackupFolder() const {
    if (!backUp)
        return true;
    const std::filesystem::path folder(backupFolder);
    if (folder.is_absolute()) {
        std::error_code failure;
        std::filesystem::create_directory(folder, failure);
        if (std::filesystem::is_directory(folder, failure) && ::access(folder.c_str(), W_OK) == 0)
            return true;
    }
    PWDialogFactory::Message("Backups cannot be written to this folder. Choose another one.", backupFolder,
                             DialogChoices::OK, kWarningDialogType);
    return false;
}

void PWAppOptions::Apply() const {
    const PWAppOptions stored = Load();
    PWAppPrefs& prefs = PWAppPrefs::GetAppPrefs();
    prefs.SetCapitalizeSentences(capitalizeSentences);
    prefs.SetNavigationKeysMimicWord(navigationKeysMimicWord);
    prefs.SetRememberWorkspace(rememberWorkspace);
    if (recentItemsChoice != stored.recentItemsChoice) {
        prefs.SetRecentItemCount(kRecentItemCounts.at(recentItemsChoice));
        PWDialogFactory::Message(strings::kRecentItemsChanged.GetString());
    }
    if (PWAutoSaveMgr* saver = GetAutoSaveMgr()) {
        saver->SetEnabled(autoSave);
        saver->SetAskBeforeSaving(askBeforeAutoSave);
        saver->SetInterval(autoSaveMinutes);
    }
    // An emptied field leaves the folder as it was.
    if (!documentsFolder.empty() && documentsFolder != stored.documentsFolder)
        PWAppPrefs::SetDocumentsFolder(documentsFolder);
    PWDocumentBackup::SetActive(backUp);
    if (backupFolder != stored.backupFolder)
        PWDocumentBackup::SetDirectory(backupFolder);
    PWDocumentBackup::SetMaximumFiles(maximumBackups);
    PWHelpCommand::SetF1Enabled(useF1ForHelp);
    PWPreference().Save(PWUpdater::kCheckAutomaticallyKey, checkForUpdatesAutomatically);
    PWProductivityMgr::SetTracking(recordWritingStats);
    if (shareUsageStatistics != stored.shareUsageStatistics)
        PWAnalytics::GetInstance()->SetOptIn(shareUsageStatistics);
}
