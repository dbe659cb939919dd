#pragma once

#include "core/messaging/PWMessage.h"
#include "core/messaging/PWNotificationNames.h"

#include <unordered_set>

class PWSubject;

/// Asks the buffered dispatcher to drop what it holds under these names for this sender.
class PWClearBufferedMessages : public PWTypedMessage<notifications::kClearBufferedMessages> {
public:
    PWClearBufferedMessages(const PWSubject* sender, std::unordered_set<std::string> names)
        : mSender(sender), mNames(std::move(names)) {}

    [[nodiscard]] const PWSubject* GetSender() const { return mSender; }
    [[nodiscard]] const std::unordered_set<std::string>& GetNames() const { return mNames; }

private:
    const PWSubject* mSender;
    std::unordered_set<std::string> mNames;
};
