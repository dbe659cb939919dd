#include "core/messaging/PWMessageHandler.h"

#include "core/messaging/PWMessageDispatcher.h"

PWMessageHandler::~PWMessageHandler() {
    SetDispatcher(nullptr);
}

void PWMessageHandler::SetDispatcher(PWMessageDispatcher* dispatcher) {
    if (dispatcher == mDispatcher)
        return;
    if (dispatcher)
        dispatcher->AddHandler(this);
    else
        mDispatcher->RemoveHandler(this);
}
