#pragma once

#include "core/messaging/PWMessage.h"
#include "platform/spelling/SpellingNotifications.h"
#include "text/TextTypes.h"

class PWSpellCheck;

/// A spell manager asks the checkers of its text to check a range again, before other work when it is a priority.
class PWSpellingInvalidateRangeMessage : public PWTypedMessage<notifications::kInvalidateRange> {
public:
    PWSpellingInvalidateRangeMessage(const PWRange& range, bool priority, const PWSpellCheck* sender)
        : mRange(range), mPriority(priority), mSender(sender) {}

    [[nodiscard]] const PWRange& GetRange() const { return mRange; }
    [[nodiscard]] bool GetPriority() const { return mPriority; }
    [[nodiscard]] const PWSpellCheck* GetSender() const { return mSender; }

private:
    PWRange mRange;
    bool mPriority;
    const PWSpellCheck* mSender;
};
