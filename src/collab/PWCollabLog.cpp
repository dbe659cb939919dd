#include "collab/PWCollabLog.h"

#include "core/async/PWAsync.h"
#include "core/messaging/PWNotificationCenter.h"
#include "core/messaging/messages/PWLogErrorMessage.h"

namespace collab {

void LogLine(const std::string& text) {
    auto post = [text] { pw::Notifications().PostNotification(PWLogErrorMessage("Collaboration: " + text, {})); };
    if (pw::async::IsMainThread())
        post();
    else
        pw::async::RunOnMainThreadAsync(post);
}

} // namespace collab
