#include "document/safety/PWRecoveryRecord.h"

#include "core/files/PWAtomicFile.h"
#include "platform/files/PWDirectoryFactory.h"
#include "platform/files/PWFileSpec.h"

#include <fstream>

namespace PWRecoveryRecord {
namespace {

/// No path holds this.
constexpr char kSeparator = '\0';

PWFileSpec GetFile() {
    return {PWDirectoryFactory::GetInstance()->GetPenwickUserDataDirectory().GetDirectorySpec(), "Unsaved Work"};
}

void Store(const std::vector<std::string>& backups) {
    if (backups.empty())
        return Clear();
    std::string bytes;
    for (const std::string& path : backups)
        bytes += path + kSeparator;
    PWAtomicFile::Replace(GetFile().GetFullPath(), bytes);
}

} // namespace

void Add(const std::string& backupPath) {
    std::vector<std::string> backups = GetBackups();
    std::erase(backups, backupPath);
    backups.push_back(backupPath);
    Store(backups);
}

void Remove(const std::string& backupPath) {
    std::vector<std::string> backups = GetBackups();
    if (std::erase(backups, backupPath) > 0)
        Store(backups);
}

std::vector<std::string> GetBackups() {
    std::vector<std::string> backups;
    std::ifstream file(GetFile().GetFullPath(), std::ios::binary);
    for (std::string path; std::getline(file, path, kSeparator);) {
        if (PWFileSpec(path).Exists())
            backups.push_back(path);
    }
    return backups;
}

void Clear() {
    GetFile().Delete();
}

} // namespace PWRecoveryRecord
