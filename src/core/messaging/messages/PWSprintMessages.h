#pragma once

#include "core/messaging/PWMessage.h"
#include "core/messaging/PWNotificationNames.h"

/// The time that a writing sprint's clock shows.
class PWSprintProgressMessage : public PWTypedMessage<notifications::kSprintProgressUpdated> {
public:
    PWSprintProgressMessage(std::string progress, bool didComplete)
        : mProgress(std::move(progress)), mDidComplete(didComplete) {}

    [[nodiscard]] const std::string& GetProgress() const { return mProgress; }
    [[nodiscard]] bool DidComplete() const { return mDidComplete; }

private:
    std::string mProgress;
    bool mDidComplete;
};

/// The seconds that a sprint aims for at its start, or lasted at its end; -1 when there are none.
template <const std::string_view& Name>
class PWSprintTimeMessage : public PWTypedMessage<Name> {
public:
    explicit PWSprintTimeMessage(int value) : mValue(value) {}

    [[nodiscard]] int GetValue() const { return mValue; }

private:
    int mValue;
};

using PWWritingSprintStartedMessage = PWSprintTimeMessage<notifications::kWritingSprintStarted>;
using PWWritingSprintEndedMessage = PWSprintTimeMessage<notifications::kWritingSprintEnded>;
