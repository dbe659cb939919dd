#pragma once

#include "core/PWNoncopyable.h"

#include <memory>
#include <string>
#include <vector>

class PWMessage;
class PWMessageHandler;

/// Hands messages straight to the handlers attached to it, in the order in which they were attached, without
/// senders or ignore frames. A handler may remove or destroy any handler, and the dispatcher too.
class PWMessageDispatcher : pw::noncopyable {
public:
    virtual ~PWMessageDispatcher();

    /// Takes the handler from the dispatcher that it had. Both accept null.
    void AddHandler(PWMessageHandler* handler);
    void RemoveHandler(PWMessageHandler* handler);

    void DispatchMessage(const PWMessage& message) const;

private:
    struct Attachment {
        PWMessageHandler* handler;
        std::vector<std::string> names;
    };

    std::vector<std::shared_ptr<Attachment>> mAttachments;
};
