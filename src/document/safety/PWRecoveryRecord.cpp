#include "document/safety/PWRecoveryRecord.h"

#include "core/errors/PWErrors.h"
#include "core/errors/PWException.h"
#include "core/files/PWAtomicFile.h"
#include "core/messaging/PWNotificationCenter.h"
#include "core/messaging/messages/PWLogErrorMessage.h"
#include "platform/files/PWDirectoryFactory.h"
#include "platform/files/PWFileSpec.h"
#include "platform/files/PWFileStream.h"

#include <cerrno>
#include <filesystem>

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
    const std::string record = GetFile().GetFullPath();
    // The record is ours to replace: a pipe or a device in its place would be written into, or waited on, instead.
    if (std::error_code error;
        std::filesystem::exists(record, error) && !std::filesystem::is_regular_file(record, error))
        std::filesystem::remove(record, error);
    PWAtomicFile::Replace(record, bytes);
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
    std::string paths;
    try {
        paths = PWFileStream::ReadAll(GetFile());
    } catch (const PWFileException& failure) {
        // No record is the usual case. Anything else in its place, a pipe or a folder, is refused at once rather
        // than waited on at start-up, and stands for no record: the next one written replaces it.
        if (failure.GetCode() != ENOENT)
            pw::Notifications().PostNotification(
                PWLogErrorMessage("The record of unsaved work could not be read",
                                  [reason = pw::DescribeException(failure)] { return reason; }));
        return backups;
    }
    for (std::size_t start = 0, end; (end = paths.find(kSeparator, start)) != std::string::npos; start = end + 1) {
        std::string path = paths.substr(start, end - start);
        if (PWFileSpec(path).Exists())
            backups.push_back(std::move(path));
    }
    return backups;
}

void Clear() {
    GetFile().Delete();
}

} // namespace PWRecoveryRecord
