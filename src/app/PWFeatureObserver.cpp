#include "app/PWFeatureObserver.h"

#include "core/messaging/PWNotificationCenter.h"
#include "core/messaging/messages/PWAnalyticsMessage.h"
#include "core/values/PWUUID.h"
#include "document/PWEngineDocument.h"
#include "platform/files/PWDirectoryFactory.h"
#include "text/pages/PWMultiPageText.h"

#include <filesystem>

namespace {

/// Whether the file lies directly in a subfolder of the program's stock templates, as "Script/Screenplay.pwxt" does.
bool IsStockTemplate(const std::filesystem::path& file) {
    const std::filesystem::path templates =
        PWDirectoryFactory::GetInstance()->GetTemplatesDirectorySpec().GetFullPath();
    if (templates.empty() || !file.has_parent_path())
        return false;
    std::error_code error;
    return std::filesystem::equivalent(file.parent_path().parent_path(), templates, error) && !error;
}

/// The template's file name up to its last ".pwxt", or the whole name when it has none.
std::string TemplateName(const std::filesystem::path& file) {
    const std::string name = file.filename().string();
    const std::size_t extension = name.rfind(".pwxt");
    return extension == std::string::npos ? name : name.substr(0, extension);
}

} // namespace

PWFeatureObserver::PWFeatureObserver() {
    pw::Notifications().AddObserver(this, notifications::kDocumentOpened);
}

void PWFeatureObserver::Notify(const PWNotification& notification) {
    const auto* document = dynamic_cast<const PWEngineDocument*>(notification.GetSender());
    const std::string file = notification.GetMessageData();
    if (!mReporting || !document || file.empty() || !IsStockTemplate(file))
        return;
    const PWMultiPageText* text = document->GetText();
    pw::Notifications().PostNotification(
        PWAnalyticsMessage(std::string(notifications::kWritingActivity), {}, text ? PWUUIDTools::UUIDToString(text->GetUUID()) : "",
                           "New Document Created", TemplateName(file)));
}
