#pragma once

#include "core/PWNoncopyable.h"
#include "platform/desktop/PWDesktopNotifications.h"

#include <cstdint>
#include <gio/gio.h>
#include <map>

/// Toasts through the freedesktop notification service on the session bus. Clicks arrive through GLib's main
/// context, which Qt's event loop runs.
class PXToastNotifications final : public PWDesktopNotifications, pw::noncopyable {
public:
    PXToastNotifications() = default;
    /// Over a connection of the caller's choice, which it shares, in place of the session's.
    explicit PXToastNotifications(GDBusConnection* bus) : mBus(static_cast<GDBusConnection*>(g_object_ref(bus))) {}
    ~PXToastNotifications() override;

    bool RegisterApplication(std::string_view applicationId) override;
    bool RegisterActivator(std::function<void(const PWToast&)> activator) override;

    bool Show(const PWToast& toast) override;
    void Remove(std::string_view tag, std::string_view group) override;
    void RemoveGroup(std::string_view group) override;
    void Clear() override;

private:
    /// Takes the arguments over; the caller owns the reply, which is null after a failure.
    [[nodiscard]] GVariant* Call(const char* method, GVariant* arguments, const char* replyType) const;
    [[nodiscard]] std::string FormatBody(const std::string& body) const;
    [[nodiscard]] std::uint32_t FindReplaced(const PWToast& toast) const;
    void Withdraw(const std::function<bool(const PWToast&)>& matches);
    void HandleSignal(std::string_view name, GVariant* arguments);

    GDBusConnection* mBus = nullptr;
    guint mSubscription = 0;
    std::string mApplicationId;
    std::function<void(const PWToast&)> mActivator;
    /// By the service's id.
    std::map<std::uint32_t, PWToast> mShown;
};
