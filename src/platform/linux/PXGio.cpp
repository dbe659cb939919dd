#include "platform/linux/PXGio.h"

#include "core/files/PWModules.h"

#include <optional>

namespace {

constexpr char kLibrary[] = "libgio-2.0.so.0";

template <typename Function>
bool Bind(Function& function, const char* name, std::string& failure) {
    function = reinterpret_cast<Function>(pw::modules::FindLibraryEntry(kLibrary, name, failure));
    return function != nullptr;
}

std::optional<PXGio> Load() {
    PXGio gio;
    std::string failure;
    const bool bound = Bind(gio.busGetSync, "g_bus_get_sync", failure) &&
                       Bind(gio.setExitOnClose, "g_dbus_connection_set_exit_on_close", failure) &&
                       Bind(gio.getUniqueName, "g_dbus_connection_get_unique_name", failure) &&
                       Bind(gio.signalSubscribe, "g_dbus_connection_signal_subscribe", failure) &&
                       Bind(gio.signalUnsubscribe, "g_dbus_connection_signal_unsubscribe", failure) &&
                       Bind(gio.callSync, "g_dbus_connection_call_sync", failure) &&
                       Bind(gio.fileForPath, "g_file_new_for_path", failure) &&
                       Bind(gio.setAttributeString, "g_file_set_attribute_string", failure);
    return bound ? std::optional(gio) : std::nullopt;
}

} // namespace

const PXGio* PXGio::Get() {
    static const std::optional<PXGio> gio = Load();
    return gio ? &*gio : nullptr;
}
