#pragma once

#include "core/messaging/PWMessage.h"

class PWSubject;

/// A message and who sent it. It owns neither.
class PWNotification {
public:
    PWNotification() = default;
    explicit PWNotification(const PWMessage* message, const PWSubject* sender = nullptr)
        : mMessage(message), mSender(sender) {}

    [[nodiscard]] const PWMessage* GetMessage() const { return mMessage; }
    /// Null when the message is of another class; a name may also be posted with a generic message.
    template <typename Message>
    [[nodiscard]] const Message* GetMessageAs() const {
        return dynamic_cast<const Message*>(mMessage);
    }
    [[nodiscard]] const PWSubject* GetSender() const { return mSender; }

    [[nodiscard]] std::string_view GetMessageName() const { return mMessage ? mMessage->GetMessageName() : ""; }
    [[nodiscard]] std::string GetMessageData() const { return mMessage ? mMessage->GetMessageData() : ""; }

private:
    const PWMessage* mMessage = nullptr;
    const PWSubject* mSender = nullptr;
};
