#include "app/PWFeatureObserver.h"

#include "core/messaging/PWNotificationCenter.h"
#include "core/messaging/PWNotificationNames.h"
#include "core/messaging/messages/PWAnalyticsMessage.h"
#include "core/values/PWUUID.h"
#include "document/PWEngineDocument.h"
#include "platform/PWApp.h"
#include "platform/files/PWDirectoryFactory.h"
#include "text/pages/PWMultiPageText.h"

#include <algorithm>
#include <filesystem>
#include <utility>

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

std::string DocumentId(const PWEngineDocument& document) {
    const PWMultiPageText* text = document.GetText();
    return text ? PWUUIDTools::UUIDToString(text->GetUUID()) : "";
}

bool IsStartingUp() {
    const PWApp* app = PWApp::GetApp();
    return app && app->IsStartingUp();
}

bool IsStillOpen(const std::string& documentId) {
    return std::ranges::any_of(PWDocument::GetDocuments(), [&](const PWDocument* open) {
        const auto* document = dynamic_cast<const PWEngineDocument*>(open);
        return document && DocumentId(*document) == documentId;
    });
}

} // namespace

PWFeatureObserver::PWFeatureObserver() {
    pw::Notifications().AddObserver(this, notifications::kDocumentOpened);
    pw::Notifications().AddObserver(this, notifications::kAppSessionStarted);
}

void PWFeatureObserver::Notify(const PWNotification& notification) {
    if (notification.GetMessageName() == notifications::kAppSessionStarted)
        ReportBegunWhileStarting();
    else
        WhenDocumentOpened(notification);
}

void PWFeatureObserver::WhenDocumentOpened(const PWNotification& notification) {
    const auto* document = dynamic_cast<const PWEngineDocument*>(notification.GetSender());
    const std::string file = notification.GetMessageData();
    if (!mReporting || !document || file.empty() || !IsStockTemplate(file))
        return;
    Begun begun{DocumentId(*document), TemplateName(file)};
    if (IsStartingUp())
        mBegunWhileStarting.push_back(std::move(begun));
    else
        Report(begun);
}

void PWFeatureObserver::ReportBegunWhileStarting() {
    for (const Begun& begun : std::exchange(mBegunWhileStarting, {})) {
        if (IsStillOpen(begun.documentId))
            Report(begun);
    }
}

void PWFeatureObserver::Report(const Begun& begun) {
    pw::Notifications().PostNotification(PWAnalyticsMessage(std::string(notifications::kWritingActivity), {},
                                                            begun.documentId, "New Document Created",
                                                            begun.templateName));
}
