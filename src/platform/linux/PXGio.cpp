#include "platform/linux/PXGio.h"

#include "core/files/PWLibraryFunctions.h"

#include <optional>

namespace {

std::optional<PXGio> Load() {
    PXGio gio;
    PWLibraryFunctions functions("libgio-2.0.so.0");
    PW_BIND_LIBRARY_FUNCTION(functions, gio.busGetSync, g_bus_get_sync);
    PW_BIND_LIBRARY_FUNCTION(functions, gio.setExitOnClose, g_dbus_connection_set_exit_on_close);
    PW_BIND_LIBRARY_FUNCTION(functions, gio.getUniqueName, g_dbus_connection_get_unique_name);
    PW_BIND_LIBRARY_FUNCTION(functions, gio.signalSubscribe, g_dbus_connection_signal_subscribe);
    PW_BIND_LIBRARY_FUNCTION(functions, gio.signalUnsubscribe, g_dbus_connection_signal_unsubscribe);
    PW_BIND_LIBRARY_FUNCTION(functions, gio.callSync, g_dbus_connection_call_sync);
    PW_BIND_LIBRARY_FUNCTION(functions, gio.fileForPath, g_file_new_for_path);
    PW_BIND_LIBRARY_FUNCTION(functions, gio.setAttributeString, g_file_set_attribute_string);
    PW_BIND_LIBRARY_FUNCTION(functions, gio.objectUnref, g_object_unref);
    return functions.Finish(gio);
}

} // namespace

const PXGio* PXGio::Get() {
    static const std::optional<PXGio> gio = Load();
    return gio ? &*gio : nullptr;
}
