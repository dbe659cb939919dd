#pragma once

#include "core/PWAbstractSingleton.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

/// A short message that the desktop shows outside the program's windows.
struct PWToast {
    std::string title;
    std::string body;
    /// A toast with a tag replaces the last one with the same tag and group.
    std::string tag;
    std::string group;
};

/// Shows toasts, once both registrations have been made. For the UI thread.
class PWDesktopNotifications : public PWAbstractSingleton<PWDesktopNotifications> {
public:
    static constexpr std::string_view kApplicationId = "com.penwick.penwick.v13";

    virtual ~PWDesktopNotifications() = default;
    [[nodiscard]] static std::unique_ptr<PWDesktopNotifications> CreateDefaultInstance();

    /// False when the desktop cannot be reached.
    virtual bool RegisterApplication(std::string_view applicationId) = 0;
    /// The activator is called when the user clicks a toast. False before the application is registered.
    virtual bool RegisterActivator(std::function<void(const PWToast&)> activator) = 0;

    /// False when nothing is shown.
    virtual bool Show(const PWToast& toast) = 0;
    /// These withdraw toasts that the desktop still holds.
    virtual void Remove(std::string_view tag, std::string_view group) = 0;
    virtual void RemoveGroup(std::string_view group) = 0;
    virtual void Clear() = 0;
};
