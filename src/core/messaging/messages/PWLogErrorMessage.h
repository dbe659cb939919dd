#pragma once

#include "core/messaging/PWMessage.h"
#include "core/messaging/PWNotificationNames.h"

#include <functional>

/// An error that the user need not see, for the error log. The detail is worked out only if the line is written.
class PWLogErrorMessage : public PWTypedMessage<notifications::kLogError> {
public:
    PWLogErrorMessage(std::string text, std::function<std::string()> detail)
        : mText(std::move(text)), mDetail(std::move(detail)) {}

    [[nodiscard]] const std::string& GetText() const { return mText; }
    [[nodiscard]] std::string GetDetail() const { return mDetail ? mDetail() : std::string(); }

private:
    std::string mText;
    std::function<std::string()> mDetail;
};
