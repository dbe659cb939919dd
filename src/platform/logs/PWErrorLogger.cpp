#include "platform/logs/PWErrorLogger.h"

#include "core/messaging/PWNotificationCenter.h"
#include "core/messaging/messages/PWLogErrorMessage.h"
#include "core/scheduling/PWClock.h"
#include "platform/files/PWDirectoryFactory.h"

#include <fmt/chrono.h>
#include <fstream>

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
    const PWFile log = folder.GetFile("Penwick.log");
    std::ofstream(log.GetFullPath(), log.GetSize() > kLargestLog ? std::ios::trunc : std::ios::app) << line;
}

void PWErrorHandler::LogError(const std::string& text, const std::string& detail) const {
    pw::Notifications().PostNotification(PWLogErrorMessage(text, [&detail] { return detail; }));
}
