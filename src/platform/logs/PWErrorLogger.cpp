#include "platform/logs/PWErrorLogger.h"

#include "core/errors/PWException.h"
#include "core/files/PWFileDescriptor.h"
#include "core/messaging/PWNotificationCenter.h"
#include "core/messaging/messages/PWLogErrorMessage.h"
#include "core/scheduling/PWClock.h"
#include "platform/files/PWDirectoryFactory.h"

#include <fcntl.h>
#include <fmt/chrono.h>
#include <sys/stat.h>
#include <unistd.h>

PWErrorLogger::PWErrorLogger() {
    pw::Notifications().AddObserver(this, notifications::kLogError);
}

void PWErrorLogger::Notify(const PWNotification& notification) {
    const auto* error = notification.GetMessageAs<PWLogErrorMessage>();
    if (!error)
        return;
    const PWDirectory folder = PWDirectoryFactory::GetInstance()->GetPenwickUserDataDirectory();
    if (!folder.GetDirectorySpec().IsValid())
        return;
    const std::string line =
        fmt::format("{:%Y-%m-%d %H:%M:%S}\t{}\t- {}\n", fmt::localtime(std::time_t{PWClock::WallSeconds()}),
                    error->GetText(), error->GetDetail());
    try {
        Append(folder.GetFile("Penwick.log").GetFullPath(), line);
    } catch (const PWFileException&) {
        // Lost without a word: there is nowhere else to say it.
    }
}

/// Only to a file of its own: a pipe in its place would hold the program until something read it, and a device is
/// no log.
void PWErrorLogger::Append(const std::string& path, std::string_view line) {
    PWFileDescriptor log(path, O_WRONLY | O_CREAT | O_APPEND | O_NONBLOCK | O_CLOEXEC);
    struct stat status = {};
    if (::fstat(log.Get(), &status) != 0 || !S_ISREG(status.st_mode))
        return;
    if (status.st_size > kLargestLog && ::ftruncate(log.Get(), 0) != 0)
        return;
    log.Write(line);
    log.Close();
}

void PWErrorHandler::LogError(const std::string& text, const std::string& detail) const {
    pw::Notifications().PostNotification(PWLogErrorMessage(text, [&detail] { return detail; }));
}
