#include "platform/linux/desktop/PXToastNotifications.h"

#include <gmock/gmock.h>
#include <sys/socket.h>

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

constexpr const char* kService = "org.freedesktop.Notifications";
constexpr guint32 kToastId = 7;

GDBusConnection* ConnectOver(int descriptor) {
    g_autoptr(GSocket) socket = g_socket_new_from_fd(descriptor, nullptr);
    g_autoptr(GSocketConnection) stream = g_socket_connection_factory_create_connection(socket);
    return g_dbus_connection_new_sync(G_IO_STREAM(stream), nullptr, G_DBUS_CONNECTION_FLAGS_NONE, nullptr, nullptr,
                                      nullptr);
}

/// Plays the desktop at the other end of a private connection.
class Toasts : public testing::Test {
protected:
    Toasts() {
        int ends[2] = {};
        socketpair(AF_UNIX, SOCK_STREAM, 0, ends);
        mDesktop = ConnectOver(ends[0]);
        mBus = ConnectOver(ends[1]);
        g_dbus_connection_add_filter(mDesktop, Answer, this, nullptr);
    }

    ~Toasts() override {
        for (GDBusConnection* connection : {mBus, mDesktop}) {
            g_dbus_connection_close_sync(connection, nullptr, nullptr);
            g_object_unref(connection);
        }
    }

    static GDBusMessage* Answer(GDBusConnection* connection, GDBusMessage* message, gboolean incoming, void* self) {
        if (!incoming)
            return message;
        g_autoptr(GDBusMessage) call = message;
        g_autoptr(GDBusMessage) reply = g_dbus_message_new_method_reply(call);
        const std::string method = g_dbus_message_get_member(call);
        if (method == "GetCapabilities") {
            g_dbus_message_set_body(reply, g_variant_new_parsed("(['body-markup'],)"));
        } else {
            g_autofree gchar* arguments = g_variant_print(g_dbus_message_get_body(call), false);
            static_cast<Toasts*>(self)->mCalls.push_back(method + arguments);
        }
        if (method == "Notify")
            g_dbus_message_set_body(reply, g_variant_new("(u)", kToastId));
        g_dbus_connection_send_message(connection, reply, G_DBUS_SEND_MESSAGE_FLAGS_NONE, nullptr, nullptr);
        return nullptr;
    }

    void Click(guint32 id) {
        g_autoptr(GDBusMessage) signal =
            g_dbus_message_new_signal("/org/freedesktop/Notifications", kService, "ActionInvoked");
        g_dbus_message_set_body(signal, g_variant_new("(us)", id, "default"));
        g_dbus_connection_send_message(mDesktop, signal, G_DBUS_SEND_MESSAGE_FLAGS_NONE, nullptr, nullptr);
    }

    GDBusConnection* mDesktop;
    GDBusConnection* mBus;
    std::vector<std::string> mCalls;
};

TEST_F(Toasts, AreShownReplacedClickedAndWithdrawn) {
    PXToastNotifications toasts(mBus);
    const PWToast toast{.title = "Sprint over", .body = "<b> & done", .tag = "sprint"};
    std::vector<std::string> clicked;
    ASSERT_TRUE(toasts.RegisterApplication(PWDesktopNotifications::kApplicationId));
    EXPECT_FALSE(toasts.Show(toast)) << "not before there is an activator";
    ASSERT_TRUE(toasts.RegisterActivator([&](const PWToast& chosen) { clicked.push_back(chosen.title); }));

    EXPECT_TRUE(toasts.Show(toast));
    Click(kToastId + 1);
    Click(kToastId);
    // Its reply follows the clicks, so they have arrived when it returns.
    EXPECT_TRUE(toasts.Show(toast));
    while (g_main_context_iteration(nullptr, false)) {
    }
    EXPECT_THAT(clicked, ElementsAre("Sprint over"));

    toasts.RemoveGroup("other");
    toasts.Remove("sprint", "");
    toasts.Clear();
    EXPECT_THAT(mCalls, ElementsAre(HasSubstr("Notify('Penwick', 0, 'penwick', 'Sprint over', '&lt;b&gt; &amp; done'"),
                                    HasSubstr("Notify('Penwick', 7,"), "CloseNotification(7,)"));
}

TEST(ToastsWithoutADesktop, FailQuietly) {
    PXToastNotifications toasts;
    EXPECT_FALSE(toasts.RegisterApplication(PWDesktopNotifications::kApplicationId));
    EXPECT_FALSE(toasts.RegisterActivator({}));
    EXPECT_FALSE(toasts.Show({}));
}

} // namespace
