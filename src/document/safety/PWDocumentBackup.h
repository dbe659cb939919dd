#pragma once

#include "core/files/PWFileDescriptor.h"

#include <string>
#include <string_view>

/// The backup folder: time-stamped copies of documents, pruned oldest first.
/// Only files that are named as we name them are ever removed from it, so it may be a folder of the user's.
namespace PWDocumentBackup {

[[nodiscard]] bool IsActive();
void SetActive(bool active);
[[nodiscard]] int GetMaximumFiles();
void SetMaximumFiles(int count);

/// The chosen folder, or else "Backup" in the user's data. It ends in "/" and need not exist.
[[nodiscard]] std::string GetDirectory();
void SetDirectory(const std::string& path);

/// A new name for a backup, such as "Draft 20260131235900.pwx" in the backup folder, which is created. The name is
/// taken with an empty file of those permissions, which the caller writes the backup over or releases, so that no
/// other program saving into the folder meanwhile takes it too. When that folder cannot be written to, the default
/// one serves. Throws when no file can be created.
[[nodiscard]] std::string MakeBackupPath(std::string_view title,
                                         mode_t permissions = PWFileDescriptor::kUsualPermissions);
/// Gives up a name taken by MakeBackupPath() whose backup could not be written.
void ReleaseBackupPath(const std::string& path);

/// While backups are on, copies a file that has just been saved, and prunes. Throws when the copy fails.
void BackUpSavedFile(const std::string& path);

/// Copies a file into the backup folder whether backups are on or not, as before it is saved over, and returns the
/// copy's path. Throws when the copy fails.
std::string KeepCopy(const std::string& path);
/// Copies a file to a new name beside it, "Draft (other version).pwx" for a `tag` of "other version", or with a
/// number after the tag when that name is taken, its name cut short where that is too long for the folder; returns
/// the copy's path. Nothing is written over. Throws when the copy fails.
std::string KeepBeside(const std::string& path, std::string_view tag);
/// Takes a free name beside `path`, named as KeepBeside() names its copies, by creating an empty file there with
/// those permissions, and returns it. Throws when no file can be created.
[[nodiscard]] std::string ClaimNameBeside(const std::string& path, std::string_view tag,
                                          mode_t permissions = PWFileDescriptor::kUsualPermissions);

} // namespace PWDocumentBackup
