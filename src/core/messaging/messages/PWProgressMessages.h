#pragma once

#include "core/geometry/PWGenericRange.h"
#include "core/messaging/PWMessage.h"
#include "core/messaging/PWNotificationNames.h"

/// What long work posts for a PWProgressInterface to show. It ends with the generic notifications::kStopProgress.
namespace PWProgressMessages {

class PWStartProgressMessage : public PWTypedMessage<notifications::kStartProgress> {
public:
    PWStartProgressMessage(std::string text, PWGenericRange<int> range) : mText(std::move(text)), mRange(range) {}

    [[nodiscard]] const std::string& GetText() const { return mText; }
    [[nodiscard]] PWGenericRange<int> GetRange() const { return mRange; }

private:
    std::string mText;
    PWGenericRange<int> mRange;
};

/// An empty text leaves the one that is shown.
class PWIncrementProgressMessage : public PWTypedMessage<notifications::kIncrementProgress> {
public:
    PWIncrementProgressMessage(int amount, std::string text) : mAmount(amount), mText(std::move(text)) {}

    [[nodiscard]] int GetAmount() const { return mAmount; }
    [[nodiscard]] const std::string& GetText() const { return mText; }

private:
    int mAmount;
    std::string mText;
};

} // namespace PWProgressMessages
