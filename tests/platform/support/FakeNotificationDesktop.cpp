#include "tests/platform/support/FakeNotificationDesktop.h"

#include "platform/linux/desktop/PXToastNotifications.h"

#include <gio/gio.h>
#include <sys/socket.h>

namespace {

constexpr const char* kService = "org.freedesktop.Notifications";

GDBusConnection* ConnectOver(int descriptor) {
    g_autoptr(GSocket) socket = g_socket_new_from_fd(descriptor, nullptr);
    g_autoptr(GSocketConnection) stream = g_socket_connection_factory_create_connection(socket);
    return g_dbus_connection_new_sync(G_IO_STREAM(stream), nullptr, G_DBUS_CONNECTION_FLAGS_NONE, nullptr, nullptr,
                                      nullptr);
}

} // namespace

FakeNotificationDesktop::FakeNotificationDesktop() {
    int ends[2] = {};
    socketpair(AF_UNIX, SOCK_STREAM, 0, ends);
    mDesktop = ConnectOver(ends[0]);
    bus = ConnectOver(ends[1]);
    g_dbus_connection_add_filter(mDesktop, Answer, this, nullptr);
}

FakeNotificationDesktop::~FakeNotificationDesktop() {
    for (GDBusConnection* connection : {bus, mDesktop}) {
        g_dbus_connection_close_sync(connection, nullptr, nullptr);
        g_object_unref(connection);
    }
}

GDBusMessage* FakeNotificationDesktop::Answer(GDBusConnection* connection, GDBusMessage* message, int incoming,
                                              void* self) {
    if (!incoming)
        return message;
    g_autoptr(GDBusMessage) call = message;
    g_autoptr(GDBusMessage) reply = g_dbus_message_new_method_reply(call);
    const std::string method = g_dbus_message_get_member(call);
    if (method == "GetCapabilities") {
        g_dbus_message_set_body(reply, g_variant_new_parsed("(['body-markup'],)"));
    } else {
        g_autofree gchar* arguments = g_variant_print(g_dbus_message_get_body(call), false);
        auto& desktop = *static_cast<FakeNotificationDesktop*>(self);
        const std::scoped_lock lock(desktop.mLock);
        desktop.mCalls.push_back(method + arguments);
    }
    if (method == "Notify")
        g_dbus_message_set_body(reply, g_variant_new("(u)", kToastId));
    g_dbus_connection_send_message(connection, reply, G_DBUS_SEND_MESSAGE_FLAGS_NONE, nullptr, nullptr);
    return nullptr;
}

void FakeNotificationDesktop::Click(std::uint32_t id) {
    g_autoptr(GDBusMessage) signal = g_dbus_message_new_signal("/org/freedesktop/Notifications", kService, "ActionInvoked");
    g_dbus_message_set_body(signal, g_variant_new("(us)", id, "default"));
    g_dbus_connection_send_message(mDesktop, signal, G_DBUS_SEND_MESSAGE_FLAGS_NONE, nullptr, nullptr);
}

std::vector<std::string> FakeNotificationDesktop::Calls() const {
    const std::scoped_lock lock(mLock);
    return mCalls;
}

std::unique_ptr<PWDesktopNotifications> FakeNotificationDesktop::MakeNotifications() const {
    return std::make_unique<PXToastNotifications>(bus);
}
