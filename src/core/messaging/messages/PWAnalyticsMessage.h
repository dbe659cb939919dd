#pragma once

#include "core/messaging/PWMessage.h"
#include "core/messaging/PWNotificationNames.h"

/// A usage event, posted under its own name.
class PWAnalyticsMessage : public PWMessage {
public:
    PWAnalyticsMessage(std::string eventName, std::string eventID, std::string documentID, std::string propertyKey,
                       std::string propertyValue)
        : mEventName(std::move(eventName)), mEventID(std::move(eventID)), mDocumentID(std::move(documentID)),
          mPropertyKey(std::move(propertyKey)), mPropertyValue(std::move(propertyValue)) {}

    [[nodiscard]] const std::string& GetEventID() const { return mEventID; }
    [[nodiscard]] const std::string& GetDocumentID() const { return mDocumentID; }
    [[nodiscard]] const std::string& GetPropertyKey() const { return mPropertyKey; }
    [[nodiscard]] const std::string& GetPropertyValue() const { return mPropertyValue; }
    [[nodiscard]] std::string_view GetMessageName() const override { return mEventName; }

private:
    std::string mEventName;
    std::string mEventID;
    std::string mDocumentID;
    std::string mPropertyKey;
    std::string mPropertyValue;
};

class PWOnboardingMessage : public PWAnalyticsMessage {
public:
    PWOnboardingMessage(std::string preferenceKey, std::string preferenceValue)
        : PWAnalyticsMessage(std::string(notifications::kOnboardingPreferenceChanged), {}, {}, std::move(preferenceKey),
                             std::move(preferenceValue)) {}
};
