#include "platform/linux/desktop/PXToastNotifications.h"

#include "core/errors/PWErrors.h"
#include "platform/linux/PXGio.h"

#include <algorithm>

namespace {

constexpr const char* kService = "org.freedesktop.Notifications";
constexpr const char* kObjectPath = "/org/freedesktop/Notifications";
constexpr const char* kApplicationName = "Penwick";
constexpr const char* kIconName = "penwick";
/// The action of a click on the toast itself, and its label.
constexpr const char* kActions[] = {"default", "Open", nullptr};
constexpr int kUsualDuration = -1;
constexpr int kReplyWaitMilliseconds = 2000;

/// The bus refuses any text that is not UTF-8.
std::string AsValidText(const std::string& text) {
    g_autofree gchar* valid = g_utf8_make_valid(text.c_str(), -1);
    return valid;
}

} // namespace

std::unique_ptr<PWDesktopNotifications> PWDesktopNotifications::CreateDefaultInstance() {
    return std::make_unique<PXToastNotifications>();
}

PXToastNotifications::~PXToastNotifications() {
    if (mSubscription != 0)
        PXGio::Get()->signalUnsubscribe(mBus, mSubscription);
    if (mBus)
        PXGio::Get()->objectUnref(mBus);
}

bool PXToastNotifications::RegisterApplication(std::string_view applicationId) {
    const PXGio* gio = PXGio::Get();
    if (!gio)
        return false;
    if (!mBus)
        mBus = gio->busGetSync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    if (!mBus)
        return false;
    // By default, losing the bus would end the program, unsaved scripts and all.
    gio->setExitOnClose(mBus, false);
    mApplicationId = applicationId;
    return true;
}

bool PXToastNotifications::RegisterActivator(std::function<void(const PWToast&)> activator) {
    // Only a registered application has had GIO loaded.
    if (mApplicationId.empty())
        return false;
    const PXGio& gio = *PXGio::Get();
    mActivator = std::move(activator);
    const auto onSignal = [](GDBusConnection*, const char*, const char*, const char*, const char* name,
                             GVariant* arguments, void* self) {
        pw::RunGuarded([&] { static_cast<PXToastNotifications*>(self)->HandleSignal(name, arguments); });
    };
    // A direct connection has no names, and only one possible sender.
    const char* sender = gio.getUniqueName(mBus) ? kService : nullptr;
    if (mSubscription == 0)
        mSubscription = gio.signalSubscribe(mBus, sender, kService, nullptr, kObjectPath, nullptr,
                                            G_DBUS_SIGNAL_FLAGS_NONE, onSignal, this, nullptr);
    return true;
}

bool PXToastNotifications::Show(const PWToast& toast) {
    if (mSubscription == 0)
        return false;
    GVariant* hints = g_variant_new_parsed("{'desktop-entry': <%s>}", mApplicationId.c_str());
    GVariant* arguments = g_variant_new("(susss^as@a{sv}i)", kApplicationName, FindReplaced(toast), kIconName,
                                        AsValidText(toast.title).c_str(), FormatBody(AsValidText(toast.body)).c_str(),
                                        kActions, hints, kUsualDuration);
    g_autoptr(GVariant) reply = Call("Notify", arguments, "(u)");
    if (!reply)
        return false;
    std::uint32_t id = 0;
    g_variant_get(reply, "(u)", &id);
    mShown[id] = toast;
    return true;
}

void PXToastNotifications::Remove(std::string_view tag, std::string_view group) {
    Withdraw([&](const PWToast& toast) { return toast.tag == tag && toast.group == group; });
}

void PXToastNotifications::RemoveGroup(std::string_view group) {
    Withdraw([&](const PWToast& toast) { return toast.group == group; });
}

void PXToastNotifications::Clear() {
    Withdraw([](const PWToast&) { return true; });
}

GVariant* PXToastNotifications::Call(const char* method, GVariant* arguments, const char* replyType) const {
    // Only a subscribed application, whose GIO is loaded, calls.
    return PXGio::Get()->callSync(mBus, kService, kObjectPath, kService, method, arguments, G_VARIANT_TYPE(replyType),
                                  G_DBUS_CALL_FLAGS_NONE, kReplyWaitMilliseconds, nullptr, nullptr);
}

std::string PXToastNotifications::FormatBody(const std::string& body) const {
    g_autoptr(GVariant) reply = Call("GetCapabilities", nullptr, "(as)");
    g_autofree const gchar** capabilities = nullptr;
    if (reply)
        g_variant_get(reply, "(^a&s)", &capabilities);
    if (capabilities && !g_strv_contains(capabilities, "body-markup"))
        return body;
    g_autofree gchar* escaped = g_markup_escape_text(body.c_str(), -1);
    return escaped;
}

std::uint32_t PXToastNotifications::FindReplaced(const PWToast& toast) const {
    const auto found = std::ranges::find_if(
        mShown, [&](const auto& shown) { return shown.second.tag == toast.tag && shown.second.group == toast.group; });
    return toast.tag.empty() || found == mShown.end() ? 0 : found->first;
}

void PXToastNotifications::Withdraw(const std::function<bool(const PWToast&)>& matches) {
    for (const auto& [id, toast] : mShown) {
        if (matches(toast)) {
            [[maybe_unused]] g_autoptr(GVariant) reply = Call("CloseNotification", g_variant_new("(u)", id), "()");
        }
    }
    std::erase_if(mShown, [&](const auto& shown) { return matches(shown.second); });
}

void PXToastNotifications::HandleSignal(std::string_view name, GVariant* arguments) {
    if (!g_variant_is_of_type(arguments, G_VARIANT_TYPE("(u?)")))
        return;
    std::uint32_t id = 0;
    g_variant_get_child(arguments, 0, "u", &id);
    const auto shown = mShown.find(id);
    if (shown == mShown.end())
        return;
    if (name == "NotificationClosed")
        mShown.erase(shown);
    else if (name == "ActionInvoked" && mActivator)
        mActivator(PWToast(shown->second));
}
