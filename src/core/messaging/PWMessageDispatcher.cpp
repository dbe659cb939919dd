#include "core/messaging/PWMessageDispatcher.h"

#include "core/messaging/PWMessage.h"
#include "core/messaging/PWMessageHandler.h"

#include <algorithm>

PWMessageDispatcher::~PWMessageDispatcher() {
    for (const auto& attachment : mAttachments)
        attachment->handler->mDispatcher = nullptr;
}

void PWMessageDispatcher::AddHandler(PWMessageHandler* handler) {
    if (!handler)
        return;
    if (handler->mDispatcher)
        handler->mDispatcher->RemoveHandler(handler);
    mAttachments.push_back(std::make_shared<Attachment>(handler, handler->GetMessageNames()));
    handler->mDispatcher = this;
}

void PWMessageDispatcher::RemoveHandler(PWMessageHandler* handler) {
    if (std::erase_if(mAttachments, [handler](const auto& attachment) { return attachment->handler == handler; }) > 0)
        handler->mDispatcher = nullptr;
}

void PWMessageDispatcher::DispatchMessage(const PWMessage& message) const {
    // Weak, so that whatever a handler detaches or destroys is seen to be gone.
    std::vector<std::weak_ptr<Attachment>> receivers;
    for (const auto& attachment : mAttachments) {
        if (std::ranges::count(attachment->names, message.GetMessageName()) > 0)
            receivers.push_back(attachment);
    }
    for (const auto& receiver : receivers) {
        if (const auto attachment = receiver.lock())
            attachment->handler->HandleMessage(message);
    }
}
