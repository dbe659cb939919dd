#pragma once

#include "core/messaging/PWNotificationCenter.h"

#include <algorithm>
#include <vector>

/// Records the notifications of some names, from any sender, for as long as it lives.
class NotificationLog final : public PWObserver {
public:
    NotificationLog(std::initializer_list<std::string_view> observed) {
        for (const std::string_view name : observed)
            pw::Notifications().AddObserver(this, name);
    }

    void Notify(const PWNotification& notification) override {
        names.emplace_back(notification.GetMessageName());
        senders.push_back(notification.GetSender());
    }

    [[nodiscard]] int Count(std::string_view name) const { return static_cast<int>(std::ranges::count(names, name)); }

    std::vector<std::string> names;
    std::vector<const PWSubject*> senders;
};
