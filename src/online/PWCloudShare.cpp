#include "online/PWCloudShare.h"

#include "online/PWInternetCommandHandler.h"

void PWTweetShare::Share() {
    if (!GetText().empty())
        PWInternetCommandHandler::ShareOnTwitter(GetText(), GetLink());
}
