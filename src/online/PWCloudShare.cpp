#include "online/PWCloudShare.h"

#include "online/PWInternetCommandHandler.h"

void PWTweetShare::Share() {
    if (!GetText().empty())
        PWInternetCommandHandler::ShareOnTwitter(GetText(), GetLink());
}

bool PWSprintTweetShare::CanShare() const {
    return PWInternetCommandHandler::CanShareOnTwitter();
}

void PWSprintTweetShare::Share(const PWSprintShareRecord& record) {
    if (!record.suppressed)
        PWTweetShare(record.text, record.link).Share();
}
