#pragma once

#include <string>
#include <vector>

/// Lists, in a file of the user's data, the backups that hold work which was never saved. A normal end forgets
/// them, so whatever the next start finds there was left by a crash.
namespace PWRecoveryRecord {

void Add(const std::string& backupPath);
/// For a backup whose document has since been saved, or closed on purpose.
void Remove(const std::string& backupPath);
/// The listed backups that still exist, oldest first.
[[nodiscard]] std::vector<std::string> GetBackups();
void Clear();

} // namespace PWRecoveryRecord
