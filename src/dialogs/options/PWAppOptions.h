#pragma once

#include <string>

/// A copy of the application's general settings. Nothing is stored before Apply.
struct PWAppOptions {
    [[nodiscard]] static PWAppOptions Load();
    /// While backups are on, makes sure of their folder, whose parent must exist. False, with a message, if that fails.
    [[nodiscard]] bool PrepareBackupFolder() const;
    void Apply() const;

    bool capitalizeSentences = false;
    bool navigationKeysMimicWord = false;
    bool rememberWorkspace = false;
    /// Counts in kRecentItemCounts.
    int recentItemsChoice = 0;
    std::string documentsFolder; ///< Empty leaves the stored folder.

    bool autoSave = false;
    bool askBeforeAutoSave = false;
    int autoSaveMinutes = 1;

    bool backUp = false;
    std::string backupFolder;
    int maximumBackups = 0;

    bool useF1ForHelp = true;
    bool checkForUpdatesAutomatically = false;

    bool recordWritingStats = true;
    bool shareUsageStatistics = false;
};
