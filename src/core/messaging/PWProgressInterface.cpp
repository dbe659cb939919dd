#include "core/messaging/PWProgressInterface.h"

#include "core/messaging/PWNotificationCenter.h"
#include "core/messaging/messages/PWProgressMessages.h"

using namespace notifications;
using namespace PWProgressMessages;

PWProgressInterface::PWProgressInterface() {
    for (const std::string_view name : {kStartProgress, kIncrementProgress, kStopProgress})
        pw::Notifications().AddObserver(this, name);
}

void PWProgressInterface::Notify(const PWNotification& notification) {
    if (const auto* start = notification.GetMessageAs<PWStartProgressMessage>()) {
        StartProgress(start->GetRange());
        SetProgressText(start->GetText());
    } else if (const auto* increment = notification.GetMessageAs<PWIncrementProgressMessage>()) {
        IncrementProgress(increment->GetAmount());
        if (!increment->GetText().empty())
            SetProgressText(increment->GetText());
    } else if (notification.GetMessageName() == kStopProgress) {
        StopProgress();
    }
}
