#pragma once

#include <gio/gio.h>

/// The few functions of GIO that the program calls, from its library loaded at the first call: only the desktop's
/// notifications and a folder's icon need them, and GIO brings libraries that no other work of the program loads.
struct PXGio {
    decltype(&g_bus_get_sync) busGetSync = nullptr;
    decltype(&g_dbus_connection_set_exit_on_close) setExitOnClose = nullptr;
    decltype(&g_dbus_connection_get_unique_name) getUniqueName = nullptr;
    decltype(&g_dbus_connection_signal_subscribe) signalSubscribe = nullptr;
    decltype(&g_dbus_connection_signal_unsubscribe) signalUnsubscribe = nullptr;
    decltype(&g_dbus_connection_call_sync) callSync = nullptr;
    decltype(&g_file_new_for_path) fileForPath = nullptr;
    decltype(&g_file_set_attribute_string) setAttributeString = nullptr;
    /// From GObject, which GIO stands on: the program calls nothing else of it, and loads it with GIO.
    decltype(&g_object_unref) objectUnref = nullptr;

    /// Null when the library, or one of these functions, cannot be had.
    [[nodiscard]] static const PXGio* Get();
};
